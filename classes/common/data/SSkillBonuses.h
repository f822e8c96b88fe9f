#pragma once

#include "classes/common/data/CCardDef.h"

#include <array>
#include <cstdint>

// Skill bonuses of modifiers, by skill (0 defence, 1 control, 2 attack): absolute amounts and percentages.
struct SSkillBonuses
{
    std::array<int32_t, 3> absolute{};
    std::array<float, 3> percent{};

    // Adds a modifier's value by its property (16 all skills, 17 defence, 18 control, 19 attack; others nothing):
    // to the absolute bonuses for type 0, to the percentages for any other type.
    void AddModifier(int32_t nProp, int32_t nValue, int32_t nType)
    {
        if (nProp < 16 || nProp > 19)
            return;
        for (int i = 0; i < 3; ++i)
        {
            if (nProp != 16 && nProp - 17 != i)
                continue;
            if (nType == 0)
                absolute[i] += nValue;
            else
                percent[i] += static_cast<float>(nValue);
        }
    }

    // Adds what a card definition's modifiers give.
    void AddCard(const CCardDef& card)
    {
        SCardSkillBonus bonus;
        card.AddModifierBonuses(bonus);
        for (int i = 0; i < 3; ++i)
        {
            absolute[i] += bonus.nAbsolute[i];
            percent[i] += bonus.fPercent[i];
        }
    }

    bool operator==(const SSkillBonuses&) const = default;
};
