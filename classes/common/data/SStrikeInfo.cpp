/*
 * Keeps a club's record in JSON as three counters and an array of outcomes, whose order is the
 * order of play and is the same in the list and in the array.
 */
#include "classes/common/data/SStrikeInfo.h"

void SStrikeInfo::Reset()
{
    matchsWon = 0;
    matchsDraw = 0;
    matchsLost = 0;
    for (int i = 0; i < 5; ++i)
        lastStrike.push_back(-1);
}

void SStrikeInfo::Save(CDataSnapshot::CObjectItemHandler& handler) const
{
    handler.SaveProperty("matchsWon", static_cast<int>(matchsWon));
    handler.SaveProperty("matchsDraw", static_cast<int>(matchsDraw));
    handler.SaveProperty("matchsLost", static_cast<int>(matchsLost));
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray("lastStrike");
    for (int32_t nOutcome : lastStrike)
        array.SaveElement(static_cast<int>(nOutcome));
}

void SStrikeInfo::Load(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!handler.HasJSON())
    {
        Reset();
        return;
    }
    int nValue = 0;
    // The reads share nValue; the default of 0 keeps an absent counter from taking the value of
    // the one before it.
    handler.LoadProperty("matchsWon", nValue, 0);
    matchsWon = nValue;
    handler.LoadProperty("matchsDraw", nValue, 0);
    matchsDraw = nValue;
    handler.LoadProperty("matchsLost", nValue, 0);
    matchsLost = nValue;
    // Emptied so that the stored outcomes replace the held ones instead of following them.
    lastStrike.clear();
    // A missing array is a data error that the array handler reports.
    CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray("lastStrike");
    // The array decides how many outcomes are kept; nothing here pads the list to five.
    const int nLength = array.Length();
    for (int i = 0; i < nLength; ++i)
    {
        (void)array.LoadElement(i, nValue, 0);
        lastStrike.push_back(nValue);
    }
}
