/*
 * Reads the four numbers of a player level from JSON, writes them back under the same keys and
 * reports those out of range. Load and Save both go through the base class first, so its fields
 * travel in the same object.
 */
#include "classes/common/data/CLevelDef.h"

#include "classes/common/data/CDefJson.h"

bool CLevelDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("lvl", m_nLevel, 0);
    reader.LoadProperty("exp", m_nExp, 0);
    reader.LoadProperty("reward", m_nReward, 0);
    reader.LoadProperty("bSlots", m_nBenchSlots, 0);
    return true;
}

cJSON* CLevelDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("lvl", m_nLevel);
    writer.SaveProperty("exp", m_nExp);
    writer.SaveProperty("reward", m_nReward);
    writer.SaveProperty("bSlots", m_nBenchSlots);
    return pJson;
}

bool CLevelDef::Check(std::string& strErrors) const
{
    // Read before the rules, which only add lines to strErrors. An absent key loads as 0, so a
    // missing "lvl" or "bSlots" is reported, while a missing "exp" or "reward" passes as a valid
    // 0.
    const bool bValid = IsValid();
    const char* const szKind = "XP ";
    if (m_nLevel < 1)
        AppendCheckLine(strErrors, szKind, ": El nivel no puede ser menor a 1\n");
    if (m_nExp < 0)
        AppendCheckLine(strErrors, szKind, ": La experiencia no puede ser menor a 0\n");
    if (m_nReward < 0)
        AppendCheckLine(strErrors, szKind, ": La recompensa no puede ser menor a 0\n");
    if (m_nBenchSlots < 1)
        AppendCheckLine(strErrors, szKind, ": Los huecos del banquillo no puede ser menor a 1\n");
    return bValid;
}
