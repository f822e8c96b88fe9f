#pragma once

#include <string>

class CSceneLayer;

// The log lines of the screens' comings and goings, one a change, which scripts and tests read:
// "screen: push CLASSNAME", "screen: pop CLASSNAME" and, for a screen that is not built yet, "screen: stand-in
// CLASSNAME" in place of its push.
class CScreenLog
{
public:
    // The layer's C++ class name ("CCityLayer"); empty for none.
    static std::string ClassName(const CSceneLayer* pLayer);
    static void Push(const CSceneLayer* pLayer);
    static void Pop(const CSceneLayer* pLayer);
    // A screen that would open here is not built yet: the line names it (and what it would show), nothing opens.
    static void StandIn(const char* szClass, const std::string& strDetail = std::string());
};
