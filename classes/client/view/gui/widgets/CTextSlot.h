#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CGenericScrollList;
class CShadowLabel;

// One line of text in a list, as tall as its label plus 5 points above and below. A line longer than the layout's text
// box wraps at its width; a shorter one keeps the row as wide as its text, so short texts fit side by side.
class CTextSlot : public CBaseSGBSlot
{
public:
    struct STSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        STSInitInfo() { slotType = TLayoutClassName<CTextSlot>::kName; }
        std::string text;
    };

    // One slot per line of the text, in order; no slot for an empty text or after a final newline.
    static void AddTextLines(const std::string& strText, CGenericScrollList* pList);

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetLabel() const { return m_pLabel; }

private:
    void FitLabelToText();

    CShadowLabel* m_pLabel = nullptr;
};
