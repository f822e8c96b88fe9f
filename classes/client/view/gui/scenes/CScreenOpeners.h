#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// How a script opens a screen by its class name ("FRAME open CLASSNAME ARG..."), as its opener in the game would:
// each opener fills its screen's init info from the arguments and pushes it on the current scene. The screens add
// their rows (CScreenLoaders::Register).
class CScreenOpeners
{
public:
    // Empty when the screen was opened; otherwise why not (bad arguments, nothing to open it on).
    using TOpener = std::function<std::string(const std::vector<std::string>& args)>;

    static void Add(const std::string& strClass, TOpener opener);
    static void Remove(const std::string& strClass);
    // Null when the class has no opener.
    static const TOpener* Find(const std::string& strClass);

private:
    static std::map<std::string, TOpener>& Openers();
};
