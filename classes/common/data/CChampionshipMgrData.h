#pragma once

#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CMatchMgrData.h"

#include <vector>

// The championship manager's record ("champMgr" of the city record): the match manager's record, the
// challenge and duel managers' records and the "streak" list. The challenge record keeps only its identity
// until its manager comes; the league record joins with the league.
class CChampionshipMgrData : public CGameObjectData
{
public:
    CChampionshipMgrData() = default;
    ~CChampionshipMgrData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Initialises the member records and draws the five streak values (0 to 2).
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    CMatchMgrData& GetMatchMgrData() { return m_matchMgrData; }
    const CMatchMgrData& GetMatchMgrData() const { return m_matchMgrData; }
    CGameObjectData& GetChallengeMgrData() { return m_challengeMgrData; }
    CDuelMgrData& GetDuelMgrData() { return m_duelMgrData; }
    const CDuelMgrData& GetDuelMgrData() const { return m_duelMgrData; }
    const std::vector<int32_t>& GetStreak() const { return m_streak; }

    static constexpr int kStreakLength = 5;

private:
    CMatchMgrData m_matchMgrData;
    CGameObjectData m_challengeMgrData;
    CDuelMgrData m_duelMgrData;
    std::vector<int32_t> m_streak;
};
