/*
 * Keeps one percent pair per match result, stored in JSON under the keys "0", "1" and "2" as text
 * of the form "weaker,stronger". Loading fills all three results, so lookups and saving find a
 * complete table afterwards.
 */
#include "classes/common/data/CPrestigeStepDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/GameUtils.h"

namespace
{
const int kResultCount = 3;
}

bool CPrestigeStepDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("qualityDiff", m_nQualityDiff, 0);
    // Loading again starts from an empty table, so no pair of the earlier load survives.
    m_percents.clear();
    for (int nResult = 0; nResult < kResultCount; ++nResult)
    {
        std::string strPair;
        reader.LoadProperty(std::to_string(nResult).c_str(), strPair, "");
        // A missing key or a missing piece moves nothing.
        const std::vector<std::string> pieces = GameUtils::Split(strPair, ',');
        // "30,10" gives (30, 10), "30" gives (30, 0).
        const int32_t nWeaker = pieces.size() > 0 ? GameUtils::ToInt(pieces[0]) : 0;
        const int32_t nStronger = pieces.size() > 1 ? GameUtils::ToInt(pieces[1]) : 0;
        m_percents[nResult] = TPercents(nWeaker, nStronger);
    }
    return true;
}

cJSON* CPrestigeStepDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("qualityDiff", m_nQualityDiff);
    for (int nResult = 0; nResult < kResultCount; ++nResult)
    {
        // Goes through the lookup so that a definition that was never loaded writes "0,0" for each
        // result.
        const TPercents percents = GetPercents(nResult);
        CDefJson::SaveText(writer, std::to_string(nResult).c_str(),
                           std::to_string(percents.first) + "," + std::to_string(percents.second));
    }
    return pJson;
}

CPrestigeStepDef::TPercents CPrestigeStepDef::GetPercents(int nResult) const
{
    const auto it = m_percents.find(nResult);
    return it != m_percents.end() ? it->second : TPercents(0, 0);
}
