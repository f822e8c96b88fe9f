/*
 * Turns the two design texts of a deck into card lists and draws cards from them. Load keeps both
 * texts as read and parses them into fixed cards and groups; a text or group that does not parse
 * is logged and dropped without failing the load. Counting and drawing use the parsed lists, while
 * Save writes the texts, so even a rejected text survives a save.
 */
#include "classes/common/data/CDeckDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CDefRandom.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>

bool CDeckDef::Load(const cJSON* pJson)
{
    if (!CCardPackDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("fixedCards", m_strFixedCards, "");
    reader.LoadProperty("varCardGroups", m_strVarCardGroups, "");
    // ParseIds and ParseGroups append, so without this a second Load would pile its cards onto the
    // first.
    m_fixedCards.clear();
    m_groups.clear();
    if (!ParseIds(m_strFixedCards, m_fixedCards))
    {
        g_pLogFunc("ERROR", "CDeckDef::Load(): deck %d: fixed cards \"%s\" are not card IDs", GetID(),
                   m_strFixedCards.c_str());
        // ParseIds stores IDs until it meets the bad one: "5,7,x" leaves 5 and 7 behind, which
        // must not stand as half a deck.
        m_fixedCards.clear();
    }
    ParseGroups();
    return true;
}

// "id,id,...": each a whole card ID; an empty text is an empty list.
bool CDeckDef::ParseIds(const std::string& strText, std::vector<int32_t>& ids)
{
    if (strText.empty())
        return true;
    std::stringstream stream(strText);
    std::string strItem;
    while (std::getline(stream, strItem, ','))
    {
        char* pEnd = nullptr;
        errno = 0;
        const long nValue = std::strtol(strItem.c_str(), &pEnd, 10);
        if (strItem.empty() || *pEnd != '\0' || errno != 0 || nValue < 0 || nValue > INT32_MAX)
            return false;
        ids.push_back(static_cast<int32_t>(nValue));
    }
    // getline yields no empty item after a final comma, so "5,7," passes the loop as 5 and 7 and
    // is refused only here.
    return !strText.empty() && strText.back() != ',';
}

// "count:id,id;count:id,...": a group that does not read is left out, with a log line.
void CDeckDef::ParseGroups()
{
    std::stringstream stream(m_strVarCardGroups);
    std::string strGroup;
    while (std::getline(stream, strGroup, ';'))
    {
        const size_t nColon = strGroup.find(':');
        std::vector<int32_t> count;
        std::vector<int32_t> candidates;
        // An empty text passes ParseIds, hence the size tests: ":5" has no count and "2:" no
        // candidates. "2:5,7,9" reads as a count of 2 over three candidates.
        if (nColon == std::string::npos || !ParseIds(strGroup.substr(0, nColon), count) || count.size() != 1 ||
            !ParseIds(strGroup.substr(nColon + 1), candidates) || candidates.empty())
        {
            g_pLogFunc("ERROR", "CDeckDef::Load(): deck %d: card group \"%s\" does not read", GetID(),
                       strGroup.c_str());
            continue;
        }
        AddCardGroup(candidates, count.front());
    }
}

cJSON* CDeckDef::Save() const
{
    cJSON* pJson = CCardPackDef::Save();
    CDefJson::CObject writer(pJson);
    CDefJson::SaveText(writer, "fixedCards", m_strFixedCards);
    CDefJson::SaveText(writer, "varCardGroups", m_strVarCardGroups);
    return pJson;
}

void CDeckDef::AddCardGroup(const std::vector<int32_t>& candidates, int32_t nCount)
{
    SCardGroup group{candidates, nCount};
    const int32_t nLimit = static_cast<int32_t>(candidates.size());
    // A count of 4 over two candidates becomes 2, and -1 becomes 0. This keeps GetCardCount equal
    // to the number of cards GenerateCards adds.
    if (nCount < 0 || nCount > nLimit)
    {
        group.nCount = nCount < 0 ? 0 : nLimit;
        g_pLogFunc("ERROR", "CDeckDef::AddCardGroup(): count %d does not fit %d candidates in deck %d", nCount, nLimit,
                   GetID());
    }
    m_groups.push_back(group);
}

int CDeckDef::GetCardCount() const
{
    int nCount = static_cast<int>(m_fixedCards.size());
    for (const SCardGroup& group : m_groups)
        nCount += group.nCount;
    return nCount;
}

void CDeckDef::GenerateCards(std::vector<int32_t>& cards) const
{
    cards.insert(cards.end(), m_fixedCards.begin(), m_fixedCards.end());
    for (const SCardGroup& group : m_groups)
    {
        // TakeRandom removes what it returns, so the draw works on a copy and the group stays
        // whole for the next opening.
        std::vector<int32_t> candidates = group.candidates;
        for (int32_t i = 0; i < group.nCount && !candidates.empty(); ++i)
            cards.push_back(CDefRandom::TakeRandom(candidates));
    }
}
