/*
 * Reads one league division from JSON, derives its prize tables, writes it back and reports values
 * that break the rules of the data. Load fills the plain fields, then ParseRewards turns the three
 * draw strings into two maps per draw, one of chances and one of amounts. Save writes the strings
 * and not the maps, so the strings are the source and the maps must be rebuilt whenever they
 * change. Check works on the loaded fields and the maps, so it needs a finished Load and the other
 * definitions within reach of the content manager. TStrikeInfo stores a club's streak through the
 * same JSON helpers but shares no state with the division.
 */
#include "classes/common/data/CLeagueDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"

#include <cjson/cJSON.h>

namespace
{
// Label handed to each AppendCheckLine call of Check, so that the report lines of a division start
// alike.
const char* const kKind = "Liga ";
}

// A failed base Load stops here with the division's own fields untouched. An absent number takes
// the default given beside its key. The key spellings, "prevLeage" included, have to match those
// in Save, or a saved division would read back with defaults.
bool CLeagueDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("desc", m_strDesc, "");
    reader.LoadProperty("ticketsCost", m_nTicketsCost, 0);
    reader.LoadProperty("leaguePoints", m_nLeaguePoints, 0);
    reader.LoadProperty("MTValue", m_fMTValue, 0.0f);
    reader.LoadProperty("relegationPoints", m_nRelegationPoints, 0);
    reader.LoadProperty("prevLeage", m_nPrevLeage, 0);
    reader.LoadProperty("nextLeague", m_nNextLeague, 0);
    reader.LoadProperty("numItemsChangeTS", m_nNumItemsChangeTS, 0);
    reader.LoadProperty("winPoints", m_nWinPoints, 0);
    reader.LoadProperty("drawPoints", m_nDrawPoints, 0);
    reader.LoadProperty("losePoints", m_nLosePoints, 0);
    reader.LoadProperty("numPlayers", m_nNumPlayers, 0);
    reader.LoadProperty("revealStratLeagueCost", m_nRevealStratLeagueCost, 0);
    reader.LoadProperty("revealStratDuelCost", m_nRevealStratDuelCost, 0);
    reader.LoadProperty("leagueType", m_nLeagueType, 0);
    const CDefJson::CArray rewards = CDefJson::RequireArray(reader, "rewardsStrings");
    (void)rewards.Length();
    for (size_t k = 0; k < kDrawCount; ++k)
        m_rewardsStrings[k] = CDefJson::TextAt(rewards, static_cast<int>(k));
    // Has to follow the loop above, since it reads m_rewardsStrings and nothing else.
    ParseRewards();
    // The list gets one entry per club, whatever the length of the JSON array. The sign is tested
    // before the cast because a negative count would become a huge size_t. With numPlayers 0 the
    // list stays empty and "rewardPoints" is not even asked for.
    m_rewardPoints.assign(m_nNumPlayers > 0 ? static_cast<size_t>(m_nNumPlayers) : 0, 0);
    if (!m_rewardPoints.empty())
    {
        const CDefJson::CArray points = CDefJson::RequireArray(reader, "rewardPoints");
        (void)points.Length();
        for (size_t i = 0; i < m_rewardPoints.size(); ++i)
            m_rewardPoints[i] = CDefJson::IntAt(points, static_cast<int>(i));
    }
    return true;
}

// Splits each draw string into pieces and stores chance and amount under the item ID. For example
// "(12,3,4)-(15,1,20)" gives item 12 a chance of 100 / 4 = 25 and an amount of 3, and item 15 a
// chance of 100 / 20 = 5 and an amount of 1. If an item appears twice in a draw, the later piece
// replaces the earlier one. The dash separates pieces, so a number inside a piece cannot carry a
// minus sign.
void CLeagueDef::ParseRewards()
{
    for (size_t k = 0; k < kDrawCount; ++k)
    {
        // Cleared before the empty-string test, so that a second Load with an empty draw does not
        // keep the prizes of the first.
        m_prizeChances[k].clear();
        m_prizeAmounts[k].clear();
        if (m_rewardsStrings[k].empty())
            continue;
        for (const std::string& strPiece : GameUtils::Split(m_rewardsStrings[k], '-'))
        {
            // A piece is written in brackets: "(itemID,amount,rarity)"; a short piece has no prize.
            if (strPiece.size() < 2)
                continue;
            // Drops the first and last characters without looking at them, so "(12,3,4)" becomes
            // "12,3,4". The size test above keeps size() - 2 from wrapping around and substr from
            // throwing on an empty piece.
            const std::vector<std::string> parts = GameUtils::Split(strPiece.substr(1, strPiece.size() - 2), ',');
            if (parts.size() < 3)
                continue;
            const int32_t nItem = GameUtils::ToInt(parts[0]);
            // The third number is a divisor, so a larger one makes the item rarer: 4 gives 25 and
            // 50 gives 2. Both maps are filled together and therefore hold the same item IDs.
            m_prizeChances[k][nItem] = 100.0f / static_cast<float>(GameUtils::ToInt(parts[2]));
            m_prizeAmounts[k][nItem] = GameUtils::ToInt(parts[1]);
        }
    }
}

// Starts from the object of the base class and adds the division's fields to it. A field added to
// Load needs its line here as well to survive a save.
cJSON* CLeagueDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    CDefJson::SaveText(writer, "name", m_strName);
    CDefJson::SaveText(writer, "desc", m_strDesc);
    (void)writer.SaveProperty("ticketsCost", m_nTicketsCost);
    (void)writer.SaveProperty("leaguePoints", m_nLeaguePoints);
    (void)writer.SaveProperty("leagueType", m_nLeagueType);
    (void)writer.SaveProperty("MTValue", m_fMTValue);
    (void)writer.SaveProperty("relegationPoints", m_nRelegationPoints);
    (void)writer.SaveProperty("prevLeage", m_nPrevLeage);
    (void)writer.SaveProperty("nextLeague", m_nNextLeague);
    (void)writer.SaveProperty("numItemsChangeTS", m_nNumItemsChangeTS);
    (void)writer.SaveProperty("winPoints", m_nWinPoints);
    (void)writer.SaveProperty("drawPoints", m_nDrawPoints);
    (void)writer.SaveProperty("losePoints", m_nLosePoints);
    (void)writer.SaveProperty("numPlayers", m_nNumPlayers);
    (void)writer.SaveProperty("revealStratLeagueCost", m_nRevealStratLeagueCost);
    (void)writer.SaveProperty("revealStratDuelCost", m_nRevealStratDuelCost);
    CDefJson::CArray rewards = writer.SaveInnerArray("rewardsStrings");
    for (const std::string& strRewards : m_rewardsStrings)
        (void)rewards.SaveElement(strRewards.c_str());
    CDefJson::SaveIntList(writer, "rewardPoints", m_rewardPoints);
    return pJson;
}

// Appends one line to strErrors for each broken rule and goes on, so a single pass lists them all.
// The result is the IsValid value read at the start and does not depend on those lines, so a
// caller that wants the findings has to look at strErrors.
bool CLeagueDef::Check(std::string& strErrors) const
{
    const bool bValid = IsValid();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Without a content manager no league is found, so a neighbour ID other than -1 is then
    // reported.
    const auto hasLeague = [pContent](int32_t nId) { return pContent != nullptr && pContent->GetLeagueDef(nId); };
    // Here -1 means that there is no division on that side and skips the lookup. A missing key
    // loads as 0, which is looked up like an ordinary ID.
    if (m_nPrevLeage != -1 && !hasLeague(m_nPrevLeage))
        AppendCheckLine(strErrors, kKind, ": Id de liga previa incorrecta\n");
    if (m_nNextLeague != -1 && !hasLeague(m_nNextLeague))
        AppendCheckLine(strErrors, kKind, ": Id de siguiente liga incorrecta\n");
    if (m_nLeagueType == -1)
        AppendCheckLine(strErrors, kKind, ": El tipo es incorrecto\n");
    if (m_nTicketsCost < 1)
        AppendCheckLine(strErrors, kKind, ": El coste en tickets no puede ser 0\n");
    if (m_nWinPoints < 1)
        AppendCheckLine(strErrors, kKind, ": Los puntos por victoria no pueden ser 0 o negativos\n");
    if (m_nDrawPoints < 1)
        AppendCheckLine(strErrors, kKind, ": Los puntos por empate no pueden ser 0 o negativos\n");
    // Unlike a win or a draw, a defeat may be worth 0 or cost points.
    if (m_nLosePoints > 0)
        AppendCheckLine(strErrors, kKind, ": Los puntos por derrota no pueden ser positivos\n");
    if (m_nRevealStratLeagueCost < 1)
        AppendCheckLine(strErrors, kKind, ": El coste por revelar estrategia no pueden ser 0 o negativo\n");
    if (m_nRevealStratDuelCost < 1)
        AppendCheckLine(strErrors, kKind, ": El coste por revelar estrategia no pueden ser 0 o negativo\n");
    for (size_t k = 0; k < kDrawCount; ++k)
    {
        for (const auto& [nItem, fChance] : m_prizeChances[k])
        {
            // The amounts loop below repeats this lookup over the same IDs, so an unknown item
            // yields two lines per draw.
            if (CGameContentMgr::FindDef<CItemDef>(nItem) == nullptr)
                AppendCheckLine(strErrors, kKind, ": La id de item " + std::to_string(nItem) + " es incorrecta\n");
            if (fChance < 0.0f)
                AppendCheckLine(strErrors, kKind, ": la rareza del item " + std::to_string(nItem) + " es incorrecta\n");
        }
        for (const auto& [nItem, nAmount] : m_prizeAmounts[k])
        {
            if (CGameContentMgr::FindDef<CItemDef>(nItem) == nullptr)
                AppendCheckLine(strErrors, kKind, ": La id de item " + std::to_string(nItem) + " es incorrecta\n");
            if (nAmount < 0)
                AppendCheckLine(strErrors, kKind,
                                ": la cantidad del item " + std::to_string(nItem) + " no puede ser 0\n");
        }
    }
    return bValid;
}

// With 10 entries, positions 0 to 9 read the list, while -1 and 10 give 0, so callers need no
// range test of their own.
int32_t CLeagueDef::GetRewardPoints(int nPosition) const
{
    return nPosition >= 0 && static_cast<size_t>(nPosition) < m_rewardPoints.size()
               ? m_rewardPoints[static_cast<size_t>(nPosition)]
               : 0;
}

// Returns a newly created cJSON object, which the caller has to attach to a parent or delete.
cJSON* CLeagueDef::TStrikeInfo::Save() const
{
    cJSON* pJson = cJSON_CreateObject();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("matchsWon", nMatchsWon);
    (void)writer.SaveProperty("matchsDraw", nMatchsDraw);
    (void)writer.SaveProperty("matchsLost", nMatchsLost);
    // The deque is copied into a vector, oldest outcome first, and Load restores it in the same
    // order.
    CDefJson::SaveIntList(writer, "lastStrike", std::vector<int32_t>(lastStrike.begin(), lastStrike.end()));
    return pJson;
}

// Returns true on both paths, so the result does not tell a stored streak from a null object.
bool CLeagueDef::TStrikeInfo::Load(const cJSON* pJson)
{
    if (pJson == nullptr)
    {
        Reset();
        return true;
    }
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("matchsWon", nMatchsWon, 0);
    reader.LoadProperty("matchsDraw", nMatchsDraw, 0);
    reader.LoadProperty("matchsLost", nMatchsLost, 0);
    std::vector<int32_t> values;
    CDefJson::LoadIntList(reader, "lastStrike", values);
    // Replaces the former outcomes and takes as many entries as were read.
    lastStrike.assign(values.begin(), values.end());
    return true;
}

void CLeagueDef::TStrikeInfo::Reset()
{
    nMatchsWon = 0;
    nMatchsDraw = 0;
    nMatchsLost = 0;
    lastStrike.insert(lastStrike.end(), 5, -1);
}
