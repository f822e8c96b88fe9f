#pragma once

#include "classes/client/view/gui/widgets/CGenericScrollList.h"

// The horizontal scroll list of the layouts ("HList").
class CHList : public CGenericScrollList
{
public:
    int GetOrientation() override { return 0; }
};
