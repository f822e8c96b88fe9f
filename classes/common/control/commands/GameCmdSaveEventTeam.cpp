/*
 * Init keeps the event key, and Execute looks the event up by it and sets its team-saved mark; the
 * command reports executed even when no event is found.
 */
#include "classes/common/control/commands/GameCmdSaveEventTeam.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/event/CEventData.h"

bool CGameCmdSaveEventTeam::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_strEventKey = dynamic_cast<const TSTInitInfo&>(info).eventKey;
    return IsInitialised();
}

void CGameCmdSaveEventTeam::Execute()
{
    if (CEventData* pEvent = CommandRecords::Event(m_strEventKey))
        pEvent->SetTeamSaved();
    SetStatus(kExecuted, -1);
}
