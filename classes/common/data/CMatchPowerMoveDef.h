#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <map>
#include <vector>

// A multi-step move a team can start during a match ("MatchPowerMoveDefs.json"): seven zone flags, a "counter"
// flag and its steps, each a list of match-event types of which the match picks one.
class CMatchPowerMoveDef : public CGameObjectDef
{
public:
    static constexpr int kZoneCount = 7;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    const std::vector<std::vector<int32_t>>& GetSteps() const { return m_steps; }
    const std::map<int, bool>& GetZones() const { return m_zones; }
    bool IsCounter() const { return m_bCounter; }

private:
    std::vector<std::vector<int32_t>> m_steps;
    std::map<int, bool> m_zones;
    bool m_bCounter = false;
};
