/*
 * Shows a building, or a plot without one, as a screen of two tabs. Init decides by the building
 * pointer: a building gets its general panel and a second page looked up in kPages by building
 * type, while a plot gets the task list behind a hidden first tab. The header bar holds titles,
 * selection and locks, the container holds the pages, and both count the tabs from 0, so indices 0
 * and 1 must mean the same in each. Two city listeners then act on the open screen: one leaves it
 * when the building's state changes, the other unlocks the second tab after a level-up.
 */
#include "classes/client/view/gui/building/CBuildingLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/building/CBuildingList.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CExchanger.h"
#include "classes/client/view/gui/building/CFanClub.h"
#include "classes/client/view/gui/building/CGiftShop.h"
#include "classes/client/view/gui/building/CMemberOffice.h"
#include "classes/client/view/gui/building/CShopList.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CBuilding.h"

using namespace sg2d;

// The pages other families show.
class CPlayerBase;
class CStadiumLayer;
class CTeamLayer;

namespace
{
using TMakePage = CSceneLayer* (*)(int nType, const CBuildingLayer::TBLInitInfo& info, SGNode* pParent);

// One row ties a building type to the title and the maker of its page. The maker is a plain
// function pointer, so every maker shares the TMakePage signature and leaves the parameters it
// does not need unnamed.
struct SPage
{
    int nType;
    const char* szTitle;
    TMakePage make;
};

CSceneLayer* TaskPage(int, const CBuildingLayer::TBLInitInfo& info, SGNode* pParent)
{
    CTaskList::TTLInfo tasks;
    tasks.building = info.building;
    tasks.plotId = info.plotId;
    return ScreenKit::MakePage<CTaskList>(tasks, pParent);
}

// A list of the page's building type: its buildings, or its shop.
template <class TList> CSceneLayer* ListPage(int nType, const CBuildingLayer::TBLInitInfo&, SGNode* pParent)
{
    // The same init struct is built for CShopList, so a list used here has to accept the init data
    // of CBuildingList. It carries the type and not the building the screen was opened for.
    CBuildingList::TCTLInitInfo buildings;
    buildings.buildingType = nType;
    return ScreenKit::MakePage<TList>(buildings, pParent);
}

// Passes nothing about the building or the plot, so it suits pages that need neither from the
// caller.
template <class TPage> CSceneLayer* PlainPage(int, const CBuildingLayer::TBLInitInfo&, SGNode* pParent)
{
    return ScreenKit::MakePage<TPage>(CBaseSGBLayer::TSGBInitInfo(), pParent);
}

// A page of another family, made by the opener it registered.
template <class TScreen> CSceneLayer* OtherPage(int, const CBuildingLayer::TBLInitInfo& info, SGNode* pParent)
{
    // Hands over the building but not the plot id. TScreen is just a key for the opener here,
    // which is why a forward declaration of the screen is enough.
    TBuildingPageArgs args;
    args.building = info.building;
    return ScreenOpeners::MakePage<TScreen, TBuildingPageArgs>(args, pParent);
}

// The second tab by building type; any other type gets the building's task list.
const SPage kPages[] = {
    {CBuildingDef::kStadium, "##IDS_BT_PLAY##", &OtherPage<CStadiumLayer>},
    {CBuildingDef::kTeam, "##IDS_WTT_ALI##", &OtherPage<CTeamLayer>},
    {CBuildingDef::kResearch, "##IDS_WTT_INV##", &TaskPage},
    {CBuildingDef::kTrainingFields, "##IDS_BT_TRAIN##", &ListPage<CBuildingList>},
    {CBuildingDef::kPlayerMarket, "##IDS_MERCADO_FICHAJES##", &OtherPage<CPlayerBase>},
    {CBuildingDef::kFanClub, "##IDS_WTT_CLUBFANS##", &PlainPage<CFanClub>},
    {CBuildingDef::kShop, "##IDS_WTT_TASK##", &ListPage<CShopList>},
    {CBuildingDef::kResearchCentre, "##IDS_WTT_INV##", &TaskPage},
    {CBuildingDef::kMemberOffice, "##IDS_WTT_ASOCIACION##", &PlainPage<CMemberOffice>},
    {CBuildingDef::kGiftShop, "##IDS_WTT_CATALOGO##", &PlainPage<CGiftShop>},
    {CBuildingDef::kExchanger, "##IDS_WTT_TRAVEL##", &PlainPage<CExchanger>},
};
// Stands outside kPages and is returned without its type being compared, so the -1 is a mere
// filler.
const SPage kTaskPage = {-1, "##IDS_WTT_TASK##", &TaskPage};

// Returns the first row that matches, so a second row for the same type would have no effect. The
// reference points to a constant with static lifetime and can be kept.
const SPage& PageOf(int nType)
{
    for (const SPage& page : kPages)
        if (page.nType == nType)
            return page;
    return kTaskPage;
}
} // namespace

// Gives the text key, not the localized text. AddBuildingTabs and LockPageTab both take the title
// from here, so an unlocked tab gets back the title it started with.
const char* CBuildingLayer::PageTitle(int nBuildingType)
{
    return PageOf(nBuildingType).szTitle;
}

// The values in braces are matched by position, so their order has to follow the init info. A null
// building opens the plot variant, because Init chooses by that pointer.
CBuildingLayer* CBuildingLayer::Show(CBuilding* pBuilding, int nPlotId)
{
    return Screens::Open<CBuildingLayer>({pBuilding, nPlotId, -1});
}

// The class name is written out because a virtual call in a destructor cannot reach a further
// derived override anyway.
CBuildingLayer::~CBuildingLayer()
{
    CBuildingLayer::Release();
}

bool CBuildingLayer::Init(const CSceneLayer::TInitInfo& info)
{
    // The pointer form of the cast gives null for the wrong kind of info instead of throwing, and
    // the test comes before the base Init, so a refused call has set up nothing.
    const auto* pInfo = dynamic_cast<const TBLInitInfo*>(&info);
    if (pInfo == nullptr)
    {
        g_pLogFunc("WARN", "CBuildingLayer::Init(): opened without a building or a plot: nothing shown");
        return false;
    }
    // Answers with IsInitialised() rather than a fixed false: if the base returns false on a layer
    // that counts as initialised, the caller gets true and no tabs are added.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    // Has to be set before AddBuildingTabs and LockPageTab, which read the member without testing
    // it.
    m_pBuilding = pInfo->building;
    if (m_pTabs != nullptr)
        (void)m_pTabs->Init(CHeaderCompTabs::THTInitInfo());
    if (m_pContainer != nullptr)
    {
        // The container is given the header bar, so the bar is initialised first.
        CTabsContainer::TTCInfo container;
        container.header = m_pTabs;
        (void)m_pContainer->Init(container);
    }
    if (m_pBuilding != nullptr)
    {
        AddBuildingTabs(*pInfo);
        // A plot needs no such listener, as OnStateChanged compares against a building.
        m_stateListener.Connect(CCityData::ms_events.BuildingStateChanged, this, &CBuildingLayer::OnStateChanged);
    }
    else
        AddPlotTabs(*pInfo);
    return IsInitialised();
}

void CBuildingLayer::Release()
{
    if (IsInitialised())
    {
        // Listeners go first, so that no city event reaches the layer while its tabs are being
        // taken down.
        m_stateListener.Disconnect();
        m_levelListener.Disconnect();
        if (m_pTabs != nullptr)
            m_pTabs->Release();
        if (m_pContainer != nullptr)
            m_pContainer->Release();
        m_pBuilding = nullptr;
        m_strSavedTitle.clear();
    }
    CBaseSGBLayer::Release();
}

bool CBuildingLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The strings have to equal the names used in the layout. Both pointers are tested for null
    // before the class calls through them.
    return WidgetBinding::Bind(pName, pNode, {{"tabsContainer", Slot(m_pContainer)}, {"cabeceraTabs", Slot(m_pTabs)}});
}

CSceneLayer* CBuildingLayer::MakePage(int nType, const TBLInitInfo& info)
{
    const SPage& page = PageOf(nType);
    return page.make(nType, info, m_pContainer);
}

void CBuildingLayer::AddBuildingTabs(const TBLInitInfo& info)
{
    CBuildingGeneral::TBGInitInifo panel;
    panel.building = m_pBuilding;
    CTabsContainer::TTabInfo general;
    general.page = ScreenKit::MakePage<CBuildingGeneral>(panel, m_pContainer);
    general.titleKey = "##IDS_WTT_GENERAL##";
    const CBuildingDef* pDef = m_pBuilding->GetBuildingDef();
    // A building without a definition gets type -1, and PageOf answers it with the task list as it
    // does any type without a row.
    const int nType = pDef != nullptr ? pDef->GetType() : -1;
    CTabsContainer::TTabInfo second;
    second.page = MakePage(nType, info);
    second.titleKey = PageTitle(nType);
    if (m_pContainer != nullptr)
    {
        (void)m_pContainer->AddTab(general);
        (void)m_pContainer->AddTab(second);
        // The order of the two AddTab calls fixes the general panel at 0 and the page at 1, which
        // LockPageTab and OnLevelUp rely on.
        m_pContainer->SelectTab(0);
    }
    ShowFirstTab(true);
    LockPageTab();
}

void CBuildingLayer::AddPlotTabs(const TBLInitInfo& info)
{
    CTabsContainer::TTabInfo empty;
    CTabsContainer::TTabInfo buildings;
    CTaskList::TTLInfo tasks;
    tasks.plotId = info.plotId;
    buildings.page = ScreenKit::MakePage<CTaskList>(tasks, m_pContainer);
    buildings.titleKey = "##IDS_BT_BUILDINGS##";
    if (m_pContainer == nullptr)
        return;
    (void)m_pContainer->AddTab(empty);
    (void)m_pContainer->AddTab(buildings);
    // Container and bar are each told to select the list, so page and highlighted tab agree.
    m_pContainer->SelectTab(1);
    if (m_pTabs != nullptr)
        m_pTabs->SelectTab(1);
    // The first tab only keeps the list second, as callers select it: untitled and without a page, it would open a
    // blank screen, so it is not offered, and the list's tab stands first on the bar.
    ShowFirstTab(false);
}

// Hiding does not renumber: on a plot the list is still tab 1 for SelectTab.
void CBuildingLayer::ShowFirstTab(bool bShown)
{
    if (m_pTabs != nullptr)
        m_pTabs->SetTabShown(0, bShown);
}

void CBuildingLayer::LockPageTab()
{
    const CBuildingData* pData = m_pBuilding->GetBuildingData();
    if (pData == nullptr || m_pTabs == nullptr)
        return;
    // Level 0 under construction locks the tab until the level-up. Level 3 under construction is
    // an upgrade and leaves it open; level 3 being demolished locks it with no listener to reopen
    // it.
    const bool bFirstBuild = pData->GetLevel() == 0 && pData->GetState() == CBuildingData::kStateBuilding;
    if (!bFirstBuild && pData->GetState() != CBuildingData::kStateDemolishing)
        return;
    m_pTabs->SetTabEnabled(1, false);
    m_pTabs->SetTabTitle(1, "");
    if (!bFirstBuild)
        return;
    const CBuildingDef* pDef = m_pBuilding->GetBuildingDef();
    // Saved because the title on the bar has just been blanked, and OnLevelUp has to put it back.
    m_strSavedTitle = PageTitle(pDef != nullptr ? pDef->GetType() : -1);
    m_levelListener.Connect(CCityData::ms_events.BuildingLevelUp, this, &CBuildingLayer::OnLevelUp);
}

void CBuildingLayer::OnLevelUp(CBuildingData*)
{
    // Disconnecting first makes this a one-time reaction; the two calls below then undo the lock.
    m_levelListener.Disconnect();
    if (m_pTabs == nullptr)
        return;
    m_pTabs->SetTabEnabled(1, true);
    m_pTabs->SetTabTitle(1, m_strSavedTitle.c_str());
}

void CBuildingLayer::OnStateChanged(CBuildingData* pBuilding)
{
    // The event is shared by the city's buildings, so the data pointer picks out this one. Leaving
    // the screen also means that the lock worked out in Init need not follow later states.
    if (m_pBuilding != nullptr && pBuilding == m_pBuilding->GetBuildingData())
        BuildingScreens::BackToCity();
}

void CBuildingLayer::OnPushEnd()
{
    CBaseSGBLayer::OnPushEnd();
    // Brings the container in line with the bar, whose selection may have changed since Init
    // through SelectTab. With SelectTab(1) called during the push, page 1 is selected here.
    if (m_pBuilding != nullptr && m_pContainer != nullptr && m_pTabs != nullptr)
        m_pContainer->SelectTab(m_pTabs->GetSelectedTab());
}

void CBuildingLayer::SelectTab(int nIndex)
{
    if (m_pTabs != nullptr)
        m_pTabs->SelectTab(nIndex);
}

std::vector<int> CBuildingLayer::PowerupTypes() const
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    // A plot has no building data, so it gets this fixed one-entry list instead of an empty one.
    if (pData == nullptr || pContent == nullptr)
        return {3};
    return pContent->GetModifierAmbitsForBuilding(pData->GetDefID());
}

// More than a getter: each call also replaces the power-up list in the header, if there is one,
// before the configuration is returned.
THeaderConfig CBuildingLayer::GetHeaderConfig()
{
    // The footer shows the list's counts as they change.
    if (CBuildingPowerUps* pPowerUps = BuildingScreens::HeaderPowerUps())
        pPowerUps->SetPowerupList(PowerupTypes());
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    // The city name field carries the building's name here, or the construction title when there
    // is no building.
    config.cityName = m_pBuilding != nullptr ? m_pBuilding->GetDisplayName()
                                             : BuildingScreens::Localize("##IDS_GEN_LAB_CONSTRUCTION##");
    config.boostFooterShown = true;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}
