/*
 * Passes a daily index on to the city's quest manager, which creates the quest set.
 */
#include "classes/common/control/commands/GameCmdCreateDaily.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/quest/CQuestMgrData.h"

bool CGameCmdCreateDaily::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nDailyIndex = dynamic_cast<const TInitInfo&>(info).dailyIndex;
    return IsInitialised();
}

void CGameCmdCreateDaily::Execute()
{
    // Set before the lookups, so the command ends as executed even without a city or quest
    // manager, and then creates nothing.
    SetStatus(kExecuted, -1);
    CCityData* pCity = CommandRecords::City();
    if (CQuestMgrData* pQuests = pCity ? pCity->GetQuestMgrData() : nullptr)
        pQuests->CreateDailyQuest(m_nDailyIndex);
}
