/*
 * Runs a city with its header on a GL stage and checks the two-page resource strip: what each page
 * shows, when a label follows the player's data, how the pages scroll and how they are drawn. The
 * fixture finds the strip once the city runs; its helpers reach a page by index and a member by
 * name. The tests change the player's data, call Step where a change waits for a timeline or a
 * tick, then compare the label with a text formatted from that same data. The last test instead
 * compares two pictures of the strip, one drawn by passes and one in place.
 */
#include "classes/client/view/gui/city/CBulletinTicker.h"
#include "classes/client/view/gui/city/CHeaderCityFxTickets.h"
#include "classes/client/view/gui/city/CHeaderCitySlot.h"
#include "classes/client/view/gui/city/CHeaderCompCity.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"

namespace
{
using R = CGamePlayerData::EResource;

// The city header under the main header of a running city.
class CHeaderCompCityGLTest : public city_test::TCityGLTest<>
{
protected:
    // The header is there only once the city runs, so the strip is looked up after RunCity. The
    // asserts stop a test here, before a helper goes through a null strip or list.
    void SetUp() override
    {
        TCityGLTest::SetUp();
        RunCity();
        m_pStrip = dynamic_cast<CHeaderCompCity*>(Header()->GetMember("headerCityComp"));
        ASSERT_NE(nullptr, m_pStrip);
        ASSERT_NE(nullptr, m_pStrip->GetResourceList());
    }
    // Gives null when the slot is no CHeaderCitySlot; Value and Tickets use the result without a
    // check, so they may be asked only for pages that exist.
    CHeaderCitySlot* Page(int nPage) const
    {
        return dynamic_cast<CHeaderCitySlot*>(m_pStrip->GetResourceList()->GetSlot(nPage));
    }
    // Reads what the label shows at this moment, not the player's data, which is how the tests
    // below tell a late label from a current one.
    std::string Value(int nPage, const char* szLabel) const
    {
        return Text(dynamic_cast<CShadowLabel*>(Page(nPage)->GetMember(szLabel)));
    }
    CHeaderCityFxTickets* Tickets() const
    {
        return dynamic_cast<CHeaderCityFxTickets*>(Page(0)->GetMember("fxTickets"));
    }

    CHeaderCompCity* m_pStrip = nullptr;
};

TEST_F(CHeaderCompCityGLTest, TwoPagesShowTheirResourcesInOrder)
{
    // Pages 0 and 1 are used without a null check from here on, so a wrong count has to end the
    // test.
    ASSERT_EQ(2, m_pStrip->GetResourceList()->GetList()->GetSlotCount());
    const CHeaderCitySlot::SHCSInitInfo& first = Page(0)->GetInfo();
    const CHeaderCitySlot::SHCSInitInfo& second = Page(1)->GetInfo();
    EXPECT_TRUE(first.isFirstPage);
    // The third row of the first page holds a pair, members with fans as their maximum, which is
    // why four resources are listed for three rows.
    EXPECT_EQ((std::vector<int>{R::kCoins, R::kTickets, R::kMembers, R::kFans}),
              (std::vector<int>{first.resource1, first.resource2, first.resource3, first.resource3Max}));
    EXPECT_FALSE(second.isFirstPage);
    EXPECT_EQ((std::vector<int>{R::kPrestige, R::kLeaguePoints, R::kXP}),
              (std::vector<int>{second.resource1, second.resource2, second.resource3}));
    // The two slot nodes exclude each other: A belongs to the first page and B to the second. The
    // handle is shown on the second page only.
    EXPECT_TRUE(Page(0)->GetMember("SGNodeSlotA")->isVisible());
    EXPECT_FALSE(Page(0)->GetMember("SGNodeSlotB")->isVisible());
    EXPECT_FALSE(Page(0)->GetMember("draggerBar")->isVisible());
    EXPECT_TRUE(Page(1)->GetMember("SGNodeSlotB")->isVisible());
    EXPECT_TRUE(Page(1)->GetMember("draggerBar")->isVisible());
    EXPECT_EQ(45, Page(0)->GetMember("SGNodeIconCoins")->getTag());
    EXPECT_EQ(47, Page(1)->GetMember("SGNodeIconXP")->getTag());
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetCoins(), 0), Value(0, "playerCoins"));
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetPrestige(), 0), Value(1, "playerPrestigio"));
    EXPECT_EQ("0", Value(1, "playerXP"));
}

struct SMembersCase
{
    const char* name;
    int members;
    int fans;
    // The text expected both from ValueText and on the label.
    std::string text;
};

class CMembersRowGLTest : public CHeaderCompCityGLTest, public ::testing::WithParamInterface<SMembersCase>
{
};

TEST_P(CMembersRowGLTest, MembersShowOverFansOrADashWithoutFans)
{
    // AddFans and AddMembers take a change, not a total, so the wanted total minus the present one
    // is passed: from 3 fans to 20 it adds 17.
    const SMembersCase& row = GetParam();
    // Members never outnumber fans: fans first.
    Player().AddFans(row.fans - Player().GetFans());
    Player().AddMembers(row.members - Player().GetMembers());
    // The same text is checked twice: as the static function builds it from the player's data, and
    // as the label shows it without any Step in between.
    EXPECT_EQ(row.text, CHeaderCitySlot::ValueText(R::kMembers, R::kFans));
    EXPECT_EQ(row.text, Value(0, "playerSocios"));
}

// Zero fans give a dash whatever the members are, so 5 of 0 never reads "5/0"; with 20 fans the
// row shows both numbers.
const SMembersCase kMembersCases[] = {
    {"NoFans", 0, 0, "-"},
    {"NoFansButMembers", 5, 0, "-"},
    {"FiveOfTwenty", 5, 20, "5/20"},
};
INSTANTIATE_TEST_SUITE_P(Rows, CMembersRowGLTest, ::testing::ValuesIn(kMembersCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CHeaderCompCityGLTest, ResourceNamesJoinTheMaximumsNameAndAnUnknownMaximumAddsNothing)
{
    // A maximum of 0 stands for none and gives the bare name; a real one adds a slash and its own
    // name.
    EXPECT_EQ(CHeaderCitySlot::NameText(R::kMembers, 0) + "/" + CHeaderCitySlot::NameText(R::kFans, 0),
              CHeaderCitySlot::NameText(R::kMembers, R::kFans));
    // No resource has the number 99999, so the text must be the same as without a maximum, with no
    // slash left at its end.
    EXPECT_EQ(CHeaderCitySlot::NameText(R::kCoins, 0), CHeaderCitySlot::NameText(R::kCoins, 99999));
    // One coin more keeps the amount above zero for the value check that follows.
    Player().AddCoins(1);
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetCoins(), 0), CHeaderCitySlot::ValueText(R::kCoins, 99999));
}

TEST_F(CHeaderCompCityGLTest, CoinsChangeOnStageOnlyWhenTheirTimelineEnds)
{
    const std::string strBefore = Value(0, "playerCoins");
    Player().AddCoins(250);
    // The data has already grown by 250 here, but the label must keep the old text while the
    // "coin" timeline runs; 0.4 s is enough for it to end.
    EXPECT_EQ(strBefore, Value(0, "playerCoins"));
    EXPECT_EQ("coin", Page(0)->GetCurrentTimeline());
    Step(0.4f);
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetCoins(), 0), Value(0, "playerCoins"));
    // Off stage a coin event changes nothing.
    Page(0)->onExit();
    Player().AddCoins(-100);
    Step(0.4f);
    Page(0)->onEnter();
    // The page missed the loss of 100 while it was off stage, and entering again does not refresh
    // it, so the label still shows the earlier amount.
    EXPECT_NE(GameUtils::FormatNumber(Player().GetCoins(), 0), Value(0, "playerCoins"));
    // Other pages and other items leave the coins alone; the second page follows the player's changes.
    Player().AddPrestige(5);
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetPrestige(), 0), Value(1, "playerPrestigio"));
    // Prestige changes its label at once and starts no timeline on its page, unlike the coins.
    EXPECT_TRUE(Page(1)->GetCurrentTimeline().empty());
}

// The handle of the second page is pressed both times. The list starts on the first page, so the
// first press moves it one page width, to -320, and the second brings it back to 0. Each half
// second lets the scroll finish.
TEST_F(CHeaderCompCityGLTest, TheHandleGoesOnFromTheFirstPageAndBackFromAnyOther)
{
    CScrollList* pList = m_pStrip->GetResourceList()->GetList();
    Page(1)->OnDragger(nullptr, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(-320.0f, pList->getContainer()->getPositionX());
    Page(1)->OnDragger(nullptr, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(0.0f, pList->getContainer()->getPositionX());
}

TEST_F(CHeaderCompCityGLTest, HidingTheStripHidesItsList)
{
    m_pStrip->setVisible(false);
    EXPECT_FALSE(m_pStrip->GetResourceList()->isVisible());
    m_pStrip->setVisible(true);
    EXPECT_TRUE(m_pStrip->GetResourceList()->isVisible());
}

TEST_F(CHeaderCompCityGLTest, TheTicketCounterSparklesWhileATicketIsBeingEarned)
{
    CHeaderCityFxTickets* pTickets = Tickets();
    ASSERT_NE(nullptr, pTickets);
    // The maximum is formatted once and reused, since spending and earning a ticket changes only
    // the number before the slash.
    const std::string strMax = GameUtils::FormatNumber(Player().GetMaxTickets(), 1);
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetTickets(), 1) + "/" + strMax, Text(pTickets->GetCounterLabel()));
    EXPECT_EQ("", Text(pTickets->GetCountdownLabel()));
    EXPECT_FALSE(pTickets->IsBlinking());
    EXPECT_EQ("noAnim", pTickets->GetCurrentTimeline());
    // A ticket spent: from the next tick the countdown shows and the sparkle repeats every 13 s.
    Player().AddTickets(-1);
    Step(1.0f);
    EXPECT_TRUE(pTickets->IsBlinking());
    // The expected countdown is computed after the Step, so it uses the same remaining time as the
    // label.
    EXPECT_EQ(GameUtils::FormatTime(Player().GetNextTicketTime(), true, 2, 0), Text(pTickets->GetCountdownLabel()));
    EXPECT_EQ(GameUtils::FormatNumber(Player().GetTickets(), 1) + "/" + strMax, Text(pTickets->GetCounterLabel()));
    // A little over 13 s, so that the repeat has surely started when the timeline's name is read.
    Step(13.1f);
    EXPECT_EQ("anim", pTickets->GetCurrentTimeline());
    // Full again: no countdown, no sparkle.
    Player().AddTickets(1);
    Step(1.0f);
    EXPECT_FALSE(pTickets->IsBlinking());
    EXPECT_EQ("", Text(pTickets->GetCountdownLabel()));
    EXPECT_EQ("noAnim", pTickets->GetCurrentTimeline());
}
// The strip's pages draw by passes within the list's clip: their icons go out together, then the ticket sparkle,
// their texts, then the coin effect and the handle, with the same pixels as each page drawn in place (the sparkle
// under its texts, the coin effect over its row's). So both pages cost four calls with the sparkle shown and three
// without, where in place every row's icon and texts took calls of their own.
TEST_F(CHeaderCompCityGLTest, ThePagesDrawTheSamePixelsInFewerCallsByPasses)
{
    ASSERT_NE(nullptr, Tickets());
    sg2d::SGSprite* pSparkle = nullptr;
    // Takes the first sprite among the counter's children and stops there; children of other types
    // give null from the cast and are passed over.
    for (unsigned int i = 0; pSparkle == nullptr && i < Tickets()->getChildrenCount(); ++i)
        pSparkle =
            dynamic_cast<sg2d::SGSprite*>(static_cast<sg2d::SGNode*>(Tickets()->getChildren()->objectAtIndex(i)));
    ASSERT_NE(nullptr, pSparkle);
    // Each row's icon as the game's items draw it (the test world's resources have none): a 48-point icon of the
    // icons' sheet at the holder's scale.
    sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("GUI/Gui_icons.plist");
    // Both pages are asked for all six holders; those that a page lacks or hides are skipped, so
    // each visible row gets one icon.
    for (int nPage : {0, 1})
        for (const char* szIcon : {"SGNodeIconCoins", "SGNodeIconTicket", "SGNodeIconSocios", "SGNodeIconPrestigio",
                                   "SGNodeIconLiga", "SGNodeIconXP"})
            if (sg2d::SGNode* pHolder = Page(nPage)->GetMember(szIcon); pHolder != nullptr && pHolder->isVisible())
            {
                sg2d::SGSprite* pIcon = sg2d::SGSprite::createWithSpriteFrameName("itm_coins.png");
                ASSERT_NE(nullptr, pIcon) << szIcon;
                pHolder->addChild(pIcon);
            }
    CScrollList* pList = m_pStrip->GetResourceList()->GetList();
    sg2d::SGNode* pHolder = pList->getContainer();
    ASSERT_TRUE(pHolder->collectsDrawPasses());
    // Both pages side by side in the picture, the coin effect at the top of its bump so that it reaches the coins'
    // texts.
    ASSERT_NE(nullptr, Page(0)->GetMember("fxcoin"));
    Page(0)->GetMember("fxcoin")->setScale(1.6f);
    const sg2d::SGPoint position = pHolder->getPosition();
    // The margin leaves room around the strip, so that drawing past its edges would show in the
    // picture too: 640 by 28 becomes 680 by 68.
    constexpr int kMargin = 20;
    pHolder->setPosition(sg2d::SGPoint(kMargin, kMargin));
    constexpr int nWidth = 640 + 2 * kMargin;
    constexpr int nHeight = 28 + 2 * kMargin;
    // Full opacity and none: the second round shows that an invisible sparkle saves its draw call.
    for (const uint8_t uSparkle : {uint8_t(255), uint8_t(0)})
    {
        SCOPED_TRACE(uSparkle);
        pSparkle->setOpacity(uSparkle);
        // Index 0 holds the result by passes and index 1 the result in place, for the counts and
        // the pixels alike.
        unsigned int uDraws[2] = {0, 0};
        std::vector<std::array<int, 4>> pixels[2];
        for (bool bPasses : {true, false})
        {
            pHolder->setCollectsDrawPasses(bPasses);
            // The counter is global and keeps running, so the cost of one picture is the
            // difference around it.
            const unsigned int uBefore = sg2d::g_uNumberOfDraws;
            const gui_test::CPicture picture(pHolder, nWidth, nHeight);
            uDraws[bPasses ? 0 : 1] = sg2d::g_uNumberOfDraws - uBefore;
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x)
                    pixels[bPasses ? 0 : 1].push_back(picture.At(x, y));
        }
        size_t nDiffering = 0;
        // Two empty pictures would be equal as well; counting the pixels with some alpha proves
        // that the pages were really drawn.
        size_t nDrawn = 0;
        for (size_t i = 0; i < pixels[0].size(); ++i)
        {
            nDiffering += pixels[0][i] != pixels[1][i] ? 1 : 0;
            nDrawn += pixels[1][i][3] != 0 ? 1 : 0;
        }
        EXPECT_EQ(0u, nDiffering) << "pixels that differ";
        EXPECT_GT(nDrawn, 1000u) << "the pages drew little";
        EXPECT_EQ(uSparkle != 0 ? 4u : 3u, uDraws[0]);
        // Drawing in place must cost at least twice as much: 8 calls or more with the sparkle, 6
        // or more without.
        EXPECT_GE(uDraws[1], 2 * uDraws[0]);
    }
    pHolder->setCollectsDrawPasses(true);
    pHolder->setPosition(position);
    Page(0)->GetMember("fxcoin")->setScale(1.0f);
}
} // namespace
