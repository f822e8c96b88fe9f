#pragma once

#include <map>
#include <string>

namespace sg2d::extension
{
class SGNodeLoader;
}

// The loader maker of each built layout class, by its game class name (the class column of the layout class
// table). The UI framework's own makers are added by the shell (CFrameworkLoaders), the executable's screens add
// theirs; all before a view director registers its loaders.
class CLoaderFactories
{
public:
    // A new autoreleased loader whose nodes carry the name.
    using TFactory = sg2d::extension::SGNodeLoader* (*)(const char* szNodeName);

    // Null when the class has no maker.
    static TFactory Find(const std::string& strClass);
    static void Add(const std::string& strClass, TFactory factory);
    // As Add, unless the class has a maker already: a default gives way to a maker added before or after it.
    static void AddDefault(const std::string& strClass, TFactory factory);

private:
    static std::map<std::string, TFactory>& Factories();
};
