/*
 * Chooses and lists the tasks a player can pick, either for a given building or, without one, for
 * constructing a new building. Candidates filters the task definitions through Wanted and sorts
 * them by level requirement, and FillList turns the result into rows. Init calls FillList for the
 * layer's own list with the shop flag off.
 */
#include "classes/client/view/gui/building/CTaskList.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CTaskSlot.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/cocoa/SGString.h"

namespace
{
// The last construction task type: building, upgrade, demolition and their kin.

bool Wanted(const CTaskDef* pTask, const CBuilding* pBuilding, bool bShop)
{
    // With a building, construction kinds up to kOtherTask are left out. Outside the shop the
    // building's data must also hold an entry for the task.
    if (pBuilding != nullptr)
    {
        if (pTask->GetType() <= CTaskDef::kOtherTask)
            return false;
        const CBuildingData* pData = pBuilding->GetBuildingData();
        return bShop || (pData != nullptr && pData->GetTaskForDef(pTask->GetID()) != nullptr);
    }
    const CBuildingDef* pDef = CGameContentMgr::FindDef<CBuildingDef>(pTask->GetBuildingID());
    if (pDef == nullptr || (!bShop && !pDef->IsEnabled()))
        return false;
    const CCity* pCity = CGameWorld::GetCity();
    // A unique building is no longer offered once the city has one of its type; without a city
    // this limit does not apply.
    return !pDef->IsUnique() || pCity == nullptr || !pCity->GetBuildingsOfType(pDef->GetType());
}
} // namespace

// Returns open tasks first and locked ones after them, each group in the order of the definitions.
// The result is empty without game content or when the building has no definition.
std::vector<const CTaskDef*> CTaskList::Candidates(const CBuilding* pBuilding, bool bShop)
{
    std::vector<const CTaskDef*> available;
    std::vector<const CTaskDef*> locked;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CBuildingDef* pBuildingDef = pBuilding ? pBuilding->GetBuildingDef() : nullptr;
    if (pContent == nullptr || (pBuilding != nullptr && pBuildingDef == nullptr))
        return available;
    const auto& tasks = pBuilding ? pContent->GetTaskDefsByBuilding(pBuildingDef->GetID())
                                  : pContent->GetTaskDefsByType(CTaskDef::kConstruction);
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CBuildingData* pData = pBuilding ? pBuilding->GetBuildingData() : nullptr;
    for (const CTaskDef* pTask : tasks)
    {
        if (pTask == nullptr || !Wanted(pTask, pBuilding, bShop))
            continue;
        // Without player data each task counts as locked, but it is still listed.
        const bool bOpen = pPlayer != nullptr && pPlayer->MeetsTaskLevelRequirement(pTask, pData);
        (bOpen ? available : locked).push_back(pTask);
    }
    // With A and C locked and B and D open, the order A, B, C, D becomes B, D, A, C.
    available.insert(available.end(), locked.begin(), locked.end());
    return available;
}

// Works on the list it is given, so it needs no layer of its own; a null list or a failed list
// Init adds nothing.
void CTaskList::FillList(CVList* pList, CBuilding* pBuilding, int nPlotId, bool bShop)
{
    if (pList == nullptr)
        return;
    CVList::TGLInitInfo listInfo;
    listInfo.touchMode = 3;
    if (!pList->Init(listInfo))
        return;
    const std::vector<const CTaskDef*> tasks = Candidates(pBuilding, bShop);
    // Sized once up front, because the addresses of its elements go into infos and would dangle if
    // the vector grew.
    std::vector<CTaskSlot::TSlotInitInfo> rows(tasks.size());
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (size_t i = 0; i < tasks.size(); ++i)
    {
        rows[i].task = tasks[i];
        rows[i].positionValue = nPlotId;
        rows[i].building = pBuilding;
        infos.push_back(&rows[i]);
    }
    pList->AddSlots(infos, false);
}

CTaskList::~CTaskList()
{
    CTaskList::Release();
}

bool CTaskList::Init(const CSceneLayer::TInitInfo& info)
{
    const TTLInfo& listInfo = WidgetBinding::InfoAs<TTLInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    FillList(m_pList, listInfo.building, listInfo.plotId, false);
    return IsInitialised();
}

void CTaskList::Release()
{
    // The list is released before the base Release, while the layer is still initialised.
    if (IsInitialised() && m_pList != nullptr)
        m_pList->Release();
    CBaseSGBLayer::Release();
}

bool CTaskList::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"list", WidgetBinding::Slot(m_pList)}});
}
