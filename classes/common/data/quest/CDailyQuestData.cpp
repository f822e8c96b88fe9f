/*
 * Moves the steps of one daily quest set through two lists and derives the state of the set from
 * them. A step starts in the active list, passes to the completed list through OnQuestCompleted
 * and leaves it through OnQuestCollected. Completed steps are owned and deleted here, while active
 * ones are only referenced. The snapshot follows the same split, with completed steps stored whole
 * and active ones as ids, so the active quests have to be registered before this record loads.
 */
#include "classes/common/data/quest/CDailyQuestData.h"

#include "classes/common/data/CDailyQuestDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CQuestData.h"

#include <algorithm>

namespace
{
constexpr int32_t kDay = 86400;

int32_t DayStart()
{
    return 3600 * IGameServerInfo::Get().GetDayStartOffsetHours();
}
} // namespace

int32_t CDailyQuestData::DayOf(int32_t nTime)
{
    // The offset is added before the division, in 64 bits so that the sum cannot overflow. With an
    // offset of 3 hours, second 75600 gives (75600 + 10800) / 86400 = 1, so the day number changes
    // at 21:00, not at midnight.
    return static_cast<int32_t>((static_cast<int64_t>(nTime) + DayStart()) / kDay);
}

bool CDailyQuestData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_nState = kRunning;
    m_nCTime = RecordLookup::Now();
    return IsRegistered();
}

void CDailyQuestData::Unregister()
{
    if (IsRegistered())
    {
        // Clearing the list after the deletes matters because the destructor calls this method
        // again.
        CGameObjectData::Unregister();
        for (CQuestData* pQuest : m_completed)
            delete pQuest;
        m_completed.clear();
    }
    m_active.clear();
}

int CDailyQuestData::GetCompletedCount() const
{
    const CDailyQuestDef* pDef = GetDef<CDailyQuestDef>();
    // Counted from the definition, so steps already collected still count: with 5 ids and 2 active
    // steps the result is 3, even if the completed list is empty by then.
    const int nIds = pDef ? static_cast<int>(pDef->GetQuestIds().size()) : 0;
    return nIds - static_cast<int>(m_active.size());
}

int CDailyQuestData::GetTimeToNextDay() const
{
    const int32_t nDay = DayOf(m_nCTime);
    const int32_t nNow = RecordLookup::Now();
    // Within the same day the result is at least 1, so 0 clearly means that the day has changed,
    // which CanRenew relies on. With no offset, day 1 and time 100000 give 2 * 86400 - 100000 =
    // 72800 seconds.
    if (DayOf(nNow) != nDay)
        return 0;
    return static_cast<int>((static_cast<int64_t>(nDay) + 1) * kDay - (static_cast<int64_t>(nNow) + DayStart()));
}

bool CDailyQuestData::CanRenew() const
{
    // A finished or collected set does not pass even on a later day; a running or expired one
    // does.
    return GetTimeToNextDay() == 0 && m_nState != kFinished && m_nState != kCollected;
}

bool CDailyQuestData::HoldsActive(const CQuestData* pQuest) const
{
    return std::find(m_active.begin(), m_active.end(), pQuest) != m_active.end();
}

void CDailyQuestData::OnQuestCompleted(CQuestData* pQuest)
{
    const CQuestDef* pDef = pQuest ? pQuest->GetQuestDef() : nullptr;
    if (pDef == nullptr || pDef->GetFType() != 2)
        return;
    const auto it = std::find(m_active.begin(), m_active.end(), pQuest);
    if (it == m_active.end())
        return;
    // The move also hands over ownership: from here on this record deletes the step. It has to
    // come before SettleState, which looks for an empty active list.
    m_active.erase(it);
    m_completed.push_back(pQuest);
    SettleState();
}

void CDailyQuestData::SettleState()
{
    // The state check lets a running set finish just once, and the state changes before the event
    // so that listeners already see it finished.
    if (m_nState != kRunning || !m_active.empty())
        return;
    m_nState = kFinished;
    OnCompleted.Fire(this);
}

void CDailyQuestData::OnQuestCollected(CQuestData* pQuest)
{
    // Erasing drops the pointer without deleting the step, so its lifetime is no longer handled
    // here.
    const auto it = std::find(m_completed.begin(), m_completed.end(), pQuest);
    if (it != m_completed.end())
        m_completed.erase(it);
    // While other steps still run, an emptied completed list does not end the set.
    if (m_nState == kFinished && m_completed.empty())
        m_nState = kCollected;
}

bool CDailyQuestData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_nState != 0)
        handler.SaveProperty("state", m_nState);
    handler.SaveProperty("ctime", static_cast<int>(m_nCTime));
    CDataSnapshot::CArrayItemHandler completed = handler.SaveInnerArray("completedQuest");
    for (const CQuestData* pQuest : m_completed)
        completed.SaveElement(*pQuest);
    CDataSnapshot::CArrayItemHandler ids = handler.SaveInnerArray("questIds");
    for (const CQuestData* pQuest : m_active)
        if (pQuest != nullptr)
            ids.SaveElement(static_cast<int>(pQuest->GetDataID()));
    return true;
}

bool CDailyQuestData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    int nTime = 0;
    handler.LoadProperty("state", m_nState, 0);
    handler.LoadProperty("ctime", nTime, 0);
    m_nCTime = nTime;
    const CDataSnapshot::CArrayItemHandler completed = handler.LoadInnerArray("completedQuest");
    for (int i = 0; completed.HasJSON() && i < completed.Length(); ++i)
    {
        // The element may be of another type or fail to register; it is then deleted here, since
        // nothing else holds it.
        IStorableObject* pObject = completed.CreateElementObject(i);
        auto* pQuest = dynamic_cast<CQuestData*>(pObject);
        if (pQuest != nullptr && pQuest->IsRegistered())
            m_completed.push_back(pQuest);
        else
            delete pObject;
    }
    const CDataSnapshot::CArrayItemHandler ids = handler.LoadInnerArray("questIds");
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    for (int i = 0; ids.HasJSON() && pData != nullptr && i < ids.Length(); ++i)
    {
        int nId = 0;
        ids.LoadElement(i, nId, 0);
        // An id without a registered quest is left out, which can leave the active list shorter
        // than the saved one.
        if (CQuestData* pQuest = pData->GetObjData<CQuestData>(GetRegistryUniverse(), nId))
            m_active.push_back(pQuest);
    }
    // A loaded set with nothing left to run or collect becomes expired, which lets CanRenew accept
    // it once the day changes. A finished set with uncollected steps stays finished.
    if (m_nState == kCollected || (m_nState == kFinished && m_completed.empty()) ||
        (m_nState == kRunning && m_active.empty()))
        m_nState = kExpired;
    return true;
}
