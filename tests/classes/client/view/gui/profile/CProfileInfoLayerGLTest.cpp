/*
 * Checks the information page of the profile screen against the live player data: the experience
 * bar, the panels for progress, resources, production and account, and the visit reported to the
 * quests. The panel tests open the profile through the shared fixture, take a panel by its type
 * from the page's list and compare its label texts with strings built from the same player. The
 * bar test and the tutorial test make a single slot on its own instead, and give it up themselves.
 * Tests that open the profile repeatedly go home and settle in between, so that each round reads a
 * newly opened page.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/profile/CProfileInfoLayer.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneral.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneralBar.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotNickServer.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotProduction.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotResources.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include "tests/classes/client/view/gui/city/ScreenVisitsTestSupport.h"
#include "tests/classes/client/view/gui/profile/ProfileTestSupport.h"

namespace
{
using profile_test::ProfileGLTest;

class CProfileInfoLayerGLTest : public ProfileGLTest
{
protected:
    // Opens the profile on each call, so a caller that needs it twice goes home first. The
    // information page is page 1, and its tab is not selected here. Any failure on the way gives
    // null, which callers must assert before use.
    template <class TPanel> TPanel* Panel()
    {
        CProfileTabs* pTabs = OpenProfile();
        if (pTabs == nullptr || pTabs->GetTabs()->GetPages().size() < 2)
            return nullptr;
        auto* pPage = dynamic_cast<CProfileInfoLayer*>(pTabs->GetTabs()->GetPages()[1]);
        if (pPage == nullptr)
            return nullptr;
        for (int i = 0; i < pPage->GetList()->GetList()->GetSlotCount(); ++i)
            if (auto* pPanel = dynamic_cast<TPanel*>(pPage->GetList()->GetSlot(i)))
                return pPanel;
        return nullptr;
    }
    static std::string Label(CBaseSGBSlot* pPanel, const char* szName)
    {
        if (auto* pGeneral = dynamic_cast<CProfileInfoSlotGeneral*>(pPanel))
            return Text(pGeneral->GetLabel(szName));
        if (auto* pResources = dynamic_cast<CProfileInfoSlotResources*>(pPanel))
            return Text(pResources->GetLabel(szName));
        if (auto* pProduction = dynamic_cast<CProfileInfoSlotProduction*>(pPanel))
            return Text(pProduction->GetLabel(szName));
        if (auto* pAccount = dynamic_cast<CProfileInfoSlotNickServer*>(pPanel))
            return Text(pAccount->GetLabel(szName));
        return "<none>";
    }
};

// The experience bar: its text, its fill and its right end cap, a span of 0 included.
TEST_F(CProfileInfoLayerGLTest, TheExperienceBarNeverDividesByZero)
{
    struct Case
    {
        const char* name;
        int32_t nValue;
        int32_t nMax;
        bool bFull;
        std::string strText;
        // The expected fill width as a share of the bar's full width; it is 1 for a span of 0,
        // even where the fill is hidden.
        float fRatio;
        bool bFill;
        bool bEndCap;
    };
    // In these rows the fill shows only when the value is above 0, and the end cap only when the
    // ratio is 1. So 82 of 164 gives half the width with a fill and no cap, while 0 of 0 gives the
    // full width with a cap and a hidden fill.
    for (const Case& c : {Case{"level start", 0, 164, false, "0/164", 0.0f, false, false},
                          Case{"a point in", 1, 164, false, "1/164", 1.0f / 164.0f, true, false},
                          Case{"half", 82, 164, false, "82/164", 0.5f, true, false},
                          Case{"top level", 500, 500, true, L("##IDS_FULL_XP##"), 1.0f, true, true},
                          Case{"top level at its start", 0, 0, true, L("##IDS_FULL_XP##"), 1.0f, false, true},
                          Case{"nothing", 0, 0, false, "-", 1.0f, false, true}})
    {
        SCOPED_TRACE(c.name);
        CProfileInfoSlotGeneralBar::TProfileInfo info;
        info.value = c.nValue;
        info.max = c.nMax;
        info.full = c.bFull;
        auto* pBar = ScreenKit::Make<CProfileInfoSlotGeneralBar>(info);
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(Text(pBar->GetLabel()), c.strText);
        EXPECT_FLOAT_EQ(pBar->GetFill()->getContentSize().width, c.fRatio * pBar->GetFullWidth());
        EXPECT_EQ(pBar->GetFill()->isVisible(), c.bFill);
        EXPECT_EQ(pBar->GetEndCap()->isVisible(), c.bEndCap);
        // This bar was put in no list, so the test gives it up itself, Release first and then
        // ReturnUnheld.
        pBar->Release();
        CBaseSGBLayer::ReturnUnheld(pBar);
    }
}

// The general panel: the level's progress, the ranking only with league points, the cards.
TEST_F(CProfileInfoLayerGLTest, TheGeneralPanelShowsTheClubsProgress)
{
    auto* pGeneral = Panel<CProfileInfoSlotGeneral>();
    ASSERT_NE(pGeneral, nullptr);
    EXPECT_EQ(Label(pGeneral, "NivelActualNum"), std::to_string(Player().GetLevel()));
    EXPECT_EQ(Label(pGeneral, "RankingNum"), "-");
    EXPECT_EQ(Label(pGeneral, "NCartasNum"),
              GameUtils::FormatNumber(static_cast<int>(Player().GetCards().size()), 0) + "/" +
                  GameUtils::FormatNumber(static_cast<int>(CGameContentMgr::GetInstance()->GetCardDefs().size()), 0));
    ASSERT_NE(pGeneral->GetBar(), nullptr);
    // Searching backwards from position 0 can match only at the start: "0/164" passes and "10/164"
    // does not. The span itself is left open.
    EXPECT_EQ(Text(pGeneral->GetBar()->GetLabel()).rfind("0/", 0), 0u);
    Header()->GoHome();
    Settle();
    // Points and experience are added while the profile is closed, so the panel opened next must
    // pick them up when it is built.
    Player().AddLeaguePoints(3);
    Player().AddXP(1234567);
    pGeneral = Panel<CProfileInfoSlotGeneral>();
    ASSERT_NE(pGeneral, nullptr);
    // Only the text before the rank is compared, so the test does not depend on the rank itself.
    EXPECT_EQ(Label(pGeneral, "RankingNum").rfind(L("##IDS_STATS_LABEL_GEN_RANKING_N##"), 0), 0u);
    EXPECT_EQ(Label(pGeneral, "XPTotalNum"), GameUtils::FormatNumber(Player().GetXP(), 0));
}

// The screens whose visits were reported to the quests, in order.
using SVisits = city_test::SScreenVisits;

// The information page tells the quests of each visit, as screen 2, when its tab is shown; the other pages do not.
TEST_F(CProfileInfoLayerGLTest, EachVisitOfTheInformationIsReported)
{
    // Declared before the listener, which is given its address, so that it is destroyed after it.
    SVisits visits;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&visits, &SVisits::On});
    CProfileTabs* pTabs = OpenProfile();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(visits.screens, std::vector<int>{});
    pTabs->GetTabs()->SelectTab(1);
    Settle();
    EXPECT_EQ(visits.screens, std::vector<int>{2});
    // Page 2 must add nothing, and coming back to page 1 must add a second 2: repeated visits are
    // not merged into one.
    pTabs->GetTabs()->SelectTab(2);
    pTabs->GetTabs()->SelectTab(1);
    Settle();
    EXPECT_EQ(visits.screens, (std::vector<int>{2, 2}));
}

// Resources: full coins, abbreviated tickets and members; "-" for a club with neither members nor fans.
TEST_F(CProfileInfoLayerGLTest, TheResourcesPanelUsesBothNumberForms)
{
    struct Case
    {
        const char* name;
        int32_t nMembers;
        int32_t nFans;
        bool bDash;
    };
    for (const Case& c :
         {Case{"none", 0, 0, true}, Case{"fans only", 0, 1500, false}, Case{"both", 250000, 1200000, false}})
    {
        SCOPED_TRACE(c.name);
        // Adds the difference to the wanted number, whatever the round before left: going from
        // 1500 to 1200000 fans adds 1198500.
        Player().AddMembers(c.nMembers - Player().GetMembers());
        Player().AddFans(c.nFans - Player().GetFans());
        // Coins pile up over the rounds, so the label is compared with the player's current total,
        // not with this number.
        Player().AddCoins(1234567);
        auto* pResources = Panel<CProfileInfoSlotResources>();
        ASSERT_NE(pResources, nullptr);
        EXPECT_EQ(Label(pResources, "MonedasNum"), GameUtils::FormatNumber(Player().GetCoins(), 0));
        EXPECT_EQ(Label(pResources, "TicketsNum"), GameUtils::FormatNumber(Player().GetTickets(), 1) + "/" +
                                                       GameUtils::FormatNumber(Player().GetMaxTickets(), 1));
        // One count above 0 is enough for the pair: with 0 members and 1500 fans both numbers are
        // shown, not the dash.
        EXPECT_EQ(Label(pResources, "NCartasNum"), c.bDash ? std::string("-")
                                                           : GameUtils::FormatNumber(Player().GetMembers(), 1) + "/" +
                                                                 GameUtils::FormatNumber(Player().GetFans(), 0));
        Header()->GoHome();
        Settle();
    }
}

// Production: no shop income reads "-" and makes no spark; the fee is per day.
TEST_F(CProfileInfoLayerGLTest, NoShopIncomeReadsADashWithoutSpark)
{
    auto* pProduction = Panel<CProfileInfoSlotProduction>();
    ASSERT_NE(pProduction, nullptr);
    EXPECT_EQ(Label(pProduction, "PTiendasNum"), "-");
    // Without income the spark is null, not merely hidden, so code that uses it must check first.
    EXPECT_EQ(pProduction->GetSpark(), nullptr);
    EXPECT_EQ(Label(pProduction, "PSociosNum"),
              GameUtils::FormatNumber(Player().GetSupportFee(), 0) + "/" + L("##IDS_STATS_LABEL_PROD_TICKETS_DAY##"));
}

// The account panel: the nick as the player typed it, the world, and the account button. Both are shown as plain
// text: letters beyond ASCII, a format sign and a text key stand as they are.
TEST_F(CProfileInfoLayerGLTest, TheAccountPanelShowsTheNickAsTyped)
{
    struct Case
    {
        const char* name;
        const char* szNick;
        // Null leaves the game world as it is.
        const char* szWorld;
    };
    // "100%s %d" would come out changed if the nick were used as a format string, and the key
    // would turn into its translation if the world's name were looked up as a text.
    const Case cases[] = {{"mixed case", "MixedCase", nullptr},
                          {"beyond ASCII", "Peña Ñandú 北京", "Mundo Ñ"},
                          {"signs and keys", "100%s %d", "##IDS_BT_ACCOUNT##"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Main().SetNick(c.szNick, false);
        if (c.szWorld != nullptr)
            Main().SetGameWorld(c.szWorld);
        auto* pAccount = Panel<CProfileInfoSlotNickServer>();
        ASSERT_NE(pAccount, nullptr);
        EXPECT_EQ(Label(pAccount, "Nick"), c.szNick);
        // Read back from the main data, because the first case sets no world of its own.
        EXPECT_EQ(Label(pAccount, "server"), Main().GetGameWorld());
        ASSERT_NE(pAccount->GetAccountButton(), nullptr);
        EXPECT_TRUE(pAccount->GetAccountButton()->isVisible());
        Header()->GoHome();
        Settle();
    }
}

class CProfileInfoTutorialTest : public CProfileInfoLayerGLTest
{
protected:
    // Keeps the first run in place, so the tutorial is still running when the panel is made.
    bool SkipsFirstRun() const override { return false; }
};

// While the tutorial runs the account button is hidden.
TEST_F(CProfileInfoTutorialTest, TheTutorialHidesTheAccountButton)
{
    auto* pPanel = ScreenKit::Make<CProfileInfoSlotNickServer>(CProfileInfoSlotNickServer::TSlotInitInfo());
    ASSERT_NE(pPanel, nullptr);
    EXPECT_FALSE(pPanel->GetAccountButton()->isVisible());
    pPanel->Release();
    CBaseSGBLayer::ReturnUnheld(pPanel);
}
} // namespace
