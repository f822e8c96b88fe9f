/*
 * Loads, saves and checks a list of quest ids that belongs to one tier; the quests themselves are
 * looked up by id only in Check.
 */
#include "classes/common/data/CDailyQuestDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CQuestDef.h"

bool CDailyQuestDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("tier", m_nTier, 1);
    CDefJson::LoadIntListIfArray(reader, "ids", m_ids);
    return true;
}

cJSON* CDailyQuestDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    // Load takes 1 for a missing tier, so a tier of 1 can be left out and still reads back the
    // same; 2 is written.
    if (m_nTier > 1)
        (void)writer.SaveProperty("tier", m_nTier);
    if (!m_ids.empty())
        CDefJson::SaveIntList(writer, "ids", m_ids);
    return pJson;
}

bool CDailyQuestDef::Check(std::string& strErrors) const
{
    const bool bValid = IsValid();
    const char* const szKind = "Daily Quest ";
    if (!CPlayerDef::IsValidLevelBand(m_nTier))
        AppendCheckLine(strErrors, szKind, ": El tier es incorrecto\n");
    for (int32_t nId : m_ids)
    {
        // The quest definitions must be loaded by now, or each id is reported as unknown. Like the
        // tier line above, these reports leave the returned value unchanged.
        const CQuestDef* pQuest = CGameContentMgr::FindDef<CQuestDef>(nId);
        if (pQuest == nullptr)
            AppendCheckLine(strErrors, szKind, ": no existe quest con id " + std::to_string(nId) + "\n");
        else if (pQuest->IsDeprecated())
            AppendCheckLine(strErrors, szKind, ": la quest " + std::to_string(nId) + " esta deprecada\n");
    }
    return bValid;
}
