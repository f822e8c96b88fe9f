#pragma once

// The platform's permission to show local notifications and the prompt that asks the player to rate the game.
class Notifications
{
public:
    virtual ~Notifications() = default;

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
};
