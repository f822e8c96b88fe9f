#pragma once

#include "classes/common/SColorRGB.h"
#include "classes/common/data/CChampionshipDef.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

// All design data of the duels ("Duels.json", first element): five configurations (quality windows about the
// player's own strength, with costs, prestige and mood effects and a prize group each), the prize table and the
// quality ranges that choose its row.
class CDuelDef : public CChampionshipDef
{
public:
    static constexpr size_t kConfigCount = 5;

    struct SDuelConfig
    {
        std::string strLabel;
        SColorRGB labelColor;
        int32_t nMinQuality = 0;
        int32_t nMaxQuality = 0;
        std::array<int32_t, 3> rarenessProb{};
        int32_t nPrizeGroup = 0;
        int32_t nTicketCost = 1;
        float fWinPrestige = 0.0f;
        float fDrawPrestige = 0.0f;
        float fLosePrestige = 0.0f;
        int32_t nWinHappiness = 0;
        int32_t nDrawHappiness = 0;
        int32_t nLoseHappiness = 0;
        float fMinJackpot = 0.0f;
        float fRevengeBonus = 0.0f;

        void Load(const cJSON* pJson);
        // Low (exclusive) and high (inclusive) edges of the window about the quality.
        std::pair<int32_t, int32_t> GetQualityWindow(int32_t nQuality) const;
    };
    struct SDuelPrize
    {
        int32_t nItemID = 0;
        int32_t nQuantity = 0;
        int32_t nRareness = 0;
        int32_t nRange = 0;
        int32_t nGroup = 0;
        int32_t nWeight = 0;

        void Load(const cJSON* pJson);
        cJSON* Save() const;
        bool operator==(const SDuelPrize&) const = default;
    };
    struct SPrizeRange
    {
        int32_t nMin = 0;
        int32_t nMax = 0;
    };
    // Range index -> configuration index -> rareness -> prizes.
    using TPrizeTable = std::map<int32_t, std::map<int32_t, std::map<int32_t, std::vector<SDuelPrize>>>>;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    int GetChampionshipType() const override { return kDuel; }

    // Files the prize under every configuration of its group; a prize of no configuration's group is dropped.
    void AddPrize(const SDuelPrize& prize);
    // The first configuration whose window about the own quality holds the rival's; 0 when none does.
    int FindQualityRange(int32_t nOwnQuality, int32_t nRivalQuality) const;
    // ceil(factor x (prestige + members x prestige per supporter) / reports per day), at most 9999.
    static int ComputePrestigeJackpot(int32_t nPrestige, int32_t nMembers);
    // Four prizes of the configuration for the quality: rareness 0 twice, then 1, then 2. A list without
    // prizes gives none.
    void GeneratePrizes(int nConfig, int32_t nQuality, std::vector<SDuelPrize>& prizes) const;

    const std::array<SDuelConfig, kConfigCount>& GetConfigs() const { return m_configs; }
    const TPrizeTable& GetPrizes() const { return m_prizes; }
    const std::vector<SPrizeRange>& GetRanges() const { return m_ranges; }

private:
    int32_t FirstConfigOfGroup(int32_t nGroup) const;

    std::array<SDuelConfig, kConfigCount> m_configs;
    TPrizeTable m_prizes;
    std::vector<SPrizeRange> m_ranges;
};
