#include "classes/client/system/platform/linux/MobileAppTracking_linux.h"

#include <functional>

#include "tests/classes/client/system/platform/linux/StandInFixture.h"

namespace
{
struct STrackCase
{
    const char* szName;
    std::function<void(MobileAppTracking&)> track;
    const char* szRecorded;
};

// Arguments land in named fields of the action: level 7 becomes level=7, and pack 5501 is carried
// as the quantity. For a purchase the product id fills the first of five attribute slots, and the
// revenue appears both in the item and on the action.
const STrackCase kCases[] = {
    {"Install", [](MobileAppTracking& t) { t.TrackInstall(); }, "MeasureAction install"},
    {"Login", [](MobileAppTracking& t) { t.TrackLogin(); }, "MeasureAction login"},
    {"Registration", [](MobileAppTracking& t) { t.TrackRegistration(); }, "MeasureAction registration"},
    {"LeagueEntered", [](MobileAppTracking& t) { t.TrackLeagueEntered(); }, "MeasureAction league_entered"},
    {"LevelAchieved", [](MobileAppTracking& t) { t.TrackLevelAchieved(7); }, "MeasureAction level_achieved level=7"},
    {"PremiumPack", [](MobileAppTracking& t) { t.TrackPremiumPackPurchased(5501); },
     "MeasureAction premium_pack_purchased quantity=5501"},
    {"Purchase",
     [](MobileAppTracking& t) { t.TrackPurchase("Diamonds", "com.kelo.gems1", 4.99f, 1, 4.99f, "tx-9", "EUR"); },
     "MeasureAction purchase item={name=Diamonds,unitPrice=4.99,quantity=1,revenue=4.99,"
     "attributes=[com.kelo.gems1,,,,]} reference=tx-9 revenue=4.99 currency=EUR"},
};

class MobileAppTracking_linuxTest : public CStandInFixture, public testing::WithParamInterface<STrackCase>
{
};

TEST_P(MobileAppTracking_linuxTest, RecordsTheActionAndItsValues)
{
    MobileAppTracking_linux tracking;
    EXPECT_TRUE(tracking.Init());
    GetParam().track(tracking);
    // The whole list is compared, so this also shows that Init() records no action of its own.
    EXPECT_EQ(m_controller.GetCalls(), std::vector<std::string>{GetParam().szRecorded});
}

INSTANTIATE_TEST_SUITE_P(Cases, MobileAppTracking_linuxTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.szName); });
} // namespace
