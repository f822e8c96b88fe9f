#pragma once

#include "classes/common/data/CTaskData.h"

// A task that only levels up when it finishes: research, shop work, fan and member drives, other timed tasks.
class CGenericTaskData : public CTaskData
{
public:
    CGenericTaskData() : CTaskData(kGeneric) {}

protected:
    void OnFinish() override { RaiseLevel(); }
};
