/*
 * Puts the missions page and the events page under one tabbed header. Init makes both pages and
 * hands them to m_tabs, which also binds the layout's widgets and is released before the base
 * layer. The page pointers kept here serve the getters.
 */
#include "classes/client/view/gui/quests/CQuestEventTab.h"

#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/quests/CEventList.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/QuestScreens.h"

CQuestEventTab::~CQuestEventTab()
{
    CQuestEventTab::Release();
}

bool CQuestEventTab::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_tabs.Init())
    {
        m_pQuestList = ScreenKit::Make<CQuestList>(CBaseSGBLayer::TSGBInitInfo());
        m_tabs.AddPage(m_pQuestList, "##IDS_TAB_MISSION##");
        m_pEventList = ScreenKit::Make<CEventList>(CBaseSGBLayer::TSGBInitInfo());
        m_tabs.AddPage(m_pEventList, "##IDS_EV_TAB##");
        // Comes after both pages are added, so the screen opens on the missions page.
        m_tabs.SelectFirst();
    }
    return true;
}

void CQuestEventTab::Release()
{
    if (!IsInitialised())
        return;
    m_tabs.Release();
    // Cleared so that the getters answer null once the tabs are released.
    m_pQuestList = nullptr;
    m_pEventList = nullptr;
    CBaseSGBLayer::Release();
}

bool CQuestEventTab::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return m_tabs.Bind(pName, pNode);
}

THeaderConfig CQuestEventTab::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(QuestScreens::Localize("##IDS_TAB_MISSION##"));
}

void CQuestEventTab::SelectTab(int nIndex)
{
    // Does nothing while there is no header.
    if (CHeaderCompTabs* pHeader = m_tabs.GetHeader())
        pHeader->SelectTab(nIndex);
}
