#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

// A separator line between list rows: never selectable, so a tap on it does nothing.
class CLineSlot : public CBaseSGBSlot
{
public:
    struct TLSInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInfo() { slotType = TLayoutClassName<CLineSlot>::kName; }
    };

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*) override { return false; }
};
