/*
 * Holds the game-wide settings for the player: starting amounts, prices, rewards, duel limits and
 * the tables behind random draws. Load reads the plain values itself and leaves the tables and the
 * nested objects to LoadTables and LoadSubObjects; Save writes the same keys back. The query
 * methods at the end work on the loaded tables, and several depend on the order of their entries.
 * Those that draw at random can answer differently on each call.
 */
#include "classes/common/data/CPlayerDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CDefRandom.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CTeamDef.h"

namespace
{
// The index into both key lists is the card category, which is also the index of m_cardPrices and
// the key of m_recoveryCosts. Load and Save share the lists, so moving a key gives its value to
// another category.
const char* const kCardPriceKeys[CPlayerDef::kCategoryCount] = {"cardPrizeBasic", "cardPrizeBronze", "cardPrizeSilver",
                                                                "cardPrizeGold", "cardPrizeDiamond"};
const char* const kRecoveryCostKeys[CPlayerDef::kCategoryCount] = {
    "recoveryCostBasic", "recoveryCostBronze", "recoveryCostSilver", "recoveryCostGold", "recoveryCostDiam"};

// Calls the reader for each entry of a table of small arrays; an entry that is no array is skipped.
template <typename Fn> void ForEachEntry(const CDefJson::CArray& table, Fn readEntry)
{
    const int nLength = table.Length();
    // The condition declares the entry and tests it in one go, so the callbacks can read their
    // columns without asking whether the entry is an array.
    for (int i = 0; i < nLength; ++i)
        if (const CDefJson::CArray entry = CDefJson::ArrayAt(table, i); entry.HasJSON())
            readEntry(entry);
}

int32_t IntAt(const CDefJson::CArray& entry, int nIndex)
{
    return CDefJson::IntAt(entry, nIndex);
}

float FloatAt(const CDefJson::CArray& entry, int nIndex)
{
    return CDefJson::FloatAt(entry, nIndex);
}
} // namespace

bool CPlayerDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    // "__ERROR__" and kNotSet mark required values that the JSON does not give, and IsValid looks
    // for them. The starting team has no such mark: it falls back to 0 and is looked up by Check.
    reader.LoadProperty("initTeamName", m_strInitTeamName, "__ERROR__");
    reader.LoadProperty("initPremium", m_uInitPremium, kNotSet);
    reader.LoadProperty("initCoins", m_uInitCoins, kNotSet);
    reader.LoadProperty("initTickets", m_uInitTickets, kNotSet);
    reader.LoadProperty("initPrestige", m_uInitPrestige, kNotSet);
    reader.LoadProperty("initTeamID", m_uInitTeamID, 0u);
    reader.LoadProperty("supportFeeRate", m_fSupportFeeRate, 0.0f);
    reader.LoadProperty("optimalSupporters", m_nOptimalSupporters, 0);
    reader.LoadProperty("prestigePerSupporter", m_nPrestigePerSupporter, 0);
    reader.LoadProperty("cardOfferDiscount", m_uCardOfferDiscount, 0u);
    reader.LoadProperty("cardOfferProb", m_nCardOfferProb, 0);
    reader.LoadProperty("shopRewardMaxDays", m_nShopRewardMaxDays, 0);
    reader.LoadProperty("minDailyLvl", m_nMinDailyLvl, 0);
    reader.LoadProperty("minDuelsLvl", m_nMinDuelsLvl, 0);
    reader.LoadProperty("eventExpTime", m_nEventExpTime, 0);

    // Declared before the reader made from it, so it is destroyed after the reader.
    CJson::Ptr emptyAforo;
    const CDefJson::CObject aforoReader = CDefJson::RequireObject(reader, "aforoReward", emptyAforo);
    aforoReader.LoadProperty("coinsMultiplier", m_aforoReward.fCoinsMultiplier, 1.0f);
    aforoReader.LoadProperty("rachaWinFactor", m_aforoReward.nRachaWinFactor, 100);
    aforoReader.LoadProperty("rachaDrawFactor", m_aforoReward.nRachaDrawFactor, 100);
    aforoReader.LoadProperty("rachaLoseFactor", m_aforoReward.nRachaLoseFactor, 100);
    m_aforoReward.qualityDiffFactors.clear();
    // The table is read only while emptyAforo is still null, so when RequireObject had no need to
    // fill it. Otherwise the list stays empty and GetQualityDiffFactor answers 0.
    if (!emptyAforo)
        ForEachEntry(CDefJson::RequireArray(aforoReader, "qualityDiffFactors"),
                     [this](const CDefJson::CArray& entry) {
                         // An entry gives the two values to match, then the lowest and highest
                         // factor in hundredths.
                         m_aforoReward.qualityDiffFactors.push_back(
                             {IntAt(entry, 0), IntAt(entry, 1), IntAt(entry, 2), IntAt(entry, 3)});
                     });

    reader.LoadProperty("rankingDuration", m_dRankingDuration, 0.0);
    reader.LoadProperty("dailyBonusBuckets", m_nDailyBonusBuckets, 10);
    reader.LoadProperty("nerf_minStatDrop", m_nNerfMinStatDrop, 5);
    reader.LoadProperty("nerf_maxStatDrop", m_nNerfMaxStatDrop, 15);
    reader.LoadProperty("nerf_maxTotalDrop", m_nNerfMaxTotalDrop, 25);
    reader.LoadProperty("demolitionBaseTime", m_nDemolitionBaseTime, 0);
    reader.LoadProperty("baseRecoveryRate", m_fBaseRecoveryRate, 0.0f);
    reader.LoadProperty("recoveryCost", m_nRecoveryCost, 1);
    reader.LoadProperty("rivalTacticCost", m_nRivalTacticCost, 1);
    for (int nCategory = 0; nCategory < kCategoryCount; ++nCategory)
        reader.LoadProperty(kCardPriceKeys[nCategory], m_cardPrices[nCategory], 0);
    reader.LoadProperty("matchWinReward", m_nMatchWinReward, 0);
    reader.LoadProperty("matchDrawReward", m_nMatchDrawReward, 0);
    reader.LoadProperty("matchLoseReward", m_nMatchLoseReward, 0);
    reader.LoadProperty("tutorialTooltipDelay", m_fTutorialTooltipDelay, 1.0f);
    reader.LoadProperty("improveStadiumDelay", m_fImproveStadiumDelay, 1000.0f);
    reader.LoadProperty("improveShopsDelay", m_fImproveShopsDelay, 1000.0f);
    reader.LoadProperty("nickChangeCost", m_nNickChangeCost, 5);
    reader.LoadProperty("ticketGenTime", m_uTicketGenTime, 3600u);
    LoadTables(reader);
    // The loop below then creates an entry for each category, with a cost of 1 where the key is
    // missing.
    m_recoveryCosts.clear();
    for (int nCategory = 0; nCategory < kCategoryCount; ++nCategory)
        reader.LoadProperty(kRecoveryCostKeys[nCategory], m_recoveryCosts[nCategory], 1);
    m_botTeamNames.clear();
    const CDefJson::CArray names = CDefJson::FindArray(reader, "botTeamNames");
    for (int i = 0; i < CDefJson::LengthOf(names); ++i)
        m_botTeamNames.push_back(CDefJson::TextAt(names, i));
    reader.LoadProperty("probOppMatchPowerUp", m_nProbOppMatchPowerUp, 100);
    reader.LoadProperty("probOppAccelerator", m_nProbOppAccelerator, 100);
    reader.LoadProperty("probOppTickets", m_nProbOppTickets, 100);
    reader.LoadProperty("OppMaxTickets", m_nOppMaxTickets, 3);
    reader.LoadProperty("intervalMembersReward", m_fIntervalMembersReward, 0.6f);
    LoadSubObjects(reader);
    return true;
}

// The entries of these tables are arrays without keys, so the position of a number decides its
// meaning. SaveTables has to write the columns in the order read here.
void CPlayerDef::LoadTables(const CDefJson::CObject& reader)
{
    m_injuryRanges.clear();
    ForEachEntry(CDefJson::RequireArray(reader, "injuryRanges"),
                 [this](const CDefJson::CArray& entry) {
                     // The first column is the key. The map sorts by it, so the order in the file
                     // does not matter, and a key that appears twice keeps its later range.
                     m_injuryRanges[IntAt(entry, 0)] = {IntAt(entry, 1), IntAt(entry, 2), FloatAt(entry, 3)};
                 });
    m_fusionRanges.clear();
    ForEachEntry(CDefJson::RequireArray(reader, "fussionRanges"),
                 [this](const CDefJson::CArray& entry) {
                     // The chance is the last column in the JSON but the first field of the
                     // structure, hence the index 2 in front.
                     m_fusionRanges.push_back({FloatAt(entry, 2), IntAt(entry, 0), IntAt(entry, 1)});
                 });
    m_fusionPrices.clear();
    ForEachEntry(CDefJson::RequireArray(reader, "fussionPrices"),
                 [this](const CDefJson::CArray& entry) {
                     // The entries keep their file order, on which GetFusionPrice relies.
                     m_fusionPrices.push_back({IntAt(entry, 0), IntAt(entry, 1)});
                 });
}

// The numbers given here are the values used when a key is missing. Each holder is declared before
// its reader and so outlives it.
void CPlayerDef::LoadSubObjects(const CDefJson::CObject& reader)
{
    CJson::Ptr emptyDuel;
    const CDefJson::CObject duelReader = CDefJson::RequireObject(reader, "duelParams", emptyDuel);
    duelReader.LoadProperty("maxLocalDuelsPerDay", m_duelParams.nMaxLocalDuelsPerDay, 20);
    duelReader.LoadProperty("maxDuelReportsPerDay", m_duelParams.nMaxDuelReportsPerDay, 20);
    // This key starts with "n", unlike its neighbours; Save spells it the same way, and both have
    // to agree for the value to survive.
    duelReader.LoadProperty("nRepeatDuelCooldown", m_duelParams.nRepeatDuelCooldown, 14400);
    duelReader.LoadProperty("localDuelShield", m_duelParams.nLocalDuelShield, 300);
    duelReader.LoadProperty("visitorDuelShield", m_duelParams.nVisitorDuelShield, 3600);
    duelReader.LoadProperty("prestigeJackpotFactor", m_duelParams.fPrestigeJackpotFactor, 0.2f);
    duelReader.LoadProperty("maxMembersBetFactor", m_duelParams.fMaxMembersBetFactor, 0.8f);

    CJson::Ptr emptyXp;
    const CDefJson::CObject xpReader = CDefJson::RequireObject(reader, "cardsXpParams", emptyXp);
    xpReader.LoadProperty("victoryReward", m_cardsXpParams.nVictoryReward, 10);
    xpReader.LoadProperty("tieReward", m_cardsXpParams.nTieReward, 3);
    xpReader.LoadProperty("defeatReward", m_cardsXpParams.nDefeatReward, 1);
    xpReader.LoadProperty("actionReward", m_cardsXpParams.nActionReward, 3);
    xpReader.LoadProperty("clashActionReward", m_cardsXpParams.nClashActionReward, 9);
    xpReader.LoadProperty("actionLeagueMultiplier", m_cardsXpParams.nActionLeagueMultiplier, 5);
}

// Starts from the object the base class makes and adds to it. A new setting needs its key both
// here and in Load, or it is lost when the definition is saved.
cJSON* CPlayerDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    CDefJson::SaveText(writer, "initTeamName", m_strInitTeamName);
    writer.SaveProperty("initPremium", m_uInitPremium);
    writer.SaveProperty("initCoins", m_uInitCoins);
    writer.SaveProperty("initTickets", m_uInitTickets);
    writer.SaveProperty("initTeamID", m_uInitTeamID);
    writer.SaveProperty("minDailyLvl", m_nMinDailyLvl);
    writer.SaveProperty("minDuelsLvl", m_nMinDuelsLvl);
    writer.SaveProperty("initPrestige", m_uInitPrestige);
    writer.SaveProperty("supportFeeRate", m_fSupportFeeRate);
    writer.SaveProperty("optimalSupporters", m_nOptimalSupporters);
    writer.SaveProperty("prestigePerSupporter", m_nPrestigePerSupporter);

    CDefJson::CObject aforoWriter = writer.SaveInnerObject("aforoReward");
    aforoWriter.SaveProperty("coinsMultiplier", m_aforoReward.fCoinsMultiplier);
    aforoWriter.SaveProperty("rachaWinFactor", m_aforoReward.nRachaWinFactor);
    aforoWriter.SaveProperty("rachaDrawFactor", m_aforoReward.nRachaDrawFactor);
    aforoWriter.SaveProperty("rachaLoseFactor", m_aforoReward.nRachaLoseFactor);
    CDefJson::CArray factors = aforoWriter.SaveInnerArray("qualityDiffFactors");
    for (const SQualityDiffFactor& factor : m_aforoReward.qualityDiffFactors)
        CDefJson::AppendInts(factors, {factor.nA, factor.nB, factor.nLow, factor.nHigh});

    writer.SaveProperty("baseRecoveryRate", m_fBaseRecoveryRate);
    writer.SaveProperty("recoveryCost", m_nRecoveryCost);
    writer.SaveProperty("rivalTacticCost", m_nRivalTacticCost);
    writer.SaveProperty("cardOfferDiscount", m_uCardOfferDiscount);
    writer.SaveProperty("cardOfferProb", m_nCardOfferProb);
    writer.SaveProperty("shopRewardMaxDays", m_nShopRewardMaxDays);
    writer.SaveProperty("eventExpTime", m_nEventExpTime);
    writer.SaveProperty("rankingDuration", m_dRankingDuration);
    writer.SaveProperty("dailyBonusBuckets", m_nDailyBonusBuckets);
    // 5 is the value Load uses when the key is missing, so leaving it out loses nothing. A change
    // of that default has to be made in both places.
    if (m_nNickChangeCost != 5)
        writer.SaveProperty("nickChangeCost", m_nNickChangeCost);
    writer.SaveProperty("ticketGenTime", m_uTicketGenTime);
    writer.SaveProperty("nerf_minStatDrop", m_nNerfMinStatDrop);
    writer.SaveProperty("nerf_maxStatDrop", m_nNerfMaxStatDrop);
    writer.SaveProperty("nerf_maxTotalDrop", m_nNerfMaxTotalDrop);
    writer.SaveProperty("demolitionBaseTime", m_nDemolitionBaseTime);
    writer.SaveProperty("matchWinReward", m_nMatchWinReward);
    writer.SaveProperty("matchDrawReward", m_nMatchDrawReward);
    writer.SaveProperty("matchLoseReward", m_nMatchLoseReward);
    writer.SaveProperty("tutorialTooltipDelay", m_fTutorialTooltipDelay);
    writer.SaveProperty("improveStadiumDelay", m_fImproveStadiumDelay);
    writer.SaveProperty("improveShopsDelay", m_fImproveShopsDelay);
    for (int nCategory = 0; nCategory < kCategoryCount; ++nCategory)
        writer.SaveProperty(kCardPriceKeys[nCategory], m_cardPrices[nCategory]);
    SaveTables(writer);
    // The getter is used because the method is const and the map's operator[] would insert; a
    // category without an entry is written as 0.
    for (int nCategory = 0; nCategory < kCategoryCount; ++nCategory)
        writer.SaveProperty(kRecoveryCostKeys[nCategory], GetRecoveryCostOfCategory(nCategory));
    CDefJson::CArray names = writer.SaveInnerArray("botTeamNames");
    for (const std::string& strName : m_botTeamNames)
        (void)names.SaveElement(strName.c_str());
    writer.SaveProperty("probOppMatchPowerUp", m_nProbOppMatchPowerUp);
    writer.SaveProperty("probOppAccelerator", m_nProbOppAccelerator);
    writer.SaveProperty("probOppTickets", m_nProbOppTickets);
    writer.SaveProperty("OppMaxTickets", m_nOppMaxTickets);
    writer.SaveProperty("intervalMembersReward", m_fIntervalMembersReward);

    CDefJson::CObject duelWriter = writer.SaveInnerObject("duelParams");
    duelWriter.SaveProperty("maxLocalDuelsPerDay", m_duelParams.nMaxLocalDuelsPerDay);
    duelWriter.SaveProperty("maxDuelReportsPerDay", m_duelParams.nMaxDuelReportsPerDay);
    duelWriter.SaveProperty("nRepeatDuelCooldown", m_duelParams.nRepeatDuelCooldown);
    duelWriter.SaveProperty("localDuelShield", m_duelParams.nLocalDuelShield);
    duelWriter.SaveProperty("visitorDuelShield", m_duelParams.nVisitorDuelShield);
    duelWriter.SaveProperty("prestigeJackpotFactor", m_duelParams.fPrestigeJackpotFactor);
    duelWriter.SaveProperty("maxMembersBetFactor", m_duelParams.fMaxMembersBetFactor);

    CDefJson::CObject xpWriter = writer.SaveInnerObject("cardsXpParams");
    xpWriter.SaveProperty("victoryReward", m_cardsXpParams.nVictoryReward);
    xpWriter.SaveProperty("tieReward", m_cardsXpParams.nTieReward);
    xpWriter.SaveProperty("defeatReward", m_cardsXpParams.nDefeatReward);
    xpWriter.SaveProperty("actionReward", m_cardsXpParams.nActionReward);
    xpWriter.SaveProperty("clashActionReward", m_cardsXpParams.nClashActionReward);
    xpWriter.SaveProperty("actionLeagueMultiplier", m_cardsXpParams.nActionLeagueMultiplier);
    return pJson;
}

// Writes the columns as LoadTables reads them. Injury and fusion ranges are written element by
// element because they mix whole numbers with a fraction; the prices are whole numbers and go
// through AppendInts.
void CPlayerDef::SaveTables(CDefJson::CObject& writer) const
{
    CDefJson::CArray injuries = writer.SaveInnerArray("injuryRanges");
    for (const auto& [nKey, range] : m_injuryRanges)
    {
        CDefJson::CArray entry = injuries.SaveInnerArray();
        (void)entry.SaveElement(nKey);
        (void)entry.SaveElement(range.nMin);
        (void)entry.SaveElement(range.nMax);
        (void)entry.SaveElement(range.fWeight);
    }
    CDefJson::CArray ranges = writer.SaveInnerArray("fussionRanges");
    for (const SFusionRange& range : m_fusionRanges)
    {
        CDefJson::CArray entry = ranges.SaveInnerArray();
        (void)entry.SaveElement(range.nMin);
        (void)entry.SaveElement(range.nMax);
        (void)entry.SaveElement(range.fChance);
    }
    CDefJson::CArray prices = writer.SaveInnerArray("fussionPrices");
    for (const SFusionPrice& price : m_fusionPrices)
        CDefJson::AppendInts(prices, {price.nThreshold, price.nPrice});
}

// Only the five values with a "not given" mark count. A starting amount of 0 is valid, and the
// starting team is not looked at.
bool CPlayerDef::IsValid() const
{
    return m_strInitTeamName != "__ERROR__" && m_uInitPremium != kNotSet && m_uInitCoins != kNotSet &&
           m_uInitTickets != kNotSet && m_uInitPrestige != kNotSet;
}

// An unknown starting team or a cost below 1 adds a line but does not make the result false. The
// teams have to be loaded first, as the starting team is searched among them.
bool CPlayerDef::Check(std::string& strErrors) const
{
    const bool bValid = IsValid();
    const char* const szKind = "PlayerDef ";
    if (CGameContentMgr::FindDef<CTeamDef>(static_cast<int32_t>(m_uInitTeamID)) == nullptr)
        AppendCheckLine(strErrors, szKind, ": La id del equipo inicial es invalida\n");
    if (m_nRivalTacticCost < 1)
        AppendCheckLine(strErrors, szKind, ": El precio premium de ver tactica no puede ser 0\n");
    if (m_nNickChangeCost < 1)
        AppendCheckLine(strErrors, szKind, ": El precio de cambio de nick no puede ser 0\n");
    return bValid;
}

// Gives band 1 below level 16, 2 from 16 to 39, 3 from 40 to 50 and 4 from 51, so level 50 is
// still in band 3. The test for more than 50 has to come before the one for 40, which would catch
// those levels too. Negative levels fall into band 1.
int CPlayerDef::GetLevelBand(int nLevel)
{
    if (nLevel > 50)
        return 4;
    if (nLevel >= 40)
        return 3;
    if (nLevel < 16)
        return 1;
    return 2;
}

std::string CPlayerDef::GetRandomBotTeamName() const
{
    // Without names there is no index to pick, so the answer is an empty text that the caller has
    // to expect.
    if (m_botTeamNames.empty())
        return "";
    return m_botTeamNames[CDefRandom::PickIndex(m_botTeamNames.size())];
}

// The first entry that matches both values in this order wins; (1, 2) does not match an entry for
// (2, 1). An entry with bounds 90 and 110 and a draw of 95 gives 0.95.
float CPlayerDef::GetQualityDiffFactor(int nA, int nB) const
{
    // No table at all gives 0, while a table without a matching entry gives the neutral 1 at the
    // end.
    if (m_aforoReward.qualityDiffFactors.empty())
        return 0.0f;
    for (const SQualityDiffFactor& factor : m_aforoReward.qualityDiffFactors)
        if (factor.nA == nA && factor.nB == nB)
            return static_cast<float>(CDefRandom::GetRandomInt(factor.nLow, factor.nHigh)) / 100.0f;
    return 1.0f;
}

// Draws in two stages: first a range by weight, then a number of days within it. Only the n + 1
// ranges with the lowest keys take part, so a higher n opens further ranges.
int CPlayerDef::DrawInjuryDays(int n) const
{
    if (n < 0 || m_injuryRanges.empty())
        return 0;
    std::map<int32_t, float> weights;
    for (const auto& [nKey, range] : m_injuryRanges)
    {
        // Tested before adding, so n = 0 still admits one range. With keys 1, 2 and 3 and n = 1,
        // keys 1 and 2 are added and the loop stops at 3; an n beyond the table admits all of
        // them.
        if (static_cast<int>(weights.size()) > n)
            break;
        weights[nKey] = range.fWeight;
    }
    const auto it = m_injuryRanges.find(CDefRandom::GetWeightedRandom(weights));
    // A drawn key that is not in the table falls back to the range with the lowest key; the table
    // is not empty here, so begin() can be read.
    const SInjuryRange& range = it != m_injuryRanges.end() ? it->second : m_injuryRanges.begin()->second;
    return CDefRandom::GetRandomInt(range.nMin, range.nMax);
}

// Returns a pointer into m_fusionRanges, or null when there are none. The definition keeps
// ownership, and the next Load makes the pointer invalid.
const CPlayerDef::SFusionRange* CPlayerDef::DrawFusionRange() const
{
    if (m_fusionRanges.empty())
        return nullptr;
    const float fDraw = CDefRandom::GetRandomFloat(0.0f, 100.0f);
    float fRunning = 0.0f;
    for (const SFusionRange& range : m_fusionRanges)
    {
        // The chances are percentages added up in table order. With 60, 30 and 10 and a draw of
        // 75, the sum is 60 after the first range and 90 after the second, which is returned.
        fRunning += range.fChance;
        if (fRunning >= fDraw)
            return &range;
    }
    // Reached when the chances add up to less than the draw; the last range then takes the
    // remainder up to 100.
    return &m_fusionRanges.back();
}

// The last entry whose threshold is reached sets the price, so thresholds have to rise through the
// table. With 0 for 100, 10 for 250 and 20 for 500, a value of 15 costs 250. A value below all
// thresholds, or an empty table, costs 0.
int32_t CPlayerDef::GetFusionPrice(int nValue) const
{
    int32_t nPrice = 0;
    for (const SFusionPrice& price : m_fusionPrices)
        if (price.nThreshold <= nValue)
            nPrice = price.nPrice;
    return nPrice;
}

int32_t CPlayerDef::GetRecoveryCostOfCategory(int nCategory) const
{
    // find leaves the map unchanged, and a category without an entry costs 0.
    const auto it = m_recoveryCosts.find(nCategory);
    return it != m_recoveryCosts.end() ? it->second : 0;
}

int32_t CPlayerDef::GetCardPrice(int nCategory) const
{
    // The prices are indexed directly, so the range is tested first; -1 or kCategoryCount gives 0.
    return nCategory >= 0 && nCategory < kCategoryCount ? m_cardPrices[nCategory] : 0;
}
