/*
 * Logs a line for a layer pushed or popped, naming it by its run-time class.
 */
#include "classes/client/view/gui/framework/CScreenLog.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string CScreenLog::ClassName(const CSceneLayer* pLayer)
{
    if (pLayer == nullptr)
        return std::string();
    // The layer is dereferenced to get its most derived class; typeid of the pointer would give
    // CSceneLayer's pointer type.
    const char* szMangled = typeid(*pLayer).name();
    int nStatus = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> pName(abi::__cxa_demangle(szMangled, nullptr, nullptr, &nStatus), std::free);
    return nStatus == 0 && pName ? std::string(pName.get()) : std::string(szMangled);
}

void CScreenLog::Push(const CSceneLayer* pLayer)
{
    g_pLogFunc("INFO", "screen: push %s", ClassName(pLayer).c_str());
}

void CScreenLog::Pop(const CSceneLayer* pLayer)
{
    g_pLogFunc("INFO", "screen: pop %s", ClassName(pLayer).c_str());
}
