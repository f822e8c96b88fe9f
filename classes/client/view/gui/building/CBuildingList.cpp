/*
 * Fills a page with the working buildings of one kind and, for the shops, keeps up a line with
 * their total income an hour. Init stores the kind and calls Fill, which sets the title and makes
 * the rows from scratch; the task events call Fill again when a construction of that kind ends or
 * a demolition starts. The rows and the income total take their buildings from the same filter, so
 * both cover the same shops. Tick does its work for the shops only.
 */
#include "classes/client/view/gui/building/CBuildingList.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CBuildingListSlot.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/SModifierEntry.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"

#include <algorithm>

using namespace sg2d;
using BuildingScreens::Localize;

namespace
{
// Keeps the order the city gives the buildings in; without a city the result is empty. Buildings
// without data are dropped too, so callers read GetBuildingData() of a result with no null check.
std::vector<CBuilding*> WorkingBuildings(int nType)
{
    std::vector<CBuilding*> buildings;
    const CCity* pCity = CGameWorld::GetCity();
    if (pCity != nullptr)
        (void)pCity->GetBuildingsOfType(nType, &buildings);
    buildings.erase(std::remove_if(buildings.begin(), buildings.end(),
                                   [](const CBuilding* pBuilding)
                                   {
                                       const CBuildingData* pData = pBuilding->GetBuildingData();
                                       // Built or being upgraded: constructions and demolitions have no row.
                                       return pData == nullptr || (pData->GetState() != CBuildingData::kStateReady &&
                                                                   pData->GetState() != CBuildingData::kStateUpgrading);
                                   }),
                    buildings.end());
    return buildings;
}

// Null unless the active entry also has its modifier, so callers read pModifier without a further
// check.
const SModifierEntry* IncomeModifier()
{
    const CGamePlayerData* pPlayer = BuildingScreens::PlayerData();
    const SModifierEntry* pEntry = pPlayer != nullptr ? pPlayer->GetActiveIncomeModifier() : nullptr;
    return pEntry != nullptr && pEntry->pModifier != nullptr ? pEntry : nullptr;
}
} // namespace

// Adds up the coins a minute of each working shop times 60, then applies the percentage once, to
// the sum. Shops at 10 and 15 coins a minute give 600 + 900 = 1500; a modifier of 10 adds 1500 *
// 10 / 100 = 150, which makes 1650.
int CBuildingList::ShopIncomePerHour()
{
    int nIncome = 0;
    for (const CBuilding* pShop : WorkingBuildings(CBuildingDef::kShop))
    {
        const CBuildingDef* pDef = pShop->GetBuildingDef();
        const CBuildingData* pData = pShop->GetBuildingData();
        if (pDef == nullptr || pDef->GetLevelCount() == 0)
            continue;
        // Keeps the index inside the level table: with 5 levels, a stored level of 7 reads entry
        // 4. A definition without levels has to be skipped first, since the upper bound would then
        // be -1, below the lower one, which std::clamp does not allow.
        const int nLevel = std::clamp<int>(pData->GetLevel(), 0, static_cast<int>(pDef->GetLevelCount()) - 1);
        nIncome += pDef->GetLevelMoneyPerMinute(nLevel) * 60;
    }
    // The result is a whole number and the fraction is dropped: 1 percent on 60 coins still gives
    // 60.
    if (const SModifierEntry* pIncome = IncomeModifier())
        nIncome += nIncome * pIncome->pModifier->GetVal() / 100;
    return nIncome;
}

CBuildingList::~CBuildingList()
{
    CBuildingList::Release();
}

bool CBuildingList::Init(const CSceneLayer::TInitInfo& info)
{
    const TCTLInitInfo& listInfo = WidgetBinding::InfoAs<TCTLInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pList != nullptr)
    {
        CVList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    m_finishedListener.Connect(CCityData::ms_events.TaskFinished, this, &CBuildingList::OnTaskFinished);
    m_startedListener.Connect(CCityData::ms_events.TaskStarted, this, &CBuildingList::OnTaskStarted);
    m_nBuildingType = listInfo.buildingType;
    // Lets Tick attach a spark again after a new initialisation.
    m_bSparkMade = false;
    Fill();
    return IsInitialised();
}

// The page's own teardown runs only while it is initialised, and before the base's Release, which
// runs in either case.
void CBuildingList::Release()
{
    if (IsInitialised())
    {
        m_finishedListener.Disconnect();
        m_startedListener.Disconnect();
        if (m_pList != nullptr)
            m_pList->Release();
        CPowerupSpark::Detach(m_pSpark);
        m_ticking.Set(false);
    }
    CBaseSGBLayer::Release();
}

bool CBuildingList::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"list", Slot(m_pList)},
                                {"SGLabelCampo", Slot(m_pTitle)},
                                {"produccion", Slot(m_pIncomeCaption)},
                                {"monedasNum", Slot(m_pIncome)}});
}

// Can be called again at any time after Init: the old rows are removed and new ones made, so a row
// pointer must not be kept across a call. Without a list widget the title and the income are still
// set.
void CBuildingList::Fill()
{
    if (m_nBuildingType == CBuildingDef::kShop)
    {
        m_ticking.Set(true);
        WidgetBinding::SetText(m_pTitle, Localize("##IDS_SHOP_ESCOGE##"));
        // Shows the income at once instead of leaving the labels as they are until the next tick.
        Tick();
    }
    else if (m_nBuildingType == CBuildingDef::kTrainingFields)
        WidgetBinding::SetText(m_pTitle, Localize("##IDS_TRAINING_LAB_ESCOGE##"));
    if (m_pList == nullptr)
        return;
    // Emptied before the kind is tested, so a kind without rows ends with an empty list.
    m_pList->RemoveAllSlots();
    if (m_nBuildingType != CBuildingDef::kShop && m_nBuildingType != CBuildingDef::kTrainingFields)
        return;
    for (CBuilding* pBuilding : WorkingBuildings(m_nBuildingType))
    {
        CBuildingListSlot::TSlotInitInfo row;
        row.building = pBuilding;
        (void)m_pList->AddSlot(row, false);
    }
}

// False for a null task and for one whose building data or definition is missing, so such tasks
// never cause a refill.
bool CBuildingList::Concerns(const CTaskData* pTask) const
{
    const CBuildingData* pData = pTask != nullptr ? pTask->GetBuildingData() : nullptr;
    const CBuildingDef* pDef = pData != nullptr ? pData->GetBuildingDef() : nullptr;
    return pDef != nullptr && pDef->GetType() == m_nBuildingType;
}

void CBuildingList::OnTaskFinished(CTaskData* pTask)
{
    if (pTask != nullptr && pTask->GetTaskType() == CTaskDef::kConstruction && Concerns(pTask))
        Fill();
}

// A demolition matters at its start, not its end, because a building being demolished no longer
// passes the filter in WorkingBuildings.
void CBuildingList::OnTaskStarted(CTaskData* pTask)
{
    if (pTask != nullptr &&
        (pTask->GetTaskType() == CTaskDef::kDemolition || pTask->GetTaskType() == CTaskDef::kFreeDemolition) &&
        Concerns(pTask))
        Fill();
}

// Works the income out anew on each call, so a changed level or modifier shows without an event.
void CBuildingList::Tick()
{
    if (m_nBuildingType != CBuildingDef::kShop)
        return;
    WidgetBinding::SetText(m_pIncomeCaption, Localize("##IDS_STATS_LABEL_PROD_SHOPS##"));
    WidgetBinding::SetText(m_pIncome, GameUtils::FormatNumber(ShopIncomePerHour(), 1) + "/" +
                                          Localize("##IDS_STATS_LABEL_PROD_SHOPS_H##"));
    // Placed after both texts are set, since the value's place depends on the caption and the
    // texts may have changed.
    BuildingScreens::PlaceAfterCaption(m_pIncomeCaption, m_pIncome);
    // The flag keeps later ticks from attaching another spark.
    if (IncomeModifier() != nullptr && !m_bSparkMade)
    {
        m_pSpark = CPowerupSpark::Attach(m_pIncome);
        m_bSparkMade = true;
    }
}
