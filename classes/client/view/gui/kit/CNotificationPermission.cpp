/*
 * Keeps one process-wide answer to whether notifications may be asked for, and passes the player's
 * reply on. Function-local statics hold the replaceable service and handlers, so they exist from
 * first use. Queries go to the service that was set, or else to the system manager's.
 */
#include "classes/client/view/gui/kit/CNotificationPermission.h"

#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/Notifications.h"

#include <utility>

namespace
{
CNotificationPermission::SPermission& Permission()
{
    static CNotificationPermission::SPermission permission;
    return permission;
}

std::function<void(bool)>& QuestionOwner()
{
    static std::function<void(bool)> owner;
    return owner;
}

Notifications* Service()
{
    if (Permission().notifications != nullptr)
        return Permission().notifications;
    CSystemMgr* pSystem = CSystemMgr::GetInstance();
    return pSystem != nullptr ? pSystem->GetNotifications() : nullptr;
}
} // namespace

void CNotificationPermission::Set(SPermission permission)
{
    Permission() = std::move(permission);
}

bool CNotificationPermission::HasModel()
{
    Notifications* pNotifications = Service();
    return pNotifications != nullptr && pNotifications->IsUserNotificationSettingsSupported();
}

bool CNotificationPermission::IsAuthorized()
{
    // HasModel has already found a service through the same lookup, so the second Service() call
    // is not null here.
    return !HasModel() || Service()->AreNotificationsAllowed();
}

void CNotificationPermission::SetQuestionOwner(std::function<void(bool)> onAnswer)
{
    QuestionOwner() = std::move(onAnswer);
}

void CNotificationPermission::OnAnswer(bool bAnswer)
{
    if (QuestionOwner())
        QuestionOwner()(bAnswer);
    if (Permission().onAnswer)
        Permission().onAnswer(bAnswer ? 1 : 0);
    else if (CSystemMgr* pSystem = CSystemMgr::GetInstance())
        pSystem->OnNotificationsAnswer(bAnswer ? 1 : 0);
    // One yes sticks: a later no leaves the flag true, and only SetGranted(false) clears it.
    ms_bGranted = ms_bGranted || bAnswer;
}
