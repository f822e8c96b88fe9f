/*
 * Moves a row's 0-based day by one and redraws it through the derived class's ShowDay.
 */
#include "classes/client/view/gui/league/CLeagueDayStepRow.h"

void CLeagueDayStepRow::PreviousDay()
{
    StepTo(m_nDay - 1);
}

void CLeagueDayStepRow::NextDay()
{
    StepTo(m_nDay + 1);
}

void CLeagueDayStepRow::StepTo(int nDay)
{
    // With LastDay() at 6, a step from 6 to 7 is ignored; with -1, no day passes.
    if (!IsInitialised() || nDay < 0 || nDay > LastDay())
        return;
    m_nDay = nDay;
    ShowDay();
}
