/*
 * Checks a duel definition: choosing a configuration from the two sides' qualities, filing prizes
 * by configuration and rareness, generating them, and working out the prestige jackpot. A
 * configuration's minimum and maximum quality are percentages added to the own quality. Its
 * prizeGroup links it to the prizes of the same group, so one prize can serve several
 * configurations. Several tests load the shared kDuel text and refer to its configurations by
 * index, so their order there matters.
 */
#include "classes/common/data/CDuelDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
std::string Config(int nMin, int nMax, int nGroup)
{
    return R"({"minQuality":)" + std::to_string(nMin) + R"(,"maxQuality":)" + std::to_string(nMax) +
           R"(,"prizeGroup":)" + std::to_string(nGroup) + R"(,"labelColor":[1,2,3],"rarenessProb":[60,30,10]})";
}

// Windows for an own quality of 1000 are 700-900, 1100-1300, 900-1100, 1500-1600 and 1600-1900, in
// index order. Group 3 is shared by configurations 1 and 4, and no configuration uses group 7.
const std::string kDuel = R"({"ID":1900,"configs":[)" + Config(-30, -10, 1) + "," + Config(10, 30, 3) + "," +
                          Config(-10, 10, 1) + "," + Config(50, 60, 2) + "," + Config(60, 90, 3) +
                          R"(],"prizes":[{"itemID":100,"rareness":0,"group":3,"weight":10},)"
                          R"({"itemID":101,"rareness":1,"group":3,"weight":10},{"itemID":9,"group":7,"weight":1}],)"
                          R"("ranges":[{"min":0,"max":400},{"min":400,"max":900}]})";

struct SWindowCase
{
    const char* name;
    int32_t nOwn;
    int32_t nRival;
    int nConfig;
};

class CDuelWindowTest : public testing::TestWithParam<SWindowCase>
{
};

TEST_P(CDuelWindowTest, TheFirstWindowHoldingTheRivalChoosesTheConfiguration)
{
    auto pDuel = Load<CDuelDef>(kDuel);
    EXPECT_EQ(pDuel->FindQualityRange(GetParam().nOwn, GetParam().nRival), GetParam().nConfig);
}

// The lower edge is exclusive and the upper inclusive: 1100 misses configuration 1 and falls in
// configuration 2. A rival in no window gives 0, the same result as a match in configuration 0.
INSTANTIATE_TEST_SUITE_P(Cases, CDuelWindowTest,
                         testing::Values(SWindowCase{"LowEdgeIsOutside", 1000, 1100, 2},
                                         SWindowCase{"HighEdgeIsInside", 1000, 1300, 1},
                                         SWindowCase{"InsideFirst", 1000, 800, 0},
                                         SWindowCase{"InNoWindow", 1000, 5000, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(CDuelDefTest, WindowsTruncateTheirShare)
{
    auto pDuel = Load<CDuelDef>(kDuel);
    // 15 plus 10% is 16.5 and plus 30% is 19.5; both lose their fraction.
    EXPECT_EQ(pDuel->GetConfigs()[1].GetQualityWindow(15), (std::pair<int32_t, int32_t>{16, 19}));
    EXPECT_EQ(pDuel->GetConfigs()[1].GetQualityWindow(1000), (std::pair<int32_t, int32_t>{1100, 1300}));
    EXPECT_EQ(pDuel->GetChampionshipType(), 2);
}

TEST(CDuelDefTest, PrizesOfAGroupAreFiledUnderEachOfItsConfigurationsAndSavedOnce)
{
    auto pDuel = Load<CDuelDef>(kDuel);
    EXPECT_EQ(pDuel->GetPrizes().at(0).at(1).at(0).size(), 1u);
    EXPECT_EQ(pDuel->GetPrizes().at(0).at(4).at(0).size(), 1u);
    EXPECT_EQ(pDuel->GetPrizes().at(0).count(3), 0u);
    const std::string strSaved = SaveText(*pDuel);
    // Item 9 belongs to group 7, so it is filed nowhere and is lost on saving. Item 100 is filed
    // twice but written once, as its first and last match coincide.
    EXPECT_EQ(strSaved.find(R"("itemID":9)"), std::string::npos);
    EXPECT_EQ(strSaved.find(R"("itemID":100)"), strSaved.rfind(R"("itemID":100)"));
    auto pReloaded = ReloadSaved(*pDuel);
    EXPECT_EQ(pReloaded->GetPrizes().at(0).at(4).at(0).size(), 1u);
}

TEST(CDuelDefTest, GeneratedPrizesComeFromTheConfigurationAndRange)
{
    CSeededRandomizer randomizer;
    auto pDuel = Load<CDuelDef>(kDuel);
    std::vector<CDuelDef::SDuelPrize> prizes;
    pDuel->GeneratePrizes(1, 100, prizes);
    ASSERT_EQ(prizes.size(), 3u); // rareness 0 twice, 1 once; no rareness-2 prize
    EXPECT_EQ(prizes[0].nItemID, 100);
    EXPECT_EQ(prizes[1].nItemID, 100);
    EXPECT_EQ(prizes[2].nItemID, 101);
    // Configuration 0 has prize group 1, which has no prizes. The vector still holds three entries
    // from the call before, so an empty result shows that GeneratePrizes() replaces the content.
    pDuel->GeneratePrizes(0, 100, prizes);
    EXPECT_TRUE(prizes.empty());
}

TEST(CDuelDefTest, MissingConfigurationArraysRaise)
{
    CExceptionRecorder recorder;
    // The entry leaves out labelColor and rarenessProb, and two exceptions are recorded. The
    // recorder must exist before Load() to receive them.
    auto pDuel = Load<CDuelDef>(R"({"ID":1,"configs":[{"minQuality":5}]})");
    EXPECT_EQ(pDuel->GetConfigs()[0].nMinQuality, 5);
    EXPECT_EQ(pDuel->GetConfigs()[1].nTicketCost, 1);
    EXPECT_EQ(recorder.raised.size(), 2u);
}

class CDuelJackpotTest : public CContentTest
{
};

TEST_F(CDuelJackpotTest, TheJackpotRoundsUpAndStopsAt9999)
{
    LoadFiles({{"PlayerDefs.json", R"([{"ID":5000,"prestigePerSupporter":2,"aforoReward":{"qualityDiffFactors":[]},)"
                                   R"("duelParams":{"prestigeJackpotFactor":0.5,"maxDuelReportsPerDay":20},)"
                                   R"("cardsXpParams":{},"injuryRanges":[],"fussionRanges":[],"fussionPrices":[]}])"}});
    // (1000 + 50 x 2) x 0.5 / 20 is 27.5, which matches the expected 28 when rounded up.
    EXPECT_EQ(CDuelDef::ComputePrestigeJackpot(1000, 50), 28);
    EXPECT_EQ(CDuelDef::ComputePrestigeJackpot(0, 0), 0);
    EXPECT_EQ(CDuelDef::ComputePrestigeJackpot(10000000, 0), 9999);
}
} // namespace
