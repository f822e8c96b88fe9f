/*
 * Checks the numbers attached to metric events, both from a real city and when there is nothing to
 * read them from.
 */
#include "classes/common/MetricAttributes.h"

#include "classes/common/data/CBuildingData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"

#include "tests/classes/common/data/CityTestSupport.h"

namespace
{
class MetricAttributesTest : public CityTest::CCityGameTest
{
};

TEST_F(MetricAttributesTest, TheStadiumLevelComesFromTheCity)
{
    // No world exists yet, and -1 keeps that apart from a real level.
    EXPECT_EQ(MetricAttributes::GetMetricStadiumLevel(), -1);
    MakeWorld();
    std::vector<CBuilding*> stadiums;
    // Must hold before front() is used, which needs a non-empty list.
    ASSERT_TRUE(CityObject().GetBuildingsOfType(0, &stadiums));
    EXPECT_EQ(MetricAttributes::GetMetricStadiumLevel(), stadiums.front()->GetBuildingData()->GetLevel());
}

TEST_F(MetricAttributesTest, WithoutAServerNoDayHasPassedAndThereIsNoAccount)
{
    EXPECT_EQ(MetricAttributes::GetMetricDaysSinceInstall(), 0);
    EXPECT_EQ(MetricAttributes::HasMetricEmailAccount(), 0);
}
} // namespace
