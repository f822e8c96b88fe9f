#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <map>
#include <utility>

// For a band of quality difference between two teams, the percent of the prestige at stake that each match
// result moves, for the weaker and for the stronger side ("PrestigueSteps.json").
class CPrestigeStepDef : public CGameObjectDef
{
public:
    // Percent for the local team when it is the weaker side, and when it is the stronger or equal side.
    using TPercents = std::pair<int32_t, int32_t>;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    // Lower edge of the band of quality difference, in percent.
    int32_t GetQualityDiff() const { return m_nQualityDiff; }
    // The pair of a local result (0 lost, 1 draw, 2 won); (0, 0) for any other result.
    TPercents GetPercents(int nResult) const;

private:
    int32_t m_nQualityDiff = 0;
    std::map<int, TPercents> m_percents;
};
