/*
 * Reads and writes the fields that design definitions share, the ID and the label, and builds the
 * lines their checks report. Save writes the keys that Load reads, so both survive the round trip.
 */
#include "classes/common/data/CGameObjectDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CDefJson.h"

bool CGameObjectDef::Load(const cJSON* pJson)
{
    if (!cJSON_IsObject(pJson))
    {
        g_pLogFunc("ERROR", "CGameObjectDef::Load(): no JSON object: definition %d", m_nID);
        return false;
    }
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("ID", m_nID, -1);
    reader.LoadProperty("label", m_strLabel, "");
    return true;
}

cJSON* CGameObjectDef::Save() const
{
    cJSON* pJson = cJSON_CreateObject();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("ID", m_nID);
    // An empty label is left out; Load reads an absent one as empty.
    if (!m_strLabel.empty())
        CDefJson::SaveText(writer, "label", m_strLabel);
    return pJson;
}

void CGameObjectDef::AppendCheckLine(std::string& strErrors, const char* szKind, const std::string& strMessage) const
{
    strErrors += szKind;
    strErrors += std::to_string(m_nID);
    strErrors += strMessage;
}
