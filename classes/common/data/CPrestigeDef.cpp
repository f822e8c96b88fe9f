/*
 * Adds a quality level and a prestige maximum to the base definition's JSON, reading and writing
 * both under the same keys; a key missing on load becomes 0.
 */
#include "classes/common/data/CPrestigeDef.h"

#include "classes/common/data/CDefJson.h"

bool CPrestigeDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("wtQuality", m_nWtQuality, 0);
    reader.LoadProperty("max", m_nMax, 0);
    return true;
}

cJSON* CPrestigeDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("wtQuality", m_nWtQuality);
    writer.SaveProperty("max", m_nMax);
    return pJson;
}
