#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <string>

class CShadowLabel;

// A section title of the league's table page.
class CLeagueTitleSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kName = "leagueTitleSlot";

    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = kName; }
        explicit TLSInitInfo(std::string strText) : text(std::move(strText)) { slotType = kName; }
        std::string text; // already localized
    };

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTitle() const { return m_pTitle; }

private:
    CShadowLabel* m_pTitle = nullptr;
};
