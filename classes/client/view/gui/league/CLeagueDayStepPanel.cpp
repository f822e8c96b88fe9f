/*
 * Forwards refreshes and day steps to the rows that the derived panel lists in SteppingRows.
 */
#include "classes/client/view/gui/league/CLeagueDayStepPanel.h"

#include "classes/client/view/gui/league/CLeagueDayStepRow.h"

void CLeagueDayStepPanel::Refresh()
{
    ForEachRow(&CLeagueDayStepRow::Refresh);
}

void CLeagueDayStepPanel::PreviousDay()
{
    ForEachRow(&CLeagueDayStepRow::PreviousDay);
}

void CLeagueDayStepPanel::NextDay()
{
    ForEachRow(&CLeagueDayStepRow::NextDay);
}

// The list is asked for anew on each call, and a virtual fnStep such as Refresh still reaches the
// row's own override.
void CLeagueDayStepPanel::ForEachRow(void (CLeagueDayStepRow::*fnStep)())
{
    for (CLeagueDayStepRow* pRow : SteppingRows())
        if (pRow != nullptr)
            (pRow->*fnStep)();
}
