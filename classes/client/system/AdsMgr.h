#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/MetricAttributes.h"

#include <functional>
#include <map>
#include <string>

class Ads;
class CKeloUserDefaults;

// The ad rules of each zone: a global pause between ads, a pause per zone, opportunities before an ad, a minimum
// level and number of sessions, and for rewarded zones an available ad. It shows ads, polls the service for
// availability every 60 s and passes the service's ad callbacks on as events.
class AdsMgr
{
public:
    enum EZone
    {
        ZONE_MATCH = 0,
        ZONE_PU_TEAM = 1,
        ZONE_TICKETS = 2,
        ZONE_ACCELERATOR = 3,
        ZONE_RECOVERY = 4
    };
    enum ERuleFlag
    {
        FLAG_HITS = 1,
        FLAG_SESSIONS = 2,
        FLAG_SECONDS = 4,
        FLAG_LEVEL = 8
    };
    static constexpr float kPollSeconds = 60.0f;
    // The ad account's two zone identifiers: the first shows after matches, the second rewarded videos.
    static constexpr const char* kFirstZoneId = "4f2c9a1e";
    static constexpr const char* kSecondZoneId = "b83d05c7";
    static constexpr const char* kTimeShownKey = "timeShownAd";

    struct SAdRule
    {
        std::string strZone;
        int nKind = 0;
        bool bEnabled = false;
        int nFlags = 0;
        float fSecondsBetweenAds = 0.0f;
        int nHitsBeforeAd = 0;
        int nHitsCounted = 0;
        int nMinLevel = 0;
        int nMinSessions = 0;
    };

    AdsMgr() = default;
    ~AdsMgr();
    AdsMgr(const AdsMgr&) = delete;
    AdsMgr& operator=(const AdsMgr&) = delete;

    static AdsMgr* GetInstance() { return ms_pInstance; }
    static void SetInstance(AdsMgr* pInstance) { ms_pInstance = pInstance; }

    // The user defaults that keep each zone's last ad time (not owned).
    void SetUserDefaults(CKeloUserDefaults* pDefaults) { m_pUserDefaults = pDefaults; }
    // Where the player's level and number of sessions come from (the player's records unless given).
    void SetPlayerProgress(std::function<int()> level, std::function<int()> sessions);

    bool Init(Ads* pAds);
    void Release();
    bool IsOk() const { return m_bOk; }
    void Update(float fDeltaTime);

    void CountHit(int nZone);
    bool CanShowAd(int nZone);
    void ShowAd(int nZone);
    static std::string GetZoneName(int nZone);

    void SetRuleKind(int nZone, int nKind);
    void SetZoneEnabled(int nZone, bool bEnabled);
    void SetHitsBeforeAd(int nZone, int nHits);
    void SetMinSessions(int nZone, int nSessions);
    void SetTimeInterval(int nZone, float fSeconds);
    void SetMinLevel(int nZone, int nLevel);
    void SetGlobalTimeInterval(float fSeconds) { m_fGlobalSecondsBetweenAds = fSeconds; }
    // The rule of the zone, or null before the remote configuration made it.
    const SAdRule* FindRule(int nZone) const;

    TEvent<AdsMgr*> OnAdAvailable;
    TEvent<AdsMgr*> OnAdWillClose;
    TEvent<AdsMgr*> OnAdRewarded;

private:
    SAdRule& Rule(int nZone);
    SAdRule* EditRule(int nZone);
    int LastShownTime(const std::string& strZone) const;
    static void OnAdAvailableCallback();
    static void OnAdWillCloseCallback();
    static void OnAdRewardedCallback();

    bool m_bOk = false;
    std::map<std::string, SAdRule> m_rules;
    Ads* m_pAds = nullptr;
    float m_fGlobalSecondsBetweenAds = 0.0f;
    float m_fSecondsSinceLastAd = 0.0f;
    float m_fPollCountdown = kPollSeconds;
    CKeloUserDefaults* m_pUserDefaults = nullptr;
    std::function<int()> m_level = &MetricAttributes::GetMetricPlayerLevel;
    std::function<int()> m_sessions = &MetricAttributes::GetMetricSessionsPlayed;
    static AdsMgr* ms_pInstance;
};
