#pragma once

#include "classes/client/view/gui/match/CPlayerSlotL.h"

// The mirrored row of the right line-up: the same row read from its own layout.
class CPlayerSlotR : public CPlayerSlotL
{
public:
    ~CPlayerSlotR() override;
};
