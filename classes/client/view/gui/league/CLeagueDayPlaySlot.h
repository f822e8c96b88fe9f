#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

// A league day's row with the player's coming match. Until the league screens are built only its play-now step
// exists, which logs in place of moving the match hour.
class CLeagueDayPlaySlot : public CBaseSGBSlot
{
public:
    virtual void PlayNow();
};
