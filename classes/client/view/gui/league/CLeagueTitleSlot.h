/*
 * Declares a one-label list row whose text travels in its init info, with TTypedInit placed
 * between the row and the slot base so that Init takes the row's own info type.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;

// A section title of the league's table page.
class CLeagueTitleSlot : public TTypedInit<CLeagueTitleSlot, CBaseSGBSlot>
{
public:
    // Both constructors set the slot type; the explicit one takes the text by value and moves it
    // into place.
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueTitleSlot>::kName; }
        explicit TLSInitInfo(std::string strText) : text(std::move(strText))
        {
            slotType = TLayoutClassName<CLeagueTitleSlot>::kName;
        }
        std::string text; // already localized
    };

    [[nodiscard]] bool Init(const TLSInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTitle() const { return m_pTitle; }

private:
    CShadowLabel* m_pTitle = nullptr;
};
