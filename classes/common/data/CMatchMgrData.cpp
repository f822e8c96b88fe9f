/*
 * Owns the match records and moves them from pending to finished. AddPendingMatch creates a match
 * under a fresh number, SetCurrentMatch picks a pending one and starts it, and FinishCurrentMatch
 * stores the result and hands the match to the finished map. The current match is a borrowed
 * pointer into the pending map, so code that deletes a match clears it first. Snapshots carry the
 * pending matches, the counter and the current match's data ID, but not the finished ones.
 */
#include "classes/common/data/CMatchMgrData.h"

#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/RecordLookup.h"

CMatchMgrData::~CMatchMgrData()
{
    CMatchMgrData::Unregister();
}

bool CMatchMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_nNextMatchID = 0;
    m_pCurrentMatch = nullptr;
    return IsRegistered();
}

void CMatchMgrData::DeleteMatches()
{
    m_pCurrentMatch = nullptr;
    for (TMatchMap* pMap : {&m_pendingMatches, &m_finishedMatches})
    {
        for (auto& entry : *pMap)
            delete entry.second;
        pMap->clear();
    }
}

void CMatchMgrData::Unregister()
{
    if (!IsRegistered())
        return;
    // Deleting a match runs its destructor, which unregisters it, so the matches leave before the
    // manager does.
    DeleteMatches();
    CGameObjectData::Unregister();
}

const CMatchData::TMatchUID* CMatchMgrData::AddPendingMatch(CMatchData::TMatchInitInfo& info)
{
    const CGameContentMgr* pContent = RecordLookup::Content();
    const CMatchDef* pMatchDef = pContent ? pContent->GetMatchDef() : nullptr;
    // The caller's info is changed: its definition ID and match number are overwritten here,
    // whatever they held.
    info.defID = pMatchDef ? pMatchDef->GetID() : -1;
    // Numbers count up from 0 and the counter is saved, so a manager restored with 5 gives its
    // next match number 5.
    info.matchNumber = m_nNextMatchID++;
    auto* pMatch = new CMatchData();
    (void)pMatch->Init(info);
    KeepPending(pMatch);
    // Points into the match itself, so it is valid as long as that match lives.
    return &pMatch->GetUID();
}

void CMatchMgrData::KeepPending(CMatchData* pMatch)
{
    // Takes ownership. operator[] yields a null slot for a new identity; for a known one the older
    // match is deleted and replaced.
    CMatchData*& slot = m_pendingMatches[pMatch->GetUID()];
    if (slot != nullptr)
    {
        if (slot == m_pCurrentMatch)
            m_pCurrentMatch = nullptr;
        delete slot;
    }
    slot = pMatch;
}

CMatchData* CMatchMgrData::GetPendingMatch(const CMatchData::TMatchUID& uid) const
{
    const auto it = m_pendingMatches.find(uid);
    return it == m_pendingMatches.end() ? nullptr : it->second;
}

void CMatchMgrData::SetCurrentMatch(const CMatchData::TMatchUID& uid)
{
    CMatchData* pMatch = GetPendingMatch(uid);
    // An unknown identity leaves the current match as it was.
    if (pMatch == nullptr)
        return;
    m_pCurrentMatch = pMatch;
    m_pCurrentMatch->SetStarted();
}

void CMatchMgrData::FinishCurrentMatch(const TMatchResult& result)
{
    if (m_pCurrentMatch == nullptr)
        return;
    CMatchData* pMatch = m_pCurrentMatch;
    m_pCurrentMatch = nullptr;
    pMatch->SetResult(result);
    // Removes the map entry, not the object. It must leave this map before entering the other, or
    // DeleteMatches would delete it twice.
    m_pendingMatches.erase(pMatch->GetUID());
    CMatchData*& slot = m_finishedMatches[pMatch->GetUID()];
    // Frees an earlier finished match with the same identity; on a new slot this deletes null,
    // which does nothing.
    delete slot;
    slot = pMatch;
}

bool CMatchMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("nextMatchID", static_cast<int>(m_nNextMatchID));
    CDataSnapshot::CArrayItemHandler pending = handler.SaveInnerArray("pendingMatches");
    for (const auto& entry : m_pendingMatches)
        pending.SaveElement(*entry.second);
    if (m_pCurrentMatch != nullptr)
        handler.SaveProperty("curMatchID", static_cast<int>(m_pCurrentMatch->GetDataID()));
    return true;
}

bool CMatchMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    // Drops finished matches as well as pending ones, and the load below refills the pending map
    // alone.
    DeleteMatches();
    int nValue = 0;
    handler.LoadProperty("nextMatchID", nValue, 0);
    m_nNextMatchID = nValue;
    int nCurrentID = -1;
    handler.LoadProperty("curMatchID", nCurrentID, -1);
    const CDataSnapshot::CArrayItemHandler pending = handler.LoadInnerArray("pendingMatches");
    const int nCount = pending.HasJSON() ? pending.Length() : 0;
    for (int i = 0; i < nCount; ++i)
    {
        auto* pMatch = new CMatchData();
        CDataSnapshot::CObjectItemHandler element = pending.LoadInnerObject(i);
        (void)pMatch->LoadFromSnapshot(element);
        // Has to follow the match's own load, since the identity read there is the map key.
        KeepPending(pMatch);
        // Set directly and not through SetCurrentMatch, so the match keeps the state it was saved
        // with.
        if (pMatch->GetDataID() == nCurrentID)
            m_pCurrentMatch = pMatch;
    }
    return IsRegistered();
}
