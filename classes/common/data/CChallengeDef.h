#pragma once

#include "classes/common/data/CChampionshipDef.h"

#include <array>

// A single-player match against a fixed rival team ("Challenges.json"): its main condition, three stars (extra
// objectives with their own rewards), its ticket cost, its episode and the challenge that precedes it.
class CChallengeDef : public CChampionshipDef
{
public:
    // The condition types of the main condition and of the star objectives.
    enum ECondition : int32_t
    {
        kConditionInvalid = -1,
        kConditionScoreDifference = 0,
        kConditionScore = 1,
        kConditionChampionshipScore = 2,
        kConditionGoalsConceded = 3,
        kConditionStreak = 4,
        kConditionNoChanges = 5,
        kConditionFormation = 6,
        kConditionStrategy = 7,
    };

    // Objective condition type and value, reward type, amount and experience.
    using SStar = std::array<int32_t, 5>;
    static constexpr int kStarCount = 3;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;
    int GetChampionshipType() const override { return kChallenge; }

    // Star accessors take the star number 1 to 3.
    int32_t GetStarObjectiveType(int nStar) const { return Star(nStar)[0]; }
    int32_t GetStarObjectiveValue(int nStar) const { return Star(nStar)[1]; }
    int32_t GetStarRewardType(int nStar) const { return Star(nStar)[2]; }
    int32_t GetStarRewardAmount(int nStar) const { return Star(nStar)[3]; }
    int32_t GetStarRewardXP(int nStar) const { return Star(nStar)[4]; }
    std::string GetStarObjectiveText(int nStar) const;

    // The check line of a condition type and value ("" when it passes), shared with the stars.
    static const char* GetConditionFault(int32_t nType, int32_t nValue);

    int32_t GetPId() const { return m_nPId; }
    int32_t GetEpId() const { return m_nEpId; }
    int32_t GetRivId() const { return m_nRivId; }
    const std::string& GetName() const { return m_strName; }
    int32_t GetTickets() const { return m_nTickets; }
    bool IsLast() const { return m_bIsLast; }
    const std::string& GetOrderId() const { return m_strOrderId; }
    int32_t GetCond() const { return m_nCond; }
    int32_t GetCondVal() const { return m_nCondVal; }

private:
    // A star number outside 1 to 3 reads the first star.
    const SStar& Star(int nStar) const;

    int32_t m_nPId = 0;
    int32_t m_nEpId = 0;
    int32_t m_nRivId = 0;
    std::string m_strName;
    int32_t m_nTickets = 0;
    bool m_bIsLast = false;
    std::string m_strOrderId;
    int32_t m_nCond = 0;
    int32_t m_nCondVal = 0;
    std::array<SStar, kStarCount> m_stars{SStar{-1, 0, 0, 0, 0}, SStar{-1, 0, 0, 0, 0}, SStar{-1, 0, 0, 0, 0}};
};
