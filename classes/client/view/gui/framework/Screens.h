#pragma once

#include "classes/client/view/gui/framework/LayoutClassNameOf.h"

#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// The info a screen of class T opens with: the class's own info struct (`T::TInfo`, an alias of the struct its Init
// reads) unless the screen is opened from other families, whose info the kit's ScreenArguments.h declares beside a
// specialisation of this trait (the headers' own, for the screens the city header opens), so that it is known where
// the class is only declared. A class with such a specialisation names no TInfo of its own.
template <class T> struct TScreenInfoOf
{
    using Type = typename T::TInfo;
};
template <class T> using TScreenInfo = typename TScreenInfoOf<T>::Type;

// A screen that opens with nothing to tell it.
struct TNoArgs
{
};

// The one way to open a screen: by its class, with its own info, through the opener its family's loaders register
// (`ScreenKit::RegisterOpener<T>()` for a screen made, initialised and pushed on the city, or a function of the
// screen's own). Usable where the class is complete and where it is only declared, from the families and from the
// libraries under them (the city header); an info of another type does not compile.
namespace Screens
{
// Opens the screen; the screen opened, or null when it could not open.
template <class T> using TOpener = std::function<T*(const TScreenInfo<T>&)>;

namespace Detail
{
// One address per class, whether or not the class is complete where it is named.
template <class T> struct TKey
{
    static constexpr char kId = 0;
};
void Register(const void* pKey, const char* szClass, std::any opener);
void Unregister(const void* pKey);
// The opener registered under the key; null when there is none.
const std::any* Find(const void* pKey);
void LogMissing(const char* szClass);
// The class's name in the layout class table; "?" for a class without a row.
template <class T> const char* ClassName()
{
    return LayoutClassNameOf<T>("?");
}
} // namespace Detail

// Registering again replaces the opener; an empty opener takes the class's opener away.
template <class T> void Register(TOpener<T> opener)
{
    if (!opener)
        return Detail::Unregister(&Detail::TKey<T>::kId);
    Detail::Register(&Detail::TKey<T>::kId, Detail::ClassName<T>(), std::move(opener));
}

// The screen opened and pushed; null (logged) when no opener is registered for the class or the opener failed.
template <class T> T* Open(const std::type_identity_t<TScreenInfo<T>>& info)
{
    const std::any* pEntry = Detail::Find(&Detail::TKey<T>::kId);
    const auto* pOpener = pEntry != nullptr ? std::any_cast<TOpener<T>>(pEntry) : nullptr;
    if (pOpener == nullptr)
    {
        Detail::LogMissing(Detail::ClassName<T>());
        return nullptr;
    }
    return (*pOpener)(info);
}
// An info derived from the screen's own is another screen's (or a wider one): it would open the screen sliced.
template <class T, class TOther>
requires(!std::is_same_v<std::remove_cvref_t<TOther>, TScreenInfo<T>> &&
         std::is_base_of_v<TScreenInfo<T>, std::remove_cvref_t<TOther>>) T* Open(const TOther& info) = delete;

// The classes that have an opener, by class name, in the order of their registration.
std::vector<std::string> Registered();
} // namespace Screens
