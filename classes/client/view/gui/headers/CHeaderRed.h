#pragma once

#include "classes/client/view/gui/headers/CHeaderTitleBase.h"

// The red title strip of a screen.
class CHeaderRed : public CHeaderTitleBase
{
public:
    using THRInitInfo = TTitleInitInfo;

    CHeaderRed() : CHeaderTitleBase("titulo") {}
};
