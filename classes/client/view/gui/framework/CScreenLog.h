#pragma once

#include <string>

class CSceneLayer;

// The log lines of the screens' comings and goings, one a change, which scripts and tests read:
// "screen: push CLASSNAME" and "screen: pop CLASSNAME".
class CScreenLog
{
public:
    // The layer's C++ class name ("CCityLayer"); empty for none.
    static std::string ClassName(const CSceneLayer* pLayer);
    static void Push(const CSceneLayer* pLayer);
    static void Pop(const CSceneLayer* pLayer);
};
