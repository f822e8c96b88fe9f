/*
 * Checks a strategy definition, a table of factors for three lines by four positions. The tests
 * load it from JSON, save it back, and combine it with four position values to get one strength
 * per line. The static matchup table, which compares two strategies by index, is tested by itself.
 */
#include "classes/common/data/CStrategyDef.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CStrategyDefTest, LoadsTheTwelveFactorsByLineAndPosition)
{
    auto pStrategy = Load<CStrategyDef>(R"({"ID":7100,"type":3,"name":"##S##","LDGK":1,"LDDF":2,"LDMD":3,"LDAT":4,
        "LMGK":5,"LMDF":6,"LMMD":7,"LMAT":8,"LAGK":9,"LADF":10,"LAMD":11,"LAAT":12})");
    EXPECT_EQ(pStrategy->GetType(), 3);
    EXPECT_EQ(pStrategy->GetName(), "##S##");
    float fExpected = 1.0f;
    for (int nLine = 0; nLine < 3; ++nLine)
        for (int nPosition = 0; nPosition < 4; ++nPosition, fExpected += 1.0f)
            EXPECT_EQ(pStrategy->GetFactor(nLine, nPosition), fExpected);
    EXPECT_EQ(SaveText(*pStrategy), R"({"ID":7100,"type":3,"name":"##S##","LDGK":1,"LDDF":2,"LDMD":3,"LDAT":4,)"
                                    R"("LMGK":5,"LMDF":6,"LMMD":7,"LMAT":8,"LAGK":9,"LADF":10,"LAMD":11,"LAAT":12})");
    ReloadSaved(*pStrategy);
}

TEST(CStrategyDefTest, ALaterLoadReplacesTheFactors)
{
    auto pStrategy = Load<CStrategyDef>(R"({"ID":1,"LDDF":0.5,"LAAT":2})");
    TJson json = Parse(R"({"ID":1,"LDDF":0.75})");
    ASSERT_TRUE(pStrategy->Load(json.get()));
    EXPECT_EQ(pStrategy->GetFactor(0, 1), 0.75f);
    // LAAT was 2 after the first load; a key missing from the later text goes back to 0 and keeps
    // nothing.
    EXPECT_EQ(pStrategy->GetFactor(2, 3), 0.0f);
    EXPECT_NE(SaveText(*pStrategy).find(R"("name":"")"), std::string::npos);
}

TEST(CStrategyDefTest, FactorsOutsideTheTableAreZero)
{
    CLogCapture log;
    auto pStrategy = Load<CStrategyDef>(R"({"ID":1,"LAAT":2})");
    // A bad index gives 0 and a logged error rather than a read past the table.
    EXPECT_EQ(pStrategy->GetFactor(3, 0), 0.0f);
    EXPECT_EQ(pStrategy->GetFactor(0, 4), 0.0f);
    EXPECT_TRUE(log.Contains("ERROR: CStrategyDef::GetFactor(): no such factor: line 3, position 0"));
}

TEST(CStrategyDefTest, LineStrengthsRoundHalfUp)
{
    auto pHalves = Load<CStrategyDef>(R"({"ID":1,"LDGK":0.5,"LDDF":0.5,"LDMD":0.5,"LDAT":0.5,"LMGK":0.5,"LMDF":0.5,
        "LMMD":0.5,"LMAT":0.5,"LAGK":0.5,"LADF":0.5,"LAMD":0.5,"LAAT":0.5})");
    EXPECT_EQ(pHalves->ComputeLineStrengths({1, 0, 0, 0}), (CStrategyDef::TLineStrengths{1, 1, 1}));
    auto pStrategy = Load<CStrategyDef>(R"({"ID":2,"LDGK":0.6,"LDDF":0.8,"LDMD":0.3,"LMDF":0.3,"LMMD":0.9,"LMAT":0.3,
        "LAMD":0.3,"LAAT":0.9})");
    // 0.6*80 + 0.8*300 + 0.3*250 = 363; 0.3*300 + 0.9*250 + 0.3*200 = 375; 0.3*250 + 0.9*200 = 255.
    EXPECT_EQ(pStrategy->ComputeLineStrengths({80, 300, 250, 200}), (CStrategyDef::TLineStrengths{363, 375, 255}));
    // The middle line sums to 1.5 and becomes 2 only because the sum is rounded: 0.3, 0.9 and 0.3
    // rounded one by one would give 1.
    EXPECT_EQ(pStrategy->ComputeLineStrengths({0, 1, 1, 1}), (CStrategyDef::TLineStrengths{1, 2, 1}));
}

TEST(CStrategyDefTest, MatchupTable)
{
    EXPECT_EQ(CStrategyDef::GetMatchup(2, 2), 0);
    EXPECT_EQ(CStrategyDef::GetMatchup(4, 1), -1);
    EXPECT_EQ(CStrategyDef::GetMatchup(1, 4), 1);
    EXPECT_EQ(CStrategyDef::GetMatchup(5, 0), 0);
    EXPECT_EQ(CStrategyDef::GetMatchup(0, -1), 0);
    for (int a = 0; a < 5; ++a)
    {
        int nWins = 0;
        for (int b = 0; b < 5; ++b)
        {
            EXPECT_EQ(CStrategyDef::GetMatchup(a, b), -CStrategyDef::GetMatchup(b, a)) << a << " " << b;
            nWins += CStrategyDef::GetMatchup(a, b) > 0 ? 1 : 0;
        }
        // With five strategies, two wins each make ten, the number of different pairs, so no two
        // different strategies draw.
        EXPECT_EQ(nWins, 2) << a;
    }
}
} // namespace
