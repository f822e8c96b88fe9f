#pragma once

#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CMatchMgrData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"

#include <vector>

// The championship manager's record ("champMgr" of the city record): the match manager's record, the
// challenge, duel and league records and the "streak" list.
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
    CChallengeMgrData& GetChallengeMgrData() { return m_challengeMgrData; }
    CDuelMgrData& GetDuelMgrData() { return m_duelMgrData; }
    const CDuelMgrData& GetDuelMgrData() const { return m_duelMgrData; }
    const std::vector<int32_t>& GetStreak() const { return m_streak; }
    // Makes the league record a new one of the player's division, transient, in the main record's game world.
    bool InitLeagueData();
    CLeagueData& GetLeagueData() { return m_leagueData; }
    const CLeagueData& GetLeagueData() const { return m_leagueData; }

    static constexpr int kStreakLength = 5;

private:
    CMatchMgrData m_matchMgrData;
    CChallengeMgrData m_challengeMgrData;
    CDuelMgrData m_duelMgrData;
    CLeagueData m_leagueData;
    std::vector<int32_t> m_streak;
};
