#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CBuildingData;
class CBuildingDef;
class CBuildingReward;
class CShadowLabel;
class CTaskData;

namespace sg2d
{
class SGSprite;
}

// The shield over a building of the city map: its level and name in the building's colour, a timeline for what the
// building does (working, starting, finishing, idle), and the coin of a collected income.
class CLevelIcon : public TTypedInit<CLevelIcon, CBaseSGBLayer>
{
public:
    struct SLIInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Null for a plot without a building: the definition and the level are shown.
        CBuildingData* buildingData = nullptr;
        const CBuildingDef* buildingDef = nullptr;
        int level = 0;
    };

    ~CLevelIcon() override;

    [[nodiscard]] bool Init(const SLIInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The level as "%d"; the badge shows only above 0.
    void SetLevel(int nLevel);
    // The name fades in over 0.15 s, or out over 0.3 s.
    void ShowName();
    void HideName();

    CBuildingData* GetBuildingData() const { return m_pBuildingData; }
    CShadowLabel* GetLevelLabel() const { return m_pLevel; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    sg2d::SGSprite* GetShield() const { return m_pShield; }
    sg2d::SGNode* GetNameNode() const { return m_pNameNode; }
    CBuildingReward* GetReward() const { return m_pReward; }

private:
    void OnTaskStarted(CTaskData* pTask);
    void OnTaskFinished(CTaskData* pTask);
    void OnMarketCleared(void*);
    void OnRewardCollected(int nAmount);
    void PlayIdle();
    void OnStartDone();
    void OnFinishDone();
    bool IsMine(const CTaskData* pTask) const;
    bool IsMarket() const;

    sg2d::SGSprite* m_pShield = nullptr;
    CShadowLabel* m_pLevel = nullptr;
    sg2d::SGNode* m_pNameNode = nullptr;
    CShadowLabel* m_pName = nullptr;
    sg2d::SGNode* m_pRewardNode = nullptr;
    CBuildingReward* m_pReward = nullptr;
    CBuildingData* m_pBuildingData = nullptr;
    const CBuildingDef* m_pBuildingDef = nullptr;
    TEventListener<CTaskData*> m_taskStartedListener;
    TEventListener<CTaskData*> m_taskFinishedListener;
    TEventListener<void*> m_marketClearedListener;
    TEventListener<int> m_rewardListener;
};
