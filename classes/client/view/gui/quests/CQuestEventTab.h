/*
 * Declares the screen that joins missions and events. Tab handling sits in m_tabs, and this class
 * adds the two pages, the city header's configuration and a way to switch tabs from outside.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenTabs.h"

class CEventList;
class CHeaderCompTabs;
class CQuestList;
class CTabsContainer;
class CTabsController;

// The quest screen: the missions page and the events page under a two-tab header.
class CQuestEventTab : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kEventsPlaceholder = "eventosList";

    ~CQuestEventTab() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    // Empty on purpose of the override: being uncovered runs none of the base layer's handling.
    void OnUncoverBegin() override {}
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    void SelectTab(int nIndex);

    CQuestList* GetQuestList() const { return m_pQuestList; }
    CEventList* GetEventList() const { return m_pEventList; }
    CTabsContainer* GetTabs() const { return m_tabs.GetContainer(); }
    CHeaderCompTabs* GetHeader() const { return m_tabs.GetHeader(); }

private:
    CScreenTabs m_tabs;
    // Both stay null if the tabs fail to initialise, even though Init of the screen still
    // succeeds.
    CQuestList* m_pQuestList = nullptr;
    CEventList* m_pEventList = nullptr;
};
