/*
 * Holds the balance data of duels: the configurations by rival strength, the prizes and the
 * quality ranges that prizes belong to. Load reads the configurations first, because each prize is
 * then filed under the ones that share its group, by range, configuration and rareness. A duel
 * asks FindQualityRange for its configuration and passes that index to GeneratePrizes, which draws
 * the candidates from this filing. Save flattens the filing back into one prize list. The jackpot
 * calculation stands apart and uses just the player's balance definition.
 */
#include "classes/common/data/CDuelDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CDefRandom.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Every configuration object carries its two arrays; a missing one raises the data exception.
void LoadTriple(const CDefJson::CObject& reader, const char* szName, int32_t (&values)[3])
{
    const CDefJson::CArray array = CDefJson::RequireArray(reader, szName);
    (void)array.Length();
    for (int i = 0; i < 3; ++i)
        values[i] = CDefJson::IntAt(array, i);
}

// Draws one prize by weight and notes its item in the set shared by successive draws. The result
// points into the given list, so it holds just as long as that list is unchanged; a missing or
// empty list gives null.
const CDuelDef::SDuelPrize* PickPrize(const std::vector<CDuelDef::SDuelPrize>* pList, std::set<int32_t>& picked)
{
    if (pList == nullptr || pList->empty())
        return nullptr;
    std::map<int32_t, float> weights;
    for (size_t i = 0; i < pList->size(); ++i)
    {
        const CDuelDef::SDuelPrize& prize = (*pList)[i];
        float fWeight = static_cast<float>(prize.nWeight);
        if (picked.count(prize.nItemID) > 0)
            fWeight *= 0.004f;
        weights[static_cast<int32_t>(i)] = fWeight;
    }
    const int32_t nIndex = CDefRandom::GetWeightedRandom(weights);
    // A draw that yields no valid position falls back to the first prize, so a list with entries
    // gives a prize in every case.
    const size_t nPick = nIndex >= 0 && static_cast<size_t>(nIndex) < pList->size() ? static_cast<size_t>(nIndex) : 0;
    picked.insert((*pList)[nPick].nItemID);
    return &(*pList)[nPick];
}
} // namespace

void CDuelDef::SDuelConfig::Load(const cJSON* pJson)
{
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("label", strLabel, "");
    reader.LoadProperty("minQuality", nMinQuality, 0);
    reader.LoadProperty("maxQuality", nMaxQuality, 0);
    reader.LoadProperty("prizeGroup", nPrizeGroup, 0);
    reader.LoadProperty("ticketCost", nTicketCost, 0);
    reader.LoadProperty("winPrestige", fWinPrestige, 0.0f);
    reader.LoadProperty("drawPrestige", fDrawPrestige, 0.0f);
    reader.LoadProperty("losePrestige", fLosePrestige, 0.0f);
    reader.LoadProperty("winHappiness", nWinHappiness, 0);
    reader.LoadProperty("drawHappiness", nDrawHappiness, 0);
    reader.LoadProperty("loseHappiness", nLoseHappiness, 0);
    reader.LoadProperty("minJackpot", fMinJackpot, 0.0f);
    reader.LoadProperty("revengeBonus", fRevengeBonus, 0.0f);
    int32_t color[3];
    LoadTriple(reader, "labelColor", color);
    // Each part keeps its low eight bits, so the values have to lie within 0 to 255; 256 would
    // turn into 0.
    labelColor = {static_cast<uint8_t>(color[0]), static_cast<uint8_t>(color[1]), static_cast<uint8_t>(color[2])};
    int32_t rareness[3];
    LoadTriple(reader, "rarenessProb", rareness);
    std::copy(std::begin(rareness), std::end(rareness), rarenessProb.begin());
}

// Both limits are percentages added to the given quality: -10 and 20 around 200 give 180 and 240.
// The products are taken in 64 bits, and the division drops the fraction towards zero, so -10
// percent of 55 is -5 and the limit is 50.
std::pair<int32_t, int32_t> CDuelDef::SDuelConfig::GetQualityWindow(int32_t nQuality) const
{
    const int64_t nLow = nQuality + static_cast<int64_t>(nQuality) * nMinQuality / 100;
    const int64_t nHigh = nQuality + static_cast<int64_t>(nQuality) * nMaxQuality / 100;
    return {static_cast<int32_t>(nLow), static_cast<int32_t>(nHigh)};
}

void CDuelDef::SDuelPrize::Load(const cJSON* pJson)
{
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("itemID", nItemID, 0);
    reader.LoadProperty("quantity", nQuantity, 0);
    reader.LoadProperty("rareness", nRareness, 0);
    reader.LoadProperty("range", nRange, 0);
    reader.LoadProperty("group", nGroup, 0);
    reader.LoadProperty("weight", nWeight, 0);
}

// Builds a new object that the caller has to attach to a tree or delete.
cJSON* CDuelDef::SDuelPrize::Save() const
{
    cJSON* pJson = cJSON_CreateObject();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("itemID", nItemID);
    (void)writer.SaveProperty("quantity", nQuantity);
    (void)writer.SaveProperty("range", nRange);
    (void)writer.SaveProperty("group", nGroup);
    (void)writer.SaveProperty("weight", nWeight);
    (void)writer.SaveProperty("rareness", nRareness);
    return pJson;
}

bool CDuelDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    const CDefJson::CArray configs = CDefJson::FindArray(reader, "configs");
    const int nConfigs = CDefJson::LengthOf(configs);
    if (nConfigs > static_cast<int>(kConfigCount))
        g_pLogFunc("ERROR", "CDuelDef::Load(): duel %d has %d configurations; only %zu are read", GetID(), nConfigs,
                   kConfigCount);
    // Entries beyond the fixed number of configurations are logged above and not read.
    for (int i = 0; i < nConfigs && i < static_cast<int>(kConfigCount); ++i)
    {
        // Declared outside the call so that it lives until Load has finished reading.
        CJson::Ptr empty;
        m_configs[static_cast<size_t>(i)].Load(
            CDefJson::ObjectOrEmpty(CDefJson::ObjectAt(configs, i).GetJSON(), empty).GetJSON());
    }
    // AddPrize appends, so a repeated load has to start empty. This also has to follow the
    // configurations, whose groups decide where each prize is filed.
    m_prizes.clear();
    const CDefJson::CArray prizes = CDefJson::FindArray(reader, "prizes");
    for (int i = 0; i < CDefJson::LengthOf(prizes); ++i)
    {
        CJson::Ptr empty;
        SDuelPrize prize;
        prize.Load(CDefJson::ObjectOrEmpty(CDefJson::ObjectAt(prizes, i).GetJSON(), empty).GetJSON());
        AddPrize(prize);
    }
    m_ranges.clear();
    const CDefJson::CArray ranges = CDefJson::FindArray(reader, "ranges");
    for (int i = 0; i < CDefJson::LengthOf(ranges); ++i)
    {
        CJson::Ptr empty;
        const CDefJson::CObject range = CDefJson::ObjectOrEmpty(CDefJson::ObjectAt(ranges, i).GetJSON(), empty);
        // Added for every element, whatever it holds, because a prize names its range by position;
        // skipping one would shift all later ranges.
        SPrizeRange& entry = m_ranges.emplace_back();
        range.LoadProperty("min", entry.nMin, 0);
        range.LoadProperty("max", entry.nMax, 0);
    }
    return true;
}

cJSON* CDuelDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    CDefJson::CArray configs = writer.SaveInnerArray("configs");
    for (const SDuelConfig& config : m_configs)
    {
        CDefJson::CObject object = configs.SaveInnerObject();
        CDefJson::SaveText(object, "label", config.strLabel);
        (void)object.SaveProperty("minQuality", config.nMinQuality);
        (void)object.SaveProperty("maxQuality", config.nMaxQuality);
        (void)object.SaveProperty("prizeGroup", config.nPrizeGroup);
        (void)object.SaveProperty("ticketCost", config.nTicketCost);
        (void)object.SaveProperty("winPrestige", config.fWinPrestige);
        (void)object.SaveProperty("drawPrestige", config.fDrawPrestige);
        (void)object.SaveProperty("losePrestige", config.fLosePrestige);
        (void)object.SaveProperty("winHappiness", config.nWinHappiness);
        (void)object.SaveProperty("drawHappiness", config.nDrawHappiness);
        (void)object.SaveProperty("loseHappiness", config.nLoseHappiness);
        (void)object.SaveProperty("minJackpot", config.fMinJackpot);
        (void)object.SaveProperty("revengeBonus", config.fRevengeBonus);
        CDefJson::CArray color = object.SaveInnerArray("labelColor");
        // The colour bytes are widened to int32_t so that they are saved as numbers.
        for (int32_t nValue :
             {int32_t{config.labelColor.r}, int32_t{config.labelColor.g}, int32_t{config.labelColor.b}})
            (void)color.SaveElement(nValue);
        CDefJson::CArray rareness = object.SaveInnerArray("rarenessProb");
        for (int32_t nValue : config.rarenessProb)
            (void)rareness.SaveElement(nValue);
    }
    // A prize is filed under every configuration of its group but written once, under the first of them, so
    // that loading the saved object files it the same way instead of once more per configuration.
    CDefJson::CArray prizes = writer.SaveInnerArray("prizes");
    // The nested maps give the order of range, configuration and rareness, so the list may be
    // ordered differently from the one loaded. Prizes that share all three keep their relative
    // order, and loading rebuilds the same lists.
    for (const auto& [nRange, byConfig] : m_prizes)
        for (const auto& [nConfig, byRareness] : byConfig)
            for (const auto& [nRareness, list] : byRareness)
                for (const SDuelPrize& prize : list)
                    if (FirstConfigOfGroup(prize.nGroup) == nConfig)
                        (void)prizes.SaveInnerObject(prize.Save());
    CDefJson::CArray ranges = writer.SaveInnerArray("ranges");
    for (const SPrizeRange& range : m_ranges)
    {
        CDefJson::CObject object = ranges.SaveInnerObject();
        (void)object.SaveProperty("min", range.nMin);
        (void)object.SaveProperty("max", range.nMax);
    }
    return pJson;
}

int32_t CDuelDef::FirstConfigOfGroup(int32_t nGroup) const
{
    for (size_t i = 0; i < kConfigCount; ++i)
        if (m_configs[i].nPrizeGroup == nGroup)
            return static_cast<int32_t>(i);
    // Not reached for a filed prize, since AddPrize files it just where the group matches.
    return -1;
}

// Stores a copy under every configuration with the prize's group: if configurations 0 and 2 both
// have group 5, a prize of group 5 is filed twice. A group that no configuration has leaves the
// prize unfiled, and so unsaved too.
void CDuelDef::AddPrize(const SDuelPrize& prize)
{
    for (size_t i = 0; i < kConfigCount; ++i)
        if (m_configs[i].nPrizeGroup == prize.nGroup)
            m_prizes[prize.nRange][static_cast<int32_t>(i)][prize.nRareness].push_back(prize);
}

int CDuelDef::FindQualityRange(int32_t nOwnQuality, int32_t nRivalQuality) const
{
    for (size_t i = 0; i < kConfigCount; ++i)
    {
        const auto [nLow, nHigh] = m_configs[i].GetQualityWindow(nOwnQuality);
        // The lower limit is excluded and the upper one included, so windows that share a border
        // do not overlap. For a window of 180 to 240 a rival of 180 falls outside and one of 181
        // or 240 inside. The first match wins.
        if (nLow < nRivalQuality && nRivalQuality <= nHigh)
            return static_cast<int>(i);
    }
    // No match gives the same answer as a match with the first configuration, so callers cannot
    // tell the two apart.
    return 0;
}

int CDuelDef::ComputePrestigeJackpot(int32_t nPrestige, int32_t nMembers)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayer = pContent ? pContent->GetPlayerDef() : nullptr;
    if (pPlayer == nullptr)
    {
        g_pLogFunc("ERROR", "CDuelDef::ComputePrestigeJackpot(): no balance definition");
        return 0;
    }
    const int32_t nReports = pPlayer->GetDuelParams().nMaxDuelReportsPerDay;
    // Checked before the division below, which needs a positive count.
    if (nReports <= 0)
    {
        g_pLogFunc("ERROR", "CDuelDef::ComputePrestigeJackpot(): %d duel reports per day", nReports);
        return 0;
    }
    const int64_t nSum = nPrestige + static_cast<int64_t>(nMembers) * pPlayer->GetPrestigePerSupporter();
    // With 1000 prestige, members worth another 1000, a factor of 0.5 and 8 reports a day, the
    // jackpot is 1000 / 8 = 125. Fractions are rounded up.
    const float fJackpot = std::ceil(pPlayer->GetDuelParams().fPrestigeJackpotFactor * static_cast<float>(nSum) /
                                     static_cast<float>(nReports));
    // Capped at 9999. The lower bound is a float that still fits an int, which keeps the cast
    // defined.
    return static_cast<int>(std::clamp(fJackpot, -2147483520.0f, 9999.0f));
}

void CDuelDef::GeneratePrizes(int nConfig, int32_t nQuality, std::vector<SDuelPrize>& prizes) const
{
    prizes.clear();
    // Range 0 also serves a quality that no range holds. Limits work as in FindQualityRange: with
    // ranges of 0 to 100 and 100 to 200, a quality of 100 belongs to the first.
    int32_t nRange = 0;
    for (size_t i = 0; i < m_ranges.size(); ++i)
        if (m_ranges[i].nMin < nQuality && nQuality <= m_ranges[i].nMax)
        {
            nRange = static_cast<int32_t>(i);
            break;
        }
    // Looks up each level with find, since operator[] would insert and cannot be used in a const
    // method. A gap at any level gives null, which PickPrize takes as nothing to draw.
    const auto list = [this, nRange, nConfig](int32_t nRareness) -> const std::vector<SDuelPrize>*
    {
        const auto range = m_prizes.find(nRange);
        if (range == m_prizes.end())
            return nullptr;
        const auto config = range->second.find(nConfig);
        if (config == range->second.end())
            return nullptr;
        const auto rareness = config->second.find(nRareness);
        return rareness != config->second.end() ? &rareness->second : nullptr;
    };
    std::set<int32_t> picked;
    // Two draws of rareness 0, then one each of 1 and 2. They share the set of picked items, so a
    // repeat is unlikely across rareness too. A rareness without prizes is passed over, so the
    // result may hold fewer than four; CDuelData::SelectPrize counts on the double draw when it
    // halves the weight of rareness 0.
    for (int32_t nRareness : {0, 0, 1, 2})
        if (const SDuelPrize* pPrize = PickPrize(list(nRareness), picked))
            prizes.push_back(*pPrize);
}
