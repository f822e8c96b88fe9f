#pragma once

#include <cstdint>
#include <string>

// Reminders that the device shows while the game is not running. The game decides texts and times;
// a platform class hands them to the system's scheduler.
class CKeloNotificationsMgr
{
public:
    CKeloNotificationsMgr() = default;
    CKeloNotificationsMgr(const CKeloNotificationsMgr&) = delete;
    CKeloNotificationsMgr& operator=(const CKeloNotificationsMgr&) = delete;
    virtual ~CKeloNotificationsMgr() = default;

    // A second Init without Release is a programming error.
    virtual bool Init();
    virtual void Release();

    // Schedules the text (UTF-8) for the fire time, in seconds since 1970 UTC; a time in the past is kept as given.
    virtual void ScheduleNotification(const std::string& strText, int64_t nFireTime) = 0;
    // Withdraws every scheduled notification of the application, also those of earlier runs, and clears the badge.
    virtual void CancelAllNotifications() = 0;
    // An option hook that no platform uses; it does nothing.
    virtual void SetOption(int nValue);

    bool IsOk() const { return m_bIsOk; }

protected:
    bool m_bIsOk = false;
};
