/*
 * Marks all events seen through the event manager; without one it still ends as executed.
 */
#include "classes/common/control/commands/GameCmdMarkAllEventsSeen.h"

#include "classes/common/control/commands/CommandRecords.h"

void CGameCmdMarkAllEventsSeen::Execute()
{
    if (CEventMgrData* pEvents = CommandRecords::EventMgr())
        pEvents->MarkAllSeen();
    SetStatus(kExecuted, -1);
}
