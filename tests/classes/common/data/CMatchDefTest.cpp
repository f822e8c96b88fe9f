/*
 * Loads match definitions from JSON and checks the scalar defaults, the two weight tables and the
 * text they are saved as. Each table is a list of key and weights pairs that the load turns into a
 * map whose rows hold a value for every weight name. Scalars may be absent, but both tables must
 * be arrays; otherwise a data exception is raised, which a recorder created before the load
 * collects while the load carries on.
 */
#include "classes/common/data/CMatchDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// Both tables are given as empty arrays because a missing one raises an exception; this way only
// the scalars are absent.
const char* const kTables = R"("mapCatProbByTime":[],"mapCardTypeByZone":[])";

TEST(CMatchDefTest, AbsentScalarsTakeTheirDefaults)
{
    auto pMatch = Load<CMatchDef>(std::string(R"({"ID":5001,"label":"m",)") + kTables + "}");
    EXPECT_EQ(pMatch->GetPasiveFatigueRate(), 0.2f);
    EXPECT_EQ(pMatch->GetNormalEventFatigue(), 1.0f);
    EXPECT_EQ(pMatch->GetCardEventFatigue(), 5.0f);
    EXPECT_EQ(pMatch->GetCardTiredThreshold(), 5.0f);
    EXPECT_EQ(pMatch->GetCardTiredPenalty(), 0.25f);
    EXPECT_EQ(pMatch->GetYellowCardPenalty(), 1.0f);
    EXPECT_EQ(pMatch->GetInjuredPenalty(), 0.1f);
    EXPECT_EQ(pMatch->GetEffortMaxBonus(), 0.3f);
    EXPECT_EQ(pMatch->GetEffortMaxFatigue(), 0.3f);
    EXPECT_EQ(pMatch->GetSpecialWinFactor(), 1.75f);
    EXPECT_EQ(pMatch->GetEffortRelieveSteps(), 10);
    EXPECT_EQ(pMatch->GetNoShowQualityFactor(), 0.7f);
    EXPECT_EQ(pMatch->GetPowerMoveShotProbMin(), 0.0f);
    EXPECT_EQ(pMatch->GetPowerMoveShotProbMax(), 50.0f);
    EXPECT_EQ(pMatch->GetAutoPowerMoveLevel(), 1);
    EXPECT_TRUE(pMatch->GetCatProbByTime().empty());
    EXPECT_EQ(CheckText(*pMatch), "");
}

TEST(CMatchDefTest, SavesTheScalarsInOrderAndTheTablesByKey)
{
    // The input is out of order on purpose: the level comes before the rate, and key 9 before key
    // 3. The save uses its own scalar order and ascending table keys, fills unnamed weights with
    // 0, and prints whole numbers bare but others with six decimals, so 0.5 becomes 0.500000.
    auto pMatch = Load<CMatchDef>(R"({"ID":1,"autoPowerMoveLevel":2,"effortRelieveSteps":7,"pasiveFatigueRate":0.5,
        "mapCatProbByTime":[[9,{"card":2}],[3,{"play":10}]],"mapCardTypeByZone":[[4,{"attacker":0.5,"goalkeeper":1}]]})");
    EXPECT_EQ(
        SaveText(*pMatch),
        R"({"ID":1,"pasiveFatigueRate":0.500000,"normalEventFatigue":1,"cardEventFatigue":5,"cardTiredThreshold":5,)"
        R"("cardTiredPenalty":0.250000,"yellowCardPenalty":1,"injuredPenalty":0.100000,"effortMaxBonus":0.300000,)"
        R"("effortMaxFatigue":0.300000,"effortRelieveSteps":7,"specialWinFactor":1.750000,"noShowQualityFactor":0.700000,)"
        R"("powerMoveShotProbMin":0,"powerMoveShotProbMax":50,"autoPowerMoveLevel":2,)"
        R"("mapCatProbByTime":[[3,{"play":10,"comment":0,"change":0,"card":0,"injury":0}],)"
        R"([9,{"play":0,"comment":0,"change":0,"card":2,"injury":0}]],)"
        R"("mapCardTypeByZone":[[4,{"goalkeeper":1,"defense":0,"midfielder":0,"attacker":0.500000}]]})");
    ReloadSaved(*pMatch);
}

TEST(CMatchDefTest, TablesHoldEveryKeyAndTheLastPairWins)
{
    // A repeated key replaces the whole row instead of merging: key 3 loses play 10 and card 4 and
    // keeps only comment 2. The null and {} keys both read as 0, so the play row there replaces
    // the injury row. The pair [5] has no weights, yet gets a full row of zeros.
    auto pMatch =
        Load<CMatchDef>(R"({"ID":1,"mapCatProbByTime":[[3,{"play":10,"card":4}],[3,{"comment":2}],[null,{"injury":1}],
        [{},{"play":1}],[5]],"mapCardTypeByZone":[]})");
    const CMatchDef::TWeightTable& table = pMatch->GetCatProbByTime();
    // Weights are filed by position in the saved order: play 0, comment 1, change 2, card 3,
    // injury 4.
    const CMatchDef::TWeights phase3{{0, 0.0f}, {1, 2.0f}, {2, 0.0f}, {3, 0.0f}, {4, 0.0f}};
    EXPECT_EQ(table.at(3), phase3);
    EXPECT_EQ(table.at(0).at(0), 1.0f);
    EXPECT_EQ(table.at(0).at(4), 0.0f);
    EXPECT_EQ(table.at(5).size(), 5u);
}

TEST(CMatchDefTest, AnEmptyPairFilesZerosUnderPhaseZero)
{
    CExceptionRecorder recorder;
    // An empty pair lacks both key and weights. That is accepted silently, with a row of five
    // zeros in one table and four in the other, in contrast to elements of a wrong type.
    auto pMatch = Load<CMatchDef>(R"({"ID":1,"mapCatProbByTime":[[]],"mapCardTypeByZone":[[]]})");
    EXPECT_EQ(pMatch->GetCatProbByTime().at(0),
              (CMatchDef::TWeights{{0, 0.0f}, {1, 0.0f}, {2, 0.0f}, {3, 0.0f}, {4, 0.0f}}));
    EXPECT_EQ(pMatch->GetCardTypeByZone().at(0).size(), 4u);
    EXPECT_TRUE(recorder.raised.empty());
}

TEST(CMatchDefTest, MissingTablesRaiseTheDataException)
{
    CExceptionRecorder recorder;
    // One table is an object and the other is absent; both fail when the array length is asked
    // for. Two records prove that the first failure does not stop the load.
    auto pMatch = Load<CMatchDef>(R"({"ID":1,"mapCatProbByTime":{}})");
    const std::vector<std::pair<std::string, int>> expected = {{"CDataSnapshot::CArrayItemHandler::Length", 0},
                                                               {"CDataSnapshot::CArrayItemHandler::Length", 0}};
    EXPECT_EQ(recorder.raised, expected);
    EXPECT_TRUE(pMatch->GetCardTypeByZone().empty());
}

TEST(CMatchDefTest, ElementsOfTheWrongTypeRaiseCodeTwo)
{
    CExceptionRecorder recorder;
    // The three faults are a 7 where a pair belongs, "x" as a key and "w" as the weights. Each
    // raises once, and the load still leaves two rows behind.
    auto pMatch = Load<CMatchDef>(R"({"ID":1,"mapCatProbByTime":[7,["x",{}],[2,"w"]],"mapCardTypeByZone":[]})");
    ASSERT_EQ(recorder.raised.size(), 3u);
    for (const auto& raised : recorder.raised)
        EXPECT_EQ(raised, (std::pair<std::string, int>{"CDataSnapshot::CArrayItemHandler::LoadElement", 2}));
    EXPECT_EQ(pMatch->GetCatProbByTime().size(), 2u);
}
} // namespace
