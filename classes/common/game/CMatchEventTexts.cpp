/*
 * Keeps which text a match event chose for each slot and writes it out when it is first read.
 * Choose scans the localised text for names between '%' signs and hands the new ones back to be
 * resolved; Get then has Write localise the entry again and put the values in. Both slots share
 * one placeholder list, so a name met in the first text keeps its value in the second.
 */
#include "classes/common/game/CMatchEventTexts.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/CTeamPlayer.h"

#include <algorithm>
#include <string_view>

namespace
{
// Placeholders are looked for in the first bytes of a text only.
constexpr size_t kPlaceholderBytes = 511;
} // namespace

void CMatchEventTexts::Clear()
{
    for (SChosen& chosen : m_chosen)
    {
        chosen.pEntry = nullptr;
        chosen.nPlaceholders = 0;
        chosen.bWritten = false;
        chosen.strText.clear();
    }
    m_placeholders.clear();
}

std::span<CMatchEventTexts::SPlaceholder> CMatchEventTexts::Choose(ESlot nSlot, const CMatchEventDef::STextEntry& entry)
{
    SChosen& chosen = m_chosen[nSlot];
    chosen.pEntry = &entry;
    chosen.bWritten = false;
    const size_t nKnown = m_placeholders.size();
    IGameLocalization::Get().LocalizeInto(entry.strId, m_strScratch);
    const std::string& strText = m_strScratch;
    // Every placeholder is written between '%' signs: a text without one names nothing.
    if (strText.find('%') != std::string::npos)
    {
        // Declared outside the if because the view may point into it while the loop runs.
        std::string strCut;
        std::string_view text = strText;
        if (text.size() > kPlaceholderBytes)
        {
            strCut = strText;
            (void)GameUtils::CutUtf8(strCut, kPlaceholderBytes, true);
            text = strCut;
        }
        size_t nStart = 0;
        // Splitting at each '%' puts the names at odd pieces: "Goal by %jugadorA1%!" gives "Goal
        // by ", "jugadorA1" and "!", and piece 1 is the name.
        for (int nPiece = 0;; ++nPiece)
        {
            const size_t nEnd = text.find('%', nStart);
            const std::string_view piece = text.substr(nStart, nEnd == std::string_view::npos ? nEnd : nEnd - nStart);
            // The stored key carries both signs, so the 9 characters of "jugadorA1" match a key of
            // 11, compared from index 1 without building a string.
            const auto same = [piece](const SPlaceholder& known)
            { return known.strKey.size() == piece.size() + 2 && known.strKey.compare(1, piece.size(), piece) == 0; };
            if (nPiece % 2 == 1 && std::none_of(m_placeholders.begin(), m_placeholders.end(), same))
                m_placeholders.push_back({"%" + std::string(piece) + "%"});
            if (nEnd == std::string_view::npos)
                break;
            nStart = nEnd + 1;
        }
    }
    chosen.nPlaceholders = m_placeholders.size();
    // Points into m_placeholders: the caller has to fill it before the next Choose, which may grow
    // the vector and move its elements.
    return std::span<SPlaceholder>(m_placeholders).subspan(nKnown);
}

const std::string& CMatchEventTexts::Get(ESlot nSlot) const
{
    const SChosen& chosen = m_chosen[nSlot];
    // Later reads return the stored string, so it stays in the language of the first read until
    // Choose or Clear resets the flag.
    if (!chosen.bWritten && chosen.pEntry != nullptr)
    {
        chosen.strText = Write(chosen);
        chosen.bWritten = true;
    }
    return chosen.strText;
}

std::string CMatchEventTexts::Write(const SChosen& chosen) const
{
    std::string strText = IGameLocalization::Get().Localize(chosen.pEntry->strId);
    if (strText.find('%') == std::string::npos)
        return strText;
    // Replaced in the order of their keys, as the texts were always written.
    std::vector<const SPlaceholder*> keys;
    // Pointers are sorted rather than m_placeholders itself, because nPlaceholders counts a prefix
    // of that list in order of discovery.
    for (size_t i = 0; i < chosen.nPlaceholders; ++i)
        keys.push_back(&m_placeholders[i]);
    std::sort(keys.begin(), keys.end(),
              [](const SPlaceholder* pA, const SPlaceholder* pB) { return pA->strKey < pB->strKey; });
    for (const SPlaceholder* pPlaceholder : keys)
        GameUtils::ReplaceAll(strText, pPlaceholder->strKey, ValueOf(*pPlaceholder));
    return strText;
}

// A placeholder left at kKindNone, or whose side, player or card definition is null, becomes an
// empty string.
std::string CMatchEventTexts::ValueOf(const SPlaceholder& placeholder)
{
    switch (placeholder.nKind)
    {
    case kKindSide:
        return placeholder.pSide ? placeholder.pSide->GetName() : "";
    case kKindScore:
        return std::to_string(placeholder.nValue) + "-" + std::to_string(placeholder.nAwayGoals);
    case kKindMinute:
        return std::to_string(placeholder.nValue);
    case kKindPlayer:
    {
        const CCardDef* pDef = placeholder.pPlayer ? placeholder.pPlayer->GetCardDef() : nullptr;
        return pDef ? IGameLocalization::Get().Localize(pDef->GetName()) : "";
    }
    default:
        return "";
    }
}
