/*
 * Checks prestige definitions and prestige steps, and how the content manager picks one of each
 * for a given number. The first tests load single objects from JSON. The later ones write whole
 * lists to the content files, load them through the content fixture and ask for the best match. A
 * prestige is searched by closeness to a quality, whereas a step is the last one whose threshold
 * has been reached, so the two lookups treat values between entries differently.
 */
#include "classes/common/data/CPrestigeDef.h"

#include "classes/common/data/CPrestigeStepDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CPrestigeDefTest, LoadsAndSavesQualityAndMax)
{
    auto pPrestige = Load<CPrestigeDef>(R"({"ID":9600,"wtQuality":30,"max":7})");
    EXPECT_EQ(pPrestige->GetWtQuality(), 30);
    EXPECT_EQ(pPrestige->GetMax(), 7);
    EXPECT_EQ(SaveText(*pPrestige), R"({"ID":9600,"wtQuality":30,"max":7})");
    EXPECT_EQ(SaveText(*Load<CPrestigeDef>(R"({"ID":1})")), R"({"ID":1,"wtQuality":0,"max":0})");
    EXPECT_EQ(CheckText(*pPrestige), "");
}

TEST(CPrestigeStepDefTest, PercentsForTheWeakerAndTheStrongerSide)
{
    // The keys "0", "1" and "2" each hold two percents as text. Blanks around a number and letters
    // after it are ignored, so " 40 ,5x" loads as 40 and 5 and is saved as "40,5".
    auto pStep = Load<CPrestigeStepDef>(R"({"ID":9701,"qualityDiff":10,"0":"20,30","1":"30,10","2":" 40 ,5x"})");
    EXPECT_EQ(pStep->GetQualityDiff(), 10);
    EXPECT_EQ(pStep->GetPercents(0), (CPrestigeStepDef::TPercents{20, 30}));
    EXPECT_EQ(pStep->GetPercents(1), (CPrestigeStepDef::TPercents{30, 10}));
    EXPECT_EQ(pStep->GetPercents(2), (CPrestigeStepDef::TPercents{40, 5}));
    // Only the indexes 0 to 2 have a key; another index gives two zeros.
    EXPECT_EQ(pStep->GetPercents(3), (CPrestigeStepDef::TPercents{0, 0}));
    EXPECT_EQ(SaveText(*pStep), R"({"ID":9701,"qualityDiff":10,"0":"20,30","1":"30,10","2":"40,5"})");
    ReloadSaved(*pStep);
}

TEST(CPrestigeStepDefTest, MissingPiecesMoveNothing)
{
    // A single number fills the first percent and leaves the second at 0, and keys that are absent
    // give two zeros.
    auto pStep = Load<CPrestigeStepDef>(R"({"ID":9702,"1":"15"})");
    EXPECT_EQ(pStep->GetPercents(0), (CPrestigeStepDef::TPercents{0, 0}));
    EXPECT_EQ(pStep->GetPercents(1), (CPrestigeStepDef::TPercents{15, 0}));
    EXPECT_EQ(SaveText(*pStep), R"({"ID":9702,"qualityDiff":0,"0":"0,0","1":"15,0","2":"0,0"})");
}

std::string Prestiges(const std::vector<int>& qualities)
{
    // Numbers the objects from 9600 in list order: {10, 20} becomes ID 9600 with quality 10 and ID
    // 9601 with quality 20. The IDs therefore follow the given order even when the qualities are
    // not sorted.
    std::string strJson = "[";
    for (size_t i = 0; i < qualities.size(); ++i)
        strJson += (i ? "," : "") + std::string(R"({"ID":)") + std::to_string(9600 + i) + R"(,"wtQuality":)" +
                   std::to_string(qualities[i]) + "}";
    return strJson + "]";
}

struct SPrestigeCase
{
    const char* name;
    std::vector<int> qualities;
    int nQuality;
    int nExpected;
};

// CContentTest already brings in testing::Test, so only the parameter interface is added. Deriving
// from TestWithParam would bring in a second testing::Test base.
class GetPrestigeDefTest : public CContentTest, public testing::WithParamInterface<SPrestigeCase>
{
};

TEST_P(GetPrestigeDefTest, BisectsTowardsTheQuality)
{
    LoadFiles({{"Prestigue.json", Prestiges(GetParam().qualities)}});
    CPrestigeDef* pPrestige = m_content.GetPrestigeDef(GetParam().nQuality);
    ASSERT_NE(pPrestige, nullptr);
    EXPECT_EQ(pPrestige->GetWtQuality(), GetParam().nExpected);
}

// For 26 the distance to 30 is 4 and to 20 it is 6, so 30 is picked, also when the file lists the
// qualities unsorted. Values outside the list get the nearest end. The last case is the lowest
// int, written as a subtraction because 2147483648 does not fit an int; its distance to 10 does
// not fit one either.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetPrestigeDefTest,
    testing::Values(SPrestigeCase{"Exact", {10, 20, 30, 40}, 20, 20},
                    SPrestigeCase{"Between", {10, 20, 30, 40}, 26, 30},
                    SPrestigeCase{"SortedFirst", {40, 10, 30, 20}, 26, 30},
                    SPrestigeCase{"Below", {10, 20, 30, 40}, -100, 10},
                    SPrestigeCase{"Above", {10, 20, 30, 40}, 1000, 40}, SPrestigeCase{"One", {50}, 7, 50},
                    // The search stops at 100, which is farther than 40, and keeps 40 although 58 is nearer.
                    SPrestigeCase{"StopsAtTheFirstStepNotCloser", {0, 10, 20, 30, 40, 58, 100, 200}, 60, 40},
                    SPrestigeCase{"ExtremeQuality", {10, 20}, -2147483647 - 1, 10}),
    [](const auto& info) { return info.param.name; });

struct SStepCase
{
    int nDiff;
    int nExpected;
};

class GetPrestigeStepDefTest : public CContentTest
{
};

TEST_F(GetPrestigeStepDefTest, TakesTheLastStepReached)
{
    // The steps are out of order in the file, so the lookup relies on the list being sorted by
    // qualityDiff after loading.
    LoadFiles({{"PrestigueSteps.json",
                R"([{"ID":9702,"qualityDiff":25},{"ID":9700,"qualityDiff":0},{"ID":9701,"qualityDiff":10}])"}});
    // A step counts from its own threshold on: 24 still gets step 10, and 25 gets step 25. A
    // difference of -5 lies below all steps and gets the first.
    const SStepCase cases[] = {{24, 10}, {25, 25}, {300, 25}, {0, 0}, {9, 0}, {-5, 0}};
    for (const SStepCase& step : cases)
    {
        CPrestigeStepDef* pStep = m_content.GetPrestigeStepDef(step.nDiff);
        ASSERT_NE(pStep, nullptr);
        EXPECT_EQ(pStep->GetQualityDiff(), step.nExpected) << step.nDiff;
    }
}

TEST_F(GetPrestigeStepDefTest, BelowTheFirstStepGivesTheFirst)
{
    // No step starts at 0 here, so a difference of 3 has reached none and still gets the lowest
    // one, 10.
    LoadFiles({{"PrestigueSteps.json", R"([{"ID":9701,"qualityDiff":10},{"ID":9702,"qualityDiff":20}])"}});
    EXPECT_EQ(m_content.GetPrestigeStepDef(3)->GetQualityDiff(), 10);
}

TEST_F(GetPrestigeStepDefTest, EmptyListsHaveNoPick)
{
    // With no entries loaded, both lookups return null, so callers have to test the result before
    // using it.
    LoadFiles({});
    EXPECT_EQ(m_content.GetPrestigeStepDef(10), nullptr);
    EXPECT_EQ(m_content.GetPrestigeDef(10), nullptr);
}
} // namespace
