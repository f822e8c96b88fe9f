#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <map>
#include <string>

namespace sg2d
{
class SGString;
}

namespace sg2d::extension
{
class SGNodeLoader;

// Maps the class names written in layouts to their loaders (names compared byte by byte, case counts).
class SGNodeLoaderLibrary : public sg2d::SGObject
{
public:
    ~SGNodeLoaderLibrary() override;

    // A new empty library, autoreleased.
    static SGNodeLoaderLibrary* library();
    // A new library holding the built-in loaders; the caller owns it.
    static SGNodeLoaderLibrary* newDefaultSGNodeLoaderLibrary();
    void registerDefaultSGNodeLoaders();

    // Maps the name to the loader, releasing a loader the name had.
    void registerSGNodeLoader(const char* szClassName, SGNodeLoader* pLoader);
    // The loader of the name; for a name without one, a message box and null.
    SGNodeLoader* getSGNodeLoader(sg2d::SGString* pClassName);
    // The loader of the name, or null without a word.
    SGNodeLoader* findSGNodeLoader(const char* szClassName) const;
    void purge(bool bReleaseLoaders);

private:
    SGNodeLoaderLibrary() = default;
    std::map<std::string, SGNodeLoader*> m_loaders;
};
} // namespace sg2d::extension
