/*
 * Gives an event's team a new formation and strategy. Init() resolves both definitions and keeps
 * the event key; Execute() uses that key to find the event when it runs, so the event need not
 * exist at creation.
 */
#include "classes/common/control/commands/GameCmdChangeFormationEventTeam.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"

bool CGameCmdChangeFormationEventTeam::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& formationInfo = dynamic_cast<const TInitInfo&>(info);
    m_pFormation = CGameContentMgr::FindDef<CFormationDef>(formationInfo.formationID);
    m_pStrategy = CGameContentMgr::FindDef<CStrategyDef>(formationInfo.strategyID);
    m_strEventKey = formationInfo.eventKey;
    return IsInitialised();
}

int CGameCmdChangeFormationEventTeam::CanExecute()
{
    return m_pFormation != nullptr && m_pStrategy != nullptr ? kCanExecute : kCannotExecute;
}

void CGameCmdChangeFormationEventTeam::Execute()
{
    SetStatus(kExecuted, -1);
    const CEventData* pEvent = CommandRecords::Event(m_strEventKey);
    // CanExecute() tests the definitions but not the event or its team, so a missing one is caught
    // here and the command still ends as executed.
    if (pEvent != nullptr && pEvent->GetTeam() != nullptr && m_pFormation != nullptr && m_pStrategy != nullptr)
        pEvent->GetTeam()->SetFormation(m_pFormation, m_pStrategy);
}
