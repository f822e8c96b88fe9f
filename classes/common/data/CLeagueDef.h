#pragma once

#include "classes/common/data/CChampionshipDef.h"

#include <array>
#include <deque>
#include <map>
#include <vector>

// One division of the league ladder ("LigueDefs.json"): clubs per league, ticket cost, the divisions below and
// above, the league-points threshold, table rewards and the three prize draws of a league (each written as
// pieces "(itemID,amount,rarity)" joined by "-").
class CLeagueDef : public CChampionshipDef
{
public:
    static constexpr size_t kDrawCount = 3;

    // A club's streak: matches won, drawn, lost and the latest outcomes, oldest first (2 win, 1 draw, 0 loss,
    // -1 an empty place).
    struct TStrikeInfo
    {
        int32_t nMatchsWon = 0;
        int32_t nMatchsDraw = 0;
        int32_t nMatchsLost = 0;
        std::deque<int32_t> lastStrike;

        cJSON* Save() const;
        // A null object resets the block.
        bool Load(const cJSON* pJson);
        void Reset();
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;
    int GetChampionshipType() const override { return kLeague; }

    // The league points of a final table position (0 = first); 0 outside the table.
    int32_t GetRewardPoints(int nPosition) const;

    int32_t GetTicketsCost() const { return m_nTicketsCost; }
    int32_t GetLeaguePoints() const { return m_nLeaguePoints; }
    int32_t GetPrevLeage() const { return m_nPrevLeage; }
    int32_t GetNextLeague() const { return m_nNextLeague; }
    int32_t GetRelegationPoints() const { return m_nRelegationPoints; }
    int32_t GetNumItemsChangeTS() const { return m_nNumItemsChangeTS; }
    int32_t GetWinPoints() const { return m_nWinPoints; }
    int32_t GetDrawPoints() const { return m_nDrawPoints; }
    int32_t GetLosePoints() const { return m_nLosePoints; }
    int32_t GetNumPlayers() const { return m_nNumPlayers; }
    int32_t GetRevealStratLeagueCost() const { return m_nRevealStratLeagueCost; }
    int32_t GetRevealStratDuelCost() const { return m_nRevealStratDuelCost; }
    float GetMTValue() const { return m_fMTValue; }
    const std::array<std::string, kDrawCount>& GetRewardsStrings() const { return m_rewardsStrings; }
    const std::vector<int32_t>& GetRewardPointsList() const { return m_rewardPoints; }
    const std::map<int32_t, float>& GetPrizeChances(size_t nDraw) const { return m_prizeChances[nDraw]; }
    const std::map<int32_t, int32_t>& GetPrizeAmounts(size_t nDraw) const { return m_prizeAmounts[nDraw]; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDesc() const { return m_strDesc; }
    int32_t GetLeagueType() const { return m_nLeagueType; }

private:
    void ParseRewards();

    int32_t m_nTicketsCost = 0;
    int32_t m_nLeaguePoints = 0;
    int32_t m_nPrevLeage = 0;
    int32_t m_nNextLeague = 0;
    int32_t m_nRelegationPoints = 0;
    int32_t m_nNumItemsChangeTS = 0;
    int32_t m_nWinPoints = 0;
    int32_t m_nDrawPoints = 0;
    int32_t m_nLosePoints = 0;
    int32_t m_nNumPlayers = 0;
    int32_t m_nRevealStratLeagueCost = 0;
    int32_t m_nRevealStratDuelCost = 0;
    float m_fMTValue = 0.0f;
    std::array<std::string, kDrawCount> m_rewardsStrings;
    std::vector<int32_t> m_rewardPoints;
    std::array<std::map<int32_t, float>, kDrawCount> m_prizeChances;
    std::array<std::map<int32_t, int32_t>, kDrawCount> m_prizeAmounts;
    std::string m_strName;
    std::string m_strDesc;
    int32_t m_nLeagueType = 0;
};
