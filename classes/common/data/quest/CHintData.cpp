/*
 * Runs the timer of one hint: SetActive starts or stops it, and CheckTime compares the elapsed
 * time with the definition and fires ms_hintDue. Nothing here polls, so a caller has to call
 * CheckTime repeatedly.
 */
#include "classes/common/data/quest/CHintData.h"

#include "classes/common/data/CHintDef.h"
#include "classes/common/data/RecordLookup.h"

TEvent<CHintData*> CHintData::ms_hintCompleted;
TEvent<CHintData*> CHintData::ms_hintDue;

bool CHintData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_bActive = false;
    m_iTime = RecordLookup::Now();
    return IsRegistered();
}

void CHintData::SetActive(bool bActive)
{
    m_bActive = bActive;
    // Activating a hint that already runs restarts its wait from now.
    m_iTime = bActive ? RecordLookup::Now() : 0;
}

bool CHintData::CheckTime()
{
    const CHintDef* pDef = GetDef<CHintDef>();
    if (!m_bActive || pDef == nullptr)
        return false;
    // The limit itself is not yet due: with a time of 10 and a start at 100, 110 returns false and
    // 111 fires.
    if (static_cast<int64_t>(RecordLookup::Now()) - m_iTime <= pDef->GetTime())
        return false;
    // The timer keeps running, so each later check fires again until SetActive stops or restarts
    // it.
    ms_hintDue.Fire(this);
    return true;
}

bool CHintData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_iTime > 0)
        handler.SaveProperty("time", static_cast<int>(m_iTime));
    if (m_bActive)
        handler.SaveProperty("active", true);
    return true;
}

bool CHintData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    int nTime = 0;
    handler.LoadProperty("time", nTime, 0);
    m_iTime = nTime;
    handler.LoadProperty("active", m_bActive, false);
    return true;
}
