#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

// A separator line between list rows: never selectable, so a tap on it does nothing.
class CLineSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kName = "lineSlot";

    struct TLSInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInfo() { slotType = kName; }
    };

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*) override { return false; }
};
