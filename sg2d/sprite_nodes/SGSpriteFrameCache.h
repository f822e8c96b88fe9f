#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <set>
#include <string>

namespace sg2d
{
class SGDictionary;
class SGSpriteFrame;
class SGTexture2D;

// Every sprite frame of the loaded sprite sheets, by name and by alias. A sheet is a property list (formats 0 to 3)
// beside its texture. Main thread only.
class SGSpriteFrameCache : public SGObject
{
public:
    SGSpriteFrameCache();
    ~SGSpriteFrameCache() override;

    static SGSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // Loads the sheet once per name; a sheet whose texture cannot be made is not remembered, so it is tried again.
    void addSpriteFramesWithFile(const char* pszPlist);
    // The sheet's frames on the given texture; the sheet is not remembered as loaded.
    void addSpriteFramesWithFile(const char* pszPlist, SGTexture2D* pTexture);
    // A frame name already in the cache keeps its frame. Entries that cannot be read are logged and skipped.
    void addSpriteFramesWithDictionary(SGDictionary* pDict, SGTexture2D* pTexture);
    // Removes the frames the sheet names (their aliases stay) and forgets that the sheet was loaded.
    void removeSpriteFramesFromFile(const char* pszPlist);

    // By name, else by alias; null when neither is known.
    SGSpriteFrame* spriteFrameByName(const char* pszName);

    unsigned int frameCount() const;
    bool isLoaded(const char* pszPlist) const { return m_loadedFileNames.count(pszPlist) != 0; }

private:
    SGDictionary* m_pSpriteFrames;
    SGDictionary* m_pSpriteFramesAliases;
    std::set<std::string> m_loadedFileNames;
};
} // namespace sg2d
