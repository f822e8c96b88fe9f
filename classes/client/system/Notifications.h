#pragma once

// The platform's permission to show local notifications and the prompt that asks the player to rate the game.
class Notifications
{
public:
    virtual ~Notifications() = default;

    // The notifications the game reaches: the system manager's while it runs (a tool or test may set its own).
    static Notifications* GetInstance() { return ms_pInstance; }
    static void SetInstance(Notifications* pInstance) { ms_pInstance = pInstance; }

    virtual bool Init() { return true; }
    virtual void Release() {}
    virtual bool IsReady() { return true; }
    virtual void ShowAskPermissionPopup() = 0;
    virtual void ShowPermissionDeniedPopup() = 0;
    // One significant event for the rating prompt.
    virtual void LogRateEvent() {}
    virtual bool IsUserNotificationSettingsSupported() = 0;
    virtual bool AreNotificationsAllowed() = 0;
    virtual void RegisterForNotifications() {}

private:
    static inline Notifications* ms_pInstance = nullptr;
};
