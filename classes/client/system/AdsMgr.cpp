/*
 * Decides for each zone whether an ad may be shown, shows it and records that it did. The rules
 * lie in a map keyed by zone name; the setters of kind and limits create a missing rule, while
 * SetZoneEnabled, CountHit and ShowAd work on existing ones. CanShowAd weighs a rule against the
 * time, the hits and the player's progress, and ShowAd asks it before it resets them for the next
 * ad. Init connects the service's callbacks, which are plain functions and reach the object
 * through ms_pInstance.
 */
#include "classes/client/system/AdsMgr.h"

#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "classes/client/system/Ads.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/SGameMetricEvent.h"

#include <cassert>

AdsMgr* AdsMgr::ms_pInstance = nullptr;

AdsMgr::~AdsMgr()
{
    // Another manager may have been registered since, and its registration must stay.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

void AdsMgr::SetPlayerProgress(std::function<int()> level, std::function<int()> sessions)
{
    m_level = std::move(level);
    m_sessions = std::move(sessions);
}

bool AdsMgr::Init(Ads* pAds)
{
    m_bOk = pAds != nullptr && pAds->IsReady();
    if (!m_bOk)
    {
        m_rules.clear();
        return false;
    }
    m_pAds = pAds;
    m_pAds->SetAdAvailableCallback(&AdsMgr::OnAdAvailableCallback);
    m_pAds->SetAdWillCloseCallback(&AdsMgr::OnAdWillCloseCallback);
    m_pAds->SetAdRewardedCallback(&AdsMgr::OnAdRewardedCallback);
    // The global pause counts from here too: with a pause of 30 s, no ad shows until Update has
    // added up 30 s.
    m_fSecondsSinceLastAd = 0.0f;
    m_fPollCountdown = kPollSeconds;
    return true;
}

void AdsMgr::Release()
{
    if (!m_bOk)
        return;
    m_rules.clear();
    m_bOk = false;
}

void AdsMgr::Update(float fDeltaTime)
{
    m_fSecondsSinceLastAd += fDeltaTime;
    m_fPollCountdown -= fDeltaTime;
    if (m_fPollCountdown > 0.0f)
        return;
    // Starts again from the full period, so one very long frame causes one poll and not several.
    m_fPollCountdown = kPollSeconds;
    if (m_pAds)
        m_pAds->CheckAdAvailable(kSecondZoneId);
}

std::string AdsMgr::GetZoneName(int nZone)
{
    static const char* const s_names[] = {"match", "puTeam", "tickets", "accelerator"};
    // The range check keeps a zone beyond the table, such as ZONE_RECOVERY (4), from reading past
    // its end.
    return nZone >= 0 && nZone < 4 ? s_names[nZone] : "";
}

AdsMgr::SAdRule& AdsMgr::Rule(int nZone)
{
    const std::string strZone = GetZoneName(nZone);
    // Makes a disabled rule without conditions when the zone has none yet. References into a
    // std::map stay valid when other zones are added.
    SAdRule& rule = m_rules[strZone];
    rule.strZone = strZone;
    return rule;
}

AdsMgr::SAdRule* AdsMgr::EditRule(int nZone)
{
    const auto it = m_rules.find(GetZoneName(nZone));
    return it == m_rules.end() ? nullptr : &it->second;
}

const AdsMgr::SAdRule* AdsMgr::FindRule(int nZone) const
{
    const auto it = m_rules.find(GetZoneName(nZone));
    return it == m_rules.end() ? nullptr : &it->second;
}

void AdsMgr::SetRuleKind(int nZone, int nKind)
{
    Rule(nZone).nKind = nKind;
}

void AdsMgr::SetZoneEnabled(int nZone, bool bEnabled)
{
    // Has no effect before another setter has made the rule, so it must come after that one.
    if (SAdRule* pRule = EditRule(nZone))
        pRule->bEnabled = bEnabled;
}

void AdsMgr::SetHitsBeforeAd(int nZone, int nHits)
{
    SAdRule& rule = Rule(nZone);
    rule.nHitsBeforeAd = nHits;
    // The flag is what makes CanShowAd test the limit; a value without its flag is ignored.
    rule.nFlags |= FLAG_HITS;
}

void AdsMgr::SetMinSessions(int nZone, int nSessions)
{
    SAdRule& rule = Rule(nZone);
    rule.nMinSessions = nSessions;
    rule.nFlags |= FLAG_SESSIONS;
}

void AdsMgr::SetTimeInterval(int nZone, float fSeconds)
{
    assert(m_bOk && "AdsMgr::SetTimeInterval before Init");
    SAdRule& rule = Rule(nZone);
    rule.fSecondsBetweenAds = fSeconds;
    rule.nFlags |= FLAG_SECONDS;
}

void AdsMgr::SetMinLevel(int nZone, int nLevel)
{
    SAdRule& rule = Rule(nZone);
    rule.nMinLevel = nLevel;
    rule.nFlags |= FLAG_LEVEL;
}

int AdsMgr::LastShownTime(const std::string& strZone) const
{
    // Without a stored time the answer is 0, so the whole server time counts as elapsed.
    return m_pUserDefaults ? m_pUserDefaults->GetInt((kTimeShownKey + strZone).c_str(), 0) : 0;
}

bool AdsMgr::CanShowAd(int nZone)
{
    const SAdRule* pRule = FindRule(nZone);
    // These conditions bind every rule, whatever its flags.
    if (pRule == nullptr || m_fSecondsSinceLastAd < m_fGlobalSecondsBetweenAds || !pRule->bEnabled)
        return false;
    if (pRule->nKind == 1 && !(m_pAds && m_pAds->IsThereAvailableAd()))
        return false;
    int nMet = 0;
    // Widened to 64 bits before the subtraction, so that the difference cannot overflow an int.
    const int64_t nElapsed =
        static_cast<int64_t>(IGameServerInfo::Get().GetServerTime()) - LastShownTime(pRule->strZone);
    if ((pRule->nFlags & FLAG_SECONDS) && pRule->fSecondsBetweenAds <= static_cast<float>(nElapsed))
        nMet |= FLAG_SECONDS;
    if ((pRule->nFlags & FLAG_HITS) && pRule->nHitsCounted >= pRule->nHitsBeforeAd)
        nMet |= FLAG_HITS;
    if ((pRule->nFlags & FLAG_LEVEL) && (m_level ? m_level() : 0) >= pRule->nMinLevel)
        nMet |= FLAG_LEVEL;
    if ((pRule->nFlags & FLAG_SESSIONS) && (m_sessions ? m_sessions() : 0) >= pRule->nMinSessions)
        nMet |= FLAG_SESSIONS;
    // All flagged conditions must be met: flags 5 (hits and seconds) with only hits met give 5 & 1
    // = 1, which is not 5, so no ad. A rule with no flags passes.
    return (pRule->nFlags & nMet) == pRule->nFlags;
}

void AdsMgr::CountHit(int nZone)
{
    SAdRule* pRule = EditRule(nZone);
    if (pRule && pRule->bEnabled && (pRule->nFlags & FLAG_HITS))
        ++pRule->nHitsCounted;
}

void AdsMgr::ShowAd(int nZone)
{
    SAdRule* pRule = EditRule(nZone);
    if (pRule == nullptr || m_pAds == nullptr || !CanShowAd(nZone))
        return;
    m_pAds->ShowAd(pRule->nKind == 0 ? kFirstZoneId : kSecondZoneId);
    // Asks for the next rewarded ad at once instead of waiting for the poll in Update.
    if (pRule->nKind == 1)
        m_pAds->CheckAdAvailable(kSecondZoneId);
    pRule->nHitsCounted = 0;
    // The zone's time goes to the user defaults, while the global pause is kept in memory only.
    if (pRule->fSecondsBetweenAds > 0.0f && m_pUserDefaults)
        m_pUserDefaults->SetInt((kTimeShownKey + pRule->strZone).c_str(), IGameServerInfo::Get().GetServerTime());
    m_fSecondsSinceLastAd = 0.0f;
    SGameMetricEvent("Ad Shown", "Zone", pRule->strZone).Send();
}

void AdsMgr::OnAdAvailableCallback()
{
    // A callback that arrives while no manager is registered is dropped.
    if (ms_pInstance)
        ms_pInstance->OnAdAvailable.Fire(ms_pInstance);
}

void AdsMgr::OnAdWillCloseCallback()
{
    if (ms_pInstance)
        ms_pInstance->OnAdWillClose.Fire(ms_pInstance);
}

void AdsMgr::OnAdRewardedCallback()
{
    if (ms_pInstance)
        ms_pInstance->OnAdRewarded.Fire(ms_pInstance);
}
