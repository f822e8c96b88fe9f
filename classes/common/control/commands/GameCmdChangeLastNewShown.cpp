/*
 * Stores the news id taken in Init() in the main record; without that record nothing is stored,
 * yet the command ends as executed.
 */
#include "classes/common/control/commands/GameCmdChangeLastNewShown.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"

bool CGameCmdChangeLastNewShown::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nNewsId = dynamic_cast<const TInitInfo&>(info).newsId;
    return IsInitialised();
}

void CGameCmdChangeLastNewShown::Execute()
{
    if (CMainData* pMain = CommandRecords::Main())
        pMain->SetLastNewShown(m_nNewsId);
    SetStatus(kExecuted, -1);
}
