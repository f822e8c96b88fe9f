/*
 * Turns a one-word choice of competition into an open statistics screen, and opens the pre-match
 * and result screens. Challenge and league matches are looked up in the game data and answered at
 * once. A duel runs as two chained waits inside one long-lived object, so an empty return there
 * means that the search has begun, not that a screen is open. Failures on both paths go through
 * one helper that logs the reason and returns it; direct callers pass the text on, while the later
 * callbacks drop it.
 */
#include "classes/client/view/gui/match/CMatchOpeners.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"

namespace
{
// Returns the text it logs, so a caller can log and give its answer in one statement.
std::string Refuse(const std::string& strWhy)
{
    g_pLogFunc("WARN", "CMatchStatistics: %s", strWhy.c_str());
    return strWhy;
}

// "First" is the first entry in the iteration order of the episode's challenges. Null when there
// is no manager, data, current episode or challenge.
CChampionship* FirstChallenge()
{
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    CChampionshipMgrData* pRecords = pChampionships != nullptr ? pChampionships->GetChampionshipMgrData() : nullptr;
    CChallengeEpData* pEpisode = pRecords != nullptr ? pRecords->GetChallengeMgrData().GetCurrentEpisode() : nullptr;
    // The empty test has to come before begin() is read below. A non-null episode also proves that
    // pChampionships is set, so it needs no second check.
    if (pEpisode == nullptr || pEpisode->GetChallenges().empty())
        return nullptr;
    return pChampionships->GetChallengeMgr().GetChallenge(pEpisode->GetChallenges().begin()->second);
}

// The player's league when it holds a match for the player today; else null with the reason.
CChampionship* LeagueMatch(std::string& strWhy)
{
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    CLeagueData* pData = pLeagues != nullptr ? pLeagues->m_league.GetLeagueData() : nullptr;
    // -1 carries a missing link forward: without league data nOwn is -1, and then nRival is -1
    // too. The tests below must therefore keep this order. A player without a row gives -1 for
    // both, and testing nRival first would blame the schedule instead.
    const int nOwn = pData != nullptr ? pData->FindPlayerByUserId(IGameServerInfo::Get().GetLoggedUserId()) : -1;
    const int nRival = nOwn >= 0 ? pData->GetScheduleEntry(nOwn, pData->GetCurrentDay()) : -1;
    if (pData == nullptr)
        strWhy = "the player is in no league yet";
    else if (nOwn < 0)
        strWhy = "the league has no row for the player";
    else if (nRival < 0)
        strWhy = "the player has no league match today";
    else
        return &pLeagues->m_league;
    return nullptr;
}

// The duel against the first rival a search finds: the search and the duel's set-up answer later, so the screen
// opens (or the refusal is logged) when they do.
class CDuelOpening
{
public:
    static CDuelOpening& Get()
    {
        // Kept to the end of the program: a wait may still be running when the statics go.
        static CDuelOpening* pOpening = new CDuelOpening();
        return *pOpening;
    }
    std::string Start()
    {
        CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
        if (pDuels == nullptr)
            return Refuse("no duel can be played now");
        // One command object serves all duel openings, so a second request is refused while the
        // first still waits.
        if (m_opening.IsRunning())
            return Refuse("a duel rival is being looked for already");
        // The rivals searched, then the duel against the first set up; no wait or error popup of its own.
        CScreenCommand::TChain chain;
        // In each step the first function supplies the result to wait for and the second hears how
        // that wait ended. The second step starts from the search's result, where SetUpDuel reads
        // the rivals.
        chain
            .ThenFollow([pDuels](CKeloLatentResult*) { return pDuels->SearchDuelOpponents(); },
                        [](bool bDone, CKeloLatentResult*)
                        {
                            if (!bDone)
                                (void)Refuse("no duel rival found");
                        })
            .ThenFollow([](CKeloLatentResult* pFound) { return SetUpDuel(pFound); },
                        [](bool bSet, CKeloLatentResult* pSetUp) { OnDuel(bSet, pSetUp); });
        if (!m_opening.Run(std::move(chain), CScreenCommand::Quiet()))
            return Refuse("no duel rival can be looked for now");
        return std::string();
    }

private:
    // The duel against the first rival found being set up; null (refused, said why) when there is none.
    static CKeloLatentResult* SetUpDuel(CKeloLatentResult* pResult)
    {
        // The cast is not checked at run time: it relies on the chain's first step being
        // SearchDuelOpponents, so a change of that step's result type must be made here as well.
        auto* pFound = static_cast<TKeloLatentResult<CDuelMgr::TOpponentList>*>(pResult);
        const CDuelMgr::TOpponentList* pRivals = pFound != nullptr ? pFound->GetResult() : nullptr;
        CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
        // The list is tested for being empty before front() is read.
        if (pRivals == nullptr || pRivals->empty() || pRivals->front().profile == nullptr || pDuels == nullptr)
        {
            (void)Refuse("no duel rival found");
            return nullptr;
        }
        const CDuelMgr::TDuelOpponent& rival = pRivals->front();
        CKeloLatentResult* pSetUp = pDuels->UpdateDuel(rival.type, rival.profile.get(), -1);
        if (pSetUp == nullptr)
            (void)Refuse("the duel against the rival cannot be set up");
        return pSetUp;
    }
    static void OnDuel(bool bDone, CKeloLatentResult* pResult)
    {
        auto* pSetUp = static_cast<TKeloLatentResult<CDuel*>*>(pResult);
        // The result stores a CDuel*, so GetResult() points to that pointer. The wait, the result
        // object, the stored value and the duel itself can each be missing.
        CDuel* pDuel = bDone && pSetUp != nullptr && pSetUp->GetResult() != nullptr ? *pSetUp->GetResult() : nullptr;
        if (pDuel == nullptr)
            (void)Refuse("the duel against the rival cannot be set up");
        else if (CMatchStatistics::Show(pDuel) == nullptr)
            (void)Refuse("the statistics screen cannot be opened now");
    }

    CScreenCommand m_opening;
};
} // namespace

std::string CMatchOpeners::OpenStatistics(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Refuse("open takes one of challenge, league, duel");
    CChampionship* pChampionship = nullptr;
    // A duel returns straight from its branch because its championship exists only after the
    // search and set-up have answered.
    if (args[0] == "challenge")
        pChampionship = FirstChallenge();
    else if (args[0] == "duel")
        return CDuelOpening::Get().Start();
    else if (args[0] == "league")
    {
        std::string strWhy;
        pChampionship = LeagueMatch(strWhy);
        if (pChampionship == nullptr)
            return Refuse(strWhy);
    }
    else
        return Refuse("unknown competition \"" + args[0] + "\"");
    // Only "challenge" can get here with null, since the league branch has already returned its
    // own reason. Without a current episode the answer is "no challenge to open".
    if (pChampionship == nullptr)
        return Refuse("no " + args[0] + " to open");
    return CMatchStatistics::Show(pChampionship) != nullptr ? std::string()
                                                            : Refuse("the statistics screen cannot be opened now");
}

// The statistics layer is handed on so that the pre-match screen can take it off the scene when a
// match starts. The result of opening is dropped, so the caller does not learn of a failure.
void CMatchOpeners::OpenPreMatch(CChampionship* pChampionship, CSceneLayer* pStatistics)
{
    CMatchPreviousInfo::TMPIInitInfo info;
    info.pChampionship = pChampionship;
    info.pStatistics = pStatistics;
    (void)Screens::Open<CMatchPreviousInfo>(info);
}

void CMatchOpeners::OpenMatchFinish()
{
    (void)CMatchFinish::Push();
}
