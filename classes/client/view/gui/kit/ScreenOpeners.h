#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"

#include <any>
#include <functional>
#include <type_traits>
#include <utility>

class CSceneLayer;

namespace sg2d
{
class SGNode;
}

// Opens a screen of one family from another by the screen's class, without the class's header: the family's
// loaders register how each such screen opens, and a caller names the class (the class may be only declared).
// A screen opened with arguments is registered and opened with the type of its arguments named on both sides (a
// plain type or an argument struct of the kit), so that a caller never reaches an opener of other arguments.
namespace ScreenOpeners
{
using TOpener = std::function<bool()>;
// Opens the screen with its arguments; whether it opened.
template <class TInfo> using TOpenerWith = std::function<bool(const TInfo&)>;
// Opens the screen with its arguments; the screen's answer, which ends when the screen closes.
template <class TInfo> using TAsker = std::function<CKeloLatentResult*(const TInfo&)>;
// Makes the screen as a page under the parent, initialised with its arguments and not pushed; null when it cannot.
template <class TInfo> using TPageMaker = std::function<CSceneLayer*(const TInfo&, sg2d::SGNode*)>;

namespace Detail
{
// One address per class (and argument type), whether or not the class is complete where it is named.
template <class... TKeys> struct TKey
{
    static constexpr char kId = 0;
};
void Register(const void* pKey, std::any opener);
// The opener registered under the key; null when there is none.
const std::any* Find(const void* pKey);
void LogMissing();
// The registered opener; null (logged) when there is none or it is empty.
template <class TFunction> const TFunction* FindAs(const void* pKey)
{
    const std::any* pOpener = Find(pKey);
    const TFunction* pFunction = pOpener != nullptr ? std::any_cast<TFunction>(pOpener) : nullptr;
    if (pFunction != nullptr && *pFunction)
        return pFunction;
    LogMissing();
    return nullptr;
}
} // namespace Detail

// Registering again replaces the opener; an empty opener counts as none.
template <class TScreen> void Register(TOpener opener)
{
    Detail::Register(&Detail::TKey<TScreen>::kId, std::move(opener));
}
template <class TScreen, class TInfo> void Register(std::type_identity_t<TOpenerWith<TInfo>> opener)
{
    Detail::Register(&Detail::TKey<TScreen, TInfo>::kId, std::move(opener));
}
template <class TScreen, class TInfo> void RegisterAsk(std::type_identity_t<TAsker<TInfo>> asker)
{
    Detail::Register(&Detail::TKey<TScreen, TInfo, CKeloLatentResult>::kId, std::move(asker));
}
template <class TScreen, class TInfo> void RegisterPage(std::type_identity_t<TPageMaker<TInfo>> maker)
{
    Detail::Register(&Detail::TKey<TScreen, TInfo, CSceneLayer>::kId, std::move(maker));
}

// Whether the screen opened; false (logged) when no opener is registered for the class or the opener failed.
template <class TScreen> bool Open()
{
    const TOpener* pOpener = Detail::FindAs<TOpener>(&Detail::TKey<TScreen>::kId);
    return pOpener != nullptr && (*pOpener)();
}
template <class TScreen, class TInfo> bool Open(const std::type_identity_t<TInfo>& info)
{
    const auto* pOpener = Detail::FindAs<TOpenerWith<TInfo>>(&Detail::TKey<TScreen, TInfo>::kId);
    return pOpener != nullptr && (*pOpener)(info);
}
// The screen's answer, or null when the screen declined to open or no opener is registered (logged).
template <class TScreen, class TInfo> CKeloLatentResult* TryAsk(const std::type_identity_t<TInfo>& info)
{
    const auto* pAsker = Detail::FindAs<TAsker<TInfo>>(&Detail::TKey<TScreen, TInfo, CKeloLatentResult>::kId);
    return pAsker != nullptr ? (*pAsker)(info) : nullptr;
}
// The screen's answer; a failed one when no opener is registered (logged) or the opener gave none, so that a
// caller waiting on it always sees it end.
template <class TScreen, class TInfo> CKeloLatentResult* Ask(const std::type_identity_t<TInfo>& info)
{
    CKeloLatentResult* pAnswer = TryAsk<TScreen, TInfo>(info);
    return pAnswer != nullptr ? pAnswer : CKeloLatentResult::FailShared();
}
// The screen made as a page under the parent; null when no maker is registered (logged) or it made none.
template <class TScreen, class TInfo>
CSceneLayer* MakePage(const std::type_identity_t<TInfo>& info, sg2d::SGNode* pParent)
{
    const auto* pMaker = Detail::FindAs<TPageMaker<TInfo>>(&Detail::TKey<TScreen, TInfo, CSceneLayer>::kId);
    return pMaker != nullptr ? (*pMaker)(info, pParent) : nullptr;
}
} // namespace ScreenOpeners
