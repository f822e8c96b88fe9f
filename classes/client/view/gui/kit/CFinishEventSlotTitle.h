/*
 * Declares a list row that shows a single localised heading, initialised from a record that
 * already carries its own slot type.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;

// A section heading of a result list ("goals", "incidents", "experience").
class CFinishEventSlotTitle : public TTypedInit<CFinishEventSlotTitle, CBaseSGBSlot>
{
public:
    struct FESTInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        FESTInitInfo() { slotType = TLayoutClassName<CFinishEventSlotTitle>::kName; }
        // A localisation key, not finished text; Init looks it up.
        std::string textKey;
    };

    ~CFinishEventSlotTitle() override;

    [[nodiscard]] bool Init(const FESTInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTitle() const { return m_pTitle; }

private:
    // Stays null until the layout's "title" node is bound.
    CShadowLabel* m_pTitle = nullptr;
};
