#pragma once

#include "classes/common/data/CGameObjectDef.h"

// One player level ("LevelDefs.json"): the XP at which it is reached, its reward and its bench slots.
class CLevelDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    int32_t GetLevel() const { return m_nLevel; }
    int32_t GetExp() const { return m_nExp; }
    int32_t GetReward() const { return m_nReward; }
    int32_t GetBenchSlots() const { return m_nBenchSlots; }

private:
    int32_t m_nLevel = 0;
    int32_t m_nExp = 0;
    int32_t m_nReward = 0;
    int32_t m_nBenchSlots = 0;
};
