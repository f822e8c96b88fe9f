/*
 * Loads, saves, checks and opens a random card pack. Load fills the odds and the optional groups,
 * and Save writes them back in the same shape. GenerateCards then takes one of two paths: with
 * groups it draws from their ID lists, otherwise it draws by category and rarity. The weighted
 * path works on per-call tables from BuildDraws, so the definition stays unchanged and one opening
 * doesn't affect the next.
 */
#include "classes/common/data/CEnvelopeDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CDefRandom.h"
#include "classes/common/data/CGameContentMgr.h"

#include <array>
#include <map>

namespace
{
const char* const kKind = "Sobre ";
// Categories are numbered 0 to 4. The odds array in GenerateWeightedCards has one value for each,
// so both must change together.
constexpr int kCategoryCount = 5;

using TWeights = std::map<int32_t, float>;

// The cards of one category with their three weight maps, keyed by position in the category's list.
struct SCategoryDraw
{
    std::vector<CCardDef*> cards;
    TWeights uniform;
    // For rarity r the weights are 1 in uniform, 100 / (r * r) in inverse and r in direct. Rarity
    // 2 gives 1, 25 and 2; rarity 5 gives 1, 4 and 5. Inverse therefore favours low rarity and
    // direct favours high rarity.
    TWeights inverse;
    TWeights direct;

    // Draws from one map, takes the card out of all three and gives its ID; -1 for a category without cards.
    int32_t Draw(const TWeights& weights)
    {
        if (cards.empty())
            return -1;
        const int32_t nIndex = CDefRandom::GetWeightedRandom(weights);
        if (nIndex < 0 || static_cast<size_t>(nIndex) >= cards.size())
            return -1;
        // The weight is set to zero rather than the card erased, because the map keys are
        // positions in cards and must keep matching it.
        uniform[nIndex] = 0.0f;
        inverse[nIndex] = 0.0f;
        direct[nIndex] = 0.0f;
        return cards[static_cast<size_t>(nIndex)]->GetID();
    }
};

std::array<SCategoryDraw, kCategoryCount> BuildDraws()
{
    std::array<SCategoryDraw, kCategoryCount> draws;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Without a content manager the five categories stay empty, and later draws give no cards.
    if (pContent == nullptr)
        return draws;
    for (int nCategory = 0; nCategory < kCategoryCount; ++nCategory)
    {
        SCategoryDraw& draw = draws[static_cast<size_t>(nCategory)];
        draw.cards = pContent->GetCardDefsByCategory(nCategory);
        for (size_t i = 0; i < draw.cards.size(); ++i)
        {
            const float fRarity = static_cast<float>(draw.cards[i]->GetRarity());
            const int32_t nKey = static_cast<int32_t>(i);
            draw.uniform[nKey] = 1.0f;
            draw.inverse[nKey] = static_cast<float>(100.0 / (static_cast<double>(fRarity) * fRarity));
            draw.direct[nKey] = fRarity;
        }
    }
    return draws;
}

void Append(std::vector<int32_t>& cards, int32_t nId)
{
    // Draw reports "no card" as -1, which is dropped here so that it can't reach the caller's list
    // as an ID.
    if (nId >= 0)
        cards.push_back(nId);
}
} // namespace

bool CEnvelopeDef::Load(const cJSON* pJson)
{
    if (!CCardPackDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("maxc", m_nMaxc, 0);
    reader.LoadProperty("minc", m_nMinc, 0);
    reader.LoadProperty("dw", m_nDw, 0);
    reader.LoadProperty("gw", m_nGw, 0);
    reader.LoadProperty("sw", m_nSw, 0);
    reader.LoadProperty("bw", m_nBw, 0);
    reader.LoadProperty("nw", m_nNw, 0);
    reader.LoadProperty("cat", m_nCat, 0);
    // Cleared first so that a repeated Load replaces the groups instead of adding to them.
    m_groups.clear();
    const CDefJson::CArray groups = CDefJson::FindArray(reader, "groupIds");
    for (int i = 0; i < CDefJson::LengthOf(groups); ++i)
    {
        // A group is stored as [count, [ids]]: [2, [11, 12, 13]] asks for two of three cards.
        // Without the inner list the group keeps its count and has no IDs.
        const CDefJson::CArray group = CDefJson::ArrayAt(groups, i);
        SCardGroup& entry = m_groups.emplace_back();
        entry.nCount = CDefJson::IntAt(group, 0);
        const CDefJson::CArray ids = CDefJson::ArrayAt(group, 1);
        if (ids.HasJSON())
            CDefJson::LoadIntList(ids, entry.ids);
    }
    return true;
}

cJSON* CEnvelopeDef::Save() const
{
    cJSON* pJson = CCardPackDef::Save();
    CDefJson::CObject writer(pJson);
    // The first element names std::pair so that the type of the braced list can be deduced; the
    // others take that type.
    for (const auto& [szName, nValue] : {std::pair{"maxc", m_nMaxc},
                                         {"minc", m_nMinc},
                                         {"dw", m_nDw},
                                         {"gw", m_nGw},
                                         {"sw", m_nSw},
                                         {"bw", m_nBw},
                                         {"nw", m_nNw},
                                         {"cat", m_nCat}})
        (void)writer.SaveProperty(szName, nValue);
    // A pack without groups gets no "groupIds" key at all, not an empty array.
    if (m_groups.empty())
        return pJson;
    CDefJson::CArray groups = writer.SaveInnerArray("groupIds");
    for (const SCardGroup& group : m_groups)
    {
        // Count first, then the ID list: Load reads them by position.
        CDefJson::CArray entry = groups.SaveInnerArray();
        (void)entry.SaveElement(group.nCount);
        CDefJson::CArray ids = entry.SaveInnerArray();
        for (int32_t nId : group.ids)
            (void)ids.SaveElement(nId);
    }
    return pJson;
}

bool CEnvelopeDef::Check(std::string& strErrors) const
{
    // The result is the base class's alone; the tests below add lines to the text without changing
    // it.
    const bool bValid = CCardPackDef::Check(strErrors);
    if (m_nCat == -1)
        AppendCheckLine(strErrors, kKind, ": categoria incorrecta\n");
    for (const SCardGroup& group : m_groups)
    {
        if (group.nCount < 1)
            AppendCheckLine(strErrors, kKind, ": ningun grupo de ids variables puede tener 0 cartas\n");
        for (int32_t nId : group.ids)
            if (CGameContentMgr::FindDef<CCardDef>(nId) == nullptr)
                AppendCheckLine(strErrors, kKind, ": encontrada id de carta incorrecta " + std::to_string(nId) + "\n");
    }
    // Equal values pass: the weighted path then makes only the draws from the pack's own category.
    if (m_nMinc > m_nMaxc)
        AppendCheckLine(strErrors, kKind, ": el numero minimo de cartas no puede ser mayor que el total\n");
    return bValid;
}

void CEnvelopeDef::GenerateCards(std::vector<int32_t>& cards) const
{
    // A single group is enough to put the category odds, minc and maxc out of use. Both paths
    // append to cards and leave what it already holds.
    if (m_groups.empty())
        GenerateWeightedCards(cards);
    else
        GenerateGroupCards(cards);
}

void CEnvelopeDef::GenerateGroupCards(std::vector<int32_t>& cards) const
{
    for (const SCardGroup& group : m_groups)
    {
        // Drawn IDs are removed from a copy, since the definition's own list is needed whole for
        // the next opening.
        std::vector<int32_t> ids = group.ids;
        for (int32_t i = 0; i < group.nCount; ++i)
        {
            if (ids.empty())
            {
                g_pLogFunc("ERROR", "CEnvelopeDef::GenerateCards(): a group of envelope %d asks %d of %zu cards",
                           GetID(), group.nCount, group.ids.size());
                // Leaves only this group; the following ones are still drawn. A count of 4 with 3
                // IDs gives 3 cards and one log line.
                break;
            }
            const size_t nIndex = static_cast<size_t>(CDefRandom::GetRandomInt(0, static_cast<int>(ids.size()) - 1));
            cards.push_back(ids[nIndex]);
            // Erasing the position keeps it from being drawn again. An ID listed twice in the
            // group can still come out twice.
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(nIndex));
        }
    }
}

void CEnvelopeDef::GenerateWeightedCards(std::vector<int32_t>& cards) const
{
    // Both phases below share these tables, so a card given in the first has weight zero in the
    // second.
    std::array<SCategoryDraw, kCategoryCount> draws = BuildDraws();
    const bool bOwnCategory = m_nCat >= 0 && m_nCat < kCategoryCount;
    for (int32_t i = 0; i < m_nMinc && bOwnCategory; ++i)
    {
        SCategoryDraw& own = draws[static_cast<size_t>(m_nCat)];
        Append(cards, own.Draw(own.inverse));
    }
    TWeights odds;
    // The position is the category number: nw is 0, bw 1, sw 2, gw 3 and dw 4.
    const int32_t values[kCategoryCount] = {m_nNw, m_nBw, m_nSw, m_nGw, m_nDw};
    // A smaller value means a likelier category: 2 gives weight 50 and 50 gives weight 2. Zero or
    // less gives weight 0.
    for (int nCategory = 0; nCategory < kCategoryCount; ++nCategory)
        odds[nCategory] = values[nCategory] > 0 ? 100.0f / static_cast<float>(values[nCategory]) : 0.0f;
    // With maxc 5 and minc 2, three draws remain. A negative result makes the loop do nothing.
    const int32_t nRemaining = GetCardCount() - m_nMinc;
    for (int32_t i = 0; i < nRemaining; ++i)
    {
        const int nCategory = CDefRandom::GetWeightedRandom(odds);
        // A turn without a usable category is spent, not repeated, so the pack may hold fewer
        // cards than maxc.
        if (nCategory < 0 || nCategory >= kCategoryCount)
            continue;
        SCategoryDraw& draw = draws[static_cast<size_t>(nCategory)];
        if (draw.cards.empty())
        {
            g_pLogFunc("ERROR", "CEnvelopeDef::GenerateCards(): envelope %d draws from category %d without cards",
                       GetID(), nCategory);
            continue;
        }
        // The pack's own category decides the rarity bias. With cat 2, categories 2 to 4 use
        // inverse, category 1 uses uniform and category 0 uses direct, so the lower categories
        // lean towards their higher rarities.
        if (nCategory >= m_nCat)
            Append(cards, draw.Draw(draw.inverse));
        else if (nCategory == m_nCat - 1)
            Append(cards, draw.Draw(draw.uniform));
        else
            Append(cards, draw.Draw(draw.direct));
    }
}
