/*
 * Reads a running event's definition id and times from the back end and serves the times shifted
 * by the local player's modifier. Loading turns milliseconds into whole seconds once; the shift is
 * worked out at each call, so a changed modifier takes effect without a reload.
 */
#include "classes/common/data/event/CServerActiveEventData.h"

#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/RecordLookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Milliseconds to whole seconds, truncated toward zero; values outside the 32-bit range keep the bound.
int32_t Seconds(double fMillis)
{
    const double fSeconds = std::trunc(fMillis / 1000.0);
    // The negated test also catches NaN, which fails the comparison and would make the final cast
    // undefined. For ordinary values, 1999 ms gives 1 and -1999 ms gives -1.
    if (!(fSeconds >= std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (fSeconds > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(fSeconds);
}
} // namespace

bool CServerActiveEventData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& /*handler*/) const
{
    return false;
}

bool CServerActiveEventData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    handler.LoadProperty("id", m_strID, "");
    int nDefID = 0;
    handler.LoadProperty("eventDefID", nDefID, 0);
    m_nEventDefID = nDefID;
    double fStart = 0.0;
    double fEnd = 0.0;
    handler.LoadProperty("startTime", fStart, 0.0);
    handler.LoadProperty("endTime", fEnd, 0.0);
    m_nStartTime = Seconds(fStart);
    m_nEndTime = Seconds(fEnd);
    return bResult;
}

int32_t CServerActiveEventData::EventModifier()
{
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    return pPlayer ? pPlayer->GetEventModifier() : 0;
}

int32_t CServerActiveEventData::LessModifier(int32_t nTime)
{
    // Subtracted in 64 bits because 32 could overflow: INT32_MIN less 1 stays INT32_MIN after the
    // clamp, while 5000 less 300 gives 4700.
    const int64_t nShifted = int64_t{nTime} - EventModifier();
    return static_cast<int32_t>(std::clamp<int64_t>(nShifted, INT32_MIN, INT32_MAX));
}

int32_t CServerActiveEventData::GetStartTime() const
{
    return LessModifier(m_nStartTime);
}

int32_t CServerActiveEventData::GetEndTime() const
{
    return LessModifier(m_nEndTime);
}
