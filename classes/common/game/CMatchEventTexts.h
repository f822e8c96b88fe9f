#pragma once

#include "classes/common/data/CMatchEventDef.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CMatchTeam;
class CTeamPlayer;

// The texts a match event chose, its clash text and its result text: which text, and what each of their
// placeholders stands for (a side, a player, the score or the minute when it was chosen). They are written out in
// the player's language only when a screen reads them, so a match that nobody watches builds no text.
class CMatchEventTexts
{
public:
    enum ESlot : int32_t
    {
        kClash = 0,
        kResult = 1,
    };

    enum EKind : int32_t
    {
        kKindNone = 0,
        kKindSide = 1,
        kKindScore = 2,
        kKindMinute = 3,
        kKindPlayer = 4,
    };

    // A placeholder as it is written ("%jugadorA1%") and what it stands for.
    struct SPlaceholder
    {
        std::string strKey;
        EKind nKind = kKindNone;
        const CMatchTeam* pSide = nullptr;
        const CTeamPlayer* pPlayer = nullptr;
        // The minute, or the home side's goals then.
        int32_t nValue = 0;
        int32_t nAwayGoals = 0;
    };

    void Clear();
    // Keeps the entry as the slot's text and adds, in the order they first appear in its text in the current
    // language, the placeholders that no earlier text of the event named; returns them for the event to resolve
    // in that order.
    std::span<SPlaceholder> Choose(ESlot nSlot, const CMatchEventDef::STextEntry& entry);
    // The slot's text in the player's language with its placeholders written in; empty when none was chosen.
    const std::string& Get(ESlot nSlot) const;

private:
    struct SChosen
    {
        const CMatchEventDef::STextEntry* pEntry = nullptr;
        // The placeholders known when the text was chosen: the ones written into it.
        size_t nPlaceholders = 0;
        mutable bool bWritten = false;
        mutable std::string strText;
    };

    std::string Write(const SChosen& chosen) const;
    static std::string ValueOf(const SPlaceholder& placeholder);

    SChosen m_chosen[2];
    std::vector<SPlaceholder> m_placeholders;
    // The text being chosen, in a buffer kept from one choice to the next.
    std::string m_strScratch;
};
