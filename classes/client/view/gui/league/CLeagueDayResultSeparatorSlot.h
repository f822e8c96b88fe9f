#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

// An empty spacer between the result rows of a matchday page.
class CLeagueDayResultSeparatorSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kName = "leagueDayResultSeparatorSlot";

    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = kName; }
    };
};
