#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// The coin effect icon of the city header: it only shows its layout.
class CHeaderCityFxIcon : public CBaseSGBLayer
{
public:
};
