/*
 * Moves due notifications from the scheduler to the desktop or to an in-memory list. The
 * constructor settles once whether the desktop is used; from then on Update picks out the due
 * entries, shows each one and cancels it at the scheduler. A text the desktop does not accept goes
 * to the list instead.
 */
#include "classes/client/system/platform/linux/CDesktopNotifier.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"

#include <cstdlib>
#include <libnotify/notify.h>

namespace
{
// libnotify is started once per process, on first need.
bool StartLibnotify()
{
    // Checked before the static below, so a call without a bus address does not fix the result: a
    // later call can still start libnotify. Once notify_init has run, its answer stays for the
    // process.
    const char* szBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (szBus == nullptr || szBus[0] == '\0')
        return false;
    static const bool s_bStarted = notify_init(CKeloPlatformPaths::GetApplicationName().c_str());
    return s_bStarted;
}
} // namespace

CDesktopNotifier::CDesktopNotifier(CKeloNotificationsMgr_linux* pScheduler, bool bUseDesktop)
    : m_pScheduler(pScheduler), m_bUseDesktop(bUseDesktop && IsServiceAvailable())
{
}

CDesktopNotifier::~CDesktopNotifier() = default;

bool CDesktopNotifier::IsServiceAvailable()
{
    if (!StartLibnotify())
        return false;
    char* szName = nullptr;
    const bool bAnswered = notify_get_server_info(&szName, nullptr, nullptr, nullptr);
    g_free(szName);
    return bAnswered;
}

void CDesktopNotifier::Update(int64_t nNow)
{
    if (m_pScheduler == nullptr)
        return;
    for (const CKeloNotificationsMgr_linux::SScheduledNotification& due : m_pScheduler->GetScheduledNotifications())
    {
        // Due includes the exact second: a fire time of 100 is shown at 100, not at 99.
        if (due.nFireTime > nNow)
            continue;
        if (!m_bUseDesktop || !ShowOnDesktop(due.strText))
            m_shown.push_back(due.strText);
        // Cancelled whichever way it was shown, so that the next Update does not show it again.
        if (!m_pScheduler->CancelNotification(due.nId))
            g_pLogFunc("WARN", "CDesktopNotifier::Update(): a shown notification stays scheduled");
    }
}

bool CDesktopNotifier::ShowOnDesktop(const std::string& strText)
{
    NotifyNotification* pNotification =
        notify_notification_new(CKeloPlatformPaths::GetApplicationName().c_str(), strText.c_str(), nullptr);
    GError* pError = nullptr;
    const bool bShown = notify_notification_show(pNotification, &pError);
    if (pError)
    {
        g_pLogFunc("WARN", "CDesktopNotifier::ShowOnDesktop(): %s", pError->message);
        g_error_free(pError);
    }
    g_object_unref(G_OBJECT(pNotification));
    return bShown;
}
