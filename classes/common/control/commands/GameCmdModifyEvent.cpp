/*
 * Adds an amount to one event, which Init remembers by key and Execute looks up.
 */
#include "classes/common/control/commands/GameCmdModifyEvent.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/event/CEventData.h"

bool CGameCmdModifyEvent::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& modifyInfo = dynamic_cast<const SGCMEInitInfo&>(info);
    m_strEventKey = modifyInfo.eventKey;
    m_nDelta = modifyInfo.delta;
    return IsInitialised();
}

void CGameCmdModifyEvent::Execute()
{
    // Only the key is kept between Init and here, so no pointer to a removed event can be left
    // over.
    if (CEventData* pEvent = CommandRecords::Event(m_strEventKey))
        pEvent->AddAmount(m_nDelta);
    SetStatus(kExecuted, -1);
}
