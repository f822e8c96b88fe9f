#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenTabs.h"

class CAchievementGottenList;
class CAchievementPendingList;
class CHeaderCompTabs;
class CTabsContainer;

// The achievements screen: the pending categories and the obtained achievements under a two-tab header. It only
// shows: achievements are earned by their quests.
class CAchievementLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    ~CAchievementLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    CTabsContainer* GetTabs() const { return m_tabs.GetContainer(); }
    CHeaderCompTabs* GetHeader() const { return m_tabs.GetHeader(); }
    CAchievementPendingList* GetPendingList() const { return m_pPending; }
    CAchievementGottenList* GetGottenList() const { return m_pGotten; }

private:
    CScreenTabs m_tabs;
    CAchievementPendingList* m_pPending = nullptr;
    CAchievementGottenList* m_pGotten = nullptr;
};
