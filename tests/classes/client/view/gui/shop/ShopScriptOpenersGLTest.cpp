/*
 * Runs script openers for the shop and reward popups against a running city and checks both what
 * they answer and what ends up on screen. Each table row gives an opener, its arguments and the
 * expected result; one parameterized test calls the opener, lets the queued screens settle, then
 * looks at the city's top layer. An empty answer goes with a pushed screen, and a refusal text
 * goes with an untouched stack. A separate test checks that the arguments reach the opened popups.
 */
#include "classes/client/view/gui/rewards/CDailyBonusPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxNotifPopup.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"
#include "classes/client/view/gui/shop/CCardOfferPopup.h"
#include "classes/common/data/CShopPackDef.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
struct SOpenCase
{
    const char* name;
    std::string (*open)(const std::vector<std::string>& args);
    std::vector<std::string> args;
    // Empty: the screen opens; else the answer.
    const char* szRefusal;
    // Null when a refusal is expected. Otherwise it is compared with the exact dynamic type of the
    // top layer, so a derived class would not match.
    const std::type_info* pOpened;
};

class CShopScriptOpenerTest : public shop_test::ShopGLTest, public testing::WithParamInterface<SOpenCase>
{
};

// A script opens the shop's screens by class name, with the arguments their openers in the game would give, and is
// told why when it cannot.
TEST_P(CShopScriptOpenerTest, AScriptOpensTheScreenOrIsToldWhyNot)
{
    // Marks the non-buyers' offer as already shown, so it cannot come up as the top layer in place
    // of the screen under test.
    Main().SetBoolProp("nonBuyersPopupShown", true);
    const SOpenCase& c = GetParam();
    EXPECT_EQ(c.open(c.args), c.szRefusal);
    Settle();
    if (c.pOpened == nullptr)
    {
        // The city alone counts as one, the size SetUp waits for, so a refused call must have
        // pushed nothing.
        EXPECT_EQ(City()->GetStackSize(), 1u);
        return;
    }
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(typeid(*Top()), *c.pOpened);
}

// Szenarios for the day cover both sides of the upper limit: 100000 opens, 2147483647 is refused
// with the same text as "-1" and "seven".
const SOpenCase kOpenCases[] = {
    {"DailyBonusToday", &CDailyBonusPopup::OpenFromScript, {}, "", &typeid(CDailyBonusPopup)},
    {"DailyBonusDaySeven", &CDailyBonusPopup::OpenFromScript, {"7"}, "", &typeid(CDailyBonusPopup)},
    {"DailyBonusNotADay",
     &CDailyBonusPopup::OpenFromScript,
     {"seven"},
     "CDailyBonusPopup takes a bonus day from 0 to 100000, or nothing for today's",
     nullptr},
    {"DailyBonusNegativeDay",
     &CDailyBonusPopup::OpenFromScript,
     {"-1"},
     "CDailyBonusPopup takes a bonus day from 0 to 100000, or nothing for today's",
     nullptr},
    {"DailyBonusLastDay", &CDailyBonusPopup::OpenFromScript, {"100000"}, "", &typeid(CDailyBonusPopup)},
    // The calendar's day numbers of a day this far would overflow.
    {"DailyBonusDayOutOfRange",
     &CDailyBonusPopup::OpenFromScript,
     {"2147483647"},
     "CDailyBonusPopup takes a bonus day from 0 to 100000, or nothing for today's",
     nullptr},
    {"DailyBonusTwoDays",
     &CDailyBonusPopup::OpenFromScript,
     {"1", "2"},
     "CDailyBonusPopup takes a bonus day from 0 to 100000, or nothing for today's",
     nullptr},
    {"CardOffer", &CCardOfferPopup::OpenFromScript, {}, "", &typeid(CCardOfferPopup)},
    {"CardOfferWithAnArgument",
     &CCardOfferPopup::OpenFromScript,
     {"1"},
     "CCardOfferPopup takes nothing: it offers the first card held",
     nullptr},
    {"VideoOfferOfTickets", &COpportunityPopup::OpenFromScript, {}, "", &typeid(COpportunityPopup)},
    {"VideoOfferOfAPowerUp", &COpportunityPopup::OpenFromScript, {"1030", "1"}, "", &typeid(COpportunityPopup)},
    {"VideoOfferOfNoPack", &COpportunityPopup::OpenFromScript, {"99999"}, "no shop pack 99999", nullptr},
    {"DailyBriefcaseNotice", &CDailyBoxNotifPopup::OpenFromScript, {}, "", &typeid(CDailyBoxNotifPopup)},
    {"DailyBriefcaseNoticeWithAnArgument",
     &CDailyBoxNotifPopup::OpenFromScript,
     {"1"},
     "CDailyBoxNotifPopup takes nothing",
     nullptr},
};

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Openers, CShopScriptOpenerTest, testing::ValuesIn(kOpenCases),
                         [](const testing::TestParamInfo<SOpenCase>& info) { return std::string(info.param.name); });

// The day a script names is the popup's.
TEST_F(CShopScriptOpenerTest, TheDailyBonusOpensOnTheDayNamed)
{
    // This test runs without a parameter, so GetParam() must not be called here.
    ASSERT_EQ(CDailyBonusPopup::OpenFromScript({"7"}), "");
    Settle();
    ASSERT_NE(TopAs<CDailyBonusPopup>(), nullptr);
    EXPECT_EQ(TopAs<CDailyBonusPopup>()->GetDay(), 7);
    // Opened while the daily bonus is still on the stack, so the new popup has to become the top
    // layer. Its first argument, 1030, is the pack id checked below.
    ASSERT_EQ(COpportunityPopup::OpenFromScript({"1030", "1"}), "");
    Settle();
    ASSERT_NE(TopAs<COpportunityPopup>(), nullptr);
    EXPECT_EQ(TopAs<COpportunityPopup>()->GetPack()->GetID(), 1030);
}
} // namespace
