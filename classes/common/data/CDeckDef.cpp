#include "classes/common/data/CDeckDef.h"

#include "classes/common/data/CDefRandom.h"
#include "classes/common/data/CDefJson.h"

#include "KeloFramework/classes/core/KeloLog.h"

bool CDeckDef::Load(const cJSON* pJson)
{
    if (!CCardPackDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("fixedCards", m_strFixedCards, "");
    reader.LoadProperty("varCardGroups", m_strVarCardGroups, "");
    return true;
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
    if (nCount < 0 || nCount > nLimit)
    {
        group.nCount = nCount < 0 ? 0 : nLimit;
        g_pLogFunc("ERROR", "CDeckDef::AddCardGroup(): count %d does not fit %d candidates in deck %d", nCount,
                   nLimit, GetID());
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
        std::vector<int32_t> candidates = group.candidates;
        for (int32_t i = 0; i < group.nCount && !candidates.empty(); ++i)
            cards.push_back(CDefRandom::TakeRandom(candidates));
    }
}
