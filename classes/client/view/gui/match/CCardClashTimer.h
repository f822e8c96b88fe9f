#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// The out-of-time effect of a card clash: its layout's timelines are all it has.
class CCardClashTimer : public CBaseSGBLayer
{
public:
    ~CCardClashTimer() override;
};
