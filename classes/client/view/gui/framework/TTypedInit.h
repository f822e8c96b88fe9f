#pragma once

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/framework/LayoutClassNameOf.h"

#include <type_traits>

namespace TypedInitDetail
{
// The info type of a typed Init, read from its signature.
template <class TClass, class TInfo> TInfo InfoOf(bool (TClass::*)(const TInfo&));
} // namespace TypedInitDetail

// The one place where a layer's, slot's or component's init info is cast down to the class's own. The class derives
// from TTypedInit<itself, its base> and writes `[[nodiscard]] bool Init(const TMyInfo& info);` with no cast: an
// info of another type does not compile where the class is named, and one handed over as the base info (by a
// loader, a list or a scene) is checked here once: the class's Init runs with it when it is of the class's type;
// otherwise the class's Init does not run and the answer is false (logged), or, for a class that opens without
// an info of its own, its Init runs with a default info that keeps the base info's own part (kDefaultsForOthers),
// or only the base's Init runs (kBaseInitForOthers). A base whose Init reads an info of its own kind rather than
// the layer's (the scroll layers') names it as TBaseInfo: the override takes it, and the defaults keep its part.
enum class EOtherInfo
{
    kRefused,
    kDefaultsForOthers,
    kBaseInitForOthers,
};

template <class TClass, class TBase, EOtherInfo eOther = EOtherInfo::kRefused, class TBaseInfo = CSceneLayer::TInitInfo>
class TTypedInit : public TBase
{
public:
    using TBase::TBase;

    [[nodiscard]] bool Init(const TBaseInfo& info) final
    {
        // The class's own Init hides the base's, so the name finds only the typed one.
        using TInfo = decltype(TypedInitDetail::InfoOf(&TClass::Init));
        static_assert(std::is_base_of_v<TBaseInfo, TInfo>, "an init info derives from the base's");
        if (const auto* pOwn = dynamic_cast<const TInfo*>(&info))
            return static_cast<TClass*>(this)->Init(*pOwn);
        if constexpr (eOther == EOtherInfo::kBaseInitForOthers)
            return TBase::Init(info);
        else if constexpr (eOther == EOtherInfo::kDefaultsForOthers)
        {
            TInfo defaults;
            static_cast<TBaseInfo&>(defaults) = info;
            return static_cast<TClass*>(this)->Init(defaults);
        }
        else
        {
            g_pLogFunc("WARN", "TTypedInit::Init(): %s was handed an info of another kind; its Init did not run",
                       LayoutClassNameOf<TClass>("a layer"));
            return false;
        }
    }
};
