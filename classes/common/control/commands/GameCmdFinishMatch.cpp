/*
 * Books the outcome of the match being played. Init copies the result and looks the match record
 * up once, CanExecute lets the command run only while that record is still the manager's current
 * match, and Execute counts the player's statistics before it hands the result to the manager's
 * record. The records belong to the game data; the command keeps just a plain pointer between Init
 * and Execute.
 */
#include "classes/common/control/commands/GameCmdFinishMatch.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CMatchMgrData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"

CMatchData* CGameCmdFinishMatch::FindMatchData(int32_t nMatchId)
{
    return CommandRecords::Own<CMatchData>(nMatchId);
}

CMatchMgrData* CGameCmdFinishMatch::FindMatchMgrData()
{
    const CMatchMgr* pManager = CGameWorld::GetMatchMgr();
    return pManager ? pManager->GetMatchMgrData() : nullptr;
}

bool CGameCmdFinishMatch::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    // The cast is to a reference, so an init info of another type throws std::bad_cast instead of
    // giving null.
    const auto& finishInfo = dynamic_cast<const SFMInitInfo&>(info);
    m_result = finishInfo.result;
    m_nSubstitutions = finishInfo.substitutions;
    m_pMatchData = FindMatchData(finishInfo.matchId);
    return IsInitialised();
}

int CGameCmdFinishMatch::CanExecute()
{
    const CMatchMgrData* pMatches = FindMatchMgrData();
    if (m_pMatchData == nullptr || pMatches == nullptr || pMatches->GetCurrentMatch() != m_pMatchData)
        return kCannotExecute;
    return kCanExecute;
}

void CGameCmdFinishMatch::CountStatistics() const
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    const std::string strUser = CGameDataMgr::GetLoggedUserId();
    const CTeamData* pLocal = m_pMatchData->GetLocalTeam();
    const CTeamData* pVisitor = m_pMatchData->GetVisitorTeam();
    // A side is the player's when its team's registry universe equals the logged-in user ID. With
    // neither side owned nothing is counted, though the result is still stored.
    const bool bOwnsLocal = pLocal != nullptr && pLocal->GetRegistryUniverse() == strUser;
    const bool bOwnsVisitor = pVisitor != nullptr && pVisitor->GetRegistryUniverse() == strUser;
    if (pPlayer == nullptr || (!bOwnsLocal && !bOwnsVisitor))
        return;
    const CMatchMgr* pManager = CGameWorld::GetMatchMgr();
    const CMatch* pMatch = pManager ? pManager->GetMatch() : nullptr;
    const int nType = pMatch ? pMatch->GetChampionshipType() : -1;
    SPlayerStats& stats = pPlayer->GetStats();
    const int h = m_result.homeGoals;
    const int a = m_result.awayGoals;
    switch (nType)
    {
    case CChampionshipDef::kChallenge:
    case CChampionshipDef::kEventChallenge:
        stats.cGoals += h;
        stats.MCPlayed += 1;
        stats.challengeChanges += m_nSubstitutions;
        stats.MCWIN += h > a ? 1 : 0;
        break;
    case CChampionshipDef::kLeague:
        // In the league the player may be the visitor, so goals and win follow the owned side: a
        // 1:3 away adds 3 goals and a win.
        stats.lGoals += bOwnsLocal ? h : a;
        stats.MLPlayed += 1;
        stats.MLWIN += (bOwnsLocal ? h > a : a > h) ? 1 : 0;
        stats.leagueChanges += m_nSubstitutions;
        break;
    case CChampionshipDef::kDuel:
        stats.dGoals += h;
        stats.duelChanges += m_nSubstitutions;
        stats.MDPlayed += 1;
        stats.MDWIN += h > a ? 1 : 0;
        break;
    default:
        break;
    }
    stats.lostMatches += h < a ? 1 : 0;
}

void CGameCmdFinishMatch::Execute()
{
    CMatchMgrData* pMatches = FindMatchMgrData();
    if (m_pMatchData == nullptr || pMatches == nullptr)
        return SetStatus(kFailed, -1);
    // Counted while the match is still the current one, since the championship type is read from
    // the manager's running match.
    CountStatistics();
    pMatches->FinishCurrentMatch(m_result);
    SetStatus(kExecuted, -1);
}
