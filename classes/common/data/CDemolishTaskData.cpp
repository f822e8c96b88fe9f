/*
 * Gives a demolition its length, moves the building through its states and words the task's two
 * texts. The building, player and balance definition are looked up afresh on each call, and a
 * missing one counts as zero time or an empty name. Starting puts the building in state 3;
 * finishing takes back fan club fans, sets state 4 and then reports the demolition to the
 * building.
 */
#include "classes/common/data/CDemolishTaskData.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CityLookup.h"

int32_t CDemolishTaskData::GetDuration() const
{
    const CBuildingData* pBuilding = GetBuildingData();
    const CTaskData* pConstruction = pBuilding ? pBuilding->FindTaskOfType(CTaskDef::kConstruction) : nullptr;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    // Each part falls back to 0 on its own: a construction of 600 and a base time of 60 give 660,
    // and a building without a construction task takes just the 60.
    return (pConstruction ? pConstruction->GetDuration() : 0) + (pBalance ? pBalance->GetDemolitionBaseTime() : 0);
}

int32_t CDemolishTaskData::GetModifiedDuration() const
{
    // Type 1 is shortened like a construction; type 2 by nothing.
    return CTaskDef::GetDurationForType(
        GetDuration(), GetTaskType() == CTaskDef::kDemolition ? CTaskDef::kConstruction : CTaskDef::kFreeDemolition);
}

void CDemolishTaskData::OnStart(const TStartInfo& /*info*/)
{
    if (CBuildingData* pBuilding = GetBuildingData())
        pBuilding->SetState(3);
}

void CDemolishTaskData::OnFinish()
{
    CBuildingData* pBuilding = GetBuildingData();
    if (pBuilding == nullptr)
        return;
    const CBuildingDef* pDef = pBuilding->GetBuildingDef();
    const CTaskData* pConstruction = pBuilding->FindTaskOfType(CTaskDef::kConstruction);
    CGamePlayerData* pPlayer = CityLookup::Player();
    if (pDef && pDef->GetType() == CBuildingDef::kFanClub && pConstruction && pConstruction->GetTaskDef() && pPlayer)
    {
        const CTaskDef* pTaskDef = pConstruction->GetTaskDef();
        // Bounded by both counts, since the level indexes the reward table: level 3 with five
        // defined levels takes back the fans of entries 0, 1 and 2.
        for (int i = 0; i < pBuilding->GetLevel() && i < pTaskDef->GetLevelCount(); ++i)
            pPlayer->AddFans(-pTaskDef->GetRewards(i).nFans);
    }
    pBuilding->SetState(4);
    // Comes last, after the construction task has been read for its rewards, because the building
    // leaves the city on finishing.
    pBuilding->OnDemolished();
}

std::string CDemolishTaskData::BuildingText(const char* szTextId) const
{
    const CBuildingData* pBuilding = GetBuildingData();
    const CBuildingDef* pDef = pBuilding ? pBuilding->GetBuildingDef() : nullptr;
    IGameLocalization& localization = IGameLocalization::Get();
    // The name of level 0 is used whatever level the building has reached; the count check keeps
    // that index valid.
    const std::string strName = pDef && pDef->GetLevelCount() > 0 ? localization.Localize(pDef->GetLevelName(0)) : "";
    return localization.LocalizeParam(szTextId, strName);
}

std::string CDemolishTaskData::GetProgressText() const
{
    return BuildingText("##IDS_PROCANDNOT_TEXT_BUILDING_DOWN##");
}

std::string CDemolishTaskData::GetCompletionText() const
{
    return BuildingText("##IDS_PROCANDNOT_TEXT_BUILDING_FIN##");
}
