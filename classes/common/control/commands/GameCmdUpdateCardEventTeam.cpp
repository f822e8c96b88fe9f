/*
 * Resolves the card among the player's own records in Init and the event by its key in Execute,
 * then hands the event's team and the card to CGameCmdSetCardToTeam, so event teams share that
 * command's placing code.
 */
#include "classes/common/control/commands/GameCmdUpdateCardEventTeam.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/control/commands/GameCmdSetCardToTeam.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/event/CEventData.h"

bool CGameCmdUpdateCardEventTeam::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    // The reference cast throws std::bad_cast for info of another type, so callers must pass a
    // TSTInitInfo.
    const auto& placeInfo = dynamic_cast<const TSTInitInfo&>(info);
    m_pCard = CommandRecords::Own<CCardData>(placeInfo.cardDataID);
    m_nPosition = placeInfo.position;
    m_nBenchSlot = placeInfo.benchSlot;
    m_strEventKey = placeInfo.eventKey;
    return IsInitialised();
}

int CGameCmdUpdateCardEventTeam::CanExecute()
{
    return m_pCard != nullptr ? kCanExecute : kCannotExecute;
}

void CGameCmdUpdateCardEventTeam::Execute()
{
    const CEventData* pEvent = CommandRecords::Event(m_strEventKey);
    if (pEvent != nullptr && pEvent->GetTeam() != nullptr && m_pCard != nullptr)
        CGameCmdSetCardToTeam::PlaceCard(*pEvent->GetTeam(), m_pCard, m_nPosition, m_nBenchSlot);
    SetStatus(kExecuted, -1);
}
