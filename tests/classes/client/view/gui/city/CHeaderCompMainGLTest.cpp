/*
 * Checks the city's main header on a GL stage: the nodes each mode shows, the sliding footer,
 * blocked buttons, the way home, touches, the player's values, crests, the XP bar and the side
 * icons. The fixture calls BeforeCity before it runs the city, because the header is made with the
 * city and takes its side icons then. Tests drive the header through Configure, its own methods or
 * the player's data, let time pass with Step, and read the result from nodes found by name. One
 * table of modes feeds two parameterised suites, one for visibility and one for overlap.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/ICityView.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/headers/IHeaderSideIcon.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

using namespace sg2d;
using ScreenChecks::Enabled;

namespace
{
// The order counts: the flags in SModeCase::shown are matched to these names by index, so a name
// added or moved here needs the same change in each row of kModeCases.
const char* const kModeNodes[] = {"homeBtn",        "iconHome",       "contextLabel", "profileBtn",   "profileNode",
                                  "headerCityComp", "premiumBtnNode", "premiumBtn",   "iconContainer"};

struct SModeCase
{
    const char* name;
    int mode;
    // One flag per entry of kModeNodes.
    std::vector<bool> shown;
    // The mode GetMode reports afterwards; it differs from the requested one when the header does
    // not know that mode.
    int modeAfter;
};

class CHeaderCompMainGLTest : public city_test::TCityGLTest<>
{
protected:
    // BeforeCity runs between the base set-up and RunCity: late enough to use the director and the
    // player's data, early enough for the header to find what was prepared.
    void SetUp() override
    {
        TCityGLTest::SetUp();
        BeforeCity();
        m_pScene = RunCity();
        m_pHeader = Header();
        ASSERT_NE(nullptr, m_pHeader);
    }
    // What the test sets up before the city scene makes its header.
    virtual void BeforeCity() {}

    // Looks at the node's own flag only, so a node under a hidden parent still counts as shown;
    // ShownOnScreen further down also asks the parents.
    bool Shown(const char* szName) const { return m_pHeader->GetMember(szName)->isVisible(); }
    float FooterY() const { return m_pHeader->GetMember("footer")->getPositionY(); }
    float FooterHeight() const { return m_pHeader->GetMember("footer")->getContentSize().height; }
    static std::string Text(CShadowLabel* pLabel) { return pLabel->GetMainLabel()->getString(); }

    // Sets the mode and leaves the other fields at their defaults, which mean a visible header, no
    // footer, no event badge and an empty city name.
    static THeaderConfig Config(int nMode)
    {
        THeaderConfig config;
        config.mode = nMode;
        return config;
    }

    CCityScene* m_pScene = nullptr;
    CHeaderCompMain* m_pHeader = nullptr;
};

TEST_F(CHeaderCompMainGLTest, TheLayoutBindsEveryNodeTheModesAndTheFooterUse)
{
    for (const char* szName : kModeNodes)
        EXPECT_NE(nullptr, m_pHeader->GetMember(szName)) << szName;
    for (const char* szName : {"header", "footer", "cityName_v2", "eventoCompeticion"})
        EXPECT_NE(nullptr, m_pHeader->GetMember(szName)) << szName;
    // After Init: the main mode, the footer hidden below its parent, the bar and the city header's height.
    EXPECT_EQ(CHeaderCompMain::kModeMain, m_pHeader->GetMode());
    EXPECT_FALSE(m_pHeader->IsFooterShown());
    // The footer's y runs from minus its own height, hidden, to 0, fully shown: a footer 40 high
    // would rest at -40.
    EXPECT_FLOAT_EQ(-FooterHeight(), FooterY());
    EXPECT_FLOAT_EQ(m_pHeader->GetMember("header")->getContentSize().height +
                        m_pHeader->GetMember("headerCityComp")->getContentSize().height,
                    m_pHeader->GetHeaderHeight());
    EXPECT_GT(m_pHeader->GetHeaderHeight(), 0.0f);
    // The event badge waits for a screen that asks for it.
    EXPECT_FALSE(Shown("eventoCompeticion"));
}

class CHeaderModeGLTest : public CHeaderCompMainGLTest, public ::testing::WithParamInterface<SModeCase>
{
};

TEST_P(CHeaderModeGLTest, EachModeShowsItsNodes)
{
    const SModeCase& mode = GetParam();
    // From the title mode, so that every node the case shows has to change to be right.
    THeaderConfig title = Config(CHeaderCompMain::kModeTitle);
    // A text other than the one checked later, so that a title left over from this first call
    // cannot pass for the new one.
    title.title = "Before";
    m_pHeader->Configure(title);
    THeaderConfig config = Config(mode.mode);
    config.title = "Tienda";
    m_pHeader->Configure(config);
    EXPECT_EQ(mode.modeAfter, m_pHeader->GetMode());
    // Goes through the case's flags by index, with the node's name in the message to tell which
    // one is wrong.
    for (size_t i = 0; i < mode.shown.size(); ++i)
        EXPECT_EQ(mode.shown[i], Shown(kModeNodes[i])) << kModeNodes[i];
    if (mode.mode == CHeaderCompMain::kModeReduced)
    {
        // The title mode applied first had switched the home button off, so this shows that the
        // reduced mode switches it on again.
        EXPECT_TRUE(Enabled(m_pHeader->GetHomeButton()));
    }
    // Tests the requested mode, not the resulting one, so the row with mode 7 skips these checks
    // although the header stays in the title mode.
    if (mode.mode == CHeaderCompMain::kModeTitle)
    {
        EXPECT_FALSE(Enabled(m_pHeader->GetHomeButton()));
        EXPECT_EQ("Tienda", Text(m_pHeader->GetContextLabel()));
    }
}

// Each row reads: name, requested mode, nine flags in the order of kModeNodes, resulting mode. In
// "Reduced", for example, the first two flags show homeBtn and iconHome, and the third hides
// contextLabel.
const SModeCase kModeCases[] = {
    {"Main", 1, {false, false, false, true, true, true, true, true, true}, 1},
    {"Reduced", 2, {true, true, false, false, false, false, true, true, false}, 2},
    {"Title", 3, {true, false, true, false, false, false, true, true, false}, 3},
    // Any other mode leaves the title mode's nodes as they were.
    {"Unknown", 7, {true, false, true, false, false, false, true, true, false}, 3},
};
INSTANTIATE_TEST_SUITE_P(Modes, CHeaderModeGLTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen that keeps the header's look (mode 0) still owns the subtitle: the title mode's look stays, and the
// subtitle a card picker left there goes or becomes the screen's own.
TEST_F(CHeaderCompMainGLTest, AScreenKeepingTheLookSetsOrClearsTheSubtitle)
{
    THeaderConfig picker = Config(CHeaderCompMain::kModeTitle);
    picker.title = "Line-up";
    m_pHeader->Configure(picker);
    struct Case
    {
        const char* szTitle;
    };
    // The order matters: the empty title must first clear "Line-up", and then "Own" must appear on
    // the cleared label.
    for (const Case& c : {Case{""}, Case{"Own"}})
    {
        THeaderConfig keep = Config(0);
        keep.title = c.szTitle;
        m_pHeader->Configure(keep);
        EXPECT_EQ(CHeaderCompMain::kModeTitle, m_pHeader->GetMode());
        EXPECT_EQ(c.szTitle, Text(m_pHeader->GetContextLabel()));
    }
}

// What each mode shows of the bar lies side by side: a screen's title over a card picker or a profile editor is never
// drawn over the player's level, name or nick.
class CHeaderModeLayoutGLTest : public CHeaderCompMainGLTest, public ::testing::WithParamInterface<SModeCase>
{
protected:
    // The node's box in the world, its own content size taken through its transform.
    static SGRect WorldBox(SGNode* pNode)
    {
        // Two opposite corners describe the box as long as the node is moved, scaled or mirrored
        // but not turned; min and abs put the corners in order when a negative scale swaps them.
        const SGSize& size = pNode->getContentSize();
        const SGPoint a = pNode->convertToWorldSpace(SGPoint(0, 0));
        const SGPoint b = pNode->convertToWorldSpace(SGPoint(size.width, size.height));
        return SGRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: with x from 0
    // to 10 and from 10 to 20, 10 < 10 is false.
    static bool Overlap(const SGRect& a, const SGRect& b)
    {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
               b.getMinY() < a.getMaxY();
    }
    // A node is seen only if it and all its parents are visible, so the walk goes up to the root
    // and stops at the first hidden one.
    static bool ShownOnScreen(SGNode* pNode)
    {
        for (SGNode* p = pNode; p != nullptr; p = p->getParent())
            if (!p->isVisible())
                return false;
        return true;
    }
};

TEST_P(CHeaderModeLayoutGLTest, TheShownPartsOfTheBarDoNotOverlap)
{
    // The header starts in the main mode here, so the row with mode 7 measures the main look,
    // whereas the suite above reaches that row from the title mode.
    THeaderConfig config = Config(GetParam().mode);
    config.visible = true;
    config.cityName = "Your club's look";
    config.title = "Line-up";
    m_pHeader->Configure(config);
    std::vector<std::pair<const char*, SGNode*>> parts;
    for (const char* szName : {"cityName_v2", "nick", "contextLabel", "levellbl_v2", "lvl_v2", "xpBarGreenBg",
                               "profileNode", "premiumBtnNode"})
        if (SGNode* pNode = m_pHeader->GetMember(szName); pNode != nullptr && ShownOnScreen(pNode))
            parts.emplace_back(szName, pNode);
    // The home button is measured by its inner control button, and its visibility is asked of the
    // whole button.
    if (ShownOnScreen(m_pHeader->GetHomeButton()))
        parts.emplace_back("homeBtn", m_pHeader->GetHomeButton()->GetControlButton());
    // Without a minimum number of parts, a header that shows nothing would pass, as there would be
    // no pairs to compare.
    EXPECT_GE(parts.size(), 5u);
    if (GetParam().mode == CHeaderCompMain::kModeTitle)
    {
        EXPECT_TRUE(ShownOnScreen(m_pHeader->GetContextLabel()));
        EXPECT_TRUE(ShownOnScreen(m_pHeader->GetMember("levellbl_v2")));
    }
    // Starting j after i compares each pair once and no part with itself: five parts give ten
    // pairs.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(WorldBox(parts[i].second), WorldBox(parts[j].second)))
                << parts[i].first << " and " << parts[j].first;
}

INSTANTIATE_TEST_SUITE_P(Modes, CHeaderModeLayoutGLTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CHeaderCompMainGLTest, AnInvisibleConfigurationHidesTheHeaderAndAppliesNothingElse)
{
    THeaderConfig reduced = Config(CHeaderCompMain::kModeReduced);
    reduced.cityName = "Real Brevia";
    reduced.boostFooterShown = true;
    reduced.eventBadgeVisible = true;
    m_pHeader->Configure(reduced);
    // The footer has to be up first, or its staying up after the hidden configuration would prove
    // nothing.
    ASSERT_TRUE(m_pHeader->IsFooterShown());

    // Mode, name and badge all differ from the first configuration, and the footer is left at its
    // default of not shown, so any field that were applied would be noticed below.
    THeaderConfig hidden = Config(CHeaderCompMain::kModeTitle);
    hidden.visible = false;
    hidden.cityName = "Other";
    hidden.eventBadgeVisible = false;
    m_pHeader->Configure(hidden);
    EXPECT_FALSE(m_pHeader->isVisible());
    EXPECT_EQ(CHeaderCompMain::kModeReduced, m_pHeader->GetMode());
    EXPECT_TRUE(m_pHeader->IsFooterShown());
    EXPECT_TRUE(Shown("eventoCompeticion"));
    EXPECT_EQ("Real Brevia", Text(m_pHeader->GetCityNameLabel()));

    // An empty name keeps the one shown; visible again, the rest applies.
    m_pHeader->Configure(Config(CHeaderCompMain::kModeMain));
    EXPECT_TRUE(m_pHeader->isVisible());
    EXPECT_EQ("Real Brevia", Text(m_pHeader->GetCityNameLabel()));
    EXPECT_FALSE(m_pHeader->IsFooterShown());
    EXPECT_FALSE(Shown("eventoCompeticion"));
}

TEST_F(CHeaderCompMainGLTest, TheFooterSlidesOnceOverItsTimeOrJumpsAtOnce)
{
    m_pHeader->SetShown(true, true);
    m_pHeader->SetShown(true, true);
    // The second call asks for the same target, so it must not add another slide on top of the
    // running one.
    EXPECT_EQ(1u, m_pHeader->GetMember("footer")->numberOfRunningActions());
    // After 0.2 s the footer is on its way, strictly between its two ends; after 0.5 s in total it
    // has arrived.
    Step(0.2f);
    EXPECT_GT(FooterY(), -FooterHeight());
    EXPECT_LT(FooterY(), 0.0f);
    Step(0.3f);
    EXPECT_FLOAT_EQ(0.0f, FooterY());

    // Sliding out at once stops nothing that is not running and lands below the parent.
    m_pHeader->SetShown(true, true);
    // The footer is already up, so the call before this changes nothing; this one starts the slide
    // out, which is cut short 0.1 s later by the jump.
    m_pHeader->SetShown(false, true);
    Step(0.1f);
    m_pHeader->SetShown(false, false);
    EXPECT_LT(FooterY(), 0.0f);
    m_pHeader->SetShown(true, false);
    EXPECT_FLOAT_EQ(0.0f, FooterY());
    // The jump must also leave no action behind, or an old slide would move the footer again on
    // the next step.
    EXPECT_EQ(0u, m_pHeader->GetMember("footer")->numberOfRunningActions());
    m_pHeader->SetShown(false, false);
    EXPECT_FLOAT_EQ(-FooterHeight(), FooterY());
}

TEST_F(CHeaderCompMainGLTest, BlockedButtonsStayOffUntilEnabledAndTitleModeKeepsHomeOff)
{
    m_pHeader->Configure(Config(CHeaderCompMain::kModeReduced));
    // The home button is on in the reduced mode, so it is the blocking that turns it off here and
    // not the mode.
    m_pHeader->DisableButtons();
    EXPECT_FALSE(Enabled(m_pHeader->GetHomeButton()));
    EXPECT_FALSE(Enabled(m_pHeader->GetPremiumButton()));
    EXPECT_FALSE(m_pHeader->GetProfileButton()->isEnabled());
    // A screen that asks for the reduced header while the buttons are blocked does not free the way home.
    m_pHeader->Configure(Config(CHeaderCompMain::kModeReduced));
    EXPECT_FALSE(Enabled(m_pHeader->GetHomeButton()));
    m_pHeader->Configure(Config(CHeaderCompMain::kModeTitle));
    // Unblocking gives back the premium and profile buttons, but home stays off, because the title
    // mode forbids it on its own account.
    m_pHeader->EnableButtons();
    EXPECT_TRUE(Enabled(m_pHeader->GetPremiumButton()));
    EXPECT_TRUE(m_pHeader->GetProfileButton()->isEnabled());
    EXPECT_FALSE(Enabled(m_pHeader->GetHomeButton()));
}

// Both events write to one list, so the tests can check their order as well as their number.
struct SHomeListener
{
    void Tapped(CHeaderCompMain*) { events.push_back("tapped"); }
    void Returned(CHeaderCompMain*) { events.push_back("returned"); }
    std::vector<std::string> events;
};

TEST_F(CHeaderCompMainGLTest, HomePopsBackToTheCityUnlessTheScreenKeepsIt)
{
    SHomeListener listener;
    TEventListener<CHeaderCompMain*> tapped;
    TEventListener<CHeaderCompMain*> returned;
    // The listener object is declared before the two connections, so it outlives them: locals are
    // destroyed in reverse order.
    tapped.Connect(m_pHeader->OnHomeTapped, &listener, &SHomeListener::Tapped);
    returned.Connect(m_pHeader->OnReturnedHome, &listener, &SHomeListener::Returned);
    m_pScene->PushLayer(framework_test::CProbeLayer::Make());
    m_pScene->PushLayer(framework_test::CProbeLayer::Make());
    Step(0.5f);
    // The city's own layer and the two pushed ones make three.
    ASSERT_EQ(3u, m_pScene->GetStackSize());

    // With the flag off, a press only reports the tap and the screen on top decides what happens,
    // so the stack stays at three.
    m_pHeader->SetHomePopsToCity(false);
    m_pHeader->OnHomePressed(nullptr, 0);
    Step(0.5f);
    EXPECT_EQ(3u, m_pScene->GetStackSize());
    EXPECT_EQ(std::vector<std::string>{"tapped"}, listener.events);

    // GoHome pops down to the city even with the flag off, and sets the flag back to true for the
    // next screen. It adds "returned" but no second "tapped", since nobody pressed the button.
    m_pHeader->GoHome();
    Step(1.0f);
    EXPECT_EQ(1u, m_pScene->GetStackSize());
    EXPECT_TRUE(m_pHeader->IsHomePopsToCity());
    EXPECT_EQ((std::vector<std::string>{"tapped", "returned"}), listener.events);
}

TEST_F(CHeaderCompMainGLTest, TouchesCountOnTheBarWhileVisibleElseOnTheShownFooter)
{
    SGNode* pBar = m_pHeader->GetMember("header");
    SGNode* pFooter = m_pHeader->GetMember("footer");
    // Makes a touch a little inside the node's corner. The y axis is turned over against the
    // window's height: at a height of 320, a world y of 5 becomes 315. The touch is autoreleased,
    // so the caller does not free it.
    auto touchAt = [](SGNode* pNode)
    {
        // Touches come in window coordinates, y down.
        const SGPoint world = pNode->convertToWorldSpace(SGPoint(5, 5));
        auto* pTouch = new SGTouch();
        pTouch->autorelease();
        pTouch->setTouchInfo(0, world.x, SGDirector::sharedDirector()->getWinSize().height - world.y);
        return pTouch;
    };
    EXPECT_TRUE(m_pHeader->IsTouchInside(touchAt(pBar)));
    // The icon column belongs to the header too, but a point at its origin lies outside the bar
    // and must not count as a touch on the header.
    EXPECT_FALSE(m_pHeader->IsTouchInside(touchAt(m_pHeader->GetMember("iconContainer"))));
    m_pHeader->SetShown(true, false);
    EXPECT_TRUE(m_pHeader->IsTouchInside(touchAt(pFooter)));
    THeaderConfig hidden;
    hidden.visible = false;
    m_pHeader->Configure(hidden);
    // With the header hidden the bar no longer counts although its place is unchanged, while the
    // footer shown before still does.
    EXPECT_FALSE(m_pHeader->IsTouchInside(touchAt(pBar)));
    EXPECT_TRUE(m_pHeader->IsTouchInside(touchAt(pFooter)));
    m_pHeader->SetShown(false, false);
    EXPECT_FALSE(m_pHeader->IsTouchInside(touchAt(pFooter)));
}

// ---- the header's own values ------------------------------------------------------------------------------------

TEST_F(CHeaderCompMainGLTest, InitShowsThePlayersValuesAndListensForTheirChanges)
{
    EXPECT_EQ("##IDS_BT_BUY_3##", Text(dynamic_cast<CShadowLabel*>(m_pHeader->GetMember("moreCoinsText_v2"))));
    EXPECT_EQ("##IDS_GEN_LABEL_LEVEL##", Text(dynamic_cast<CShadowLabel*>(m_pHeader->GetMember("levellbl_v2"))));
    auto* pPremium = dynamic_cast<CShadowLabel*>(m_pHeader->GetMember("playerPremiumCoins_v2"));
    auto* pLevel = dynamic_cast<CShadowLabel*>(m_pHeader->GetMember("lvl_v2"));
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetPremium(), 1), Text(pPremium));
    EXPECT_EQ("1", Text(pLevel));
    // There is no Step before the next check: the label follows the player's event at once.
    Player().AddPremium(1480);
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetPremium(), 1), Text(pPremium));
    // The nick follows the main record's event.
    auto* pNick = dynamic_cast<CShadowLabel*>(m_pHeader->GetMember("nick"));
    this->m_data.GetMainData()->SetNick("Kelo", true);
    EXPECT_EQ("Kelo", Text(pNick));
    // Released, it no longer listens.
    m_pHeader->Release();
    // Both sources change after the release, and the nick must still read "Kelo"; the time service
    // must also have dropped the header, or it would go on ticking it.
    Player().AddPremium(1);
    this->m_data.GetMainData()->SetNick("Other", true);
    EXPECT_EQ("Kelo", Text(pNick));
    EXPECT_FALSE(this->m_service.Time().HasTickableObj(m_pHeader));
}

TEST_F(CHeaderCompMainGLTest, TheCrestIsRebuiltOnlyWhenItsDescriptionChanges)
{
    sg2d::SGNode* pCrest = m_pHeader->GetMember("escudo");
    ASSERT_EQ(1u, pCrest->getChildrenCount());
    // The child's address serves as its identity: the same pointer later means that the crest was
    // kept, another one that it was built anew.
    sg2d::SGNode* pFirst = static_cast<sg2d::SGNode*>(pCrest->getChildren()->objectAtIndex(0));
    EXPECT_EQ(CProfileMgr::BuildProfileString(Player().GetProfile().shieldLayers), m_pHeader->GetCrestDescription());
    // Coins change the player's data but not the crest's description, so the header must keep the
    // node it has.
    Player().AddCoins(10);
    EXPECT_EQ(pFirst, pCrest->getChildren()->objectAtIndex(0));
    TTeamProfile profile = Player().GetProfile();
    // Flips the first layer between no item and item 1, so the description changes whatever the
    // profile held before.
    profile.shieldLayers[0].itemId =
        profile.shieldLayers[0].itemId == TProfileItem::kNoItem ? 1 : TProfileItem::kNoItem;
    Player().SetProfile(profile);
    m_pHeader->RefreshPlayerValues(&Player());
    ASSERT_EQ(1u, pCrest->getChildrenCount());
    EXPECT_NE(pFirst, pCrest->getChildren()->objectAtIndex(0));
}

// The title mode shuts the way home: the club's crest stands on the disabled home button, inside it, instead of an
// empty panel; the other modes show the button's own icon or the profile button's crest. A changed crest is redrawn
// there too.
TEST_F(CHeaderCompMainGLTest, TheTitleModeShowsTheCrestOnTheDisabledHomeButton)
{
    sg2d::SGNode* pTitleCrest = m_pHeader->GetMember("escudoTitulo");
    ASSERT_NE(nullptr, pTitleCrest);
    // The title mode comes last in the list, so the header is still in it for the checks after the
    // loop.
    for (int nMode : {CHeaderCompMain::kModeMain, CHeaderCompMain::kModeReduced, CHeaderCompMain::kModeTitle})
    {
        m_pHeader->Configure(Config(nMode));
        EXPECT_EQ(nMode == CHeaderCompMain::kModeTitle, pTitleCrest->isVisible()) << nMode;
    }
    ASSERT_EQ(1u, pTitleCrest->getChildrenCount());
    auto* pCrest = static_cast<sg2d::SGNode*>(pTitleCrest->getChildren()->objectAtIndex(0));
    // The crest is drawn about its holder's place: the centre of the home button.
    const sg2d::SGPoint centre = pTitleCrest->convertToWorldSpace(sg2d::SGPoint(0, 0));
    const NodeBounds::SBox button = NodeBounds::BoxOf(m_pHeader->GetHomeButton()->GetControlButton());
    // Half a point of tolerance allows for rounding in the transforms.
    EXPECT_NEAR((button.fLeft + button.fRight) / 2, centre.x, 0.5f);
    EXPECT_NEAR((button.fBottom + button.fTop) / 2, centre.y, 0.5f);

    TTeamProfile profile = Player().GetProfile();
    profile.shieldLayers[0].itemId =
        profile.shieldLayers[0].itemId == TProfileItem::kNoItem ? 1 : TProfileItem::kNoItem;
    Player().SetProfile(profile);
    m_pHeader->RefreshPlayerValues(&Player());
    ASSERT_EQ(1u, pTitleCrest->getChildrenCount());
    // The second crest holder must follow a changed profile as well, with the old child replaced
    // and not joined by the new one.
    EXPECT_NE(pCrest, pTitleCrest->getChildren()->objectAtIndex(0));
}

TEST_F(CHeaderCompMainGLTest, TheXPBarGrowsToTheLevelsProgressOverAFifthOfASecond)
{
    auto* pBar = dynamic_cast<sg2d::extension::SGScale9Sprite*>(m_pHeader->GetMember("xpBarGreenBg"));
    ASSERT_NE(nullptr, pBar);
    // With no XP the bar has no width and is hidden as well.
    Step(0.3f);
    EXPECT_FLOAT_EQ(0.0f, pBar->getContentSize().width);
    EXPECT_FALSE(pBar->isVisible());
    // Level 1 runs from 0 to 100 XP.
    Player().AddXP(50);
    // The bar becomes visible as soon as the XP arrives, before it has grown; 50 of 100 XP makes
    // half the full width the goal.
    EXPECT_TRUE(pBar->isVisible());
    Step(0.1f);
    // At 0.1 s, halfway through the growth, the bar must still be short of its goal; at 0.3 s the
    // 0.2 s are over and it stands exactly on it.
    EXPECT_LT(pBar->getContentSize().width, m_pHeader->GetXPBarFullWidth() * 0.5f);
    Step(0.2f);
    EXPECT_FLOAT_EQ(m_pHeader->GetXPBarFullWidth() * 0.5f, pBar->getContentSize().width);
}

// The profile button pushes the player's profile on the city.
TEST_F(CHeaderCompMainGLTest, TheProfileButtonPushesTheProfile)
{
    // The capture has to exist before the press, so that the line about the push lands in it. The
    // whole list is compared, so any further line would fail the test.
    CLogCapture log;
    m_pHeader->OnProfilePressed(nullptr, 0);
    Step(0.5f);
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CProfileTabs"}, log.Lines());
    EXPECT_EQ(2u, m_pScene->GetStackSize());
}

// ---- the side icons ---------------------------------------------------------------------------------------------

// A side icon as the later screens make them: a layer with a button, shown while active.
class CStandInSideIcon : public CBaseSGBLayer, public IHeaderSideIcon
{
public:
    // The icon is autoreleased like other created nodes. The face is a child layer, so it leaves
    // with the icon and m_pFace needs no release of its own.
    static CStandInSideIcon* Make()
    {
        auto* pIcon = new CStandInSideIcon();
        pIcon->autorelease();
        pIcon->setContentSize(sg2d::SGSize(48, 48));
        pIcon->m_pFace = sg2d::SGLayer::create();
        pIcon->addChild(pIcon->m_pFace);
        return pIcon;
    }
    // Counts the calls before passing them on, so a test can tell that the header sets up a pooled
    // icon just once.
    bool InitIcon(const CBaseSGBLayer::TSGBInitInfo& info) override
    {
        ++nInits;
        return Init(info);
    }
    // Keeps the flag and the visibility in step, so an inactive icon is never drawn.
    void SetActive(bool bActive) override
    {
        bIsActive = bActive;
        setVisible(bActive);
    }
    bool IsActive() const override { return bIsActive; }

    bool bIsActive = false;
    int nInits = 0;
    // What the player touches.
    sg2d::SGLayer* m_pFace = nullptr;
};

// Supplies the header with known icons, so that the tests can look at their parents, positions and
// active state.
class CHeaderSideIconsGLTest : public CHeaderCompMainGLTest
{
protected:
    // Both icons wait in their pools before the header takes them.
    void BeforeCity() override
    {
        for (const char* szName : {CHeaderCompMain::kMissionIcon, CHeaderCompMain::kLeagueIcon})
        {
            // A pool has to be registered under the name before an icon can be handed to it, and
            // the header later looks for its icons by the same names.
            m_pDirector->RegisterPool(szName, 1);
            CStandInSideIcon* pIcon = CStandInSideIcon::Make();
            ASSERT_TRUE(m_pDirector->ReturnToPool(pIcon, szName));
            // The order of the loop fixes the indices the tests use: 0 is the mission icon and 1
            // the league icon.
            m_icons.push_back(pIcon);
        }
    }
    std::vector<CStandInSideIcon*> m_icons;
};

// Uses the plain fixture, whose pools hold no prepared icons, so the header has to come by its
// side icons in the usual way.
TEST_F(CHeaderCompMainGLTest, BothSideIconsAreMadeWithoutALeftOutLine)
{
    CLogCapture log;
    // The header was already initialised in SetUp, before the capture existed; releasing it and
    // calling Init again brings any warning into this log.
    m_pHeader->Release();
    ASSERT_TRUE(m_pHeader->Init(CBaseSGBLayer::TSGBInitInfo()));
    EXPECT_FALSE(
        log.Contains("WARN: CHeaderCompMain::Init(): side icon recommendedMision has no game class: left out"));
    EXPECT_FALSE(log.Contains("WARN: CHeaderCompMain::Init(): side icon ligaIconTime has no game class: left out"));
    EXPECT_NE(nullptr, m_pHeader->GetSideIcon(CHeaderCompMain::kMissionIcon));
    EXPECT_NE(nullptr, m_pHeader->GetSideIcon(CHeaderCompMain::kLeagueIcon));
}

TEST_F(CHeaderSideIconsGLTest, IconsStackDownwardsInStepsOfSixtyAndRemovingOneLiftsTheRest)
{
    CStandInSideIcon* pMission = m_icons[0];
    CStandInSideIcon* pLeague = m_icons[1];
    ASSERT_EQ(pMission, m_pHeader->GetSideIcon(CHeaderCompMain::kMissionIcon));
    ASSERT_EQ(pLeague, m_pHeader->GetSideIcon(CHeaderCompMain::kLeagueIcon));
    // The header has set each icon up while it was being made, not when it is added to the column.
    EXPECT_EQ(1, pMission->nInits);
    // Parked out of sight until wanted.
    EXPECT_EQ(CGameViewDirector::RootScene(), pMission->getParent());
    m_pHeader->AddSideIcon(pMission);
    m_pHeader->AddSideIcon(pLeague);
    sg2d::SGNode* pColumn = m_pHeader->GetMember("iconContainer");
    EXPECT_EQ(pColumn, pMission->getParent());
    // Just above the city map, whose drags they hand on.
    auto* pMap = dynamic_cast<sg2d::SGLayer*>(dynamic_cast<ICityView*>(m_pScene->GetFirstLayer())->GetCityMap());
    ASSERT_NE(nullptr, pMap);
    EXPECT_EQ(pMap->getTouchPriority() - 1, pMission->m_pFace->getTouchPriority());
    EXPECT_FLOAT_EQ(0.0f, pMission->getPositionY());
    // Places go by the order of adding: the first icon at 0, the second 60 below it.
    EXPECT_FLOAT_EQ(-60.0f, pLeague->getPositionY());
    m_pHeader->RemoveSideIcon(pMission);
    // A removed icon goes back under the root scene where it was parked, and the league icon moves
    // up from -60 to 0 at once.
    EXPECT_EQ(CGameViewDirector::RootScene(), pMission->getParent());
    EXPECT_FLOAT_EQ(0.0f, pLeague->getPositionY());
    EXPECT_EQ(std::vector<CBaseSGBLayer*>{pLeague}, m_pHeader->GetSideIcons());
    // The next one goes below the one left.
    m_pHeader->AddSideIcon(pMission);
    // The place depends on how many icons are in the column and not on which icon it is, so the
    // mission icon now gets the second place.
    EXPECT_FLOAT_EQ(-60.0f, pMission->getPositionY());
}

TEST_F(CHeaderSideIconsGLTest, TheLeagueIconFollowsThePlayersLeagueOnTheTickWhileTheCityIsOnTop)
{
    CStandInSideIcon* pLeague = m_icons[1];
    Player().SetLeagueID("league-1");
    // Setting the league does not move the icon by itself; the header looks at it on its tick, and
    // a full second lets one pass.
    Step(1.0f);
    EXPECT_TRUE(pLeague->IsActive());
    EXPECT_EQ(m_pHeader->GetMember("iconContainer"), pLeague->getParent());
    // Covered by a screen, nothing changes.
    m_pScene->PushLayer(framework_test::CProbeLayer::Make());
    // Lets the push finish, so that the city is really covered before the league is cleared.
    Step(0.5f);
    Player().SetLeagueID("");
    Step(1.0f);
    EXPECT_TRUE(pLeague->IsActive());
    m_pScene->PopTopLayer();
    // Long enough for the covering screen to go and for a tick to follow with the city on top
    // again; only then is the cleared league noticed.
    Step(1.5f);
    EXPECT_FALSE(pLeague->IsActive());
    // An icon that turns inactive also leaves the column, so it keeps no empty place for the
    // others to stack under.
    EXPECT_TRUE(m_pHeader->GetSideIcons().empty());
}
} // namespace
