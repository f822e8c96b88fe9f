/*
 * Checks the player balance definition: its defaults, the loading and saving of its keys, its
 * fault report, and the lookups and random draws made from its tables. Most tests start from one
 * of two JSON texts, a minimal one that loads without exceptions or a full one, and WithKeys puts
 * single keys over the minimal one. Tests of random draws keep a seeded randomizer alive while
 * they draw. Where a result must be certain, the ranges are made so narrow that each drawn number
 * points to one table row.
 */
#include "classes/common/data/CPlayerDef.h"

#include "classes/common/data/CTeamDef.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// Holds the ID and the three objects and three arrays that the load insists on. Dropping one of
// them would raise a data exception in every test built on this text.
const char* const kMinimal = R"({"ID":5000,"aforoReward":{"qualityDiffFactors":[]},"duelParams":{},"cardsXpParams":{},
    "injuryRanges":[],"fussionRanges":[],"fussionPrices":[]})";

// The keys come first, so that they win over the minimal object's keys of the same name.
std::string WithKeys(const std::string& strKeys)
{
    // substr(1) cuts the opening brace of kMinimal, so the new keys and the old ones end up in one
    // object. strKeys takes no braces of its own and must not be empty, or the text would start
    // with "{," and fail to parse.
    return "{" + strKeys + "," + std::string(kMinimal).substr(1);
}

TEST(CPlayerDefTest, AMinimalObjectTakesEveryDefault)
{
    CExceptionRecorder recorder;
    auto pPlayer = Load<CPlayerDef>(kMinimal);
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_EQ(pPlayer->GetInitTeamName(), "__ERROR__");
    // An unset amount reads as 4294967295, which is -1 as an unsigned number, whereas the unset
    // team ID on the next line is 0.
    EXPECT_EQ(pPlayer->GetInitPremium(), 4294967295u);
    EXPECT_EQ(pPlayer->GetInitTeamID(), 0u);
    EXPECT_EQ(pPlayer->GetDailyBonusBuckets(), 10);
    EXPECT_EQ(pPlayer->GetTicketGenTime(), 3600u);
    EXPECT_EQ(pPlayer->GetCardPrices(), (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(pPlayer->GetTutorialTooltipDelay(), 1.0f);
    EXPECT_EQ(pPlayer->GetImproveShopsDelay(), 1000.0f);
    EXPECT_EQ(pPlayer->GetNerfMaxTotalDrop(), 25);
    EXPECT_EQ(pPlayer->GetRecoveryCost(), 1);
    EXPECT_EQ(pPlayer->GetNickChangeCost(), 5);
    EXPECT_EQ(pPlayer->GetProbOppTickets(), 100);
    EXPECT_EQ(pPlayer->GetOppMaxTickets(), 3);
    EXPECT_EQ(pPlayer->GetIntervalMembersReward(), 0.6f);
    EXPECT_EQ(pPlayer->GetAforoReward(), CPlayerDef::SAforoReward());
    EXPECT_EQ(pPlayer->GetDuelParams(), CPlayerDef::SDuelParams());
    EXPECT_EQ(pPlayer->GetCardsXpParams(), CPlayerDef::SCardsXpParams());
    for (int nCategory = 0; nCategory < 5; ++nCategory)
        EXPECT_EQ(pPlayer->GetRecoveryCostOfCategory(nCategory), 1);
    // Categories run from 0 to 4 and default to a cost of 1; an index outside them costs 0.
    EXPECT_EQ(pPlayer->GetRecoveryCostOfCategory(7), 0);
    EXPECT_FALSE(pPlayer->IsValid());
    EXPECT_EQ(CheckText(*pPlayer), "PlayerDef 5000: La id del equipo inicial es invalida\n");
    CGameContentMgr content;
    // The default team ID 0 is looked up like any other. Once a team with ID 0 exists, the same
    // player object passes, which shows that the lookup happens at check time and not during the
    // load.
    AddDef<CTeamDef>(content, R"({"ID":0,"players":[],"bench":[],"straIds":[]})");
    EXPECT_EQ(CheckText(*pPlayer), "");
}

TEST(CPlayerDefTest, ValidOnceNameAndResourcesAreSet)
{
    EXPECT_TRUE(Load<CPlayerDef>(
                    WithKeys(R"("initTeamName":"A","initPremium":1,"initCoins":2,"initTickets":3,"initPrestige":4)"))
                    ->IsValid());
    // Only initPrestige is missing here, so one unset resource is enough to make the player
    // invalid.
    EXPECT_FALSE(
        Load<CPlayerDef>(WithKeys(R"("initTeamName":"A","initPremium":1,"initCoins":2,"initTickets":3)"))->IsValid());
}

TEST(CPlayerDefTest, CheckReportsTheStartingTeamAndThePrices)
{
    CGameContentMgr content;
    // The minimal object reports only the team, so both price lines come from the explicit zeros
    // and not from the defaults.
    EXPECT_EQ(CheckText(*Load<CPlayerDef>(WithKeys(R"("initTeamID":8000,"rivalTacticCost":0,"nickChangeCost":0)"))),
              "PlayerDef 5000: La id del equipo inicial es invalida\n"
              "PlayerDef 5000: El precio premium de ver tactica no puede ser 0\n"
              "PlayerDef 5000: El precio de cambio de nick no puede ser 0\n");
}

TEST(CPlayerDefTest, NickChangeCostIsSavedOnlyWhenNotFive)
{
    // The default of 5 is left out of the saved text, and the reload puts it back. A cost of 0 has
    // to be written, since without the key it would come back as 5.
    auto pDefault = Load<CPlayerDef>(kMinimal);
    EXPECT_EQ(SaveText(*pDefault).find("nickChangeCost"), std::string::npos);
    EXPECT_EQ(ReloadSaved(*pDefault)->GetNickChangeCost(), 5);
    auto pZero = Load<CPlayerDef>(WithKeys(R"("nickChangeCost":0)"));
    EXPECT_NE(SaveText(*pZero).find(R"("nickChangeCost":0)"), std::string::npos);
    EXPECT_EQ(ReloadSaved(*pZero)->GetNickChangeCost(), 0);
}

// Some entries here do not load one to one. injuryRanges has two rows for key 1, botTeamNames
// holds a number among its names, and duelParams and cardsXpParams give only a few of their keys.
// The key order also differs from the order in which a save writes them.
const char* const kFull = R"({"ID":5000,"label":"balance","initTeamName":"Kelo","initPremium":50,"initCoins":5000,
    "initTickets":5,"initPrestige":10,"initTeamID":8000,"supportFeeRate":0.5,"optimalSupporters":20000,
    "prestigePerSupporter":1,"cardOfferDiscount":20,"cardOfferProb":15,"shopRewardMaxDays":3,"minDailyLvl":3,
    "minDuelsLvl":5,"eventExpTime":604800,"aforoReward":{"coinsMultiplier":1.5,"rachaWinFactor":120,
    "rachaDrawFactor":100,"rachaLoseFactor":85,"qualityDiffFactors":[[0,0,80,100],[0,1,90,110]]},
    "rankingDuration":1209600.5,"dailyBonusBuckets":2,"nerf_minStatDrop":4,"nerf_maxStatDrop":12,
    "nerf_maxTotalDrop":20,"demolitionBaseTime":3600,"baseRecoveryRate":4,"recoveryCost":2,"rivalTacticCost":3,
    "cardPrizeBasic":50,"cardPrizeBronze":150,"cardPrizeSilver":400,"cardPrizeGold":1200,"cardPrizeDiamond":5000,
    "matchWinReward":300,"matchDrawReward":120,"matchLoseReward":50,"tutorialTooltipDelay":1.5,
    "improveStadiumDelay":900,"improveShopsDelay":600,"nickChangeCost":20,"ticketGenTime":1800,
    "injuryRanges":[[0,1,2,6],[1,2,3,3],[1,9,9,1],[2,3,5,2]],"fussionRanges":[[30,60,50],[61,100,50]],
    "fussionPrices":[[0,100],[50,300]],"recoveryCostBasic":1,"recoveryCostBronze":2,"recoveryCostSilver":4,
    "recoveryCostGold":8,"recoveryCostDiam":15,"botTeamNames":["a","b",3],"probOppMatchPowerUp":40,
    "probOppAccelerator":30,"probOppTickets":50,"OppMaxTickets":2,"intervalMembersReward":0.5,
    "duelParams":{"maxLocalDuelsPerDay":15,"prestigeJackpotFactor":0.25},"cardsXpParams":{"victoryReward":12}})";

TEST(CPlayerDefTest, LoadsEveryKey)
{
    auto pPlayer = Load<CPlayerDef>(kFull);
    EXPECT_EQ(pPlayer->GetInitTeamName(), "Kelo");
    EXPECT_EQ(pPlayer->GetInitTeamID(), 8000u);
    EXPECT_EQ(pPlayer->GetCardOfferDiscount(), 20u);
    EXPECT_EQ(pPlayer->GetAforoReward().qualityDiffFactors.size(), 2u);
    EXPECT_EQ(pPlayer->GetAforoReward().nRachaLoseFactor, 85);
    EXPECT_EQ(pPlayer->GetRankingDuration(), 1209600.5);
    EXPECT_EQ(pPlayer->GetCardPrices(), (std::array<int32_t, 5>{50, 150, 400, 1200, 5000}));
    EXPECT_EQ(pPlayer->GetCardPrice(4), 5000);
    EXPECT_EQ(pPlayer->GetCardPrice(5), 0);
    // The first number of a row is the map key, followed by minimum, maximum and weight. The later
    // row [1,9,9,1] replaces [1,2,3,3], so four rows give three entries.
    const std::map<int32_t, CPlayerDef::SInjuryRange> injuries = {
        {0, {1, 2, 6.0f}}, {1, {9, 9, 1.0f}}, {2, {3, 5, 2.0f}}};
    EXPECT_EQ(pPlayer->GetInjuryRanges(), injuries);
    // The JSON row is [61,100,50], but the struct holds the third number first, so the 50 moves to
    // the front.
    EXPECT_EQ(pPlayer->GetFusionRanges()[1], (CPlayerDef::SFusionRange{50.0f, 61, 100}));
    EXPECT_EQ(pPlayer->GetRecoveryCostOfCategory(4), 15);
    // The number 3 is not dropped but becomes an empty name, so the list keeps its length of
    // three.
    EXPECT_EQ(pPlayer->GetBotTeamNames(), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(pPlayer->GetDuelParams().nMaxLocalDuelsPerDay, 15);
    // maxDuelReportsPerDay is not in the JSON and keeps its default of 20: a partial object
    // overrides only the keys it has. The tie reward of 3 below is such a default too.
    EXPECT_EQ(pPlayer->GetDuelParams().nMaxDuelReportsPerDay, 20);
    EXPECT_EQ(pPlayer->GetDuelParams().fPrestigeJackpotFactor, 0.25f);
    EXPECT_EQ(pPlayer->GetCardsXpParams().nVictoryReward, 12);
    EXPECT_EQ(pPlayer->GetCardsXpParams().nTieReward, 3);
    EXPECT_TRUE(pPlayer->IsValid());
}

TEST(CPlayerDefTest, SaveFollowsTheKeyOrderAndLoadsBackTheSame)
{
    auto pPlayer = Load<CPlayerDef>(kFull);
    // The expected text shows what loading has changed: one injury row for key 1 is gone, the
    // third bot name is empty, and the nested objects are written with their defaults filled in.
    // Fractional values such as 0.5 are written with six decimals, and the keys follow a fixed
    // order that does not depend on the input.
    EXPECT_EQ(
        SaveText(*pPlayer),
        R"({"ID":5000,"label":"balance","initTeamName":"Kelo","initPremium":50,"initCoins":5000,"initTickets":5,)"
        R"("initTeamID":8000,"minDailyLvl":3,"minDuelsLvl":5,"initPrestige":10,"supportFeeRate":0.500000,)"
        R"("optimalSupporters":20000,"prestigePerSupporter":1,"aforoReward":{"coinsMultiplier":1.500000,)"
        R"("rachaWinFactor":120,"rachaDrawFactor":100,"rachaLoseFactor":85,)"
        R"("qualityDiffFactors":[[0,0,80,100],[0,1,90,110]]},"baseRecoveryRate":4,"recoveryCost":2,)"
        R"("rivalTacticCost":3,"cardOfferDiscount":20,"cardOfferProb":15,"shopRewardMaxDays":3,)"
        R"("eventExpTime":604800,"rankingDuration":1209600.500000,"dailyBonusBuckets":2,"nickChangeCost":20,)"
        R"("ticketGenTime":1800,"nerf_minStatDrop":4,"nerf_maxStatDrop":12,"nerf_maxTotalDrop":20,)"
        R"("demolitionBaseTime":3600,"matchWinReward":300,"matchDrawReward":120,"matchLoseReward":50,)"
        R"("tutorialTooltipDelay":1.500000,"improveStadiumDelay":900,"improveShopsDelay":600,"cardPrizeBasic":50,)"
        R"("cardPrizeBronze":150,"cardPrizeSilver":400,"cardPrizeGold":1200,"cardPrizeDiamond":5000,)"
        R"("injuryRanges":[[0,1,2,6],[1,9,9,1],[2,3,5,2]],"fussionRanges":[[30,60,50],[61,100,50]],)"
        R"("fussionPrices":[[0,100],[50,300]],"recoveryCostBasic":1,"recoveryCostBronze":2,)"
        R"("recoveryCostSilver":4,"recoveryCostGold":8,"recoveryCostDiam":15,"botTeamNames":["a","b",""],)"
        R"("probOppMatchPowerUp":40,"probOppAccelerator":30,"probOppTickets":50,"OppMaxTickets":2,)"
        R"("intervalMembersReward":0.500000,"duelParams":{"maxLocalDuelsPerDay":15,"maxDuelReportsPerDay":20,)"
        R"("nRepeatDuelCooldown":14400,"localDuelShield":300,"visitorDuelShield":3600,)"
        R"("prestigeJackpotFactor":0.250000,"maxMembersBetFactor":0.800000},"cardsXpParams":{"victoryReward":12,)"
        R"("tieReward":3,"defeatReward":1,"actionReward":3,"clashActionReward":9,"actionLeagueMultiplier":5}})");
    ReloadSaved(*pPlayer);
}

TEST(CPlayerDefTest, LoadingTwiceReplacesTheLists)
{
    auto pPlayer = Load<CPlayerDef>(kFull);
    TJson json = Parse(kFull);
    // This second load goes into an object that is already filled, as a patch would. Every list
    // must be emptied first, or the two fusion ranges would become four.
    ASSERT_TRUE(pPlayer->Load(json.get()));
    EXPECT_EQ(pPlayer->GetCardPrices().size(), 5u);
    EXPECT_EQ(pPlayer->GetFusionRanges().size(), 2u);
    EXPECT_EQ(pPlayer->GetFusionPrices().size(), 2u);
    EXPECT_EQ(pPlayer->GetAforoReward().qualityDiffFactors.size(), 2u);
    EXPECT_EQ(pPlayer->GetBotTeamNames().size(), 3u);
}

TEST(CPlayerDefTest, MissingStructuresRaiseTheDataException)
{
    CExceptionRecorder recorder;
    auto pPlayer = Load<CPlayerDef>(R"({"ID":1,"botTeamNames":"x"})");
    // One entry for each required structure that is absent, three objects and three arrays, in the
    // order in which the load meets them. botTeamNames is text instead of an array, but it is
    // optional, so it adds no entry and just leaves the list empty.
    const std::vector<std::pair<std::string, int>> expected = {
        {"CDataSnapshot::CObjectItemHandler::LoadProperty", 0}, {"CDataSnapshot::CArrayItemHandler::Length", 0},
        {"CDataSnapshot::CArrayItemHandler::Length", 0},        {"CDataSnapshot::CArrayItemHandler::Length", 0},
        {"CDataSnapshot::CObjectItemHandler::LoadProperty", 0}, {"CDataSnapshot::CObjectItemHandler::LoadProperty", 0}};
    EXPECT_EQ(recorder.raised, expected);
    EXPECT_TRUE(pPlayer->GetBotTeamNames().empty());
    EXPECT_EQ(pPlayer->GetDuelParams(), CPlayerDef::SDuelParams());
}

TEST(CPlayerDefTest, LevelBands)
{
    // The pairs sit on both sides of each border: band 1 ends at 15, band 2 at 39 and band 3 at
    // 50, and everything above is band 4. Levels below 1 fall into band 1, so GetLevelBand gives a
    // valid band for them as well.
    const std::pair<int, int> cases[] = {{1, 1}, {15, 1}, {16, 2}, {39, 2}, {40, 3}, {50, 3}, {51, 4}, {-3, 1}};
    for (const auto& [nLevel, nBand] : cases)
        EXPECT_EQ(CPlayerDef::GetLevelBand(nLevel), nBand) << nLevel;
    EXPECT_FALSE(CPlayerDef::IsValidLevelBand(0));
    EXPECT_TRUE(CPlayerDef::IsValidLevelBand(1));
    EXPECT_TRUE(CPlayerDef::IsValidLevelBand(4));
    EXPECT_FALSE(CPlayerDef::IsValidLevelBand(5));
}

TEST(CPlayerDefTest, FusionPriceOfTheLastThresholdReached)
{
    auto pPlayer = Load<CPlayerDef>(kFull);
    // The table is [[0,100],[50,300]], and the last row whose threshold is not above the value
    // sets the price. So 49 still costs 100, 50 costs 300, and -1 reaches no row and costs 0.
    EXPECT_EQ(pPlayer->GetFusionPrice(49), 100);
    EXPECT_EQ(pPlayer->GetFusionPrice(50), 300);
    EXPECT_EQ(pPlayer->GetFusionPrice(5000), 300);
    EXPECT_EQ(pPlayer->GetFusionPrice(-1), 0);
}

TEST(CPlayerDefTest, InjuryDaysComeFromTheFirstRanges)
{
    // Each range has equal ends, so a result of 1, 5 or 9 days tells which row was drawn.
    auto pPlayer = Load<CPlayerDef>(WithKeys(R"("injuryRanges":[[0,1,1,1],[1,5,5,1],[2,9,9,1]])"));
    CSeededRandomizer randomizer;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
    {
        // With 0 only the first range can be drawn. With 5, which is past the last row, all three
        // stay possible; at equal weights, 200 draws are practically certain to meet each of them.
        EXPECT_EQ(pPlayer->DrawInjuryDays(0), 1);
        seen.insert(pPlayer->DrawInjuryDays(5));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 5, 9}));
    // A negative argument leaves no range to draw from and gives 0 days, as does an empty table.
    EXPECT_EQ(pPlayer->DrawInjuryDays(-1), 0);
    EXPECT_EQ(Load<CPlayerDef>(kMinimal)->DrawInjuryDays(2), 0);
}

TEST(CPlayerDefTest, InjuryDaysFollowTheSeed)
{
    auto pPlayer = Load<CPlayerDef>(kFull);
    CSeededRandomizer randomizer(31);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(pPlayer->DrawInjuryDays(2));
    // Sets the generator back to the state it was seeded with, so the next 20 draws must repeat
    // the first 20 exactly. Any extra random call inside DrawInjuryDays that depended on earlier
    // draws would show up here.
    randomizer.Get().SetState(31);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(pPlayer->DrawInjuryDays(2), first[i]);
    // The three rows of kFull cover 1 to 2, 9, and 3 to 5 days, so no draw may leave 1 to 9.
    for (int nDays : first)
        EXPECT_TRUE(nDays >= 1 && nDays <= 9) << nDays;
}

TEST(CPlayerDefTest, QualityDiffFactorOfAPair)
{
    CSeededRandomizer randomizer;
    // A row is [first, second, minimum, maximum] with the bounds in percent. [2,2,50,50] can only
    // give 0.5, and [0,1,90,110] gives something from 0.9 to 1.1.
    auto pPlayer = Load<CPlayerDef>(WithKeys(R"("aforoReward":{"qualityDiffFactors":[[0,1,90,110],[2,2,50,50]]})"));
    EXPECT_EQ(pPlayer->GetQualityDiffFactor(2, 2), 0.5f);
    for (int i = 0; i < 50; ++i)
    {
        const float fFactor = pPlayer->GetQualityDiffFactor(0, 1);
        EXPECT_TRUE(fFactor >= 0.9f && fFactor <= 1.1f) << fFactor;
    }
    // A pair without a row leaves the value unchanged with a factor of 1, but an empty table gives
    // 0.
    EXPECT_EQ(pPlayer->GetQualityDiffFactor(4, 4), 1.0f);
    EXPECT_EQ(Load<CPlayerDef>(kMinimal)->GetQualityDiffFactor(0, 0), 0.0f);
}

TEST(CPlayerDefTest, RandomDrawsOfNamesAndFusionRanges)
{
    CSeededRandomizer randomizer;
    auto pPlayer = Load<CPlayerDef>(kFull);
    std::set<std::string> names;
    for (int i = 0; i < 100; ++i)
        names.insert(pPlayer->GetRandomBotTeamName());
    // The empty text in this set is the third name of kFull, made from a number. It looks the same
    // as the result for an empty list, so callers cannot tell the two apart.
    EXPECT_EQ(names, (std::set<std::string>{"a", "b", ""}));
    EXPECT_EQ(Load<CPlayerDef>(kMinimal)->GetRandomBotTeamName(), "");
    std::set<int32_t> ranges;
    for (int i = 0; i < 100; ++i)
        ranges.insert(pPlayer->DrawFusionRange()->nMin);
    EXPECT_EQ(ranges, (std::set<int32_t>{30, 61}));
    // Without ranges there is nothing to point to, so a caller must test the result for null
    // before using it.
    EXPECT_EQ(Load<CPlayerDef>(kMinimal)->DrawFusionRange(), nullptr);
    // Both shares are 0, so no range can win by its share and the draw ends on the last one, whose
    // minimum is 3.
    auto pShort = Load<CPlayerDef>(WithKeys(R"("fussionRanges":[[1,2,0],[3,4,0]])"));
    randomizer.Get().SetState(7);
    EXPECT_EQ(pShort->DrawFusionRange()->nMin, 3);
}
} // namespace
