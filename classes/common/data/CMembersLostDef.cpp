/*
 * Copies five numbers between JSON and the definition, with -1 for a key that is absent, so a
 * number that was not given can be told from 0.
 */
#include "classes/common/data/CMembersLostDef.h"

#include "classes/common/data/CDefJson.h"

#include <utility>

bool CMembersLostDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("size", m_nSize, -1);
    reader.LoadProperty("base", m_nBase, -1);
    reader.LoadProperty("max", m_nMax, -1);
    reader.LoadProperty("step", m_nStep, -1);
    return true;
}

cJSON* CMembersLostDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    // The first element spells out std::pair, which gives the other braces their type.
    for (const auto& [szName, nValue] :
         {std::pair{"type", m_nType}, {"size", m_nSize}, {"base", m_nBase}, {"max", m_nMax}, {"step", m_nStep}})
        (void)writer.SaveProperty(szName, nValue);
    return pJson;
}
