/*
 * Keeps the one table behind the opener templates of the header, each opener stored type-erased
 * under the address that stands for its screen and argument types.
 */
#include "classes/client/view/gui/kit/ScreenOpeners.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <map>

namespace
{
std::map<const void*, std::any>& Openers()
{
    // Built on first use, so a registration made during static initialisation finds the map ready.
    static std::map<const void*, std::any> openers;
    return openers;
}
} // namespace

void ScreenOpeners::Detail::Register(const void* pKey, std::any opener)
{
    Openers()[pKey] = std::move(opener);
}

const std::any* ScreenOpeners::Detail::Find(const void* pKey)
{
    const auto it = Openers().find(pKey);
    return it != Openers().end() ? &it->second : nullptr;
}

void ScreenOpeners::Detail::LogMissing()
{
    g_pLogFunc("WARN", "ScreenOpeners::Open(): no opener registered for the screen");
}
