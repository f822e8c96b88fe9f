#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

// An empty spacer between the result rows of a matchday page.
class CLeagueDayResultSeparatorSlot : public CBaseSGBSlot
{
public:
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueDayResultSeparatorSlot>::kName; }
    };
};
