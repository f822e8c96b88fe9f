#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;

// The shop's first path through the running game on fresh data (50 gems, 5,000 coins): the premium shop from the
// header with the gems offer over it, a gem pack bought on the stand-in store, then the shop from the footer, the
// whistle bought for coins, a safety box bought for gems and opened from the locker.
const std::vector<std::string> kShopPath = {
    "1 wait CCityLayer",
    "+30 tap premiumBtn",
    "+60 tap btn",
    "+30 wait CPremiumShopPopUp",
    "+10 tap btn_02",
    "+200 wait CPremiumShopPopUp",
    "+10 tap closeBtn",
    "+30 wait CCityLayer",
    "+10 tap shop_btn",
    "+60 wait CShopLockerLayer",
    // The objects tab: the whistle, its first row.
    "+10 tap btn3",
    "+30 tap list#1/coinButton",
    // The safety boxes: box 1200 for 50 gems, under the starter pack's row.
    "+60 tap btn1",
    "+30 tap list#2/boton",
    // The locker's safety boxes: the box bought, opened.
    "+60 tap tab02Btn",
    "+30 tap btn1",
    "+30 tap list#1/useButton",
    "+240 wait CSafetyBoxInfoPopup",
};

// The daily bonus leads to the briefcases: a key bought with gems, the fifth briefcase picked, the prize shown.
const std::vector<std::string> kBriefcasePath = {
    "1 wait CCityLayer",       "+30 open CDailyBonusPopup",  "+60 tap aceptarBtn", "+60 tap SGButtonJugarDiamantes",
    "+60 tap SGBFileMaletin5", "+300 wait CPremiumBoxLayer",
};

struct Case
{
    const char* name;
    const std::vector<std::string>* path;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
    std::vector<std::string> absent;
    const char* coins;
};

const Case kCases[] = {
    {"PremiumShopOverTheCityWithTheGemsOfferClosed",
     &kShopPath,
     4,
     {"INFO: screen: push CCityLayer", "INFO: screen: push CPremiumShopPopUp",
      "INFO: screen: push CNonBuyersOfferPopup", "INFO: screen: pop CNonBuyersOfferPopup"},
     {"INFO: screen: pop CPremiumShopPopUp"},
     "  coins: 5000\n"},
    {"GemsBoughtThenTheWhistleAndASafetyBoxOpenedFromTheLocker",
     &kShopPath,
     kShopPath.size(),
     {"INFO: screen: push CCityLayer", "INFO: screen: push CPremiumShopPopUp",
      "INFO: screen: push CNonBuyersOfferPopup", "INFO: screen: pop CNonBuyersOfferPopup",
      "INFO: screen: push CWaitPopup", "INFO: screen: pop CWaitPopup", "INFO: screen: pop CPremiumShopPopUp",
      "INFO: screen: push CShopLockerLayer", "INFO: screen: push CSafetyBoxInfoPopup"},
     {},
     // The whistle's 2,500 spent, the box's 2,000 received.
     "  coins: 4500\n"},
    {"TheDailyBonusLeadsToABriefcaseOpenedWithABoughtKey",
     &kBriefcasePath,
     kBriefcasePath.size(),
     {"INFO: screen: push CCityLayer", "INFO: screen: push CDailyBonusPopup", "INFO: screen: push CPremiumBoxLayer",
      "INFO: screen: pop CDailyBonusPopup"},
     {"pauseDrawing"},
     "  coins: 5000\n"},
};

class ShopSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(ShopSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(*c.path, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines, c.absent);
    const std::string& out = shot.run.strOutput;
    // The gems offer's button closes the offer and opens no second shop.
    EXPECT_EQ(out.find("screen: push CPremiumShopPopUp"), out.rfind("screen: push CPremiumShopPopUp")) << out;
    EXPECT_TRUE(Has(out, c.coins)) << out;
}

INSTANTIATE_TEST_SUITE_P(Paths, ShopSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
