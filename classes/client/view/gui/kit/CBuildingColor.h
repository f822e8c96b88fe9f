#pragma once

#include "classes/common/SColorRGB.h"

#include <cstdint>

// The colour a building is drawn in (its shield, its picture's frame): the "iconColor" of its first task
// definition of type 4, 5, 9 or 10, else (233, 63, 50).
class CBuildingColor
{
public:
    static SColorRGB Of(int32_t nBuildingDefId);
};
