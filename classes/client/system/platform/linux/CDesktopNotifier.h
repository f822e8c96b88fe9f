#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKeloNotificationsMgr_linux;

// Shows the scheduled local notifications that fall due while the game runs: through the desktop's notification
// service when one answers on the session bus, else (headless, tests) into a list. A shown notification is
// withdrawn from the schedule.
class CDesktopNotifier
{
public:
    // The schedule (not owned); bUseDesktop false keeps to the list even when a service answers.
    CDesktopNotifier(CKeloNotificationsMgr_linux* pScheduler, bool bUseDesktop);
    ~CDesktopNotifier();
    CDesktopNotifier(const CDesktopNotifier&) = delete;
    CDesktopNotifier& operator=(const CDesktopNotifier&) = delete;

    // Shows every notification due at the given time (seconds since 1970).
    void Update(int64_t nNow);
    const std::vector<std::string>& GetShown() const { return m_shown; }

    // Whether a desktop notification service answers on the session bus (false without a session bus).
    static bool IsServiceAvailable();

private:
    bool ShowOnDesktop(const std::string& strText);

    CKeloNotificationsMgr_linux* m_pScheduler;
    bool m_bUseDesktop;
    std::vector<std::string> m_shown;
};
