#pragma once

#include "classes/client/view/gui/widgets/CGenericScrollList.h"

// The vertical scroll list of the layouts ("VList").
class CVList : public CGenericScrollList
{
public:
    int GetOrientation() override { return 1; }
};
