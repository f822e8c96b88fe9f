#include "classes/common/data/CMatchDef.h"

#include "classes/common/data/CDefReader.h"
#include "classes/common/data/CDefWriter.h"

#include <vector>

namespace
{
using TKeyNames = std::vector<const char*>;

const TKeyNames kCategoryKeys = {"play", "comment", "change", "card", "injury"};
const TKeyNames kPositionKeys = {"goalkeeper", "defense", "midfielder", "attacker"};

// Pairs [key, {name: weight, ...}]; a key given twice keeps its last pair.
void LoadTable(const CDefReader& reader, const char* szName, const TKeyNames& names, CMatchDef::TWeightTable& table)
{
    table.clear();
    const cJSON* pPair = nullptr;
    cJSON_ArrayForEach(pPair, reader.RequireArray(szName))
    {
        if (!CDefReader::CheckElementIsArray(pPair))
            continue;
        int32_t nKey = 0;
        CDefReader::LoadElement(cJSON_GetArrayItem(pPair, 0), nKey, 0);
        const cJSON* pWeights = cJSON_GetArrayItem(pPair, 1);
        if (pWeights != nullptr && !CDefReader::CheckElementIsObject(pWeights))
            pWeights = nullptr;
        CDefReader weightReader(pWeights);
        CMatchDef::TWeights& weights = table[nKey];
        for (size_t i = 0; i < names.size(); ++i)
            weightReader.LoadProperty(names[i], weights[static_cast<int>(i)], 0.0f);
    }
}

void SaveTable(CDefWriter& writer, const char* szName, const TKeyNames& names, const CMatchDef::TWeightTable& table)
{
    cJSON* pTable = writer.SaveInnerArray(szName);
    for (const auto& [nKey, weights] : table)
    {
        cJSON* pPair = CDefWriter::AppendInnerArray(pTable);
        CDefWriter::AppendElement(pPair, nKey);
        CDefWriter weightWriter(CDefWriter::AppendInnerObject(pPair));
        for (size_t i = 0; i < names.size(); ++i)
        {
            const auto it = weights.find(static_cast<int>(i));
            weightWriter.SaveProperty(names[i], it != weights.end() ? it->second : 0.0f);
        }
    }
}
}

// The float keys in load and save order; the two int keys are placed between them by hand.
const CMatchDef::SFloatKey CMatchDef::ms_floatKeys[] = {
    {"pasiveFatigueRate", &CMatchDef::m_fPasiveFatigueRate, 0.2f},
    {"normalEventFatigue", &CMatchDef::m_fNormalEventFatigue, 1.0f},
    {"cardEventFatigue", &CMatchDef::m_fCardEventFatigue, 5.0f},
    {"cardTiredThreshold", &CMatchDef::m_fCardTiredThreshold, 5.0f},
    {"cardTiredPenalty", &CMatchDef::m_fCardTiredPenalty, 0.25f},
    {"yellowCardPenalty", &CMatchDef::m_fYellowCardPenalty, 1.0f},
    {"injuredPenalty", &CMatchDef::m_fInjuredPenalty, 0.1f},
    {"effortMaxBonus", &CMatchDef::m_fEffortMaxBonus, 0.3f},
    {"effortMaxFatigue", &CMatchDef::m_fEffortMaxFatigue, 0.3f},
    // "effortRelieveSteps" comes here.
    {"specialWinFactor", &CMatchDef::m_fSpecialWinFactor, 1.75f},
    {"noShowQualityFactor", &CMatchDef::m_fNoShowQualityFactor, 0.7f},
    {"powerMoveShotProbMin", &CMatchDef::m_fPowerMoveShotProbMin, 0.0f},
    {"powerMoveShotProbMax", &CMatchDef::m_fPowerMoveShotProbMax, 50.0f},
    // "autoPowerMoveLevel" comes last.
};

namespace
{
const size_t kFloatKeysBeforeRelieveSteps = 9;
}

bool CMatchDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    CDefReader reader(pJson);
    size_t i = 0;
    for (const SFloatKey& key : ms_floatKeys)
    {
        if (i++ == kFloatKeysBeforeRelieveSteps)
            reader.LoadProperty("effortRelieveSteps", m_nEffortRelieveSteps, 10);
        reader.LoadProperty(key.szName, this->*key.pField, key.fDefault);
    }
    reader.LoadProperty("autoPowerMoveLevel", m_nAutoPowerMoveLevel, 1);
    LoadTable(reader, "mapCatProbByTime", kCategoryKeys, m_catProbByTime);
    LoadTable(reader, "mapCardTypeByZone", kPositionKeys, m_cardTypeByZone);
    return true;
}

cJSON* CMatchDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefWriter writer(pJson);
    size_t i = 0;
    for (const SFloatKey& key : ms_floatKeys)
    {
        if (i++ == kFloatKeysBeforeRelieveSteps)
            writer.SaveProperty("effortRelieveSteps", m_nEffortRelieveSteps);
        writer.SaveProperty(key.szName, this->*key.pField);
    }
    writer.SaveProperty("autoPowerMoveLevel", m_nAutoPowerMoveLevel);
    SaveTable(writer, "mapCatProbByTime", kCategoryKeys, m_catProbByTime);
    SaveTable(writer, "mapCardTypeByZone", kPositionKeys, m_cardTypeByZone);
    return pJson;
}
