#include "classes/common/data/CTeamDef.h"

#include "classes/common/data/CDefReader.h"
#include "classes/common/data/CDefWriter.h"

namespace
{
void LoadIdList(const CDefReader& reader, const char* szName, std::vector<int32_t>& ids)
{
    ids.clear();
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, reader.RequireArray(szName))
    {
        int32_t nId = 0;
        CDefReader::LoadElement(pElement, nId, 0);
        ids.push_back(nId);
    }
}

void SaveIdList(CDefWriter& writer, const char* szName, const std::vector<int32_t>& ids)
{
    cJSON* pArray = writer.SaveInnerArray(szName);
    for (int32_t nId : ids)
        CDefWriter::AppendElement(pArray, nId);
}
}

bool CTeamDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    CDefReader reader(pJson);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("formId", m_nFormId, 0);
    reader.LoadProperty("ccode", m_strCountryCode, "");
    reader.LoadProperty("shieldId", m_strShieldId, "");
    reader.LoadProperty("shirtId", m_strShirtId, "");
    reader.LoadProperty("category", m_nCategory, 0);
    std::vector<int32_t> players;
    LoadIdList(reader, "players", players);
    m_players.clear();
    for (size_t nSlot = 0; nSlot < players.size(); ++nSlot)
        m_players[static_cast<int>(nSlot)] = players[nSlot];
    LoadIdList(reader, "bench", m_bench);
    LoadIdList(reader, "straIds", m_strategyIds);
    return true;
}

cJSON* CTeamDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefWriter writer(pJson);
    writer.SaveProperty("name", m_strName);
    writer.SaveProperty("formId", m_nFormId);
    SaveIdList(writer, "straIds", m_strategyIds);
    writer.SaveProperty("ccode", m_strCountryCode);
    writer.SaveProperty("shieldId", m_strShieldId);
    writer.SaveProperty("shirtId", m_strShirtId);
    writer.SaveProperty("category", m_nCategory);
    // Slots 0 to count - 1; a slot that SetPlayer skipped is written as card 0.
    std::vector<int32_t> players(m_players.size(), 0);
    for (const auto& [nSlot, nCard] : m_players)
        if (nSlot >= 0 && static_cast<size_t>(nSlot) < players.size())
            players[nSlot] = nCard;
    SaveIdList(writer, "players", players);
    SaveIdList(writer, "bench", m_bench);
    return pJson;
}
