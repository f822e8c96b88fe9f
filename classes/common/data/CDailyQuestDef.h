#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <vector>

// One set of daily quests ("DailyQuests.json"): the quest definitions handed out together for one day, and the
// player tier (1 to 4, the band of the player's level) it is meant for.
class CDailyQuestDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    const std::vector<int32_t>& GetQuestIds() const { return m_ids; }
    int32_t GetTier() const { return m_nTier; }

private:
    std::vector<int32_t> m_ids;
    int32_t m_nTier = 1;
};
