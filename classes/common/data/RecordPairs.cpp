/*
 * Turns an integer map into an array of two-element arrays and back, so that keys stay integers
 * instead of becoming JSON property names.
 */
#include "classes/common/data/RecordPairs.h"

namespace RecordPairs
{
void SaveIntPairs(CDataSnapshot::CObjectItemHandler& handler, const char* szName, const std::map<int, int>& values)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szName);
    for (const auto& [nKey, nValue] : values)
    {
        CDataSnapshot::CArrayItemHandler pair = array.SaveInnerArray();
        pair.SaveElement(nKey);
        pair.SaveElement(nValue);
    }
}

void LoadIntPairs(const CDataSnapshot::CObjectItemHandler& handler, const char* szName, std::map<int, int>& values)
{
    // Cleared before the array is looked at, so a missing array gives an empty map.
    values.clear();
    const CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szName);
    const int nCount = array.HasJSON() ? array.Length() : 0;
    for (int i = 0; i < nCount; ++i)
    {
        const CDataSnapshot::CArrayItemHandler pair = array.LoadInnerArray(i);
        if (!pair.HasJSON() || pair.Length() < 2)
            continue;
        int nKey = 0;
        int nValue = 0;
        pair.LoadElement(0, nKey, 0);
        pair.LoadElement(1, nValue, 0);
        // A key that occurs twice keeps its last value: [[3,1],[3,5]] gives 3 the value 5.
        values[nKey] = nValue;
    }
}
} // namespace RecordPairs
