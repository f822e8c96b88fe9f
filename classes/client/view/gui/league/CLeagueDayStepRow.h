#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

// A line of a league panel on the table page that shows one matchday at a time and steps to the previous or next
// matchday with its panel, within the days it may show.
class CLeagueDayStepRow : public CBaseSGBSlot
{
public:
    void PreviousDay();
    void NextDay();

    int GetDay() const { return m_nDay; }

protected:
    // The last matchday the line may show; below 0 for a line that does not step.
    virtual int LastDay() const = 0;
    // Shows the matchday m_nDay after a step.
    virtual void ShowDay() = 0;

    int m_nDay = 0;

private:
    void StepTo(int nDay);
};
