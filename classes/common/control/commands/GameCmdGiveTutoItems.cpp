/*
 * Gives out the items of one tutorial action through the city's tutorial record. Init keeps the
 * action's ID, CanExecute refuses an action already done, and Execute gives the items.
 */
#include "classes/common/control/commands/GameCmdGiveTutoItems.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"

bool CGameCmdGiveTutoItems::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nActionId = dynamic_cast<const TInitInfo&>(info).actionId;
    return IsInitialised();
}

int CGameCmdGiveTutoItems::CanExecute()
{
    const CCityData* pCity = CommandRecords::City();
    const CTutorialMgrData* pTutorial = pCity ? pCity->GetTutorialMgrData() : nullptr;
    return pTutorial != nullptr && !pTutorial->IsActionDone(m_nActionId) ? kCanExecute : kCannotExecute;
}

void CGameCmdGiveTutoItems::Execute()
{
    // Neither pointer is tested here: CanExecute must have accepted the command first.
    CommandRecords::City()->GetTutorialMgrData()->GiveActionItems(m_nActionId);
    SetStatus(kExecuted, -1);
}
