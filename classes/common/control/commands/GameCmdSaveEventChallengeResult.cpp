/*
 * Records the stars of an event stage, but only as an improvement. Init copies stars, event key
 * and stage index; Execute finds the event and compares.
 */
#include "classes/common/control/commands/GameCmdSaveEventChallengeResult.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/event/CEventData.h"

bool CGameCmdSaveEventChallengeResult::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& resultInfo = dynamic_cast<const TSTInitInfo&>(info);
    m_nStars = resultInfo.stars;
    m_strEventKey = resultInfo.eventKey;
    m_nRivalIndex = resultInfo.rivalIndex;
    return IsInitialised();
}

void CGameCmdSaveEventChallengeResult::Execute()
{
    CEventData* pEvent = CommandRecords::Event(m_strEventKey);
    // With 2 stars stored, 3 replaces them, while 2 or 1 changes nothing.
    if (pEvent != nullptr && pEvent->GetStageStars(m_nRivalIndex) < m_nStars)
        pEvent->SetStageStars(m_nRivalIndex, m_nStars);
    SetStatus(kExecuted, -1);
}
