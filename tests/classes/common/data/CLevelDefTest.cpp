/*
 * Runs two kinds of level definition through load, save and rule checks, using JSON written into
 * the tests. One holds a single player level, the other an ordered list of card levels.
 * Definitions are built with Load from the shared support header, then compared by getter, by
 * saved text or by the error text CheckText returns. The card tests share one three-level JSON and
 * look levels up by XP, by number and by position.
 */
#include "classes/common/data/CLevelDef.h"

#include "classes/common/data/CCardLevelsDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// An ID alone is enough to load: the four absent keys become 0 and are still written on save.
TEST(CLevelDefTest, LoadsAndSavesItsFourKeys)
{
    auto pLevel = Load<CLevelDef>(R"({"ID":9001,"lvl":1,"exp":0,"reward":5,"bSlots":3})");
    EXPECT_EQ(pLevel->GetLevel(), 1);
    EXPECT_EQ(pLevel->GetExp(), 0);
    EXPECT_EQ(pLevel->GetReward(), 5);
    EXPECT_EQ(pLevel->GetBenchSlots(), 3);
    EXPECT_EQ(SaveText(*pLevel), R"({"ID":9001,"lvl":1,"exp":0,"reward":5,"bSlots":3})");
    EXPECT_EQ(CheckText(*pLevel), "");
    EXPECT_EQ(SaveText(*Load<CLevelDef>(R"({"ID":2})")), R"({"ID":2,"lvl":0,"exp":0,"reward":0,"bSlots":0})");
}

struct SCheckCase
{
    const char* name;
    const char* szJson;
    const char* szErrors;
};

class CLevelDefCheckTest : public testing::TestWithParam<SCheckCase>
{
};

// Level and bench slots must be at least 1, experience and reward at least 0. The first case omits
// exp and reward, so they default to 0 and add no error lines.
TEST_P(CLevelDefCheckTest, ReportsEachRule)
{
    EXPECT_EQ(CheckText(*Load<CLevelDef>(GetParam().szJson)), GetParam().szErrors);
}

// The generator uses the case name as the test suffix, so names must be unique and hold just
// characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, CLevelDefCheckTest,
                         testing::Values(SCheckCase{"LevelAndSlots", R"({"ID":9000,"lvl":0,"bSlots":0})",
                                                    "XP 9000: El nivel no puede ser menor a 1\n"
                                                    "XP 9000: Los huecos del banquillo no puede ser menor a 1\n"},
                                         SCheckCase{"Negatives",
                                                    R"({"ID":9002,"lvl":2,"exp":-1,"reward":-5,"bSlots":1})",
                                                    "XP 9002: La experiencia no puede ser menor a 0\n"
                                                    "XP 9002: La recompensa no puede ser menor a 0\n"}),
                         [](const auto& info) { return info.param.name; });

// The third level leaves out visual, trainInc and maxInc to exercise their defaults.
const char* const kCardLevels = R"({"ID":9500,"levels":[{"level":1,"XP":0,"visual":0,"trainInc":1,"maxInc":2},
    {"level":2,"XP":100,"visual":1,"trainInc":2,"maxInc":3},{"level":3,"XP":250}]})";

TEST(CCardLevelsDefTest, LoadsTheLevelsInOrder)
{
    auto pLevels = Load<CCardLevelsDef>(kCardLevels);
    ASSERT_EQ(pLevels->GetLevels().size(), 3u);
    // In SCardLevel the fourth value is trainInc and the fifth maxInc, while the saved text writes
    // maxInc first. The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(pLevels->GetLevels()[1], (CCardLevelsDef::SCardLevel{2, 100, 1, 2, 3}));
    EXPECT_EQ(pLevels->GetLevels()[2], (CCardLevelsDef::SCardLevel{3, 250, 0, 0, 0}));
    EXPECT_EQ(SaveText(*pLevels), R"({"ID":9500,"levels":[{"level":1,"XP":0,"visual":0,"maxInc":2,"trainInc":1},)"
                                  R"({"level":2,"XP":100,"visual":1,"maxInc":3,"trainInc":2},)"
                                  R"({"level":3,"XP":250,"visual":0,"maxInc":0,"trainInc":0}]})");
    ReloadSaved(*pLevels);
    EXPECT_EQ(CheckText(*pLevels), "");
}

TEST(CCardLevelsDefTest, LevelForXp)
{
    auto pLevels = Load<CCardLevelsDef>(kCardLevels);
    // The highest level whose XP does not exceed the given XP wins: 99 stays at level 1, 100
    // reaches level 2. XP below the first threshold, such as -5, still yields the first level.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {99, 1}, {100, 2}, {249, 2}, {250, 3}, {10000, 3}};
    for (const auto& [nXP, nLevel] : cases)
    {
        const CCardLevelsDef::SCardLevel* pLevel = pLevels->GetLevelForXP(nXP);
        ASSERT_NE(pLevel, nullptr);
        EXPECT_EQ(pLevel->nLevel, nLevel) << nXP;
    }
    EXPECT_EQ(Load<CCardLevelsDef>(R"({"ID":1,"levels":[]})")->GetLevelForXP(5), nullptr);
}

TEST(CCardLevelsDefTest, LevelByNumberAndNextEntry)
{
    auto pLevels = Load<CCardLevelsDef>(kCardLevels);
    EXPECT_EQ(pLevels->GetLevel(7), nullptr);
    const CCardLevelsDef::SCardLevel* pSecond = pLevels->GetLevel(2);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->nXP, 100);
    EXPECT_EQ(pLevels->GetNext(pSecond), pLevels->GetLevel(3));
    EXPECT_EQ(pLevels->GetNext(pLevels->GetLevel(3)), nullptr);
    // A level that is not an entry of the list has no successor, the same answer as for the last
    // entry.
    CCardLevelsDef::SCardLevel outside;
    EXPECT_EQ(pLevels->GetNext(&outside), nullptr);
}

TEST(CCardLevelsDefTest, LoadingTwiceKeepsOneList)
{
    auto pLevels = Load<CCardLevelsDef>(kCardLevels);
    TJson json = Parse(kCardLevels);
    // The second load must replace the list, not append to it, or there would be six levels.
    ASSERT_TRUE(pLevels->Load(json.get()));
    EXPECT_EQ(pLevels->GetLevels().size(), 3u);
    EXPECT_EQ(pLevels->GetLevelForXP(150)->nLevel, 2);
}

TEST(CCardLevelsDefTest, MissingLevelsRaiseTheDataException)
{
    // The recorder has to exist before the load, since the exception is raised while loading. The
    // definition still comes back, with an empty list.
    CExceptionRecorder recorder;
    EXPECT_TRUE(Load<CCardLevelsDef>(R"({"ID":1})")->GetLevels().empty());
    EXPECT_EQ(recorder.raised,
              (std::vector<std::pair<std::string, int>>{{"CDataSnapshot::CArrayItemHandler::Length", 0}}));
}
} // namespace
