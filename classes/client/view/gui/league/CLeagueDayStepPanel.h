#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <vector>

class CLeagueDayStepRow;

// A league panel of the table page whose lines are refreshed and step between matchdays together.
class CLeagueDayStepPanel : public CBaseSGBSlot
{
public:
    void Refresh() override;
    void PreviousDay();
    void NextDay();

protected:
    // The lines that follow the panel's steps (null entries are skipped).
    virtual std::vector<CLeagueDayStepRow*> SteppingRows() const = 0;

private:
    void ForEachRow(void (CLeagueDayStepRow::*fnStep)());
};
