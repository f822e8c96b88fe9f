#include "classes/common/game/CLeagueNotes.h"

#include "KeloFramework/classes/notifications/CKeloNotificationsMgr.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/game/CBulletinMgr.h"

namespace
{
constexpr int kRelevance = 2;

void AddTwoLineNote(CBulletinMgr& bulletin, int nType, const char* szTitle, const char* szSecond)
{
    IGameLocalization& localization = IGameLocalization::Get();
    const std::string strTitle = localization.Localize(szTitle);
    (void)bulletin.AddNote(nType, strTitle + "\n" + localization.Localize(szSecond), kRelevance, &strTitle);
}

const char* const kWarningTexts[] = {"##IDS_NOTIF_LEAGUE_MATCH_WARNING1##", "##IDS_NOTIF_LEAGUE_MATCH_WARNING2##",
                                     "##IDS_NOTIF_LEAGUE_MATCH_WARNING3##"};

// The player's match time of the current day; -1 without a row or a match.
int32_t TodayMatchTime(const CLeagueData& league)
{
    const int nRow = league.FindPlayerByUserId(IGameServerInfo::Get().GetLoggedUserId());
    const int nRival = nRow >= 0 ? league.GetScheduleEntry(nRow, league.GetCurrentDay()) : -1;
    return nRival >= 0 ? league.GetMatchTime(nRow, nRival) : -1;
}

int32_t DayEnd(const CLeagueData& league)
{
    return league.GetStart() + (league.GetCurrentDay() + 1) * CLeagueData::kDaySeconds;
}
} // namespace

void CLeagueNotes::Schedule(CKeloNotificationsMgr& notifications, const CLeagueData& league, int32_t nNow)
{
    IGameLocalization& localization = IGameLocalization::Get();
    if (nNow < league.GetStart())
        notifications.ScheduleNotification(localization.Localize("##IDS_NOTIF_LEAGUE_READY##"), league.GetStart());
    const int32_t nMatch = TodayMatchTime(league);
    if (nMatch >= 0 && !league.IsTodayMatchPlayed())
        for (int k = 0; k < 3; ++k)
            if (nMatch - nNow > kMatchWarnings[k] + 60)
                notifications.ScheduleNotification(localization.Localize(kWarningTexts[k]), nMatch - kMatchWarnings[k]);
    if (nNow < DayEnd(league))
        notifications.ScheduleNotification(localization.Localize("##IDS_NOTIF_DAY_FINISHED##"), DayEnd(league));
    if (nNow < league.GetEndTime())
        notifications.ScheduleNotification(localization.Localize("##IDS_NOTIF_LEAGUE_FINISHED##"), league.GetEndTime());
}

void CLeagueNotes::Reset()
{
    m_bReady = false;
    for (bool& bWarning : m_warnings)
        bWarning = false;
    m_bDayEnd = false;
    m_nDayEnd = 0;
}

void CLeagueNotes::Check(CBulletinMgr& bulletin, const CLeagueData& league, int32_t nNow)
{
    CheckReady(bulletin, league, nNow);
    CheckMatch(bulletin, league, nNow);
    CheckDayEnd(bulletin, league, nNow);
}

void CLeagueNotes::CheckReady(CBulletinMgr& bulletin, const CLeagueData& league, int32_t nNow)
{
    if (nNow < league.GetStart())
    {
        m_bReady = true;
        return;
    }
    if (m_bReady && nNow > league.GetStart())
    {
        (void)bulletin.AddNote(kReadyNote, IGameLocalization::Get().Localize("##IDS_NOTIF_LEAGUE_READY##"), kRelevance);
        m_bReady = false;
    }
}

void CLeagueNotes::CheckMatch(CBulletinMgr& bulletin, const CLeagueData& league, int32_t nNow)
{
    const int32_t nMatch = TodayMatchTime(league);
    if (nMatch < 0)
        return;
    const int32_t s = nMatch - nNow;
    if (!league.IsTodayMatchPlayed())
        for (int k = 0; k < 3; ++k)
            m_warnings[k] = m_warnings[k] || s > kMatchWarnings[k];
    for (int k = 0; k < 3; ++k)
        if (m_warnings[k] && s <= kMatchWarnings[k])
        {
            (void)bulletin.AddNote(kMatchNotes[k], IGameLocalization::Get().Localize(kWarningTexts[k]), kRelevance);
            m_warnings[k] = false;
        }
}

void CLeagueNotes::CheckDayEnd(CBulletinMgr& bulletin, const CLeagueData& league, int32_t nNow)
{
    const int32_t nEnd = DayEnd(league);
    if (!m_bDayEnd && nNow < nEnd)
    {
        m_bDayEnd = true;
        m_nDayEnd = nEnd;
        return;
    }
    if (!m_bDayEnd || nNow <= m_nDayEnd)
        return;
    if (league.IsOver())
        AddTwoLineNote(bulletin, kFinishedNote, "##IDS_NOTIF_LEAGUE_FINISHED##", "##IDS_NOTIF_LEAGUE_FINISHED_POS##");
    else
        AddTwoLineNote(bulletin, kDayEndNote, "##IDS_NOTIF_DAY_FINISHED##", "##IDS_NOTIF_DAY_FINISHED_POS##");
    m_bDayEnd = false;
}
