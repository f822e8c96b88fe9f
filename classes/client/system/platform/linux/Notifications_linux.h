#pragma once

#include "classes/client/system/Notifications.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CKeloUserDefaults;

// Notifications on a desktop: no permission dialog exists, so the settings are supported and registering records
// the grant; they are allowed when a desktop notification service answers. The rating prompt is a stand-in that
// applies the game's settings and records a prompt once its thresholds are met.
class Notifications_linux : public Notifications
{
public:
    // The rating prompt's settings.
    struct SRatingSettings
    {
        int nDaysUntilPrompt = 1;
        int nUsesUntilPrompt = 2;
        int nEventsUntilPrompt = 5;
        int nRemindDays = 2;
        std::string strTitle;
        std::string strMessage;
        std::string strUpdateMessage;
        bool bPromptAtLaunch = false;
        bool bPreview = false;
        bool bUseAlertController = true;
    };

    // Keys of the prompt's counters in the user defaults.
    static constexpr const char* kFirstUseKey = "ratingFirstUse";
    static constexpr const char* kUsesKey = "ratingUses";
    static constexpr const char* kEventsKey = "ratingEvents";
    static constexpr const char* kPromptedKey = "ratingPrompted";

    // The counters live in the user defaults (not owned; null keeps them for this run only); the clock gives seconds.
    Notifications_linux(CKeloUserDefaults* pDefaults, std::function<int64_t()> clock);

    // Applies the settings (texts localized) and counts one use.
    bool Init() override;
    void Release() override { (void)IsReady(); }
    void ShowAskPermissionPopup() override;
    void ShowPermissionDeniedPopup() override;
    void LogRateEvent() override;
    bool IsUserNotificationSettingsSupported() override { return true; }
    bool AreNotificationsAllowed() override;
    void RegisterForNotifications() override;

    const SRatingSettings& GetRatingSettings() const { return m_settings; }
    bool IsRegistered() const { return m_bRegistered; }
    // What the stand-ins showed, one line each ("RatingPrompt <title>", "Popup <header> ...").
    const std::vector<std::string>& GetShown() const { return m_shown; }
    // Tells whether a desktop notification service answers (tests and headless runs answer for it).
    void SetServiceProbe(std::function<bool()> probe) { m_probe = std::move(probe); }

private:
    int Counter(const char* szKey) const;
    void SetCounter(const char* szKey, int nValue);
    void PromptWhenDue();

    CKeloUserDefaults* m_pDefaults;
    std::function<int64_t()> m_clock;
    std::function<bool()> m_probe;
    SRatingSettings m_settings;
    // The counters when there are no user defaults.
    int m_nFirstUse = 0;
    int m_nUses = 0;
    int m_nEvents = 0;
    int m_nPrompted = 0;
    bool m_bRegistered = false;
    std::vector<std::string> m_shown;
};
