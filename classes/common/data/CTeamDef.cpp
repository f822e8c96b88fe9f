/*
 * Reads and writes one predefined team as JSON under matching keys. Load fills the fields only
 * after the base class has accepted the object, and Save adds them to the JSON the base class
 * creates. The line-up is a plain list in JSON but a map by slot in memory, so both methods
 * convert between list position and slot.
 */
#include "classes/common/data/CTeamDef.h"

#include "classes/common/data/CDefJson.h"

bool CTeamDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("formId", m_nFormId, 0);
    reader.LoadProperty("ccode", m_strCountryCode, "");
    reader.LoadProperty("shieldId", m_strShieldId, "");
    reader.LoadProperty("shirtId", m_strShirtId, "");
    reader.LoadProperty("category", m_nCategory, 0);
    std::vector<int32_t> players;
    CDefJson::LoadIntList(reader, "players", players);
    // Loading over a filled definition must not keep old slots that the new list is too short to
    // overwrite.
    m_players.clear();
    // The list position becomes the slot: [70, 90] puts card 70 in slot 0 and card 90 in slot 1.
    for (size_t nSlot = 0; nSlot < players.size(); ++nSlot)
        m_players[static_cast<int>(nSlot)] = players[nSlot];
    CDefJson::LoadIntList(reader, "bench", m_bench);
    CDefJson::LoadIntList(reader, "straIds", m_strategyIds);
    return true;
}

cJSON* CTeamDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    CDefJson::SaveText(writer, "name", m_strName);
    writer.SaveProperty("formId", m_nFormId);
    CDefJson::SaveIntList(writer, "straIds", m_strategyIds);
    CDefJson::SaveText(writer, "ccode", m_strCountryCode);
    CDefJson::SaveText(writer, "shieldId", m_strShieldId);
    CDefJson::SaveText(writer, "shirtId", m_strShirtId);
    writer.SaveProperty("category", m_nCategory);
    // Slots 0 to count - 1; a slot that SetPlayer skipped is written as card 0.
    std::vector<int32_t> players(m_players.size(), 0);
    for (const auto& [nSlot, nCard] : m_players)
        if (nSlot >= 0 && static_cast<size_t>(nSlot) < players.size())
            players[nSlot] = nCard;
    CDefJson::SaveIntList(writer, "players", players);
    CDefJson::SaveIntList(writer, "bench", m_bench);
    return pJson;
}
