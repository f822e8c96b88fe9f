#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "classes/common/data/CGameObjectDef.h"

#include <array>
#include <map>
#include <vector>

// The single game-balance definition ("PlayerDefs.json"): a new player's resources and team, economy rates,
// card prices and costs, match and attendance rewards, feature levels, card weakening limits, injury and
// fusion tables, offer chances, duel parameters, card XP parameters and the names of bot teams.
class CPlayerDef : public CGameObjectDef
{
public:
    static constexpr uint32_t kNotSet = 4294967295u;
    static constexpr int kCategoryCount = 5;

    // Attendance factor entry: for the pair (a, b), a percent drawn between low and high.
    struct SQualityDiffFactor
    {
        int32_t nA = 0;
        int32_t nB = 0;
        int32_t nLow = 0;
        int32_t nHigh = 0;

        bool operator==(const SQualityDiffFactor&) const = default;
    };

    struct SAforoReward
    {
        float fCoinsMultiplier = 1.0f;
        int32_t nRachaWinFactor = 100;
        int32_t nRachaDrawFactor = 100;
        int32_t nRachaLoseFactor = 100;
        std::vector<SQualityDiffFactor> qualityDiffFactors;

        bool operator==(const SAforoReward&) const = default;
    };

    struct SDuelParams
    {
        int32_t nMaxLocalDuelsPerDay = 20;
        int32_t nMaxDuelReportsPerDay = 20;
        int32_t nRepeatDuelCooldown = 14400;
        int32_t nLocalDuelShield = 300;
        int32_t nVisitorDuelShield = 3600;
        float fPrestigeJackpotFactor = 0.2f;
        float fMaxMembersBetFactor = 0.8f;

        bool operator==(const SDuelParams&) const = default;
    };

    struct SCardsXpParams
    {
        int32_t nVictoryReward = 10;
        int32_t nTieReward = 3;
        int32_t nDefeatReward = 1;
        int32_t nActionReward = 3;
        int32_t nClashActionReward = 9;
        int32_t nActionLeagueMultiplier = 5;

        bool operator==(const SCardsXpParams&) const = default;
    };

    // Injury duration in days, drawn between min and max; the range is picked by weight.
    struct SInjuryRange
    {
        int32_t nMin = 0;
        int32_t nMax = 0;
        float fWeight = 0.0f;

        bool operator==(const SInjuryRange&) const = default;
    };

    // Total-skill range of a fusion candidate, with its chance in percent.
    struct SFusionRange
    {
        float fChance = 0.0f;
        int32_t nMin = 0;
        int32_t nMax = 0;

        bool operator==(const SFusionRange&) const = default;
    };

    struct SFusionPrice
    {
        int32_t nThreshold = 0;
        int32_t nPrice = 0;

        bool operator==(const SFusionPrice&) const = default;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    // False while the starting team's name or one of the starting resources is not set.
    bool IsValid() const override;
    bool Check(std::string& strErrors) const override;

    // Player level band: 1 below level 16, 2 up to 39, 3 up to 50, 4 above.
    static int GetLevelBand(int nLevel);
    static bool IsValidLevelBand(int nBand) { return nBand >= 1 && nBand <= 4; }
    // A uniformly drawn bot team name; empty when there is none.
    std::string GetRandomBotTeamName() const;
    // For the first attendance entry of (a, b), a drawn percent / 100; 0 for an empty list and 1 when no
    // entry has the pair.
    float GetQualityDiffFactor(int nA, int nB) const;
    // Days of an injury: a range drawn by weight among the first n + 1 ranges, then a day count within it;
    // 0 for a negative n or no ranges.
    int DrawInjuryDays(int n) const;
    // The fusion range whose running sum of chances first reaches a draw in [0, 100] (the last when none
    // does); null when there are none.
    const SFusionRange* DrawFusionRange() const;
    // The price of the last fusion price entry whose threshold is at most the value; 0 when none.
    int32_t GetFusionPrice(int nValue) const;
    // The injury recovery cost of a card category; 0 for a category without one.
    int32_t GetRecoveryCostOfCategory(int nCategory) const;
    // Coins paid per card sold of a card category; 0 outside categories 0-4.
    int32_t GetCardPrice(int nCategory) const;

    const std::string& GetInitTeamName() const { return m_strInitTeamName; }
    uint32_t GetInitPremium() const { return m_uInitPremium; }
    uint32_t GetInitCoins() const { return m_uInitCoins; }
    uint32_t GetInitTickets() const { return m_uInitTickets; }
    uint32_t GetInitPrestige() const { return m_uInitPrestige; }
    uint32_t GetInitTeamID() const { return m_uInitTeamID; }
    const std::vector<SFusionRange>& GetFusionRanges() const { return m_fusionRanges; }
    const std::vector<SFusionPrice>& GetFusionPrices() const { return m_fusionPrices; }
    int32_t GetShopRewardMaxDays() const { return m_nShopRewardMaxDays; }
    int32_t GetDailyBonusBuckets() const { return m_nDailyBonusBuckets; }
    uint32_t GetTicketGenTime() const { return m_uTicketGenTime; }
    uint32_t GetCardOfferDiscount() const { return m_uCardOfferDiscount; }
    int32_t GetCardOfferProb() const { return m_nCardOfferProb; }
    const std::array<int32_t, kCategoryCount>& GetCardPrices() const { return m_cardPrices; }
    int32_t GetMatchWinReward() const { return m_nMatchWinReward; }
    int32_t GetMatchDrawReward() const { return m_nMatchDrawReward; }
    int32_t GetMatchLoseReward() const { return m_nMatchLoseReward; }
    float GetTutorialTooltipDelay() const { return m_fTutorialTooltipDelay; }
    float GetImproveStadiumDelay() const { return m_fImproveStadiumDelay; }
    float GetImproveShopsDelay() const { return m_fImproveShopsDelay; }
    int32_t GetMinDailyLvl() const { return m_nMinDailyLvl; }
    int32_t GetMinDuelsLvl() const { return m_nMinDuelsLvl; }
    const SAforoReward& GetAforoReward() const { return m_aforoReward; }
    int32_t GetNerfMinStatDrop() const { return m_nNerfMinStatDrop; }
    int32_t GetNerfMaxStatDrop() const { return m_nNerfMaxStatDrop; }
    int32_t GetNerfMaxTotalDrop() const { return m_nNerfMaxTotalDrop; }
    const std::map<int32_t, SInjuryRange>& GetInjuryRanges() const { return m_injuryRanges; }
    int32_t GetDemolitionBaseTime() const { return m_nDemolitionBaseTime; }
    float GetBaseRecoveryRate() const { return m_fBaseRecoveryRate; }
    int32_t GetRecoveryCost() const { return m_nRecoveryCost; }
    int32_t GetRivalTacticCost() const { return m_nRivalTacticCost; }
    const std::map<int, int32_t>& GetRecoveryCosts() const { return m_recoveryCosts; }
    int32_t GetNickChangeCost() const { return m_nNickChangeCost; }
    float GetSupportFeeRate() const { return m_fSupportFeeRate; }
    int32_t GetOptimalSupporters() const { return m_nOptimalSupporters; }
    int32_t GetPrestigePerSupporter() const { return m_nPrestigePerSupporter; }
    const SDuelParams& GetDuelParams() const { return m_duelParams; }
    const std::vector<std::string>& GetBotTeamNames() const { return m_botTeamNames; }
    double GetRankingDuration() const { return m_dRankingDuration; }
    int32_t GetEventExpTime() const { return m_nEventExpTime; }
    int32_t GetProbOppMatchPowerUp() const { return m_nProbOppMatchPowerUp; }
    int32_t GetProbOppAccelerator() const { return m_nProbOppAccelerator; }
    int32_t GetProbOppTickets() const { return m_nProbOppTickets; }
    int32_t GetOppMaxTickets() const { return m_nOppMaxTickets; }
    const SCardsXpParams& GetCardsXpParams() const { return m_cardsXpParams; }
    float GetIntervalMembersReward() const { return m_fIntervalMembersReward; }

private:
    void LoadTables(const CDataSnapshot::CObjectItemHandler& reader);
    void LoadSubObjects(const CDataSnapshot::CObjectItemHandler& reader);
    void SaveTables(CDataSnapshot::CObjectItemHandler& writer) const;

    std::string m_strInitTeamName = "__ERROR__";
    uint32_t m_uInitPremium = kNotSet;
    uint32_t m_uInitCoins = kNotSet;
    uint32_t m_uInitTickets = kNotSet;
    uint32_t m_uInitPrestige = kNotSet;
    uint32_t m_uInitTeamID = 0;
    std::vector<SFusionRange> m_fusionRanges;
    std::vector<SFusionPrice> m_fusionPrices;
    int32_t m_nShopRewardMaxDays = 0;
    int32_t m_nDailyBonusBuckets = 10;
    uint32_t m_uTicketGenTime = 3600;
    uint32_t m_uCardOfferDiscount = 0;
    int32_t m_nCardOfferProb = 0;
    std::array<int32_t, kCategoryCount> m_cardPrices{};
    int32_t m_nMatchWinReward = 0;
    int32_t m_nMatchDrawReward = 0;
    int32_t m_nMatchLoseReward = 0;
    float m_fTutorialTooltipDelay = 1.0f;
    float m_fImproveStadiumDelay = 1000.0f;
    float m_fImproveShopsDelay = 1000.0f;
    int32_t m_nMinDailyLvl = 0;
    int32_t m_nMinDuelsLvl = 0;
    SAforoReward m_aforoReward;
    int32_t m_nNerfMinStatDrop = 5;
    int32_t m_nNerfMaxStatDrop = 15;
    int32_t m_nNerfMaxTotalDrop = 25;
    std::map<int32_t, SInjuryRange> m_injuryRanges;
    int32_t m_nDemolitionBaseTime = 0;
    float m_fBaseRecoveryRate = 0.0f;
    int32_t m_nRecoveryCost = 1;
    int32_t m_nRivalTacticCost = 1;
    std::map<int, int32_t> m_recoveryCosts{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    int32_t m_nNickChangeCost = 5;
    float m_fSupportFeeRate = 0.0f;
    int32_t m_nOptimalSupporters = 0;
    int32_t m_nPrestigePerSupporter = 0;
    SDuelParams m_duelParams;
    std::vector<std::string> m_botTeamNames;
    double m_dRankingDuration = 0.0;
    int32_t m_nEventExpTime = 0;
    int32_t m_nProbOppMatchPowerUp = 100;
    int32_t m_nProbOppAccelerator = 100;
    int32_t m_nProbOppTickets = 100;
    int32_t m_nOppMaxTickets = 3;
    SCardsXpParams m_cardsXpParams;
    float m_fIntervalMembersReward = 0.6f;
};
