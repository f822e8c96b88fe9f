#pragma once

#include <functional>
#include <utility>

// Opens a screen of one family from another by the screen's class, without the class's header: the family's
// loaders register how each such screen opens, and a caller names the class (the class may be only declared).
namespace ScreenOpeners
{
using TOpener = std::function<bool()>;

namespace Detail
{
// One address per class, whether or not the class is complete where it is named.
template <class TScreen> struct TKey
{
    static constexpr char kId = 0;
};
void Register(const void* pKey, TOpener opener);
bool Open(const void* pKey);
} // namespace Detail

// Registering again replaces the opener.
template <class TScreen> void Register(TOpener opener)
{
    Detail::Register(&Detail::TKey<TScreen>::kId, std::move(opener));
}
// Whether the screen opened; false (logged) when no opener is registered for the class or the opener failed.
template <class TScreen> bool Open()
{
    return Detail::Open(&Detail::TKey<TScreen>::kId);
}
} // namespace ScreenOpeners
