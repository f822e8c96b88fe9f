#include "classes/common/data/CTeamDef.h"

#include "classes/common/data/CDefReader.h"
#include "classes/common/data/CDefWriter.h"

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
    reader.LoadIntArray("players", players);
    m_players.clear();
    for (size_t nSlot = 0; nSlot < players.size(); ++nSlot)
        m_players[static_cast<int>(nSlot)] = players[nSlot];
    reader.LoadIntArray("bench", m_bench);
    reader.LoadIntArray("straIds", m_strategyIds);
    return true;
}

cJSON* CTeamDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefWriter writer(pJson);
    writer.SaveProperty("name", m_strName);
    writer.SaveProperty("formId", m_nFormId);
    writer.SaveIntArray("straIds", m_strategyIds);
    writer.SaveProperty("ccode", m_strCountryCode);
    writer.SaveProperty("shieldId", m_strShieldId);
    writer.SaveProperty("shirtId", m_strShirtId);
    writer.SaveProperty("category", m_nCategory);
    // Slots 0 to count - 1; a slot that SetPlayer skipped is written as card 0.
    std::vector<int32_t> players(m_players.size(), 0);
    for (const auto& [nSlot, nCard] : m_players)
        if (nSlot >= 0 && static_cast<size_t>(nSlot) < players.size())
            players[nSlot] = nCard;
    writer.SaveIntArray("players", players);
    writer.SaveIntArray("bench", m_bench);
    return pJson;
}
