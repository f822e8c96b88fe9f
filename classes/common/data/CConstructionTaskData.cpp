/*
 * Drives a building's level from its construction task and words the matching texts. OnStart notes
 * the target level and sets the building's state; OnFinish clears the target and raises both
 * building and task. The texts depend on that target, with 0 meaning that no run is under way.
 */
#include "classes/common/data/CConstructionTaskData.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"

bool CConstructionTaskData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bLoaded = CTaskData::LoadFromSnapshot(handler);
    // The target is worked out from the task's own level: a running task at level 2 leads to 3,
    // and one with no start time gets 0.
    m_nTargetLevel = GetStartTS() != 0 ? GetLevel() + 1 : 0;
    return bLoaded;
}

void CConstructionTaskData::OnStart(const TStartInfo& /*info*/)
{
    CBuildingData* pBuilding = GetBuildingData();
    if (pBuilding == nullptr)
        return;
    m_nTargetLevel = pBuilding->GetLevel() + 1;
    // State 0 marks a first build and 2 an upgrade; OnFinish sets 1.
    pBuilding->SetState(pBuilding->GetLevel() == 0 ? 0 : 2);
}

void CConstructionTaskData::OnFinish()
{
    m_nTargetLevel = 0;
    if (CBuildingData* pBuilding = GetBuildingData())
    {
        pBuilding->SetState(1);
        pBuilding->LevelUp();
    }
    RaiseLevel();
}

int32_t CConstructionTaskData::BuildingLevel() const
{
    const CBuildingData* pBuilding = GetBuildingData();
    return pBuilding ? pBuilding->GetLevel() : GetLevel();
}

std::string CConstructionTaskData::BuildingText(const char* szFirstBuild, const char* szUpgrade, int32_t nTarget) const
{
    const CBuildingData* pBuilding = GetBuildingData();
    const CBuildingDef* pDef = pBuilding ? pBuilding->GetBuildingDef() : nullptr;
    IGameLocalization& localization = IGameLocalization::Get();
    // The name of level 0 serves for every target level; it is empty without a definition or
    // levels.
    const std::string strName = pDef && pDef->GetLevelCount() > 0 ? localization.Localize(pDef->GetLevelName(0)) : "";
    // Target 1 is the first build and names no level. Target 3 gives the upgrade text, a space and
    // the level text with "3".
    if (nTarget == 1)
        return localization.LocalizeParam(szFirstBuild, strName);
    return localization.LocalizeParam(szUpgrade, strName) + " " +
           localization.LocalizeParam("##IDS_BUILD_LVL##", std::to_string(nTarget));
}

std::string CConstructionTaskData::GetProgressText() const
{
    return BuildingText("##IDS_PROCANDNOT_TEXT_BUILDING##", "##IDS_PROCANDNOT_TEXT_UPGRADING_B##", m_nTargetLevel);
}

std::string CConstructionTaskData::GetCompletionText() const
{
    // Once the run has finished (the bulletin writes its note then), the building stands at the level reached.
    const int32_t nReached = m_nTargetLevel != 0 ? m_nTargetLevel : BuildingLevel();
    return BuildingText("##IDS_PROCANDNOT_TEXT_BUILDING_COMPLETE##", "##IDS_PROCANDNOT_TEXT_UPGRADING_B_COMPLETE##",
                        nReached);
}

std::string CConstructionTaskData::GetWaitText() const
{
    // An idle task speaks of the run it would start.
    const int32_t nTarget = m_nTargetLevel != 0 ? m_nTargetLevel : BuildingLevel() + 1;
    return BuildingText("##IDS_PROCANDNOT_TEXT_BUILDING##", "##IDS_PROCANDNOT_TEXT_UPGRADING_B##", nTarget);
}
