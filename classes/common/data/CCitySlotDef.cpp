/*
 * Reads, writes and checks a city plot's kind and position, and gives the height that belongs to
 * its kind.
 */
#include "classes/common/data/CCitySlotDef.h"

#include "classes/common/data/CDefJson.h"

bool CCitySlotDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("X", m_fX, 0.0f);
    reader.LoadProperty("Y", m_fY, 0.0f);
    return true;
}

cJSON* CCitySlotDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("type", m_nType);
    (void)writer.SaveProperty("X", m_fX);
    (void)writer.SaveProperty("Y", m_fY);
    return pJson;
}

bool CCitySlotDef::Check(std::string& strErrors) const
{
    const bool bValid = IsValid();
    // -1 is what Load puts in for a missing "type". The error line does not change the result,
    // which is IsValid's alone.
    if (m_nType == -1)
        AppendCheckLine(strErrors, "city Slot ", ": El tipo no es valido\n");
    return bValid;
}

float CCitySlotDef::GetVerticalOffset() const
{
    switch (m_nType)
    {
    case 0:
        return 108.0f;
    case 1:
        return 31.0f;
    case 2:
        return 55.0f;
    // -1 marks a kind without a height, so test for it before calculating with the result.
    default:
        return -1.0f;
    }
}
