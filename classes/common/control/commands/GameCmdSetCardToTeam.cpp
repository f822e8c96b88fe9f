/*
 * Puts an owned card into the selected team and passes the result on. Init resolves the card ID to
 * a record, CanExecute checks that card and team exist, and Execute places the card, updates the
 * line-up quest and hands the team to the shared team.
 */
#include "classes/common/control/commands/GameCmdSetCardToTeam.h"

#include "classes/common/IGameWorldLink.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"

namespace
{
constexpr int kLineupQuest = CQuestDef::kTypeLineUp;
} // namespace

void CGameCmdSetCardToTeam::PlaceCard(CTeamData& team, CCardData* pCard, int32_t nPosition, int32_t nBenchSlot)
{
    // Position 3 fills slot 3 and ignores the bench slot; position -1 with bench slot 2 fills
    // bench slot 2.
    if (nPosition == -1)
        team.SetBenchCard(pCard, nBenchSlot);
    else
        team.SetCardAtSlot(pCard, nPosition);
}

bool CGameCmdSetCardToTeam::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& placeInfo = dynamic_cast<const TSTInitInfo&>(info);
    m_pCard = CommandRecords::Own<CCardData>(placeInfo.cardDataID);
    m_nPosition = placeInfo.position;
    m_nBenchSlot = placeInfo.benchSlot;
    return IsInitialised();
}

int CGameCmdSetCardToTeam::CanExecute()
{
    return m_pCard != nullptr && CommandRecords::SelectedTeam() != nullptr ? kCanExecute : kCannotExecute;
}

void CGameCmdSetCardToTeam::Execute()
{
    CTeamData* pTeam = CommandRecords::SelectedTeam();
    if (pTeam == nullptr || m_pCard == nullptr)
    {
        SetStatus(kFailed, -1);
        return;
    }
    PlaceCard(*pTeam, m_pCard, m_nPosition, m_nBenchSlot);
    // The quest gets 1 for a card put on the bench and 0 for a line-up position.
    IGameWorldLink::Get().UpdateQuestsWithValue(kLineupQuest, m_nPosition == -1 ? 1 : 0);
    if (CSharedTeamData* pShared = CommandRecords::SharedTeam())
        pShared->SetTeam(pTeam);
    SetStatus(kExecuted, -1);
}
