#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenTabs.h"

class CHeaderCompThreeTabs;
class CTabsContainer;

// The player's own profile: the club's appearance, its figures and the trophy room, under a three-tab header.
class CProfileTabs : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    // Fired with the screen each time a layer above it is popped (the player came back to it).
    static TEvent<CSceneLayer*>& OnUncovered;

    CProfileTabs();
    ~CProfileTabs() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void OnUncoverBegin() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    CTabsContainer* GetTabs() const { return m_tabs.GetContainer(); }
    CHeaderCompThreeTabs* GetHeader() const;

private:
    CScreenTabs m_tabs;
};
