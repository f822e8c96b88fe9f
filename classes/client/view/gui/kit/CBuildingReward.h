#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
} // namespace sg2d

// The floating coin label over a building of the city map when its income is collected. When its animation ends
// it gives back the city's one-collection-at-a-time lock, also when it is let go while the animation runs.
class CBuildingReward : public CBaseSGBLayer
{
public:
    ~CBuildingReward() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The amount in the abbreviated number form, and the "anim" timeline.
    void Show(int nAmount);

    sg2d::SGLabelTTF* GetLabel() const { return m_pLabel; }
    bool IsShowing() const { return m_bShowing; }

private:
    void OnAnimationDone();
    static void ClearCollectionLock();

    sg2d::SGLabelTTF* m_pLabel = nullptr;
    sg2d::SGSprite* m_pCoin = nullptr;
    bool m_bShowing = false;
};
