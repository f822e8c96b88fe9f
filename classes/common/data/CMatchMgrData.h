#pragma once

#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CMatchData.h"

#include <map>

// The match manager's record ("matchMgr"): the number of the next match, the matches prepared and not yet
// finished (saved), those finished since the record was loaded (not saved) and the one being played.
class CMatchMgrData : public CGameObjectData
{
public:
    using TMatchMap = std::map<CMatchData::TMatchUID, CMatchData*>;

    CMatchMgrData() = default;
    ~CMatchMgrData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    // Stamps the match definition and the next match number into the info and keeps the new match as pending;
    // a match already pending under the same UID is deleted first.
    const CMatchData::TMatchUID* AddPendingMatch(CMatchData::TMatchInitInfo& info);
    CMatchData* GetPendingMatch(const CMatchData::TMatchUID& uid) const;
    // The pending match with the UID becomes current and started; an unknown UID changes nothing.
    void SetCurrentMatch(const CMatchData::TMatchUID& uid);
    // The current match takes the result and moves to the finished matches; without one nothing happens.
    void FinishCurrentMatch(const TMatchResult& result);
    CMatchData* GetCurrentMatch() const { return m_pCurrentMatch; }

    int32_t GetNextMatchID() const { return m_nNextMatchID; }
    const TMatchMap& GetPendingMatches() const { return m_pendingMatches; }
    const TMatchMap& GetFinishedMatches() const { return m_finishedMatches; }

private:
    void DeleteMatches();
    // Files the match under its UID, deleting a match filed there before (no longer current then).
    void KeepPending(CMatchData* pMatch);

    int32_t m_nNextMatchID = 0;
    TMatchMap m_pendingMatches;
    TMatchMap m_finishedMatches;
    CMatchData* m_pCurrentMatch = nullptr;
};
