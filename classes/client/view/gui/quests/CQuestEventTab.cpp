#include "classes/client/view/gui/quests/CQuestEventTab.h"

#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/shop/ShopScreens.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"

using WidgetBinding::Slot;

CQuestEventTab::~CQuestEventTab()
{
    CQuestEventTab::Release();
}

bool CQuestEventTab::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pHeader != nullptr)
        (void)m_pHeader->Init(CHeaderCompTabs::THTInitInfo());
    if (m_pTabs != nullptr)
    {
        CTabsContainer::TTCInfo container;
        container.header = m_pHeader;
        (void)m_pTabs->Init(container);
        m_pQuestList = ShopScreens::Make<CQuestList>(CQuestList::kName, CBaseSGBLayer::TSGBInitInfo());
        (void)m_pTabs->AddTab({m_pQuestList, "##IDS_TAB_MISSION##", 0});
        (void)m_pTabs->AddTab({nullptr, "##IDS_EV_TAB##", 0});
        m_pTabs->SelectTab(0);
    }
    if (m_pHeader != nullptr)
        m_tabChanged.Connect(m_pHeader->OnTabChanged, this, &CQuestEventTab::OnTabChanged);
    return true;
}

void CQuestEventTab::Release()
{
    if (!IsInitialised())
        return;
    m_tabChanged.Disconnect();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    m_pQuestList = nullptr;
    CBaseSGBLayer::Release();
}

const char* CQuestEventTab::GetSGBFile()
{
    return "common/resources/layout/quest/questLayer.sgbi";
}

bool CQuestEventTab::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"cabeceraTabs", Slot(m_pHeader)}, {"tabsContainer", Slot(m_pTabs)}}))
        return true;
    return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
}

THeaderConfig CQuestEventTab::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig(QuestScreens::Localize("##IDS_TAB_MISSION##"));
}

void CQuestEventTab::SelectTab(int nIndex)
{
    if (m_pHeader != nullptr)
        m_pHeader->SelectTab(nIndex);
}

void CQuestEventTab::OnTabChanged(CTabsController* pHeader)
{
    if (pHeader != nullptr && pHeader->GetSelectedTab() == 1)
        CScreenLog::StandIn("CEventList");
}
