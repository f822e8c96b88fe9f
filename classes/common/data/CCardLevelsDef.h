#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <vector>

// The card level table ("CardLevels.json", the single definition): the levels a card goes through as it
// earns XP, in ascending order of XP, each with its skill increases.
class CCardLevelsDef : public CGameObjectDef
{
public:
    struct SCardLevel
    {
        int32_t nLevel = 0;
        int32_t nXP = 0;
        int32_t nVisual = 0;
        int32_t nTrainInc = 0;
        int32_t nMaxInc = 0;

        bool operator==(const SCardLevel&) const = default;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    const std::vector<SCardLevel>& GetLevels() const { return m_levels; }
    // The entry that follows the given one in the table, or null for the last.
    const SCardLevel* GetNext(const SCardLevel* pEntry) const;
    // The first entry of that level, or null.
    const SCardLevel* GetLevel(int nLevel) const;
    // The first entry whose next entry's XP is above xp, or the last; null only for an empty table.
    const SCardLevel* GetLevelForXP(int nXP) const;

private:
    std::vector<SCardLevel> m_levels;
};
