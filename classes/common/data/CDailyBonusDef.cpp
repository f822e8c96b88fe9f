/*
 * Loads, saves and checks one day's gift, with -1 standing for each value missing from the JSON.
 */
#include "classes/common/data/CDailyBonusDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"

bool CDailyBonusDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("day", m_nDay, -1);
    reader.LoadProperty("gift", m_nGift, -1);
    reader.LoadProperty("amount", m_nAmount, -1);
    return true;
}

cJSON* CDailyBonusDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("day", m_nDay);
    writer.SaveProperty("gift", m_nGift);
    writer.SaveProperty("amount", m_nAmount);
    return pJson;
}

bool CDailyBonusDef::Check(std::string& strErrors) const
{
    const bool bValid = IsValid();
    // Looks the gift up among the loaded item definitions, so the items must be loaded before this
    // check. An unknown gift only adds an error line; the result was already taken from IsValid.
    if (CGameContentMgr::FindDef<CItemDef>(m_nGift) == nullptr)
        AppendCheckLine(strErrors, "Daily Bonus ", ": La id de Regalo es incorrecta\n");
    return bValid;
}
