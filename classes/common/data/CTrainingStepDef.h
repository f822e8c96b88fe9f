#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <array>

// One step of the card training ladder ("TrainingStepDefs.json"), addressed by its file position: how long the
// n-th training of a skill takes and what it costs, per card category 0 to 4.
class CTrainingStepDef : public CGameObjectDef
{
public:
    static constexpr size_t kCategoryCount = 5;
    using TPrices = std::array<int32_t, kCategoryCount>;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    int32_t GetStep() const { return m_nStep; }
    int32_t GetTime() const { return m_nTime; }
    const TPrices& GetCoins() const { return m_coins; }
    const TPrices& GetPremium() const { return m_premium; }

private:
    int32_t m_nStep = -1;
    int32_t m_nTime = -1;
    TPrices m_coins{};
    TPrices m_premium{};
};
