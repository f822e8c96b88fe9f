/*
 * Sets up a screen of stock widgets and prints what the player does with them. The nodes of the
 * layout reach the member pointers through onAssignSGBMemberVariable, which has to happen before
 * Init, since Init refuses to go on without the header, tabs, list and form. Init then fills the
 * widgets and connects the listeners, and from there events arrive in the handlers. Release cuts
 * the listeners before it lets the tabs go.
 */
#include "tests/demo/program/CDemoWidgetsLayer.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCheckBox.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/textinput/CTextFilter.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"

#include <cstdio>

CDemoWidgetsLayer* CDemoWidgetsLayer::GetOrCreate(CGameViewDirector* pDirector)
{
    return GetOrCreateLayer<CDemoWidgetsLayer>(pDirector, kName, nullptr);
}

void CDemoWidgetsLayer::RegisterLoader()
{
    // The key has to equal the class name in this screen's row of CDemoLayoutClasses::Rows.
    CLoaderFactories::Add("CDemoWidgetsLayer",
                          [](const char* szNodeName) -> sg2d::extension::SGNodeLoader*
                          { return CGenericLoader<CDemoWidgetsLayer>::loader(szNodeName); });
}

CDemoWidgetsLayer::~CDemoWidgetsLayer()
{
    // Named with its class because a destructor does not dispatch to overrides of derived classes.
    // Release returns at once if the layer is not initialised.
    CDemoWidgetsLayer::Release();
}

bool CDemoWidgetsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    // These four nodes are used unchecked below and in OnPlus, so a layout lacking one fails here.
    // The name input, check box and badge may be missing.
    if (!CBaseSGBLayer::Init(info) || m_pHeader == nullptr || m_pTabs == nullptr || m_pList == nullptr ||
        m_pForm == nullptr)
        return false;
    CHeaderCompTabs::THTInitInfo headerInfo;
    headerInfo.pageLayer = this;
    headerInfo.counterLook = CCounterNotifier::kLookColoured;
    (void)m_pHeader->Init(headerInfo);
    CTabsContainer::TTCInfo tabsInfo;
    tabsInfo.header = m_pHeader;
    (void)m_pTabs->Init(tabsInfo);
    CGenericScrollList::TGLInitInfo listInfo;
    listInfo.touchMode = CScrollList::kTouchScroll;
    (void)m_pList->Init(listInfo);
    CTextSlot::STSInitInfo row;
    for (int i = 0; i < kRows; ++i)
    {
        // The text counts from 1 and the order from 0: the first row is "Row 1" with order 0, the
        // last "Row 1000" with order 999.
        row.text = "Row " + std::to_string(i + 1);
        row.order = i;
        (void)m_pList->AddSlot(row, false);
    }
    (void)m_pForm->Init(CSceneLayer::TInitInfo(true, true));
    m_pTabs->AddTab({m_pList, "List", 0});
    m_pTabs->AddTab({m_pForm, "Form", 0});
    m_pTabs->SelectTab(0);
    // Connected after SelectTab(0), so the opening selection is not printed as if the player had
    // made it.
    m_tabListener.Connect(m_pHeader->OnTabChanged, this, &CDemoWidgetsLayer::OnTab);

    if (m_pNameInput != nullptr)
    {
        CSGBTextInput::STIInitInfo nameInfo;
        nameInfo.placeholder = "Your name";
        nameInfo.maxLength = 20;
        nameInfo.filterMode = CTextFilter::kModeName;
        (void)m_pNameInput->Init(nameInfo);
        m_nameListener.Connect(m_pNameInput->m_returnEvent, this, &CDemoWidgetsLayer::OnName);
    }
    if (m_pCheckBox != nullptr)
    {
        (void)m_pCheckBox->Init(CCheckBox::SCBInitInfo());
        m_checkListener.Connect(m_pCheckBox->m_toggled, this, &CDemoWidgetsLayer::OnChecked);
    }
    CCounterNotifier::SCNInitInfo badgeInfo;
    badgeInfo.look = CCounterNotifier::kLookColoured;
    if (m_pBadge != nullptr)
        (void)m_pBadge->Init(badgeInfo);
    m_nCount = 0;
    CCustomButton::Setup(m_pPlusButton, "+1", false, sgcontrol_selector(CDemoWidgetsLayer::OnPlus), this);
    CCustomButton::Setup(m_pPopupButton, "Popup", false, sgcontrol_selector(CDemoWidgetsLayer::OnPopupButton), this);
    return true;
}

void CDemoWidgetsLayer::Release()
{
    if (!IsInitialised())
        return;
    // The listeners go first, so that nothing raised while the widgets are taken down reaches the
    // handlers.
    m_tabListener.Disconnect();
    m_checkListener.Disconnect();
    m_nameListener.Disconnect();
    // The pages are the layout's own nodes: the container lets them go with it.
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    // Once the container has let its pages go, these pointers may no longer be followed.
    m_pList = nullptr;
    m_pForm = nullptr;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CDemoWidgetsLayer::GetLayerInfo()
{
    TLayerInfo info;
    info.hidesPrevious = false;
    info.kind = kKindScreen;
    return info;
}

bool CDemoWidgetsLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The names must match the node names of the "demoWidgets" row in CDemoLayoutClasses::Rows. A
    // node renamed on one side only leaves its pointer null, and for the header, tabs, list or
    // form that makes Init fail.
    return WidgetBinding::Bind(pName, pNode,
                               {{"header", WidgetBinding::Slot(m_pHeader)},
                                {"tabs", WidgetBinding::Slot(m_pTabs)},
                                {"list", WidgetBinding::Slot(m_pList)},
                                {"form", WidgetBinding::Slot(m_pForm)},
                                {"nameInput", WidgetBinding::Slot(m_pNameInput)},
                                {"checkBox", WidgetBinding::Slot(m_pCheckBox)},
                                {"badge", WidgetBinding::Slot(m_pBadge)},
                                {"plusBtn", WidgetBinding::Slot(m_pPlusButton)},
                                {"popupBtn", WidgetBinding::Slot(m_pPopupButton)}});
}

void CDemoWidgetsLayer::ShowPopup()
{
    CBasicPopup::TBPInitInfo info;
    info.title = "Widgets";
    info.text = "A list, two tabs, a name, a check box and a badge.";
    CKeloLatentResult* pResult = CBasicPopup::Show(info);
    // The result may already be settled when Show returns. A listener is added only while it is
    // pending; otherwise the answer is handled on the spot, so both paths end in OnPopupAnswer.
    if (pResult->GetState() == CKeloLatentObject::STATE_PENDING)
        pResult->AddListener(SDelegate(this, &CDemoWidgetsLayer::OnPopupAnswer));
    else
        OnPopupAnswer(pResult);
}

// Each state other than STATE_DONE is printed as "nothing".
void CDemoWidgetsLayer::OnPopupAnswer(CKeloLatentResult* pResult)
{
    std::printf("engine scene: the popup answered %s\n",
                pResult->GetState() == CKeloLatentObject::STATE_DONE ? "accept" : "nothing");
}

void CDemoWidgetsLayer::OnPlus(sg2d::SGObject*, unsigned int)
{
    ++m_nCount;
    if (m_pBadge != nullptr)
        m_pBadge->SetCount(m_nCount);
    // Tab 1 is the form, the second page added in Init. Its counter shows the same number as the
    // badge, and is updated even when the layout has no badge.
    m_pHeader->SetTabCounter(1, m_nCount);
    std::printf("engine scene: badge %d\n", m_nCount);
}

void CDemoWidgetsLayer::OnTab(CTabsController* pHeader)
{
    // Tabs are numbered from 0, so selecting the form, index 1, prints "tab 2".
    std::printf("engine scene: tab %d\n", pHeader->GetSelectedTab() + 1);
}

void CDemoWidgetsLayer::OnChecked(CCheckBox* pBox)
{
    std::printf("engine scene: check box %s\n", pBox->m_bChecked ? "on" : "off");
}

// The name itself is the player's: only its length is told.
void CDemoWidgetsLayer::OnName(const std::string& strName)
{
    std::printf("engine scene: a name of %zu characters\n", CTextFilter::CountChars(strName));
}
