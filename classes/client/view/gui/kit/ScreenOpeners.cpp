#include "classes/client/view/gui/kit/ScreenOpeners.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <map>

namespace
{
std::map<const void*, ScreenOpeners::TOpener>& Openers()
{
    static std::map<const void*, ScreenOpeners::TOpener> openers;
    return openers;
}
} // namespace

void ScreenOpeners::Detail::Register(const void* pKey, TOpener opener)
{
    Openers()[pKey] = std::move(opener);
}

bool ScreenOpeners::Detail::Open(const void* pKey)
{
    const auto it = Openers().find(pKey);
    if (it == Openers().end() || !it->second)
    {
        g_pLogFunc("WARN", "ScreenOpeners::Open(): no opener registered for the screen");
        return false;
    }
    return it->second();
}
