#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

namespace sg2d
{
class SGLabelTTF;
}

// A club's avatar row: a photo and its level, shown as the layout holds them. It takes no touches.
class CAvatarSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CAvatarSlot>::kName; }
    };

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void OnTapped() override {}
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGNode* GetPhoto() const { return m_pAvatarPhoto; }
    sg2d::SGLabelTTF* GetLevelLabel() const { return m_pLevelLabel; }
    sg2d::SGLabelTTF* GetLevelNumber() const { return m_pLevelNumber; }

private:
    sg2d::SGNode* m_pAvatarPhoto = nullptr;
    sg2d::SGLabelTTF* m_pLevelLabel = nullptr;
    sg2d::SGLabelTTF* m_pLevelNumber = nullptr;
};
