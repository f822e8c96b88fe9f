#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <vector>

// The hidden content of one play of the premium briefcase game ("mBoxes.json"): prizes drawn from pools of
// hard, medium and easy prizes, each prize a shop pack or an envelope.
class CMisteryBoxDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // hIq hard prizes, then mIq medium and eIq easy ones, each pool giving every entry at most once. A pool
    // shorter than its count (a box that fails Check) gives what it has, with a log line.
    std::vector<int32_t> GeneratePrizes() const;

    int32_t GetType() const { return m_nType; }
    uint32_t GetHardCount() const { return m_uHardCount; }
    const std::vector<int32_t>& GetHardItems() const { return m_hardItems; }
    uint32_t GetMediumCount() const { return m_uMediumCount; }
    const std::vector<int32_t>& GetMediumItems() const { return m_mediumItems; }
    uint32_t GetEasyCount() const { return m_uEasyCount; }
    const std::vector<int32_t>& GetEasyItems() const { return m_easyItems; }
    int32_t GetRare() const { return m_nRare; }
    int32_t GetTier() const { return m_nTier; }

private:
    static constexpr uint32_t kNotSet = 4294967295u;

    int32_t m_nType = -1;
    uint32_t m_uHardCount = kNotSet;
    std::vector<int32_t> m_hardItems;
    uint32_t m_uMediumCount = kNotSet;
    std::vector<int32_t> m_mediumItems;
    uint32_t m_uEasyCount = kNotSet;
    std::vector<int32_t> m_easyItems;
    int32_t m_nRare = -1;
    int32_t m_nTier = -1;
};
