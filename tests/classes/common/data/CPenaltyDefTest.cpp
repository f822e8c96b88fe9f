/*
 * Checks penalty definitions, which hold a type and four factors picked by position index. The
 * tests cover the defaults, the factor lookup inside and outside its range, and the fault report.
 * A factor whose key is missing is 0, while a position outside 0 to 3 yields 1, and the two must
 * not be confused.
 */
#include "classes/common/data/CPenaltyDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CPenaltyDefTest, OnlyAnIdLoadsTypeZeroWithoutFactors)
{
    auto pPenalty = Load<CPenaltyDef>(R"({"ID":7000})");
    EXPECT_EQ(pPenalty->GetType(), 0);
    for (int nPosition = 0; nPosition < 4; ++nPosition)
        EXPECT_EQ(pPenalty->GetFactor(nPosition), 0.0f);
    EXPECT_EQ(CheckText(*pPenalty), "");
    EXPECT_EQ(SaveText(*pPenalty), R"({"ID":7000,"type":0,"asGK":0,"asDF":0,"asMF":0,"asFW":0})");
}

TEST(CPenaltyDefTest, FactorsByPosition)
{
    // The factors are checked after a save and a reload, so the saved text must keep enough digits
    // to give back exactly the same floats, such as 0.2f.
    auto pPenalty =
        ReloadSaved(*Load<CPenaltyDef>(R"({"ID":7001,"type":1,"asGK":0.2,"asDF":1,"asMF":0.7,"asFW":0.4})"));
    EXPECT_EQ(pPenalty->GetFactor(0), 0.2f);
    EXPECT_EQ(pPenalty->GetFactor(1), 1.0f);
    EXPECT_EQ(pPenalty->GetFactor(2), 0.7f);
    EXPECT_EQ(pPenalty->GetFactor(3), 0.4f);
    // Positions past either end give 1.0 instead of reading outside the four factors.
    EXPECT_EQ(pPenalty->GetFactor(4), 1.0f);
    EXPECT_EQ(pPenalty->GetFactor(-1), 1.0f);
}

struct SCheckCase
{
    const char* name;
    const char* szJson;
    const char* szErrors;
};

class CPenaltyDefCheckTest : public testing::TestWithParam<SCheckCase>
{
};

TEST_P(CPenaltyDefCheckTest, ReportsTypeAndNegativeFactors)
{
    EXPECT_EQ(CheckText(*Load<CPenaltyDef>(GetParam().szJson)), GetParam().szErrors);
}

// Only factors below 0 are reported, so the three left out of NoType count as 0 and pass. Type -1
// is a fault, but 9 yields no line. Factor faults come in the order goalkeeper, defender,
// midfielder, forward, whatever the type is.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPenaltyDefCheckTest,
    testing::Values(SCheckCase{"NoType", R"({"ID":3,"type":-1,"asMF":-0.5})",
                               "Penalizacion 3: El tipo de carta es invalido\n"
                               "Penalizacion 3: La penalizacion del medio no puede ser menor que 0\n"},
                    SCheckCase{"AllFactors", R"({"ID":4,"type":2,"asGK":-1,"asDF":-1,"asMF":-1,"asFW":-1})",
                               "Penalizacion 4: La penalizacion del portero no puede ser menor que 0\n"
                               "Penalizacion 4: La penalizacion del defensa no puede ser menor que 0\n"
                               "Penalizacion 4: La penalizacion del medio no puede ser menor que 0\n"
                               "Penalizacion 4: La penalizacion del delantero no puede ser menor que 0\n"},
                    SCheckCase{"OtherTypesAreNotChecked", R"({"ID":5,"type":9})", ""}),
    [](const auto& info) { return info.param.name; });
} // namespace
