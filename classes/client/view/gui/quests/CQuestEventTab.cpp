#include "classes/client/view/gui/quests/CQuestEventTab.h"

#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/quests/CEventList.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"

using WidgetBinding::Slot;

CQuestEventTab* CQuestEventTab::Show(int nTab)
{
    auto* pScreen = CityScreens::Push<CQuestEventTab>(TSGBInitInfo());
    if (pScreen != nullptr && nTab != 0)
        pScreen->SelectTab(nTab);
    return pScreen;
}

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
        m_pQuestList = ScreenKit::Make<CQuestList>(CBaseSGBLayer::TSGBInitInfo());
        (void)m_pTabs->AddTab({m_pQuestList, "##IDS_TAB_MISSION##", 0});
        m_pEventList = ScreenKit::Make<CEventList>(CBaseSGBLayer::TSGBInitInfo());
        (void)m_pTabs->AddTab({m_pEventList, "##IDS_EV_TAB##", 0});
        m_pTabs->SelectTab(0);
    }
    return true;
}

void CQuestEventTab::Release()
{
    if (!IsInitialised())
        return;
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    m_pQuestList = nullptr;
    m_pEventList = nullptr;
    CBaseSGBLayer::Release();
}

bool CQuestEventTab::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"cabeceraTabs", Slot(m_pHeader)}, {"tabsContainer", Slot(m_pTabs)}}))
        return true;
    return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
}

THeaderConfig CQuestEventTab::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(QuestScreens::Localize("##IDS_TAB_MISSION##"));
}

void CQuestEventTab::SelectTab(int nIndex)
{
    if (m_pHeader != nullptr)
        m_pHeader->SelectTab(nIndex);
}
