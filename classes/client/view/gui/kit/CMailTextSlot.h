#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <string>

class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
}

// A row of text: a received mail's body, wrapped at the row's width and as tall as it needs, or a plain text kept
// in the row's own size.
class CMailTextSlot : public TTypedInit<CMailTextSlot, CBaseSGBSlot>
{
public:
    static constexpr const char* kSlotType = "mailTextSlot";

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        std::string text;
        bool received = false;
    };

    ~CMailTextSlot() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetReceivedLabel() const { return m_pReceived; }
    sg2d::SGLabelTTF* GetPlainLabel() const { return m_pPlain; }

private:
    CShadowLabel* m_pReceived = nullptr;
    sg2d::SGLabelTTF* m_pPlain = nullptr;
};
