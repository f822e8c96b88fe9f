/*
 * Collects both teams of a league match into m_result. Execute goes straight to TeamStep for a bot
 * rival; otherwise it waits for the rival's published team, which OnRivalTeam stores first.
 * TeamStep then picks or builds each side. CanExecute is called again in both steps, because its
 * row checks protect the indexing of the player list.
 */
#include "classes/common/control/commands/GameCmdStartLeagueMatch.h"

#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/game/CChampionshipMgr.h"

// Defined here because destroying the unique_ptr needs the full CSharedTeamData, which the header
// only forward-declares.
CGameCmdStartLeagueMatch::~CGameCmdStartLeagueMatch() = default;

bool CGameCmdStartLeagueMatch::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        if (const auto* pInfo = dynamic_cast<const TInitInfo*>(&info))
        {
            m_result.row = pInfo->row;
            m_result.rivalRow = pInfo->rivalRow;
        }
    return IsInitialised();
}

int CGameCmdStartLeagueMatch::CanExecute()
{
    const CLeague* pObject = LeagueLookup::LeagueObject();
    const CLeagueData* pLeague = pObject ? pObject->GetLeagueData() : nullptr;
    if (pLeague == nullptr || pLeague->GetState() != 1)
        return kCannotExecute;
    // Rows must fit both the taken count and the list itself: with 8 taken rows but 6 listed
    // players, rows 0 to 5 pass.
    const int n = std::min<int>(pLeague->GetTakenRows(), static_cast<int>(pLeague->GetPlayers().size()));
    const auto taken = [n](int nRow) { return nRow >= 0 && nRow < n; };
    return taken(m_result.row) && taken(m_result.rivalRow) && !pLeague->GetPlayers()[m_result.rivalRow].pId.empty()
               ? kCanExecute
               : kCannotExecute;
}

void CGameCmdStartLeagueMatch::Execute()
{
    SetStatus(kExecuted, -1);
    SetStatus(kWaiting, -1);
    m_pEmptyTeam = std::make_unique<CSharedTeamData>();
    // Against a bot the result keeps this empty team, so sharedTeam is not null; a rival's
    // published team replaces it.
    m_result.sharedTeam = m_pEmptyTeam.get();
    const CLeague* pObject = LeagueLookup::LeagueObject();
    const CLeagueData* pLeague = pObject ? pObject->GetLeagueData() : nullptr;
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    if (pLeague == nullptr || pChampionships == nullptr || CanExecute() != kCanExecute)
        return SetStatus(kFailed, -1);
    const CLeagueData::TLeaguePlayer& rival = pLeague->GetPlayers()[m_result.rivalRow];
    if (rival.IsBot())
        return TeamStep();
    WaitFor(pChampionships->GetSharedTeam(rival.pId, rival.dId),
            [this](CKeloLatentResult* pAnswer) { OnRivalTeam(pAnswer); });
}

void CGameCmdStartLeagueMatch::OnRivalTeam(CKeloLatentResult* pAnswer)
{
    const auto* pTeam = static_cast<TKeloLatentResult<const CSharedTeamData*>*>(pAnswer);
    // The answer holds a pointer to a team pointer, so both levels are checked before the team is
    // used.
    if (pTeam == nullptr || pTeam->GetState() != CKeloLatentObject::STATE_DONE || pTeam->GetResult() == nullptr ||
        *pTeam->GetResult() == nullptr)
        return SetStatus(kFailed, -1);
    m_result.sharedTeam = *pTeam->GetResult();
    TeamStep();
}

void CGameCmdStartLeagueMatch::TeamStep()
{
    const CLeague* pObject = LeagueLookup::LeagueObject();
    const CLeagueData* pLeague = pObject ? pObject->GetLeagueData() : nullptr;
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    // The league may have changed while the rival's team was awaited, so everything is looked up
    // and checked again.
    if (pLeague == nullptr || pLeagues == nullptr || pPlayer == nullptr || CanExecute() != kCanExecute)
        return SetStatus(kFailed, -1);
    // Must come before the MakeBotTeam calls, so that it clears earlier teams and not the ones
    // built for this match.
    pLeagues->ClearMatchTeams();
    const CLeagueData::TLeaguePlayer& home = pLeague->GetPlayers()[m_result.row];
    const CLeagueData::TLeaguePlayer& away = pLeague->GetPlayers()[m_result.rivalRow];
    m_result.homeTeam = home.IsBot() ? pLeagues->MakeBotTeam(home.pId, true) : pPlayer->GetSelectedTeam();
    // A bot's away team comes from its ID, and the empty shared team is not read; a player's comes
    // from the published team.
    m_result.awayTeam = away.IsBot() ? pLeagues->MakeBotTeam(away.pId, false) : m_result.sharedTeam->GetTeam();
    if (m_result.homeTeam == nullptr || m_result.awayTeam == nullptr)
        return SetStatus(kFailed, -1);
    SetStatus(kExecuted, -1);
}
