/*
 * Tracks achievements through quests. Activation asks the owning quest manager for a quest and
 * links its data id to the achievement; when that quest completes, the link leads back and the
 * achievement joins the completed set. m_pending holds a done flag per achievement by category,
 * and a category leaves it once all its flags are set, so m_completed is the lasting record. After
 * a load, Refresh must supply the owner, which is not saved, and bring the maps in line with the
 * current definitions.
 */
#include "classes/common/data/quest/CAchievementMgrData.h"

#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include <algorithm>

namespace
{
template <typename Visit> void ForEachAchievement(Visit visit)
{
    const CGameContentMgr* pContent = RecordLookup::Content();
    if (pContent == nullptr)
        return;
    for (int nCat = CAchievementMgrData::kFirstCategory; nCat <= CAchievementMgrData::kLastCategory; ++nCat)
        for (const CAchievementDef* pDef : pContent->GetAchievementsByCategory(nCat))
            visit(pDef);
}
} // namespace

bool CAchievementMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    const auto* pInfo = dynamic_cast<const SAMInitInfo*>(&info);
    m_pOwner = pInfo ? pInfo->owner : nullptr;
    ForEachAchievement([this](const CAchievementDef* pDef) { ActivateAchievement(pDef); });
    return IsRegistered();
}

void CAchievementMgrData::ActivateAchievement(const CAchievementDef* pDef)
{
    if (pDef == nullptr || pDef->IsDep())
        return;
    const CQuestDef* pQuestDef = RecordLookup::FindDef<CQuestDef>(pDef->GetQId());
    CQuestData* pQuest = (m_pOwner && pQuestDef) ? m_pOwner->ActivateQuest(pQuestDef) : nullptr;
    if (pQuest != nullptr)
    {
        pQuest->SetNew(false);
        m_pending[pDef->GetCat()][pDef->GetID()] = false;
        // Keyed by the quest record's data id, not by its definition, so that OnQuestCompleted
        // recognises exactly this record.
        m_questLinks[pQuest->GetDataID()] = pDef->GetID();
        return;
    }
    // Without a quest the achievement counts as completed unless its flag is already true. The
    // lookup also inserts a false flag when none exists, and OnAchievementCompleted relies on
    // that: it does nothing for an id that m_pending lacks.
    if (m_pending[pDef->GetCat()][pDef->GetID()])
        return;
    OnAchievementCompleted(pDef->GetID());
}

// Finds the category by searching for the id, since callers pass only that. With category 3
// holding 10 done and 11 open, completing 11 sets its flag, adds it to m_completed[3] and then
// removes category 3 from m_pending.
void CAchievementMgrData::OnAchievementCompleted(int nAchievementId)
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
    {
        auto entry = it->second.find(nAchievementId);
        if (entry == it->second.end())
            continue;
        const int nCategory = it->first;
        entry->second = true;
        m_completed[nCategory].insert(nAchievementId);
        // Trophy quests are updated after the flag and the completed set are written, so that a
        // quest reading the trophies sees this one.
        if (nCategory == -1)
        {
            const CCityData* pCity = CityLookup::City();
            CQuestMgrData* pQuests = pCity ? pCity->GetQuestMgrData() : m_pOwner;
            const CQuestData::SUpdateInfo info;
            if (pQuests != nullptr)
                pQuests->UpdateQuests(CQuestDef::kTypeTrophy, &info, false);
        }
        // Looked up again by key, since the iterator would dangle if the quest update had led to
        // this category being erased. An empty category passes all_of and is erased as well.
        const auto& entries = m_pending[nCategory];
        if (std::all_of(entries.begin(), entries.end(), [](const auto& e) { return e.second; }))
            m_pending.erase(nCategory);
        return;
    }
}

// A null quest or one linked to no achievement is ignored. The link is kept, so
// GetAchievementOfQuest still answers after completion.
void CAchievementMgrData::OnQuestCompleted(const CQuestData* pQuest)
{
    const auto it = pQuest ? m_questLinks.find(pQuest->GetDataID()) : m_questLinks.end();
    if (it != m_questLinks.end())
        OnAchievementCompleted(it->second);
}

const CAchievementDef* CAchievementMgrData::GetAchievementOfQuest(const CQuestData* pQuest) const
{
    const auto it = pQuest ? m_questLinks.find(pQuest->GetDataID()) : m_questLinks.end();
    return it == m_questLinks.end() ? nullptr : RecordLookup::FindDef<CAchievementDef>(it->second);
}

// Takes the owner first because activation needs it. Pending entries whose definition has IsDep()
// set are dropped; then each other definition not yet completed is activated if it has no entry,
// or completed if its flag is false and its quest is no longer active.
void CAchievementMgrData::Refresh(CQuestMgrData* pOwner)
{
    m_pOwner = pOwner;
    // A copy is walked because the loop erases from m_pending itself.
    const auto pending = m_pending;
    for (const auto& [nCat, entries] : pending)
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (const CAchievementDef* pDef = RecordLookup::FindDef<CAchievementDef>(it->first); pDef && pDef->IsDep())
                m_pending[nCat].erase(it->first);
    ForEachAchievement(
        [this](const CAchievementDef* pDef)
        {
            if (pDef->IsDep() || IsCompleted(pDef))
                return;
            const auto category = m_pending.find(pDef->GetCat());
            const bool bEntered = category != m_pending.end() && category->second.count(pDef->GetID()) != 0;
            if (!bEntered)
                ActivateAchievement(pDef);
            else if (!category->second.at(pDef->GetID()) &&
                     (m_pOwner == nullptr || m_pOwner->FindActiveQuest(pDef->GetQId()) == nullptr))
                OnAchievementCompleted(pDef->GetID());
        });
}

bool CAchievementMgrData::IsCompleted(const CAchievementDef* pDef) const
{
    if (pDef == nullptr)
        return false;
    const auto it = m_completed.find(pDef->GetCat());
    return it != m_completed.end() && it->second.count(pDef->GetID()) != 0;
}

// Returns a copy, empty when no trophy is completed, so the caller's set does not follow later
// completions.
std::set<int> CAchievementMgrData::GetCompletedTrophies() const
{
    const auto it = m_completed.find(-1);
    return it == m_completed.end() ? std::set<int>() : it->second;
}

bool CAchievementMgrData::IsTrophyCompleted(int nAchievementId) const
{
    return GetCompletedTrophies().count(nAchievementId) != 0;
}

// Writes nested arrays whose meaning lies in the position: pending as [[-1,[7,true],[9,false]]],
// completed as [[-1,[7]]], questIds as pairs of quest data id and achievement id. LoadFromSnapshot
// reads by the same positions, so both must change together.
bool CAchievementMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler pending = handler.SaveInnerArray("pending");
    for (const auto& [nCat, entries] : m_pending)
    {
        CDataSnapshot::CArrayItemHandler category = pending.SaveInnerArray();
        category.SaveElement(nCat);
        for (const auto& [nId, bDone] : entries)
        {
            CDataSnapshot::CArrayItemHandler entry = category.SaveInnerArray();
            entry.SaveElement(nId);
            entry.SaveElement(bDone);
        }
    }
    CDataSnapshot::CArrayItemHandler completed = handler.SaveInnerArray("completed");
    for (const auto& [nCat, ids] : m_completed)
    {
        CDataSnapshot::CArrayItemHandler category = completed.SaveInnerArray();
        category.SaveElement(nCat);
        CDataSnapshot::CArrayItemHandler list = category.SaveInnerArray();
        for (int nId : ids)
            list.SaveElement(nId);
    }
    CDataSnapshot::CArrayItemHandler links = handler.SaveInnerArray("questIds");
    for (const auto& [nDataID, nId] : m_questLinks)
    {
        CDataSnapshot::CArrayItemHandler link = links.SaveInnerArray();
        link.SaveElement(nDataID);
        link.SaveElement(nId);
    }
    return true;
}

bool CAchievementMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    const CDataSnapshot::CArrayItemHandler pending = handler.LoadInnerArray("pending");
    for (int i = 0; pending.HasJSON() && i < pending.Length(); ++i)
    {
        const CDataSnapshot::CArrayItemHandler category = pending.LoadInnerArray(i);
        int nCat = 0;
        std::map<int, bool> entries;
        // Element 0 is the category, so the entries start at 1.
        for (int j = 1; category.HasJSON() && j < category.Length(); ++j)
        {
            const CDataSnapshot::CArrayItemHandler entry = category.LoadInnerArray(j);
            int nId = 0;
            bool bDone = false;
            if (entry.HasJSON())
            {
                entry.LoadElement(0, nId, 0);
                entry.LoadElement(1, bDone, false);
            }
            entries[nId] = bDone;
        }
        if (category.HasJSON())
        {
            category.LoadElement(0, nCat, 0);
            m_pending[nCat] = entries;
        }
    }
    const CDataSnapshot::CArrayItemHandler completed = handler.LoadInnerArray("completed");
    for (int i = 0; completed.HasJSON() && i < completed.Length(); ++i)
    {
        const CDataSnapshot::CArrayItemHandler category = completed.LoadInnerArray(i);
        if (!category.HasJSON())
            continue;
        int nCat = 0;
        category.LoadElement(0, nCat, 0);
        const CDataSnapshot::CArrayItemHandler ids = category.LoadInnerArray(1);
        for (int j = 0; ids.HasJSON() && j < ids.Length(); ++j)
        {
            int nId = 0;
            ids.LoadElement(j, nId, 0);
            m_completed[nCat].insert(nId);
        }
    }
    const CDataSnapshot::CArrayItemHandler links = handler.LoadInnerArray("questIds");
    for (int i = 0; links.HasJSON() && i < links.Length(); ++i)
    {
        const CDataSnapshot::CArrayItemHandler link = links.LoadInnerArray(i);
        int nDataID = 0;
        int nId = 0;
        if (!link.HasJSON())
            continue;
        link.LoadElement(0, nDataID, 0);
        link.LoadElement(1, nId, 0);
        m_questLinks[nDataID] = nId;
    }
    return true;
}
