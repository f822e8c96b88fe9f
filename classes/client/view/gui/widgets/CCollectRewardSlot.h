#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "sg2d/cocoa/SGRef.h"

class CShadowLabel;

// A reward line with a collect animation; its collect answers once the animation has played.
class CCollectRewardSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CCollectRewardSlot>::kName; }
        int amount = 0;
        int itemId = 0;
    };

    ~CCollectRewardSlot() override { CCollectRewardSlot::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // A collect still running fails (-1): the row went away before its animation ended.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Plays "cobrar"; while one runs, the shared failed result. Without the timeline it fails at once (logged).
    CKeloLatentResult* Collect();

    CShadowLabel* GetLabel() const { return m_pLabel; }
    CKeloLatentResult* GetCollectResult() { return &m_collectResult; }

private:
    void OnCollected();

    sg2d::SGNode* m_pIconContainer = nullptr;
    CShadowLabel* m_pLabel = nullptr;
    CKeloLatentResult m_collectResult;
    sg2d::SGRef<sg2d::SGNode> m_pIcon;
};
