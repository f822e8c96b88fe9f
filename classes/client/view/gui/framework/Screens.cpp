/*
 * Keeps one opener per key in a single list shared by all the functions here. Openers are
 * type-erased as std::any, so whoever calls Find must cast to the very type that was registered.
 */
#include "classes/client/view/gui/framework/Screens.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <algorithm>
#include <utility>

namespace
{
struct TEntry
{
    // Compared by address alone; the class name serves for listing.
    const void* pKey = nullptr;
    std::string strClass;
    std::any opener;
};

// Few enough to search in order, which is the order the table test lists them in.
std::vector<TEntry>& Openers()
{
    // Built on first use, so registering during static initialisation works in whatever order the
    // files start.
    static std::vector<TEntry> openers;
    return openers;
}

std::vector<TEntry>::iterator At(const void* pKey)
{
    return std::find_if(Openers().begin(), Openers().end(), [pKey](const TEntry& entry) { return entry.pKey == pKey; });
}
} // namespace

void Screens::Detail::Register(const void* pKey, const char* szClass, std::any opener)
{
    const auto it = At(pKey);
    // A known key gets the new opener but keeps its place and its class name.
    if (it != Openers().end())
        it->opener = std::move(opener);
    else
        Openers().push_back({pKey, szClass, std::move(opener)});
}

void Screens::Detail::Unregister(const void* pKey)
{
    const auto it = At(pKey);
    if (it != Openers().end())
        Openers().erase(it);
}

const std::any* Screens::Detail::Find(const void* pKey)
{
    const auto it = At(pKey);
    // Points into the vector, so it must not be kept across a Register or Unregister.
    return it != Openers().end() ? &it->opener : nullptr;
}

void Screens::Detail::LogMissing(const char* szClass)
{
    g_pLogFunc("WARN", "Screens::Open(): no opener registered for %s", szClass);
}

std::vector<std::string> Screens::Registered()
{
    std::vector<std::string> names;
    for (const TEntry& entry : Openers())
        names.push_back(entry.strClass);
    return names;
}
