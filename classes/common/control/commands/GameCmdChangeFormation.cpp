/*
 * Applies a formation and a strategy to the selected team and reports what changed. Init()
 * resolves both definitions, CanExecute() requires them and a team, and Execute() compares them
 * with the team's current ones before overwriting, then updates the shared team and the quests.
 */
#include "classes/common/control/commands/GameCmdChangeFormation.h"

#include "classes/common/IGameWorldLink.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"

namespace
{
constexpr int kFormationQuest = CQuestDef::kTypeChangeStrategy;
} // namespace

bool CGameCmdChangeFormation::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& formationInfo = dynamic_cast<const TInitInfo&>(info);
    m_pFormation = CGameContentMgr::FindDef<CFormationDef>(formationInfo.formationID);
    m_pStrategy = CGameContentMgr::FindDef<CStrategyDef>(formationInfo.strategyID);
    return IsInitialised();
}

int CGameCmdChangeFormation::CanExecute()
{
    return m_pFormation != nullptr && m_pStrategy != nullptr && CommandRecords::SelectedTeam() != nullptr
               ? kCanExecute
               : kCannotExecute;
}

void CGameCmdChangeFormation::Execute()
{
    SetStatus(kExecuted, -1);
    CTeamData* pTeam = CommandRecords::SelectedTeam();
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pTeam == nullptr || pPlayer == nullptr)
    {
        SetStatus(kFailed, -1);
        return;
    }
    int nKind = kNoChange;
    // Both comparisons must precede SetFormation(), after which old and new would be equal and no
    // change would be counted.
    if (m_pFormation != pTeam->GetFormation())
    {
        ++pPlayer->GetStats().formChng;
        nKind = 0;
    }
    // When both differ, both counters rise, but nKind ends as 1, so the quest update reports the
    // strategy only.
    if (m_pStrategy != pTeam->GetStrategy())
    {
        ++pPlayer->GetStats().straChng;
        nKind = 1;
    }
    pTeam->SetFormation(m_pFormation, m_pStrategy);
    // The shared record is refreshed after the team has its new setup; without such a record this
    // step is skipped.
    if (CSharedTeamData* pShared = CommandRecords::SharedTeam())
        pShared->SetTeam(pTeam);
    IGameWorldLink::Get().UpdateQuestsWithValue(kFormationQuest, nKind);
}
