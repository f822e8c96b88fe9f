/*
 * Reads and writes the tuning numbers of the match simulation as JSON. A table of key name, member
 * pointer and default drives the float values, so Load and Save walk the same list and cannot
 * drift apart in names or order. Two integers are placed by hand, one in the middle of that walk
 * and one after it. The two weight tables follow, stored as arrays of pairs and held as nested
 * maps.
 */
#include "classes/common/data/CMatchDef.h"

#include "classes/common/data/CDefJson.h"

#include <vector>

namespace
{
using TKeyNames = std::vector<const char*>;

// A name's place in the list is its numeric key in the weight map, so "card" is category 3.
// Reordering the names would silently reassign the weights.
const TKeyNames kCategoryKeys = {"play", "comment", "change", "card", "injury"};
// Indexed the same way: "defense" is position 1.
const TKeyNames kPositionKeys = {"goalkeeper", "defense", "midfielder", "attacker"};

// Pairs [key, {name: weight, ...}]; a key given twice keeps its last pair.
void LoadTable(const CDefJson::CObject& reader, const char* szName, const TKeyNames& names,
               CMatchDef::TWeightTable& table)
{
    // Clearing first keeps phases or zones of an earlier load from surviving a reload.
    table.clear();
    const CDefJson::CArray pairs = CDefJson::RequireArray(reader, szName);
    const int nLength = pairs.Length();
    for (int nPair = 0; nPair < nLength; ++nPair)
    {
        const CDefJson::CArray pair = CDefJson::ArrayAt(pairs, nPair);
        if (!pair.HasJSON())
            continue;
        const int32_t nKey = CDefJson::IntAt(pair, 0);
        CJson::Ptr empty;
        const CDefJson::CObject weightReader = CDefJson::ObjectOrEmpty(CDefJson::ObjectAt(pair, 1).GetJSON(), empty);
        CMatchDef::TWeights& weights = table[nKey];
        // Every name gets an entry, with 0 for one the object lacks: [2, {"play": 0.5, "card":
        // 0.1}] becomes table[2] = {0: 0.5, 1: 0, 2: 0, 3: 0.1, 4: 0}. This full overwrite is also
        // what lets a repeated key end with its last weights alone.
        for (size_t i = 0; i < names.size(); ++i)
            weightReader.LoadProperty(names[i], weights[static_cast<int>(i)], 0.0f);
    }
}

void SaveTable(CDefJson::CObject& writer, const char* szName, const TKeyNames& names,
               const CMatchDef::TWeightTable& table)
{
    CDefJson::CArray pairs = writer.SaveInnerArray(szName);
    for (const auto& [nKey, weights] : table)
    {
        CDefJson::CArray pair = pairs.SaveInnerArray();
        (void)pair.SaveElement(nKey);
        CDefJson::CObject weightWriter = pair.SaveInnerObject();
        for (size_t i = 0; i < names.size(); ++i)
        {
            // The table is const here, so a lookup with find replaces operator[], and a weight
            // that is not in the map is written as 0.
            const auto it = weights.find(static_cast<int>(i));
            weightWriter.SaveProperty(names[i], it != weights.end() ? it->second : 0.0f);
        }
    }
}
} // namespace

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
// Must equal the number of float keys listed above the "effortRelieveSteps" remark; inserting a
// key before that point means raising it.
const size_t kFloatKeysBeforeRelieveSteps = 9;
}

bool CMatchDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    size_t i = 0;
    for (const SFloatKey& key : ms_floatKeys)
    {
        // The index is compared before it is incremented, so the integer is read just ahead of the
        // key with index 9, "specialWinFactor".
        if (i++ == kFloatKeysBeforeRelieveSteps)
            reader.LoadProperty("effortRelieveSteps", m_nEffortRelieveSteps, 10);
        // The defaults in the table repeat the member initialisers of the class; change both
        // together, or a definition lacking the key will differ from one that was not loaded.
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
    CDefJson::CObject writer(pJson);
    size_t i = 0;
    for (const SFloatKey& key : ms_floatKeys)
    {
        // Same test as in Load, which puts the integer at the same place in the output.
        if (i++ == kFloatKeysBeforeRelieveSteps)
            writer.SaveProperty("effortRelieveSteps", m_nEffortRelieveSteps);
        writer.SaveProperty(key.szName, this->*key.pField);
    }
    writer.SaveProperty("autoPowerMoveLevel", m_nAutoPowerMoveLevel);
    SaveTable(writer, "mapCatProbByTime", kCategoryKeys, m_catProbByTime);
    SaveTable(writer, "mapCardTypeByZone", kPositionKeys, m_cardTypeByZone);
    return pJson;
}
