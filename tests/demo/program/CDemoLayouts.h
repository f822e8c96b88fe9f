#pragma once

#include <string>

// Where the demo's own compiled layouts lie: the folder "demo_layouts" beside the demo's executable (the game's
// bundle holds only the game's).
class CDemoLayouts
{
public:
    static std::string Dir();
    // The full path of one of them ("demoScreen.sgbi").
    static std::string Path(const char* szFile);
};
