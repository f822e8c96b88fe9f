/*
 * Declares the heading row that the safety box popup puts above each group of gifts, together with
 * the init data that carries its text.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;

// A heading of the safety box popup's list.
class CSafetyBoxInfoPopupTitleSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Fills in the slot type, so a caller such as AddHeading has only the title to set.
        TSlotInitInfo() { slotType = TLayoutClassName<CSafetyBoxInfoPopupTitleSlot>::kName; }
        // Already localized.
        std::string title;
    };

    ~CSafetyBoxInfoPopupTitleSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTitle() const { return m_pTitle; }

private:
    // Null until the layout binds it, so GetTitle() can return null.
    CShadowLabel* m_pTitle = nullptr;
};
