#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <vector>

class CExpandableSlot;
class CScissorNode;

// The block of rows an expandable row opens below itself: a slot without a layout that stacks its children
// (the first at the bottom), optionally clipped so that none shows above its row while it slides.
class CExpandableSlotContainer : public CBaseSGBSlot
{
public:
    struct TESCInitInfo : public CSceneLayer::TInitInfo
    {
        TESCInitInfo() : CSceneLayer::TInitInfo(true, false) {}
        bool clip = false;
    };

    ~CExpandableSlotContainer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Only while the container is being destroyed: a list letting it go leaves it whole for its row.
    void Release() override;
    void update(float fDt) override;
    void onExit() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*) override { return true; }
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    void AddSlot(CBaseSGBSlot* pSlot);
    // Every child and the clip node back to the view director; the height becomes 0.
    void Clear();

    void SetOwner(CExpandableSlot* pOwner) { m_pOwner = pOwner; }
    CExpandableSlot* GetOwner() const { return m_pOwner; }
    CScissorNode* GetClip() const { return m_pClip; }
    const std::vector<CBaseSGBSlot*>& GetChildren() const { return m_children; }

private:
    CExpandableSlot* m_pOwner = nullptr;
    CScissorNode* m_pClip = nullptr;
    std::vector<CBaseSGBSlot*> m_children;
};
