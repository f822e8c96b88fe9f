#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"

class CChatLayer;
class CHeaderCompTabs;
class CTabsContainer;

// The chat screen the city footer opens: the public room of the player's world on a tab of its own (the bar's
// untitled first tab is hidden). While it is up, the chat manager fetches new lines more often.
class CChatMainLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    ~CChatMainLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    CChatLayer* GetRoom() const { return m_pRoom; }
    CHeaderCompTabs* GetTabHeader() const { return m_pTabHeader; }
    CTabsContainer* GetTabs() const { return m_pTabs; }

private:
    CHeaderCompTabs* m_pTabHeader = nullptr;
    CTabsContainer* m_pTabs = nullptr;
    CChatLayer* m_pRoom = nullptr;
};
