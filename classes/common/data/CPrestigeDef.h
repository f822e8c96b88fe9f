#pragma once

#include "classes/common/data/CGameObjectDef.h"

// For one level of team quality, the largest amount of prestige that one match moves ("Prestigue.json").
class CPrestigeDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    // Team quality (the sum of a team's three strength values) that the definition stands for.
    int32_t GetWtQuality() const { return m_nWtQuality; }
    // Prestige that a match moves at 100 percent.
    int32_t GetMax() const { return m_nMax; }

private:
    int32_t m_nWtQuality = 0;
    int32_t m_nMax = 0;
};
