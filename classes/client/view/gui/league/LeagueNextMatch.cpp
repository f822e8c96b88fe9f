/*
 * Finds the logged user's match for a league day and turns its time and remaining seconds into
 * text and tint. CurrentLeague supplies the league record that FindMatch reads, and the time
 * FindMatch stores can go straight to HourText, since both use a negative value for no time.
 */
#include "classes/client/view/gui/league/LeagueNextMatch.h"

#include "classes/client/view/gui/kit/ScreenTimes.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"

CLeagueData* LeagueNextMatch::CurrentLeague()
{
    const CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    if (pChampionships == nullptr || pLeagues == nullptr || !pChampionships->HasLeague())
        return nullptr;
    return pLeagues->m_league.GetLeagueData();
}

bool LeagueNextMatch::FindMatch(const CLeagueData& league, int nDay, TMatch& match)
{
    // Reset first, so a failed search leaves played false and the time at -1 instead of values
    // from an earlier call.
    match = TMatch();
    match.row = league.FindPlayerByUserId(IGameServerInfo::Get().GetLoggedUserId());
    match.rival = league.GetScheduleEntry(match.row, nDay);
    if (match.row < 0 || match.rival < 0)
        return false;
    // The user's row goes first in both lookups, which selects the home match of the pair.
    match.played = league.GetResult(match.row, match.rival).played;
    match.time = league.GetMatchTime(match.row, match.rival);
    return true;
}

std::string LeagueNextMatch::HourText(int32_t nTime)
{
    return nTime < 0 ? "--:--" : ScreenTimes::ClockText(nTime);
}

const sg2d::sgColor3B& LeagueNextMatch::CountdownColour(int nRemaining)
{
    // With 60 seconds left the countdown tint still holds; at 59 the last one takes over.
    return nRemaining < kLastMinute ? kLastMinuteTint : kCountdownTint;
}

void LeagueNextMatch::OpenLeagueScreen(bool bStartTutorial, int nTab)
{
    CLeagueMainLayer::TLayerInitInfo info;
    info.startTutorial = bStartTutorial;
    // The tab can be chosen only on a screen that did open.
    if (CLeagueMainLayer* pScreen = CLeagueMainLayer::Show(info))
        pScreen->SelectTab(nTab);
}
