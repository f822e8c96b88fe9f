/*
 * Measures progress as the number of research tasks at the required level or above, summed over
 * the city's buildings of one definition. Refresh recounts and then checks completion, while
 * Update only recounts.
 */
#include "classes/common/data/quest/CTechQuestData.h"

#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"

#include <set>

namespace
{
}

void CTechQuestData::Setup(bool bAfterInit)
{
    const CGameContentMgr* pContent = RecordLookup::Content();
    // The target counts the building's research definitions whatever Req().nLvl is; without
    // content it is 0.
    m_iTarget =
        pContent ? static_cast<int>(pContent->GetTaskDefsOfBuildingAndType(Req().nBuilding, CTaskDef::kResearch).size())
                 : 0;
    if (bAfterInit)
        Update(nullptr);
}

void CTechQuestData::Update(const SUpdateInfo* /*pInfo*/)
{
    const CCityData* pCity = CityLookup::City();
    if (pCity == nullptr)
        return;
    std::set<CBuildingData*> buildings;
    pCity->GetBuildingsByDefId(Req().nBuilding, &buildings);
    // With nLvl 2, tasks of levels 1, 2 and 3 give a count of 2.
    int nCount = 0;
    for (const CBuildingData* pBuilding : buildings)
        for (const auto& [nDataID, pTask] : pBuilding->GetTasks())
            if (pTask->GetTaskType() == CTaskDef::kResearch && pTask->GetLevel() >= Req().nLvl)
                ++nCount;
    m_iAmount = nCount;
}

void CTechQuestData::Refresh()
{
    Update(nullptr);
    UpdateCompletion();
}
