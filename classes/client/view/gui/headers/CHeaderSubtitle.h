#pragma once

#include "classes/client/view/gui/headers/CHeaderTitleBase.h"

// A subtitle strip under a screen's header.
class CHeaderSubtitle : public CHeaderTitleBase
{
public:
    using THSInitInfo = TTitleInitInfo;

    CHeaderSubtitle() : CHeaderTitleBase("title") {}
};
