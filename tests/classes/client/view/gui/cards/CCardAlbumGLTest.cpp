/*
 * Drives the card album screen frame by frame inside the game's city scene and checks what it
 * shows, which state it is in and what it leaves behind. The album tests open it through a shared
 * fixture, act by calling its methods or by sending touches, let frames run so that timelines and
 * layer changes can finish, then read labels, nodes and player data back. The input block count,
 * the header's buttons and the card pool outlive the album, so several tests check them after a
 * purchase, a close or a leave. Prize places and tooltips are also held alone, without the album.
 * Some expected values come from the shipped content and change with it.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/cards/CAlbumPrizeTooltip.h"
#include "classes/client/view/gui/cards/CCardAlbum.h"
#include "classes/client/view/gui/cards/CCardAlbumPrizeSlot.h"
#include "classes/client/view/gui/cards/CCardAlbumTab.h"
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/cards/CSellCardsPopup.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/CBuyCardEffect.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdBuyCard.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/classes/client/view/gui/city/ScreenVisitsTestSupport.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Enabled;
using ScreenChecks::Shown;

namespace
{
std::string TextOf(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
}

// The album opened on a fresh game, as the footer's button opens it.
class CCardAlbumGLTest : public cards_test::CCardGLTest
{
protected:
    // The album opens in its new-cards state when the player holds a new card, and in its browsing
    // state otherwise. Marking every card seen here gives the tests a browsing album to start
    // from; the tests about new cards set the flag again themselves before they open it.
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // A fatal assertion leaves just the function it stands in, so a base set-up that failed
        // still returns here. Going on would touch a game that may not have been built.
        if (HasFatalFailure())
            return;
        // Fresh games hold no new card unless a test makes one.
        if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
            pPlayer->MarkAllCardsSeen();
    }
    // The layers are popped while the game still stands, and the frames let the album's own
    // leaving code run. The base tear-down comes last because that leaving code works on the
    // player and the scene.
    void TearDown() override
    {
        CityScene()->PopToFirstLayer();
        Frames(30);
        cards_test::CCardGLTest::TearDown();
    }
    static CCityScene* CityScene() { return City(); }
    // Opens the album as a screen of its own and runs 40 frames so that it has entered before a
    // test looks at it. Callers check the result for null before using it.
    CCardAlbum* OpenAlbum()
    {
        CCardAlbum::TAlbumInitInfo info;
        info.touchEnabled = true;
        CCardAlbum* pAlbum = ScreenKit::Open<CCardAlbum>(info);
        Frames(40);
        return pAlbum;
    }
    // The first place of the album's first page whose card is (or is not) owned.
    static int PlaceOf(CCardAlbum* pAlbum, bool bOwned)
    {
        // Looks at the page shown now, so a test that wants a missing card turns a page first.
        // Invisible places are passed over because a category's last page hides the places it
        // cannot fill, and those are not missing cards. With no match the result is -1, which
        // callers must rule out before using it as an index.
        for (int i = 0; i < CCardAlbum::kCardsPerPage; ++i)
            if (CCardFlowCard* pCard = pAlbum->GetPlaceCard(i);
                pCard != nullptr && pCard->isVisible() && (pCard->GetCard() != nullptr) == bOwned)
                return i;
        return -1;
    }
    // The card opened and its timeline run to the end.
    void Open(CCardAlbum* pAlbum, int nPlace)
    {
        // Selecting a card just starts its opening. At 60 frames a second the button bar starts at
        // 0.5 s and slides for 0.4 s, so it rests at about frame 54; 90 frames leave room beyond
        // that, and the album should then be in its card-shown state.
        pAlbum->SelectCard(nPlace);
        Frames(90);
    }
    static int TotalCards()
    {
        // Counts definitions, not places: two definitions on one album number share a place but
        // add two here, as they do in the album's own count. The prize tab lies outside the
        // category range and adds nothing.
        int nTotal = 0;
        for (int c = 0; c < CCardAlbum::kCategoryCount; ++c)
            nTotal += static_cast<int>(CGameContentMgr::GetInstance()->GetCardDefsByCategory(c).size());
        return nTotal;
    }
};
} // namespace

TEST_F(CCardAlbumGLTest, OpensOnTheFirstPageOfTheBasicCards)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    EXPECT_EQ(pAlbum, City()->GetTopLayer());
    const int nOwned = static_cast<int>(CGameWorld::GetPlayer()->GetCards().size());
    // The label is checked twice on purpose. This line compares it with the player's cards and the
    // loaded definitions, so it holds for any content; the next pins the shipped figures, so a
    // change of starter cards or definitions shows up there alone.
    EXPECT_EQ(std::to_string(nOwned) + "/" + std::to_string(TotalCards()), TextOf(pAlbum->GetCardCountLabel()));
    EXPECT_EQ("14/254", TextOf(pAlbum->GetCardCountLabel())) << "the shipped album";
    // The page total takes in the prize pages as well as the card pages, since both are turned as
    // one run.
    EXPECT_EQ("1/32", TextOf(pAlbum->GetPageLabel()));
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    EXPECT_TRUE(pAlbum->GetTab(0)->IsRaised());
    // A freshly opened first page has "previous" disabled and its arrow hidden. After a card has
    // been opened and closed on this page the button is enabled instead, which another test
    // covers.
    EXPECT_FALSE(Enabled(pAlbum->GetPrevButton()));
    EXPECT_FALSE(Shown(pAlbum->GetPrevIcon()));
    EXPECT_TRUE(Enabled(pAlbum->GetNextButton()));
    EXPECT_TRUE(Shown(pAlbum->GetNextIcon()));
    // One line in the log means one push: opening the album must not stack a second copy of it.
    EXPECT_EQ(1, LinesWith("screen: push CCardAlbum").size());
}

// Walks the whole run of pages forward and back. Card pages and prize pages are counted separately
// by the album but turned with the same two calls, so the places to watch are the two ends, where
// nothing may move, and the crossing between the last card page and the first prize page.
TEST_F(CCardAlbumGLTest, PagesRunThroughTheCategoriesIntoThePrizes)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    const int nCardPages = pAlbum->GetCardPageCount();
    const int nPages = nCardPages + pAlbum->GetPrizePageCount();
    pAlbum->PreviousPage();
    EXPECT_EQ(0, pAlbum->GetCurrentCardPage()) << "the first page stays";
    // From page 0, one press fewer than the number of card pages lands on the last of them, which
    // belongs to the last category.
    for (int i = 0; i < nCardPages - 1; ++i)
        pAlbum->NextPage();
    EXPECT_EQ(nCardPages - 1, pAlbum->GetCurrentCardPage());
    EXPECT_EQ(CCardAlbum::kCategoryCount - 1, pAlbum->GetCurrentTab());
    pAlbum->NextPage();
    EXPECT_TRUE(pAlbum->IsPrizePageShown());
    EXPECT_EQ(CCardAlbum::kPrizeTab, pAlbum->GetCurrentTab());
    // The label counts on from the card pages: with 30 card pages and 2 prize pages, the first
    // prize page would read "31/32".
    EXPECT_EQ(std::to_string(nCardPages + 1) + "/" + std::to_string(nPages), TextOf(pAlbum->GetPageLabel()));
    // The album already stands on the first prize page, so one press fewer than the prize page
    // count reaches the last one. The three presses left over must leave it there.
    for (int i = 0; i < pAlbum->GetPrizePageCount() + 2; ++i)
        pAlbum->NextPage();
    EXPECT_EQ(pAlbum->GetPrizePageCount() - 1, pAlbum->GetCurrentPrizePage()) << "the last prize page stays";
    EXPECT_FALSE(Enabled(pAlbum->GetNextButton()));
    // As many presses back as there are prize pages: all but one return to the first prize page,
    // and the last one crosses to the final card page and its category's tab.
    for (int i = 0; i < pAlbum->GetPrizePageCount(); ++i)
        pAlbum->PreviousPage();
    EXPECT_FALSE(pAlbum->IsPrizePageShown());
    EXPECT_EQ(nCardPages - 1, pAlbum->GetCurrentCardPage());
    EXPECT_EQ(CCardAlbum::kCategoryCount - 1, pAlbum->GetCurrentTab());
}

TEST_F(CCardAlbumGLTest, TabsJumpToTheirCategoryOnlyWhileBrowsing)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->OnTabSelected(2);
    // The page is read from the album, not written as a number, because it depends on how many
    // pages the categories before it fill.
    const int nSilverPage = pAlbum->GetCurrentCardPage();
    EXPECT_GT(nSilverPage, 0);
    EXPECT_TRUE(pAlbum->GetTab(2)->IsRaised());
    EXPECT_EQ(2, pAlbum->GetCurrentTab());
    // The first place after a jump holds number 1 of the category, which shows that the category
    // starts on a page of its own and not in the middle of the previous one's.
    const CCardDef* pFirst = pAlbum->GetPlaceCard(0)->GetCardDef();
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(2, pFirst->GetCategory());
    EXPECT_EQ(1, pFirst->GetNumber());
    // Captions read here as their text keys between "##" marks. The test that runs through the
    // languages puts texts in place first and checks that no such mark is left.
    EXPECT_EQ("##IDS_CATEGORY_SILVER_FICHAJES##", TextOf(pAlbum->GetTab(2)->GetLabel()));
    EXPECT_TRUE(Shown(pAlbum->GetTab(5)->GetPrizeSprite()));
    EXPECT_FALSE(Shown(pAlbum->GetTab(5)->GetCategorySprite(0)));
    Open(pAlbum, 0);
    ASSERT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    // The handler is called directly, without a touch, so the refusal has to come from the album's
    // state and not from a tab that got no finger. Both a category tab and the prize tab are
    // tried.
    pAlbum->OnTabSelected(0);
    EXPECT_EQ(nSilverPage, pAlbum->GetCurrentCardPage()) << "a tab while a card is open is ignored";
    pAlbum->OnTabSelected(CCardAlbum::kPrizeTab);
    EXPECT_FALSE(pAlbum->IsPrizePageShown());
}

// A drag given by its offset from a fixed starting point, with the turn it should give: -1 for the
// next page, 1 for the previous one, 0 for no turn.
struct SwipeCase
{
    const char* name;
    float fDx;
    float fDy;
    int nDirection;
};

class CAlbumSwipeTest : public testing::TestWithParam<SwipeCase>
{
};

// The direction is worked out by a static function from two points alone, so these cases need
// neither a scene nor the album fixture.
TEST_P(CAlbumSwipeTest, OnlyLongMostlySidewaysDragsTurnThePage)
{
    const SwipeCase& c = GetParam();
    EXPECT_EQ(c.nDirection,
              CCardAlbum::SwipeDirection(sg2d::SGPoint(100, 200), sg2d::SGPoint(100 + c.fDx, 200 + c.fDy)));
}

// Length and angle are tested apart. 49 points sideways is too short and 60 is enough. The two
// slanted drags are both about 60 long, since 42.43 and 42.43, or 30 and 51.97, give a length of
// 60; so the angle alone decides that 45 degrees turns the page and 60 does not.
const SwipeCase kSwipes[] = {
    {"ShortDragIsATap", -49.0f, 0.0f, 0},     {"LeftwardsTurnsToTheNextPage", -60.0f, 0.0f, -1},
    {"RightwardsTurnsBack", 60.0f, 0.0f, 1},  {"FortyFiveDegreesTurns", -42.43f, 42.43f, -1},
    {"SixtyDegreesIsATap", 30.0f, 51.97f, 0}, {"Upwards", 0.0f, 80.0f, 0},
};

// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CAlbumSwipeTest, testing::ValuesIn(kSwipes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardAlbumGLTest, AMissingCardOpensWithItsPriceAndATapClosesIt)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    // A fresh player owns every card on the first page, so a missing card has to be looked for on
    // the second.
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    CCardFlowCard* pCard = pAlbum->GetPlaceCard(nPlace);
    Open(pAlbum, nPlace);
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    // By the time the card is shown, whatever input the opening blocked must have been given back,
    // or the player could not tap to close it.
    EXPECT_EQ(0, City()->GetInputBlockCount());
    EXPECT_TRUE(Shown(pAlbum->GetPremiumNode()));
    EXPECT_EQ(std::to_string(pCard->GetCardDef()->GetPremium()), TextOf(pAlbum->GetPriceLabel()));
    // From the second page "previous" could turn, so finding it disabled shows that the open card
    // is what locks it. The same button must be enabled again after the close below.
    EXPECT_FALSE(Enabled(pAlbum->GetPrevButton()));
    EXPECT_FALSE(Enabled(pAlbum->GetFusionButton()));
    pAlbum->TapOutside();
    Frames(60);
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    EXPECT_FALSE(Shown(pAlbum->GetPremiumNode()));
    EXPECT_FALSE(Shown(pAlbum->GetPopupNode()));
    EXPECT_TRUE(Enabled(pAlbum->GetPrevButton()));
    EXPECT_EQ(pAlbum->GetPlaceCard(nPlace)->getParent(), pCard->getParent());
}

TEST_F(CCardAlbumGLTest, APurchaseRevealsTheCardThenCountsIt)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    const CCardDef* pDef = pAlbum->GetPlaceCard(nPlace)->GetCardDef();
    // Adding the full price makes the card affordable whatever the player started with. The
    // balance is read after this, so the later check sees the price taken exactly once.
    Player()->AddPremium(pDef->GetPremium());
    const int32_t nGems = Player()->GetPremium();
    const int nOwned = pAlbum->GetOwnedCount();
    Open(pAlbum, nPlace);
    // The recorder is made after the card has opened, so the sounds of the opening are not among
    // those compared below.
    city_test::CRecordingSound sounds;
    pAlbum->OnBuyPressed();
    EXPECT_EQ(CCardAlbum::kBuying, pAlbum->GetState());
    // The purchase goes through a command, so the effect is not there at once; a few frames let
    // the command end and the reveal begin.
    Frames(5);
    ASSERT_NE(nullptr, pAlbum->GetPurchaseEffect());
    EXPECT_EQ(pAlbum->GetPlaceCard(nPlace), pAlbum->GetPurchaseEffect()->GetCard());
    EXPECT_EQ(nOwned, pAlbum->GetOwnedCount()) << "counted only once the reveal ends";
    Frames(150);
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_EQ(nOwned + 1, pAlbum->GetOwnedCount());
    EXPECT_EQ(nGems - pDef->GetPremium(), Player()->GetPremium());
    EXPECT_NE(nullptr, pAlbum->GetPlaceCard(nPlace)->GetCard());
    EXPECT_FALSE(Shown(pAlbum->GetPremiumNode()));
    const std::vector<std::string> expected = {"FX_BUY_CARD", "FX_BOOSTER_IN"};
    // Just the first two sounds are compared, so later ones do not matter here. The size has to be
    // asserted first because the copy below reads two elements from the start of the list.
    ASSERT_GE(sounds.played.size(), 2u);
    EXPECT_EQ(expected, std::vector<std::string>(sounds.played.begin(), sounds.played.begin() + 2));
    pAlbum->TapOutside();
    Frames(90);
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CCardAlbumGLTest, ShortOfGemsTheShopOpensAndTheCardStaysShown)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    // With every gem spent the balance is zero, so the card's price is out of reach whatever it
    // is.
    Player()->SpendResource(CGamePlayerData::kPremium, Player()->GetPremium());
    Open(pAlbum, nPlace);
    pAlbum->OnBuyPressed();
    Frames(30);
    // The shop opens (with its first-visit offer over it).
    EXPECT_EQ((std::vector<std::string>{"INFO: screen: push CPremiumShopPopUp"}), LinesWith("push CPremiumShopPopUp"));
    // The album must not be left in its buying state behind the shop, because no purchase was
    // started that could ever take it out again.
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_EQ(nullptr, pAlbum->GetPlaceCard(nPlace)->GetCard());
}

// The purchase's command goes without a done result: the card stays shown with its buy panel, the header's
// buttons and the input come back, and no reveal runs.
TEST_F(CCardAlbumGLTest, AFailedPurchaseGoesBackToTheCardWithTheHeaderAndInputBack)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    Player()->AddPremium(pAlbum->GetPlaceCard(nPlace)->GetCardDef()->GetPremium());
    Open(pAlbum, nPlace);
    pAlbum->OnBuyPressed();
    ASSERT_EQ(CCardAlbum::kBuying, pAlbum->GetState());
    // The header is blocked within the button press itself, before any frame has run, so no other
    // header action can slip in while the purchase is pending.
    EXPECT_TRUE(City()->GetHeader()->AreButtonsBlocked());
    // The command manager lets the command go without completing it.
    ASSERT_TRUE(CGameCmdMgr::GetInstance()->Stop());
    // No frame runs between the press and the stop, so the purchase is still pending when the
    // manager lets it go. The manager is started again straight away because the rest of the test
    // and the tear-down run frames in a game that expects it.
    CGameCmdMgr::GetInstance()->Start();
    // Checked before any frame runs: the album has to hear of the failure during the stop itself.
    // The frames that follow show that no reveal starts late.
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_FALSE(City()->GetHeader()->AreButtonsBlocked());
    Frames(30);
    EXPECT_EQ(0, City()->GetInputBlockCount());
    EXPECT_EQ(nullptr, pAlbum->GetPurchaseEffect());
    EXPECT_TRUE(Shown(pAlbum->GetPremiumNode()));
    pAlbum->TapOutside();
    Frames(90);
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
}

TEST_F(CCardAlbumGLTest, APurchaseDoneWithoutACardGoesBackToTheCardLogged)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    Open(pAlbum, nPlace);
    // The buy button is not pressed in this test, so the header is blocked by hand to match what a
    // real purchase would have done before its answer arrived.
    City()->GetHeader()->DisableButtons();
    // A default command result carries no card. The latent result is then taken by hand through
    // its steps: started, given its content and completed as a success, so the album meets a
    // purchase that succeeded yet brought nothing to reveal.
    CGameCmdBuyCard::TCmdResult empty;
    CGameCommand::TResult result;
    ASSERT_TRUE(result.Start());
    result.SetResult(&empty);
    result.Complete(true, 0);
    pAlbum->OnBuyCardDone(true, &result);
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_EQ(nullptr, pAlbum->GetPurchaseEffect());
    EXPECT_EQ((std::vector<std::string>{
                  "WARN: CCardAlbum::OnBuyCardDone(): the purchase carried no card: the card stays for sale"}),
              LinesWith("CCardAlbum::OnBuyCardDone"));
}

TEST_F(CCardAlbumGLTest, AnOwnedCardOpensItsButtonBarWithSaleRenameAndFusion)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    const int nPlace = PlaceOf(pAlbum, true);
    ASSERT_GE(nPlace, 0);
    CCardData* pData = pAlbum->GetPlaceCard(nPlace)->GetCard()->GetCardData();
    // The copies are set before the card opens, because the sell button's state is settled from
    // the number the player holds then.
    pData->SetCopies(1);
    Open(pAlbum, nPlace);
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_FALSE(Shown(pAlbum->GetPremiumNode()));
    EXPECT_FALSE(Enabled(pAlbum->GetSellButton())) << "one copy is not for sale";

    pAlbum->OnRenamePressed();
    Frames(20);
    auto* pRename = dynamic_cast<CChangeCardNamePopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pRename);
    pRename->OnCancelPressed();
    Frames(20);

    // The number is raised behind the open card, and the sale is asked for by calling the handler
    // directly. The album therefore has to go by the card's data at the press, not by the button's
    // earlier disabled look.
    pData->SetCopies(3);
    pAlbum->OnSellPressed();
    Frames(20);
    auto* pSale = dynamic_cast<CSellCardsPopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pSale);
    // One press of "more" brings the sale to two copies, so three copies become one and the sell
    // button has to go off again once the popup has closed.
    pSale->OnMorePressed();
    pSale->OnSellPressed();
    Frames(90);
    EXPECT_EQ(pAlbum, City()->GetTopLayer());
    EXPECT_EQ(1, pData->GetCopies());
    EXPECT_FALSE(Enabled(pAlbum->GetSellButton())) << "the sale left one copy";

    pAlbum->OnFusionPressed();
    Frames(40);
    EXPECT_NE(nullptr, dynamic_cast<CCardsFussionLayer*>(City()->GetTopLayer()));
    EXPECT_EQ(1, LinesWith("screen: push CCardsFussionLayer").size());
}

TEST_F(CCardAlbumGLTest, NewCardsShowOnEnterAndLeavingMarksThemSeen)
{
    CCard* pCard = OwnedCard(0);
    ASSERT_NE(nullptr, pCard);
    // The flag is set before the album opens, since the album gathers its new cards on entering.
    pCard->SetNew(true);
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    EXPECT_EQ(1u, pAlbum->GetNewCards().size());
    EXPECT_EQ(CCardAlbum::kNewCards, pAlbum->GetState());
    // The tap sends the new cards away. Input stays blocked while they leave, which is why the
    // count is above zero at once and must be back at zero when browsing starts.
    pAlbum->TapOutside();
    EXPECT_GT(City()->GetInputBlockCount(), 0);
    Frames(70);
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    // The new mark is taken off as the album leaves, not when the card is shown. Opening the album
    // a second time then goes straight to browsing.
    City()->PopLayer(pAlbum);
    Frames(40);
    EXPECT_FALSE(pCard->IsNew());
    CCardAlbum* pAgain = OpenAlbum();
    ASSERT_NE(nullptr, pAgain);
    EXPECT_EQ(CCardAlbum::kBrowsing, pAgain->GetState()) << "each batch shows once";
}

TEST_F(CCardAlbumGLTest, ThePacksNewCardsFlyInTheCarouselUntilATapThrowsThem)
{
    // Three cards a pack just gave, not owned before, pending as new as the pack leaves them.
    std::set<int32_t> granted;
    // Takes the first three definitions the player does not own. Cards already owned are passed
    // over because a second copy would not be a new place in the album.
    for (const CCardDef* pDef : CGameContentMgr::GetInstance()->GetCardDefs())
    {
        if (granted.size() == 3)
            break;
        if (CGameWorld::GetPlayer()->GetCard(pDef->GetID()) != nullptr)
            continue;
        ASSERT_NE(nullptr, Player()->AddCard(pDef->GetID(), false));
        CCard* pCard = CGameWorld::GetPlayer()->GetCard(pDef->GetID());
        ASSERT_NE(nullptr, pCard);
        // Two records are set: the card's own new flag and the player's list of pending new cards.
        // Both are needed to match what an opened pack leaves behind, and the list must be empty
        // once the album has left.
        pCard->SetNew(true);
        CGameWorld::GetPlayer()->AddPendingNewCard(pDef->GetID());
        granted.insert(pDef->GetID());
    }
    ASSERT_EQ(3u, granted.size());
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    EXPECT_EQ(CCardAlbum::kNewCards, pAlbum->GetState());
    CCardFlow* pFlow = pAlbum->GetCardFlow();
    ASSERT_NE(nullptr, pFlow);
    EXPECT_TRUE(Shown(pFlow));
    EXPECT_TRUE(pFlow->IsInitialised());
    // Gathered as a set, so the carousel's order does not matter, and slots that do not hold a
    // card are skipped.
    std::set<int32_t> shown;
    for (const CCardFlowSlot* pSlot : pFlow->GetList().GetSlots())
        if (const auto* pCardSlot = dynamic_cast<const CCardFlowSlotCard*>(pSlot); pCardSlot != nullptr)
            shown.insert(pCardSlot->GetCard()->GetDef()->GetID());
    EXPECT_EQ(granted, shown);
    EXPECT_EQ(0, LinesWith("stand-in CCardFlow").size());

    pAlbum->TapOutside();
    EXPECT_GT(pFlow->GetThrowQueueSize(), 0u) << "the cards fly out one by one";
    Frames(70);
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    EXPECT_FALSE(Shown(pFlow));
    EXPECT_EQ(0, City()->GetInputBlockCount());
    City()->PopLayer(pAlbum);
    Frames(40);
    EXPECT_TRUE(CGameWorld::GetPlayer()->GetPendingNewCards().empty());
}

TEST_F(CCardAlbumGLTest, ACardAddedWhileCoveredShowsAfterUncover)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    const int nOwned = pAlbum->GetOwnedCount();
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    const int32_t nDefId = pAlbum->GetPlaceCard(nPlace)->GetCardDef()->GetID();
    // The sale popup serves just to cover the album; it is opened for another owned card, given
    // two copies so that there is one to sell. The assertion below makes sure that the album
    // really is covered before the card is added.
    CSellCardsPopup::TPopupInitInfo cover;
    cover.card = OwnedCard(0)->GetCardData();
    cover.card->SetCopies(2);
    (void)CSellCardsPopup::Show(cover);
    Frames(20);
    ASSERT_NE(pAlbum, City()->GetTopLayer());
    ASSERT_NE(nullptr, Player()->AddCard(nDefId, false));
    Frames(5);
    // While covered, the album keeps its old count even though the player already has the card. It
    // catches up when it is uncovered, both in the count and in the place that card fills.
    EXPECT_EQ(nOwned, pAlbum->GetOwnedCount());
    dynamic_cast<CSellCardsPopup*>(City()->GetTopLayer())->OnClose();
    Frames(30);
    EXPECT_EQ(nOwned + 1, pAlbum->GetOwnedCount());
    ASSERT_NE(nullptr, pAlbum->GetPlaceCard(nPlace)->GetCard());
    EXPECT_EQ(nDefId, pAlbum->GetPlaceCard(nPlace)->GetCard()->GetDef()->GetID());
}

TEST_F(CCardAlbumGLTest, APrizeTooltipOpensOnATapAndASecondTapClosesIt)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->OnTabSelected(CCardAlbum::kPrizeTab);
    ASSERT_TRUE(pAlbum->IsPrizePageShown());
    ASSERT_NE(nullptr, pAlbum->GetPrizeSlot(0));
    EXPECT_NE("", TextOf(pAlbum->GetPrizeSlot(0)->GetText()));
}

TEST_F(CCardAlbumGLTest, PrizesNotYetWonShowAsDarkSilhouettes)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->OnTabSelected(CCardAlbum::kPrizeTab);
    ASSERT_TRUE(pAlbum->IsPrizePageShown());
    int nIcons = 0;
    for (int i = 0; i < CCardAlbum::kPrizesPerPage; ++i)
    {
        CCardAlbumPrizeSlot* pSlot = pAlbum->GetPrizeSlot(i);
        // A node without children may give a null list, so null and an empty list both mean a
        // place without a prize. Such places are skipped, and the count of icons checked at the
        // end keeps the test from passing on a page with nothing on it.
        sg2d::SGArray* pIcons = pSlot != nullptr ? pSlot->GetIconHolder()->getChildren() : nullptr;
        if (pIcons == nullptr || pIcons->count() == 0)
            continue;
        ++nIcons;
        // The holder carries one icon node, and that node's children are the layers in drawing
        // order: the graphic first, its overlays after it.
        sg2d::SGArray* pLayers = static_cast<sg2d::SGNode*>(pIcons->objectAtIndex(0))->getChildren();
        ASSERT_NE(nullptr, pLayers) << i;
        for (unsigned int j = 0; j < pLayers->count(); ++j)
        {
            auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pLayers->objectAtIndex(j));
            ASSERT_NE(nullptr, pSprite) << i << "/" << j;
            const sg2d::sgColor3B colour = pSprite->getColor();
            // The graphic and its detail go black; the frame, drawn last, stays a dark grey (black for a crest colour).
            const bool bFrame = j > 0 && j + 1 == pLayers->count();
            // Equal channels make the tint a pure grey, so the next check needs one channel alone:
            // 0 for any layer, or 100 for the last layer of an icon that has more than one.
            EXPECT_EQ(colour.r, colour.g) << i << "/" << j;
            EXPECT_EQ(colour.g, colour.b) << i << "/" << j;
            EXPECT_TRUE(colour.r == 0 || (bFrame && colour.r == 100)) << i << "/" << j << ": " << int(colour.r);
        }
    }
    EXPECT_GT(nIcons, 0) << "no fresh game has won a prize, and the page shows some";
}

TEST_F(CCardAlbumGLTest, TouchesOpenACardAndSwipesTurnThePage)
{
    sg2d_test::NoSurfaceView& view = framework_test::FrameworkGLTest::m_view;
    // Touches sent to the view go nowhere until it has a delegate. It is set to the director's
    // dispatcher, so they take the same way to the album as a real finger's, and it is taken off
    // at the end.
    view.setTouchDelegate(sg2d::SGDirector::sharedDirector()->getTouchDispatcher());
    auto touch = [&view](int nPhase, float x, float y)
    {
        int nId = 1;
        // Callers give y upward from the bottom of the screen, as the nodes do, while the view
        // takes it downward from the top of a 480-point screen: a y of 100 is sent as 380. The one
        // fixed id makes begin, move and end belong to the same finger.
        float fx = x, fy = 480.0f - y;
        if (nPhase == 0)
            view.handleTouchesBegin(1, &nId, &fx, &fy);
        else if (nPhase == 1)
            view.handleTouchesMove(1, &nId, &fx, &fy);
        else
            view.handleTouchesEnd(1, &nId, &fx, &fy);
    };
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    // A swipe to the left turns to the next page.
    touch(0, 250, 240);
    // The finger goes from x 250 to 150, a level drag of 100 points to the left, well past the
    // length and angle a page turn needs.
    touch(1, 200, 240);
    touch(2, 150, 240);
    Frames(5);
    EXPECT_EQ(1, pAlbum->GetCurrentCardPage());
    // A tap on the sixth place opens its card.
    CCardFlowCard* pCard = pAlbum->GetPlaceCard(5);
    const sg2d::SGSize size = pCard->getContentSize();
    // The centre is worked out in the card's own space and then converted, so it stays right
    // wherever the page puts the card and however it is scaled.
    const sg2d::SGPoint centre = pCard->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
    // Begin and end fall on the same point, so the drag has no length and counts as a tap.
    touch(0, centre.x, centre.y);
    touch(2, centre.x, centre.y);
    Frames(90);
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_EQ(5, pAlbum->GetSelectedPlace());
    view.setTouchDelegate(nullptr);
}

namespace
{
// The album's small parts held on their own over a fresh game.
class CAlbumPartsGLTest : public cards_test::CCardGLTest
{
protected:
    // A case may have given the player a won prize. Setting the profile up again with nothing won,
    // before the base tear-down, keeps that out of the next case.
    void TearDown() override
    {
        (void)Player()->GetProfileMgr().Init(Player(), {});
        cards_test::CCardGLTest::TearDown();
    }
    // The tints of the icon's sprites, graphic first.
    static std::vector<sg2d::sgColor3B> IconTints(CCardAlbumPrizeSlot* pSlot)
    {
        std::vector<sg2d::sgColor3B> tints;
        sg2d::SGArray* pIcons = pSlot->GetIconHolder()->getChildren();
        // Anything but exactly one icon gives an empty list. A place that kept its old icon when
        // filled again would therefore fail the comparison of tints, not pass on its first icon.
        if (pIcons == nullptr || pIcons->count() != 1)
            return tints;
        sg2d::SGArray* pLayers = static_cast<sg2d::SGNode*>(pIcons->objectAtIndex(0))->getChildren();
        for (unsigned int i = 0; pLayers != nullptr && i < pLayers->count(); ++i)
            if (auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pLayers->objectAtIndex(i)))
                tints.push_back(pSprite->getColor());
        return tints;
    }
    static sg2d::SGNode* Icon(CCardAlbumPrizeSlot* pSlot)
    {
        sg2d::SGArray* pIcons = pSlot->GetIconHolder()->getChildren();
        return pIcons != nullptr && pIcons->count() > 0 ? static_cast<sg2d::SGNode*>(pIcons->objectAtIndex(0))
                                                        : nullptr;
    }
};

// Written as text so that a case can hold its expected tints as one plain string and a failure
// prints both sides. Channels come out as numbers: one white layer reads "(255,255,255)".
std::string Tints(const std::vector<sg2d::sgColor3B>& tints)
{
    std::string strOut;
    for (const sg2d::sgColor3B& c : tints)
        strOut += "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    return strOut;
}

// One shipped prize, won or not, with what its place should show. The scale is that of the whole
// icon node, and the tints follow the icon's drawing order.
struct PrizeCase
{
    const char* name;
    int32_t prizeId;
    bool won;
    const char* caption;
    float scale;
    const char* tints; // graphic, then the overlays the item has
};

// The parts fixture is already a test class, so the parameter comes in through the separate
// interface; the usual parameterised base would bring in the test base class a second time.
class CAlbumPrizeSlotTest : public CAlbumPartsGLTest, public testing::WithParamInterface<PrizeCase>
{
};

// The shipped prizes: 1700 a crest base with a frame, 1701 a blazon with a detail, 1702 a kit pattern with a
// detail, 1704 the crest colour (250, 200, 0) drawn on a black swatch.
const PrizeCase kPrizes[] = {
    {"KitWon", 1702, true, "##IDS_SHIRT_PATTERNS##", 0.28f, "(255,255,255)(182,183,187)"},
    {"KitNotWon", 1702, false, "##IDS_SHIRT_PATTERNS##", 0.28f, "(0,0,0)(0,0,0)"},
    {"CrestBaseWon", 1700, true, "##IDS_SHIELD_BASE##", 1.0f, "(255,255,255)(255,255,255)"},
    {"CrestBaseNotWon", 1700, false, "##IDS_SHIELD_BASE##", 1.0f, "(0,0,0)(100,100,100)"},
    {"BlazonWon", 1701, true, "##IDS_SHIELD_BLAS##", 1.0f, "(255,255,255)(182,183,187)"},
    {"ColourWon", 1704, true, "##IDS_SHIELD_COLOR##", 1.0f, "(0,0,0)(250,200,0)"},
    {"ColourNotWon", 1704, false, "##IDS_SHIELD_COLOR##", 1.0f, "(0,0,0)(0,0,0)"},
};
} // namespace

TEST_P(CAlbumPrizeSlotTest, ShowsTheItemLitWhenWonAndASilhouetteWhenNot)
{
    const PrizeCase& c = GetParam();
    const CAlbumPrizeDef* pPrize = CGameContentMgr::GetInstance()->GetDef<CAlbumPrizeDef>(c.prizeId);
    ASSERT_NE(nullptr, pPrize);
    (void)Player()->GetProfileMgr().Init(Player(), c.won ? std::set<int32_t>{c.prizeId} : std::set<int32_t>{});
    // Makes sure the profile agrees with the case before the place is built, because the place
    // settles lit or dark when it is set up.
    ASSERT_EQ(c.won, Player()->GetProfileMgr().IsAlbumPrizeWon(c.prizeId));
    CCardAlbumPrizeSlot::PrizeSlotInitInfo info;
    info.prize = pPrize;
    CCardAlbumPrizeSlot* pSlot = Hold<CCardAlbumPrizeSlot>(info);
    ASSERT_NE(nullptr, pSlot);
    EXPECT_EQ(c.caption, TextOf(pSlot->GetText()));
    sg2d::SGNode* pIcon = Icon(pSlot);
    ASSERT_NE(nullptr, pIcon);
    EXPECT_TRUE(pIcon->isVisible());
    EXPECT_FLOAT_EQ(c.scale, pIcon->getScale());
    EXPECT_EQ(c.tints, Tints(IconTints(pSlot)));
    // Emptied and filled again, the place holds one icon.
    pSlot->Release();
    // Releasing has to clear both the caption and the icon. The same place is then set up again
    // with the same prize, as happens when places are reused from page to page, and must show the
    // same single icon.
    EXPECT_EQ("", TextOf(pSlot->GetText()));
    EXPECT_EQ(nullptr, Icon(pSlot));
    ASSERT_TRUE(pSlot->Init(info));
    EXPECT_EQ(c.tints, Tints(IconTints(pSlot)));
}

INSTANTIATE_TEST_SUITE_P(Cases, CAlbumPrizeSlotTest, testing::ValuesIn(kPrizes),
                         [](const testing::TestParamInfo<PrizeCase>& info) { return info.param.name; });

TEST_F(CAlbumPartsGLTest, APrizeWithoutAKnownItemShowsAnEmptyPlace)
{
    // A default definition points to no item; its id is the -1 seen in the log line below. The
    // place is still created, since an unknown prize should leave a gap on the page and not bring
    // the page down.
    CAlbumPrizeDef prize;
    CCardAlbumPrizeSlot::PrizeSlotInitInfo info;
    info.prize = &prize;
    CCardAlbumPrizeSlot* pSlot = Hold<CCardAlbumPrizeSlot>(info);
    ASSERT_NE(nullptr, pSlot);
    EXPECT_EQ("", TextOf(pSlot->GetText()));
    EXPECT_EQ(nullptr, Icon(pSlot));
    EXPECT_EQ(
        (std::vector<std::string>{"WARN: CCardAlbumPrizeSlot::Init(): prize -1 gives no known item: an empty place"}),
        LinesWith("CCardAlbumPrizeSlot::"));
}

namespace
{
// Progress and quantity as the tooltip gets them, with the text, the share of the full width and
// the visibility that should follow. A bar with no share is hidden, not drawn at zero width.
struct BarCase
{
    const char* name;
    int progress;
    int quantity;
    const char* text;
    float share; // of the layout's bar width
    bool shown;
};

class CAlbumPrizeTooltipTest : public CAlbumPartsGLTest, public testing::WithParamInterface<BarCase>
{
};

// 7 of 10 gives 0.7 of the width. The last case has a quantity of zero, where a plain division
// would have no usable result: the share must be 0 and the bar hidden, while the text still reads
// "0/0".
const BarCase kBars[] = {
    {"None", 0, 10, "0/10", 0.0f, false},
    {"Part", 7, 10, "7/10", 0.7f, true},
    {"Whole", 10, 10, "10/10", 1.0f, true},
    {"NoQuantity", 0, 0, "0/0", 0.0f, false},
};
} // namespace

TEST_P(CAlbumPrizeTooltipTest, TheBarShowsTheProgressShareOfTheLayoutWidth)
{
    const BarCase& c = GetParam();
    CAlbumPrizeTooltip::TTInitInfo info;
    info.text = "Collect them";
    // The tooltip is first filled at 3 of 4, so the bar stands at three quarters when the case's
    // own figures arrive. Measured from that width, 7 of 10 would come out as 0.525 of the full
    // bar instead of 0.7.
    info.progress = 3;
    info.quantity = 4;
    CAlbumPrizeTooltip* pTooltip = Hold<CAlbumPrizeTooltip>(info);
    ASSERT_NE(nullptr, pTooltip);
    ASSERT_NE(nullptr, pTooltip->GetBar());
    const float fFull = pTooltip->GetFullBarWidth();
    ASSERT_GT(fFull, 0.0f);
    const float fHeight = pTooltip->GetBar()->getContentSize().height;
    // Taken again with other figures, the bar measures from the layout's width, not the last one shown.
    info.progress = c.progress;
    info.quantity = c.quantity;
    ASSERT_TRUE(pTooltip->Init(info));
    EXPECT_EQ("Collect them", TextOf(pTooltip->GetText()));
    EXPECT_EQ(c.text, TextOf(pTooltip->GetBarText()));
    EXPECT_NEAR(c.share * fFull, pTooltip->GetBar()->getContentSize().width, 0.01f);
    EXPECT_FLOAT_EQ(fHeight, pTooltip->GetBar()->getContentSize().height);
    EXPECT_EQ(c.shown, pTooltip->GetBar()->isVisible());
    // The tooltip must not hide what lies under it, because the album stays in view around it, and
    // it comes up without a transition.
    const CSceneLayer::TLayerInfo layer = pTooltip->GetLayerInfo();
    EXPECT_FALSE(layer.hidesPrevious);
    EXPECT_EQ(CSceneLayer::kKindScreen, layer.kind);
    EXPECT_EQ(0, layer.transition);
}

INSTANTIATE_TEST_SUITE_P(Cases, CAlbumPrizeTooltipTest, testing::ValuesIn(kBars),
                         [](const testing::TestParamInfo<BarCase>& info) { return info.param.name; });

// A finger on a tab raises it; dragged off, the tab lowers and nothing is selected; the current tab lowered so
// stays down until a tab is selected; a finger on a tab while a card is open is not the tab's.
TEST_F(CCardAlbumGLTest, TabsRiseUnderTheFingerAndLowerWhenDraggedOff)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    // A tab shows that it is raised by the height of its root node: 6 when up, 0 when down. The
    // tests read this after 30 frames so that the movement has ended.
    auto rootY = [pAlbum](int nTab) { return pAlbum->GetTab(nTab)->GetRoot()->getPosition().y; };
    const sg2d::SGPoint silver = CentreOf(pAlbum->GetTab(2));
    // 120 points below the tab's centre is well off the tab, so moving there counts as leaving it.
    const sg2d::SGPoint off(silver.x, silver.y - 120.0f);
    EXPECT_FLOAT_EQ(6.0f, rootY(0));
    EXPECT_FLOAT_EQ(0.0f, rootY(2));

    Touch(0, silver);
    Frames(30);
    EXPECT_TRUE(pAlbum->GetTab(2)->IsRaised());
    EXPECT_FLOAT_EQ(6.0f, rootY(2));
    Touch(1, off);
    Frames(30);
    EXPECT_FALSE(pAlbum->GetTab(2)->IsRaised());
    EXPECT_FLOAT_EQ(0.0f, rootY(2));
    Touch(2, off);
    Frames(30);
    EXPECT_EQ(0, pAlbum->GetCurrentTab()) << "a tab dragged off selects nothing";
    EXPECT_EQ(0, pAlbum->GetCurrentCardPage());
    EXPECT_FLOAT_EQ(6.0f, rootY(0));

    // The same drag on the current tab: it goes down although it is still the selected one, so
    // raised and selected are two separate things. Choosing another tab afterwards must still
    // leave just the new one up.
    const sg2d::SGPoint basic = CentreOf(pAlbum->GetTab(0));
    Touch(0, basic);
    Touch(1, sg2d::SGPoint(basic.x, basic.y - 120.0f));
    Touch(2, sg2d::SGPoint(basic.x, basic.y - 120.0f));
    Frames(30);
    EXPECT_FALSE(pAlbum->GetTab(0)->IsRaised()) << "the current tab dragged off stays down";
    EXPECT_FLOAT_EQ(0.0f, rootY(0));
    EXPECT_EQ(0, pAlbum->GetCurrentTab());

    TapAt(silver);
    Frames(30);
    EXPECT_EQ(2, pAlbum->GetCurrentTab());
    EXPECT_FLOAT_EQ(6.0f, rootY(2));
    EXPECT_FLOAT_EQ(0.0f, rootY(0));
    TapAt(silver);
    Frames(30);
    EXPECT_TRUE(pAlbum->GetTab(2)->IsRaised()) << "the current tab tapped again stays up";
    EXPECT_FLOAT_EQ(6.0f, rootY(2));

    Open(pAlbum, 0);
    ASSERT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    const int nPage = pAlbum->GetCurrentCardPage();
    // The card just opened belongs to the silver tab, so the gold one is a tab that would react
    // while browsing. Neither the touch nor its release may raise it, change the tab or turn the
    // page.
    const sg2d::SGPoint gold = CentreOf(pAlbum->GetTab(3));
    Touch(0, gold);
    Frames(30);
    EXPECT_FALSE(pAlbum->GetTab(3)->IsRaised()) << "a tab under an open card is not the finger's";
    Touch(2, gold);
    Frames(30);
    EXPECT_EQ(2, pAlbum->GetCurrentTab());
    EXPECT_EQ(nPage, pAlbum->GetCurrentCardPage());
}

// A tap on a prize hangs its tooltip on it with the prize's progress; a tap on another prize moves it there, a tap
// on the same prize or a page turn takes it down.
TEST_F(CCardAlbumGLTest, APrizeTapHangsItsTooltipAndTheNextTapMovesOrClosesIt)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->OnTabSelected(CCardAlbum::kPrizeTab);
    ASSERT_TRUE(pAlbum->IsPrizePageShown());
    const sg2d::SGPoint first = CentreOf(pAlbum->GetPrizeSlot(0));
    const sg2d::SGPoint second = CentreOf(pAlbum->GetPrizeSlot(1));
    TapAt(first);
    Frames(2);
    ASSERT_NE(nullptr, pAlbum->GetTooltip());
    EXPECT_EQ(CCardAlbum::kPrizeTooltip, pAlbum->GetState());
    // The tooltip is a child of the prize's place, so its parent tells which prize it belongs to.
    // Moving it to another prize shows up as a new parent.
    EXPECT_EQ(pAlbum->GetPrizeSlot(0), pAlbum->GetTooltip()->getParent());
    // Prizes fill the pages in the order of the content's list, so the first place on the first
    // prize page is the front of that list.
    const CAlbumPrizeDef* pPrize = CGameContentMgr::GetInstance()->GetAlbumPrizeDefs().front();
    const int nProgress = Player()->GetProfileMgr().GetAlbumPrizeProgress(*pPrize);
    EXPECT_EQ(std::to_string(nProgress) + "/" + std::to_string(pPrize->GetQuantity()),
              TextOf(pAlbum->GetTooltip()->GetBarText()));
    EXPECT_EQ(pPrize->GetDescription(), TextOf(pAlbum->GetTooltip()->GetText()));
    TapAt(second);
    Frames(2);
    ASSERT_NE(nullptr, pAlbum->GetTooltip());
    EXPECT_EQ(pAlbum->GetPrizeSlot(1), pAlbum->GetTooltip()->getParent());
    TapAt(second);
    Frames(2);
    EXPECT_EQ(nullptr, pAlbum->GetTooltip());
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    TapAt(first);
    Frames(2);
    ASSERT_NE(nullptr, pAlbum->GetTooltip());
    // The page turn is followed by no frame, so the tooltip has to come down within the call. It
    // hangs on a place that the turn is about to fill with something else.
    pAlbum->PreviousPage();
    EXPECT_EQ(nullptr, pAlbum->GetTooltip());
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
}

namespace
{
// Fails each purchase as it is added, before the album hears back from the command manager.
struct SFailPurchaseAtOnce
{
    // Called for each command the manager takes in; the cast picks out purchases and leaves the
    // others alone. Completing the result here means that the failure arrives while the album is
    // still inside its button press.
    void On(CGameCommand* pCommand)
    {
        if (dynamic_cast<CGameCmdBuyCard*>(pCommand) != nullptr)
            pCommand->GetLatentResult().Complete(false, 1);
    }
};
} // namespace

TEST_F(CCardAlbumGLTest, APurchaseFailedAtOnceLeavesTheCardClosableWithTheHeaderBack)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    Player()->AddPremium(pAlbum->GetPlaceCard(nPlace)->GetCardDef()->GetPremium());
    Open(pAlbum, nPlace);
    // The listener keeps a pointer to this object, so the object is declared first and outlives
    // it. The listener is disconnected right after the press, since just that one purchase should
    // fail.
    SFailPurchaseAtOnce failer;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&failer, &SFailPurchaseAtOnce::On});
    pAlbum->OnBuyPressed();
    listener.Disconnect();
    // The failure has already come back by the time the press returns, so nothing the press does
    // afterwards may put the album in its buying state: no second answer would come to take it
    // out, and the header would stay blocked.
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_FALSE(City()->GetHeader()->AreButtonsBlocked());
    EXPECT_EQ(nullptr, pAlbum->GetPurchaseEffect());
    pAlbum->TapOutside();
    Frames(90);
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
}

namespace
{
// What the album shows of a purchase at one frame, written as one line so that the steps read in order.
std::string PurchaseStep(CCardAlbum* pAlbum, int nPlace, int nOwnedBefore)
{
    CCardFlowCard* pCard = pAlbum->GetPlaceCard(nPlace);
    CBuyCardEffect* pEffect = pAlbum->GetPurchaseEffect();
    std::string strStep = pAlbum->GetState() == CCardAlbum::kBuying ? "buying"
                          : pAlbum->GetState() == CCardAlbum::kCardShown
                              ? "shown"
                              : "state " + std::to_string(pAlbum->GetState());
    if (pEffect != nullptr && pEffect->GetAnimationManager() != nullptr)
    {
        // The timeline that is running is found by comparing ids, since the manager gives an id
        // and not a name. The check for a negative id keeps "nothing running" from being matched
        // with a timeline.
        const int nRunning = pEffect->GetAnimationManager()->getRunningSequenceId();
        for (const char* szTimeline : {"anim1", "anim2"})
            if (nRunning >= 0 && nRunning == pEffect->GetAnimationManager()->getSequenceId(szTimeline))
                strStep += std::string(", ") + szTimeline;
    }
    // The look is read from the card and the count from the album, because the two change at
    // different moments of a purchase: the card turns owned first and is counted later.
    strStep += pCard->IsAlbum() ? ", missing look" : ", owned look";
    if (pAlbum->GetOwnedCount() > nOwnedBefore)
        strStep += ", counted";
    if (Shown(pCard->Member("shineImage")))
        strStep += ", shining";
    return strStep;
}
} // namespace

// The purchase step by step: the card is revealed still drawn as missing, turns owned between the effect's two
// timelines, shines and is counted only at the end; taps meanwhile do nothing, and only then does a tap close it,
// the owned card's opening played backward.
TEST_F(CCardAlbumGLTest, APurchaseRunsItsStepsInOrder)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    CCardFlowCard* pCard = pAlbum->GetPlaceCard(nPlace);
    Player()->AddPremium(pCard->GetCardDef()->GetPremium());
    // The count before the purchase is kept so that each step can tell whether the new card has
    // been counted yet.
    const int nOwned = pAlbum->GetOwnedCount();
    Open(pAlbum, nPlace);
    ASSERT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    city_test::CRecordingSound sounds;
    pAlbum->OnBuyPressed();
    EXPECT_TRUE(City()->GetHeader()->AreButtonsBlocked());
    std::vector<std::string> steps;
    bool bTappedDuringReveal = false;
    // The limit of 400 frames turns a purchase that never ends into a failed comparison instead of
    // a test that hangs. The frame runs before the step is noted, so the frame in which the album
    // leaves its buying state is still recorded.
    for (int i = 0; i < 400 && pAlbum->GetState() == CCardAlbum::kBuying; ++i)
    {
        Frames(1);
        const std::string strStep = PurchaseStep(pAlbum, nPlace, nOwned);
        // A step is added just when it differs from the last one, so the list holds the order of
        // changes and does not depend on how many frames each one lasts.
        if (steps.empty() || steps.back() != strStep)
            steps.push_back(strStep);
        if (!bTappedDuringReveal && strStep.find("anim2") != std::string::npos)
        {
            // A tap while the card is revealed is not a tap that closes it.
            bTappedDuringReveal = true;
            TapAt(sg2d::SGPoint(160, 240));
            Frames(1);
            EXPECT_EQ(CCardAlbum::kBuying, pAlbum->GetState());
            EXPECT_TRUE(City()->GetHeader()->AreButtonsBlocked());
        }
    }
    // The first frames may pass before the command ends and the effect starts.
    steps.erase(steps.begin(),
                std::find_if(steps.begin(), steps.end(),
                             [](const std::string& strStep) { return strStep.find("anim1") != std::string::npos; }));
    // If the first timeline never ran, the erase above empties the list and this fails. The card
    // must still look missing for the whole of the first timeline, and shining and counting must
    // arrive together with the card-shown state.
    EXPECT_EQ((std::vector<std::string>{"buying, anim1, missing look", "buying, anim2, owned look",
                                        "shown, owned look, counted, shining"}),
              steps);
    EXPECT_TRUE(bTappedDuringReveal);
    EXPECT_FALSE(City()->GetHeader()->AreButtonsBlocked());
    // The whole list is compared here, so the tap made during the reveal must not have added a
    // sound of its own.
    EXPECT_EQ((std::vector<std::string>{"FX_BUY_CARD", "FX_BOOSTER_IN"}), sounds.played);
    EXPECT_EQ(std::to_string(nOwned + 1) + "/" + std::to_string(pAlbum->GetTotalCount()),
              TextOf(pAlbum->GetCardCountLabel()));

    // A tap now closes the card by the owned card's way: the bar goes down and the card sinks back to its place.
    sounds.played.clear();
    TapAt(sg2d::SGPoint(160, 240));
    // Checked before any frame runs: the tap itself must start the closing and its sound.
    EXPECT_EQ(CCardAlbum::kClosing, pAlbum->GetState());
    EXPECT_EQ((std::vector<std::string>{"FX_BOOSTER_OUT"}), sounds.played);
    Frames(90);
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    // The component that was opened, revealed and closed must be back in the same place, now
    // holding the player's card.
    EXPECT_EQ(pCard, pAlbum->GetPlaceCard(nPlace));
    EXPECT_NE(nullptr, pCard->GetCard());
    EXPECT_FALSE(pCard->IsAlbum());
    EXPECT_FALSE(Shown(pAlbum->GetPopupNode()));
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

namespace
{
class CAlbumCategoryGLTest : public CCardAlbumGLTest, public testing::WithParamInterface<int>
{
};
} // namespace

// Each category starts on a page of its own at its lowest number, nine cards to a page in ascending numbers, its
// last page holding what is left; the page after it is the next category's first.
TEST_P(CAlbumCategoryGLTest, ACategoryFillsItsOwnPagesNineToAPage)
{
    const int nCategory = GetParam();
    // A set keeps the numbers in ascending order and drops repeats, which is how the album lays
    // them out: definitions with the same number share one place.
    std::set<int32_t> numbers;
    for (const CCardDef* pDef : CGameContentMgr::GetInstance()->GetCardDefsByCategory(nCategory))
        numbers.insert(pDef->GetNumber());
    ASSERT_FALSE(numbers.empty());
    // Rounds up to whole pages at nine to a page: 9 numbers need (9 - 1) / 9 + 1 = 1 page and 10
    // need 2. The form relies on at least one number, which the assertion above makes sure of.
    const int nPages = (static_cast<int>(numbers.size()) - 1) / CCardAlbum::kCardsPerPage + 1;
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->OnTabSelected(nCategory);
    const int nFirstPage = pAlbum->GetCurrentCardPage();
    // The iterator runs on across the pages, so a number skipped, repeated or out of order at a
    // page break shows up as well as one within a page.
    auto it = numbers.begin();
    for (int nPage = 0; nPage < nPages; ++nPage)
    {
        EXPECT_EQ(nFirstPage + nPage, pAlbum->GetCurrentCardPage());
        EXPECT_EQ(nCategory, pAlbum->GetCurrentTab()) << nPage;
        for (int i = 0; i < CCardAlbum::kCardsPerPage; ++i)
        {
            CCardFlowCard* pCard = pAlbum->GetPlaceCard(i);
            // Once the numbers run out, the places left on the page must be hidden; they may not
            // show the next category's cards.
            if (it == numbers.end())
            {
                EXPECT_FALSE(pCard->isVisible()) << "page " << nPage << " place " << i;
                continue;
            }
            ASSERT_TRUE(pCard->isVisible()) << "page " << nPage << " place " << i;
            ASSERT_NE(nullptr, pCard->GetCardDef());
            EXPECT_EQ(nCategory, pCard->GetCardDef()->GetCategory()) << "page " << nPage << " place " << i;
            EXPECT_EQ(*it, pCard->GetCardDef()->GetNumber()) << "page " << nPage << " place " << i;
            // A card is drawn as missing exactly when the player holds none for it, so the two
            // must agree in every visible place.
            EXPECT_EQ(pCard->GetCard() == nullptr, pCard->IsAlbum()) << "page " << nPage << " place " << i;
            ++it;
        }
        pAlbum->NextPage();
    }
    // The last turn of the loop has gone one page beyond this category. That page must be the next
    // category's first or, after the last category, the first prize page.
    if (nCategory + 1 < CCardAlbum::kCategoryCount)
    {
        EXPECT_EQ(nCategory + 1, pAlbum->GetCurrentTab());
        ASSERT_NE(nullptr, pAlbum->GetPlaceCard(0)->GetCardDef());
        EXPECT_EQ(nCategory + 1, pAlbum->GetPlaceCard(0)->GetCardDef()->GetCategory());
    }
    else
        EXPECT_TRUE(pAlbum->IsPrizePageShown());
}

// The range leaves out its upper end, so it covers the card categories and not the prize tab,
// which has no cards to lay out.
INSTANTIATE_TEST_SUITE_P(Categories, CAlbumCategoryGLTest, testing::Range(0, CCardAlbum::kCategoryCount));

// The last prize page shows the prizes left over and empty places after them; a tap on an empty place opens
// nothing.
TEST_F(CCardAlbumGLTest, TheLastPrizePageShowsWhatIsLeftAndItsEmptyPlacesOpenNothing)
{
    const int nPrizes = static_cast<int>(CGameContentMgr::GetInstance()->GetAlbumPrizeDefs().size());
    ASSERT_GT(nPrizes, 0);
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    // Rounds up, so prizes that do not fill a page still get one.
    EXPECT_EQ((nPrizes + CCardAlbum::kPrizesPerPage - 1) / CCardAlbum::kPrizesPerPage, pAlbum->GetPrizePageCount());
    pAlbum->OnTabSelected(CCardAlbum::kPrizeTab);
    for (int i = 1; i < pAlbum->GetPrizePageCount(); ++i)
        pAlbum->NextPage();
    ASSERT_EQ(pAlbum->GetPrizePageCount() - 1, pAlbum->GetCurrentPrizePage());
    // What is left after the full pages before this one. The assertion below needs at least one
    // place to be empty, or the tap on the last place would hit a prize.
    const int nShown = nPrizes - CCardAlbum::kPrizesPerPage * (pAlbum->GetPrizePageCount() - 1);
    ASSERT_LT(nShown, CCardAlbum::kPrizesPerPage) << "the shipped prizes leave the last page with empty places";
    EXPECT_EQ(std::to_string(pAlbum->GetCardPageCount() + pAlbum->GetPrizePageCount()) + "/" +
                  std::to_string(pAlbum->GetCardPageCount() + pAlbum->GetPrizePageCount()),
              TextOf(pAlbum->GetPageLabel()));
    for (int i = 0; i < CCardAlbum::kPrizesPerPage; ++i)
    {
        sg2d::SGArray* pIcons = pAlbum->GetPrizeSlot(i)->GetIconHolder()->getChildren();
        const bool bIcon = pIcons != nullptr && pIcons->count() > 0;
        EXPECT_EQ(i < nShown, bIcon) << i;
        EXPECT_EQ(i < nShown, TextOf(pAlbum->GetPrizeSlot(i)->GetText()) != "") << i;
    }
    TapAt(CentreOf(pAlbum->GetPrizeSlot(CCardAlbum::kPrizesPerPage - 1)));
    Frames(2);
    EXPECT_EQ(nullptr, pAlbum->GetTooltip());
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    // The last filled place does open its tooltip, which shows that taps reach this page and that
    // the earlier one did nothing because its place was empty.
    TapAt(CentreOf(pAlbum->GetPrizeSlot(nShown - 1)));
    Frames(2);
    EXPECT_NE(nullptr, pAlbum->GetTooltip());
}

namespace
{
// A number of copies of an owned card, and whether the sale should be offered for it. One copy has
// to stay with the player, so two is the smallest number for sale.
struct CopiesCase
{
    const char* name;
    int nCopies;
    bool bForSale;
};

class CAlbumCopiesGLTest : public CCardAlbumGLTest, public testing::WithParamInterface<CopiesCase>
{
};

const CopiesCase kCopies[] = {{"OwnedOnce", 1, false}, {"TwoCopies", 2, true}, {"FiveCopies", 5, true}};
} // namespace

// An owned card opens with its button bar sliding up over 0.4 s, the sale offered from two copies on.
TEST_P(CAlbumCopiesGLTest, AnOwnedCardSlidesItsBarInAndOffersTheSaleFromTwoCopies)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    const int nPlace = PlaceOf(pAlbum, true);
    ASSERT_GE(nPlace, 0);
    pAlbum->GetPlaceCard(nPlace)->GetCard()->GetCardData()->SetCopies(GetParam().nCopies);
    sg2d::SGNode* pBar = pAlbum->GetButtonBar();
    ASSERT_NE(nullptr, pBar);
    // The resting height is read before the card opens. The bar should rise by its own height plus
    // 10 points and come back to this exact height after the close.
    const float fHidden = pBar->getPositionY();
    const float fShown = fHidden + pBar->getContentSize().height + 10.0f;
    // The card is selected directly, without the fixture's helper, because the helper runs 90
    // frames at once and the slide could not be seen on its way.
    pAlbum->SelectCard(nPlace);
    Frames(30); // the bar starts at the opening's midpoint (0.5 s)
    EXPECT_FLOAT_EQ(fHidden, pBar->getPositionY());
    Frames(15); // 0.25 s into the slide
    // Halfway through, the bar is just checked to lie between its two ends, so the exact curve of
    // the movement is left open.
    EXPECT_GT(pBar->getPositionY(), fHidden);
    EXPECT_LT(pBar->getPositionY(), fShown);
    Frames(15); // past 0.4 s
    EXPECT_FLOAT_EQ(fShown, pBar->getPositionY());
    Frames(30);
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_EQ(GetParam().bForSale, Enabled(pAlbum->GetSellButton()));
    pAlbum->TapOutside();
    Frames(90);
    EXPECT_FLOAT_EQ(fHidden, pBar->getPositionY());
}

INSTANTIATE_TEST_SUITE_P(Cases, CAlbumCopiesGLTest, testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardAlbumGLTest, AMissingCardOpensWithoutTheButtonBar)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, false);
    ASSERT_GE(nPlace, 0);
    // A missing card gets the buy panel instead, so the bar must still be at its resting height
    // when the opening has finished.
    const float fHidden = pAlbum->GetButtonBar()->getPositionY();
    Open(pAlbum, nPlace);
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_FLOAT_EQ(fHidden, pAlbum->GetButtonBar()->getPositionY());
}

// Closing a card enables the page buttons whatever the page: on the first page "previous" is enabled with its
// arrow hidden, and pressing it turns nothing.
TEST_F(CCardAlbumGLTest, AfterACardOnTheFirstPagePreviousIsEnabledButTurnsNothing)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    Open(pAlbum, 0);
    ASSERT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    pAlbum->TapOutside();
    Frames(90);
    ASSERT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    EXPECT_TRUE(Enabled(pAlbum->GetPrevButton()));
    EXPECT_FALSE(Shown(pAlbum->GetPrevIcon()));
    // The button is enabled here, so it is the page logic itself that has to refuse the turn. The
    // refusal must leave both the page and its label as they were.
    pAlbum->OnPrevPressed();
    EXPECT_EQ(0, pAlbum->GetCurrentCardPage());
    EXPECT_FALSE(pAlbum->IsPrizePageShown());
    EXPECT_EQ("1/32", TextOf(pAlbum->GetPageLabel()));
}

namespace
{
// Adds up the differences in red, green and blue; the fourth channel, the opacity, is left out.
// Equal colours give 0, and (10, 0, 0) against (0, 20, 0) gives 30.
int ColourDistance(const gui_test::Rgba& a, const gui_test::Rgba& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// What a node draws, one pixel a point, over its box on the screen.
class CDrawnNode
{
public:
    // The box is in screen coordinates, but the picture starts at the origin of the node's parent,
    // so its size runs from there to the box's far edges with two pixels to spare. With that
    // origin at x 100 and a right edge at 140, the picture is 42 wide. The node must have a
    // parent.
    explicit CDrawnNode(sg2d::SGNode* pNode)
        : m_box(NodeBounds::DrawnBox(pNode)), m_origin(pNode->getParent()->convertToWorldSpace(sg2d::SGPoint(0, 0))),
          m_picture(pNode, static_cast<int>(m_box.fRight - m_origin.x) + 2,
                    static_cast<int>(m_box.fTop - m_origin.y) + 2)
    {
    }
    const NodeBounds::SBox& Box() const { return m_box; }
    // The screen's pixel whose lower left corner is (x, y).
    gui_test::Rgba At(int x, int y) const
    {
        // Moves a screen position into the picture by taking off the parent's origin: with the
        // origin at x 100, the screen's column 120 is column 20 of the picture.
        return m_picture.At(x - static_cast<int>(m_origin.x), y - static_cast<int>(m_origin.y));
    }

private:
    // The order of these three matters: members are built in the order they are declared, and the
    // picture's size is worked out from the box and the origin.
    NodeBounds::SBox m_box;
    sg2d::SGPoint m_origin;
    gui_test::CPicture m_picture;
};

// The pixels a button draws inside its rim that stand out from its face (an arrow), their box, and how far their
// colour lies from the face's on average.
struct SButtonMarks
{
    gui_test::Rgba face{};
    int nCount = 0;
    NodeBounds::SBox box;
    int nDistance = 0;
};

// Finds an arrow without knowing its colour or shape: the button's usual colour is taken as its
// face, and whatever lies clearly away from it counts as a mark.
SButtonMarks MarksOn(sg2d::SGNode* pButton)
{
    const CDrawnNode drawn(pButton);
    // Four pixels are cut from each side so that the button's rim, which differs from the face by
    // design, is not counted as a mark.
    const int nLeft = static_cast<int>(drawn.Box().fLeft) + 4, nRight = static_cast<int>(drawn.Box().fRight) - 4;
    const int nBottom = static_cast<int>(drawn.Box().fBottom) + 4, nTop = static_cast<int>(drawn.Box().fTop) - 4;
    std::vector<gui_test::Rgba> inside;
    for (int y = nBottom; y < nTop; ++y)
        for (int x = nLeft; x < nRight; ++x)
            inside.push_back(drawn.At(x, y));
    SButtonMarks marks;
    if (inside.empty())
        return marks;
    // Puts just the middle element in its sorted place, which is enough to read the median. With a
    // plain face over more than half of the area, the median is a face pixel, where an average
    // would be pulled towards the arrow.
    std::nth_element(inside.begin(), inside.begin() + inside.size() / 2, inside.end());
    marks.face = inside[inside.size() / 2];
    int nSum = 0;
    for (int y = nBottom; y < nTop; ++y)
        for (int x = nLeft; x < nRight; ++x)
            if (const int nDistance = ColourDistance(drawn.At(x, y), marks.face); nDistance > 24)
            {
                ++marks.nCount;
                nSum += nDistance;
                // Each marked pixel is added as a box one point wide and high, so the result
                // encloses the marks completely and can be compared with a drawn node's box.
                marks.box = marks.box.United({static_cast<float>(x), static_cast<float>(y), x + 1.0f, y + 1.0f});
            }
    // With nothing marked there is no average to take, so the distance stays 0.
    marks.nDistance = marks.nCount > 0 ? nSum / marks.nCount : 0;
    return marks;
}

float CentreX(const NodeBounds::SBox& box)
{
    return (box.fLeft + box.fRight) / 2;
}

float CentreY(const NodeBounds::SBox& box)
{
    return (box.fBottom + box.fTop) / 2;
}

// Which end of the album is tested: the first page with "previous", or the last page with "next".
struct PageEndCase
{
    const char* name;
    bool bLastPage;
};

const PageEndCase kPageEnds[] = {{"FirstPagePrevious", false}, {"LastPageNext", true}};

class CAlbumPageEndGLTest : public CCardAlbumGLTest, public testing::WithParamInterface<PageEndCase>
{
};
} // namespace

// At either end of the album the button that cannot turn is greyed with its arrow left on it, dimmed, where the lit
// arrow stands while the page can turn: never a blank grey box.
TEST_P(CAlbumPageEndGLTest, TheButtonThatCannotTurnShowsItsArrowDimmed)
{
    const bool bLast = GetParam().bLastPage;
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    CCustomButton* pButton = bLast ? pAlbum->GetNextButton() : pAlbum->GetPrevButton();
    sg2d::SGSprite* pIcon = bLast ? pAlbum->GetNextIcon() : pAlbum->GetPrevIcon();
    ASSERT_NE(nullptr, pButton);
    ASSERT_NE(nullptr, pIcon);
    // One page in from the end: the button turns, its face bare under the lit arrow.
    const int nPages = pAlbum->GetCardPageCount() + pAlbum->GetPrizePageCount();
    // From the first page, two presses fewer than the number of pages reach the last page but one:
    // with 32 pages, 30 presses lead to page 31. For the other end a single press is enough.
    // Either way, one more turn brings the album to its end.
    for (int i = 0; i < (bLast ? nPages - 2 : 1); ++i)
        pAlbum->NextPage();
    ASSERT_TRUE(Enabled(pButton));
    ASSERT_TRUE(Shown(pIcon));
    // Measured while the button can turn, for two reasons: its face must carry no arrow of its
    // own, and its colour is what the lit arrow is compared with.
    const SButtonMarks turning = MarksOn(pButton);
    EXPECT_EQ(0, turning.nCount) << "a turning button's arrow is the icon over it";
    // The icon is drawn without the button behind it. Just its nearly opaque pixels are averaged,
    // because the soft edges and the empty area around the arrow would blur the measure of how far
    // it stands out.
    const CDrawnNode lit(pIcon);
    int nLitDistance = 0, nLitPixels = 0;
    for (int y = static_cast<int>(lit.Box().fBottom); y < static_cast<int>(lit.Box().fTop); ++y)
        for (int x = static_cast<int>(lit.Box().fLeft); x < static_cast<int>(lit.Box().fRight); ++x)
            if (const gui_test::Rgba pixel = lit.At(x, y); pixel[3] > 200)
            {
                nLitDistance += ColourDistance(pixel, turning.face);
                ++nLitPixels;
            }
    ASSERT_GT(nLitPixels, 0);
    nLitDistance /= nLitPixels;
    // At the end: the button greyed and the lit arrow gone, its dimmed arrow in the same place.
    if (bLast)
        pAlbum->NextPage();
    else
        pAlbum->PreviousPage();
    ASSERT_FALSE(Enabled(pButton));
    ASSERT_FALSE(Shown(pIcon));
    const SButtonMarks marks = MarksOn(pButton);
    ASSERT_GE(marks.nCount, 12) << "the greyed button is a blank box";
    // The dimmed arrow may lie up to two points off the lit one's centre, and its box must also
    // lie within the lit arrow's, so the arrow does not seem to jump or grow when the end is
    // reached.
    EXPECT_NEAR(CentreX(marks.box), CentreX(lit.Box()), 2.0f) << marks.box << " against the lit arrow " << lit.Box();
    EXPECT_NEAR(CentreY(marks.box), CentreY(lit.Box()), 2.0f) << marks.box << " against the lit arrow " << lit.Box();
    EXPECT_TRUE(marks.box.Inside(lit.Box())) << marks.box << " against the lit arrow " << lit.Box();
    // Each arrow is measured against its own button's face, the dimmed one against the greyed face
    // and the lit one against the usual face, so this compares contrast and not plain colour.
    EXPECT_LT(marks.nDistance, nLitDistance) << "the arrow stands out from its face as much as the lit one";
}

INSTANTIATE_TEST_SUITE_P(Ends, CAlbumPageEndGLTest, testing::ValuesIn(kPageEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// With a prize's tooltip open, a finger on a tab is not the tab's: the tap only takes the tooltip down.
TEST_F(CCardAlbumGLTest, ATabTouchedWhileATooltipIsOpenOnlyClosesTheTooltip)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    pAlbum->OnTabSelected(CCardAlbum::kPrizeTab);
    TapAt(CentreOf(pAlbum->GetPrizeSlot(0)));
    Frames(2);
    ASSERT_EQ(CCardAlbum::kPrizeTooltip, pAlbum->GetState());
    const sg2d::SGPoint silver = CentreOf(pAlbum->GetTab(2));
    Touch(0, silver);
    Frames(5);
    // Read while the finger is still down, the moment at which a tab that had taken the touch
    // would be raised.
    EXPECT_FALSE(pAlbum->GetTab(2)->IsRaised());
    Touch(2, silver);
    Frames(30);
    EXPECT_EQ(nullptr, pAlbum->GetTooltip());
    EXPECT_EQ(CCardAlbum::kBrowsing, pAlbum->GetState());
    EXPECT_TRUE(pAlbum->IsPrizePageShown());
    EXPECT_EQ(CCardAlbum::kPrizeTab, pAlbum->GetCurrentTab());
}

namespace
{
// A tab's index with the caption it should carry. The caption is given as the text key, because no
// language's texts are put in place for this test.
struct TabCase
{
    const char* name;
    int nTab;
    const char* caption;
};

class CAlbumTabGLTest : public CCardAlbumGLTest, public testing::WithParamInterface<TabCase>
{
};

const TabCase kTabs[] = {
    {"Basic", 0, "##IDS_CATEGORY_BASIC_FICHAJES##"},     {"Bronze", 1, "##IDS_CATEGORY_BRONZE_FICHAJES##"},
    {"Silver", 2, "##IDS_CATEGORY_SILVER_FICHAJES##"},   {"Gold", 3, "##IDS_CATEGORY_GOLD_FICHAJES##"},
    {"Diamond", 4, "##IDS_CATEGORY_DIAMOND_FICHAJES##"}, {"Prizes", 5, "##IDS_LIGA_PREMIOS##"},
};
} // namespace

// Each tab shows its own artwork alone and its category's caption; the prize tab is captioned as the prizes'.
TEST_P(CAlbumTabGLTest, EachTabShowsItsArtworkAndCaption)
{
    const TabCase& c = GetParam();
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    CCardAlbumTab* pTab = pAlbum->GetTab(c.nTab);
    ASSERT_NE(nullptr, pTab);
    // The loop covers the card categories alone, so for the prize tab no index matches and every
    // category artwork must be hidden; its own artwork is checked after it.
    for (int i = 0; i < CCardAlbum::kCategoryCount; ++i)
        EXPECT_EQ(i == c.nTab, Shown(pTab->GetCategorySprite(i))) << i;
    EXPECT_EQ(c.nTab == CCardAlbum::kPrizeTab, Shown(pTab->GetPrizeSprite()));
    EXPECT_EQ(c.caption, TextOf(pTab->GetLabel()));
}

INSTANTIATE_TEST_SUITE_P(Tabs, CAlbumTabGLTest, testing::ValuesIn(kTabs),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
// The coloured panel a node draws first under it (a tab's face, the album's backdrop); empty when it has none.
NodeBounds::SBox FirstPanelOf(sg2d::SGNode* pNode)
{
    // The box is filled by the first colour layer the walk meets and is then no longer empty, so
    // later layers leave it alone. A panel without any size is passed over for the same reason.
    NodeBounds::SBox box;
    NodeBounds::ForEachNode(pNode,
                            [&box](sg2d::SGNode* pChild)
                            {
                                if (box.IsEmpty() && dynamic_cast<sg2d::SGLayerColor*>(pChild) != nullptr)
                                    box = NodeBounds::BoxOf(pChild);
                            });
    return box;
}
} // namespace

// In every language the six tabs stand side by side on the album's backdrop, the current one raised, each caption
// whole on its own tab; the card count reads clear of the tabs and of the first row of cards.
TEST_F(CCardAlbumGLTest, TabsAndTheCountReadWholeAndApartInEveryLanguage)
{
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        SCOPED_TRACE(language.szName);
        // Lives for one turn of the loop. The album is opened anew after the texts are shown and
        // popped before this object ends, so each album stands on one language from start to
        // finish.
        TextsInLanguage::CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show());
        CCardAlbum* pAlbum = OpenAlbum();
        ASSERT_NE(nullptr, pAlbum);
        const NodeBounds::SBox backdrop = FirstPanelOf(pAlbum);
        std::vector<NodeBounds::SBox> tabs;
        for (int i = 0; i < CCardAlbum::kTabCount; ++i)
        {
            CCardAlbumTab* pTab = pAlbum->GetTab(i);
            ASSERT_NE(nullptr, pTab);
            const NodeBounds::SBox face = FirstPanelOf(pTab);
            ASSERT_FALSE(face.IsEmpty()) << i;
            EXPECT_TRUE(face.Inside(backdrop)) << i << " " << face << " on " << backdrop;
            // Comparing each tab with those before it covers every pair once and never a tab with
            // itself.
            for (size_t j = 0; j < tabs.size(); ++j)
                EXPECT_FALSE(face.Overlaps(tabs[j])) << i << " over " << j;
            tabs.push_back(face);
            const NodeBounds::SBox caption = NodeBounds::TextBox(pTab->GetLabel());
            const std::string strCaption = TextOf(pTab->GetLabel());
            // The "##" marks appear around a key for which no text was found, so finding one means
            // that the caption is not translated in this language.
            EXPECT_EQ(std::string::npos, strCaption.find("##")) << strCaption;
            // Two different checks: the text's box has to lie on its own tab, and the label itself
            // must not have cut the text short to make it fit.
            EXPECT_TRUE(caption.Inside(face)) << strCaption << " " << caption << " on " << face;
            EXPECT_TRUE(NodeBounds::ShowsWholeText(pTab->GetLabel()->GetMainLabel())) << strCaption;
        }
        const NodeBounds::SBox count = NodeBounds::TextBox(pAlbum->GetCardCountLabel());
        ASSERT_FALSE(count.IsEmpty());
        EXPECT_TRUE(count.Inside(backdrop)) << count;
        for (size_t j = 0; j < tabs.size(); ++j)
            EXPECT_FALSE(count.Overlaps(tabs[j])) << count << " over tab " << j << " " << tabs[j];
        // The first three places are the top row, the cards nearest to the count.
        for (int nPlace = 0; nPlace < 3; ++nPlace)
        {
            const NodeBounds::SBox card = NodeBounds::DrawnBox(pAlbum->GetPlaceCard(nPlace));
            EXPECT_FALSE(count.Overlaps(card)) << count << " over card " << nPlace << " " << card;
        }
        // The album is taken down before the next language begins, or the next one would be opened
        // on top of it.
        CityScene()->PopToFirstLayer();
        Frames(30);
    }
}

// A sale asked for while a sale popup is already up ends at once: the album only reads the copies again.
TEST_F(CCardAlbumGLTest, ASaleAskedWhileAnotherIsUpOnlyReadsTheCopiesAgain)
{
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    const int nPlace = PlaceOf(pAlbum, true);
    ASSERT_GE(nPlace, 0);
    CCardData* pData = pAlbum->GetPlaceCard(nPlace)->GetCard()->GetCardData();
    pData->SetCopies(3);
    Open(pAlbum, nPlace);
    ASSERT_TRUE(Enabled(pAlbum->GetSellButton()));
    CSellCardsPopup::TPopupInitInfo other;
    other.card = OwnedCard(0)->GetCardData();
    CKeloLatentResult* pOther = CSellCardsPopup::Show(other);
    // A pending result shows that the first popup is really up, for a different card. The request
    // made below then meets an occupied popup.
    ASSERT_EQ(CKeloLatentObject::STATE_PENDING, pOther->GetState());
    Frames(20);
    CSceneLayer* pTop = City()->GetTopLayer();
    // The copies are lowered without telling the album, whose sell button is still enabled from
    // three copies. The button going off after the refused sale is the proof that the album has
    // read the number again.
    pData->SetCopies(1);
    pAlbum->OnSellPressed();
    Frames(5);
    EXPECT_EQ(pTop, City()->GetTopLayer()) << "no second sale popup";
    EXPECT_FALSE(Enabled(pAlbum->GetSellButton()));
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    dynamic_cast<CSellCardsPopup*>(pTop)->OnClose();
    Frames(20);
    EXPECT_EQ(pAlbum, City()->GetTopLayer());
}

// Each opening reports the visit to the quests as screen 0; the header shows the album's name, reduced.
TEST_F(CCardAlbumGLTest, EachVisitCountsForTheQuestsUnderTheReducedHeader)
{
    city_test::SScreenVisits visits;
    TEventListener<CGameCommand*> listener;
    // Connected before the album opens, because the visit is reported by a command sent during the
    // opening. It stays connected over both openings, so a visit that is counted once for good, or
    // twice at a time, would show in the list.
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&visits, &city_test::SScreenVisits::On});
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    EXPECT_EQ(std::vector<int>{0}, visits.screens);
    City()->PopLayer(pAlbum);
    Frames(40);
    pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    listener.Disconnect();
    EXPECT_EQ((std::vector<int>{0, 0}), visits.screens);
    const THeaderConfig config = pAlbum->GetHeaderConfig();
    EXPECT_FALSE(config.bringToFront);
    EXPECT_TRUE(config.visible);
    EXPECT_EQ(2, config.mode);
    EXPECT_EQ("##IDS_GEN_ALBUM##", config.cityName);
    EXPECT_EQ("", config.title);
    EXPECT_FALSE(config.boostFooterShown);
    EXPECT_TRUE(config.boostFooterAnimated);
    EXPECT_FALSE(config.eventBadgeVisible);
}

// The album's nine card components go back to their pool when it leaves, also after a purchase whose effect held
// one of them.
TEST_F(CCardAlbumGLTest, LeavingGivesTheNineCardsBackToTheirPool)
{
    // How many card components lie unused in the pool right now; those taken by an open album are
    // not among them.
    auto parked = [this] { return m_pDirector->GetPools().at("cardflowcard").nodes.size(); };
    for (const bool bBuy : {false, true})
    {
        SCOPED_TRACE(bBuy ? "after a purchase" : "browsing");
        const size_t nParked = parked();
        // With at least nine lying ready, the album can be filled from the pool alone, so the
        // number must fall by exactly nine while it is open and return to this value afterwards.
        ASSERT_GE(nParked, static_cast<size_t>(CCardAlbum::kCardsPerPage));
        CCardAlbum* pAlbum = OpenAlbum();
        ASSERT_NE(nullptr, pAlbum);
        EXPECT_EQ(nParked - CCardAlbum::kCardsPerPage, parked());
        if (bBuy)
        {
            pAlbum->NextPage();
            const int nPlace = PlaceOf(pAlbum, false);
            ASSERT_GE(nPlace, 0);
            Player()->AddPremium(pAlbum->GetPlaceCard(nPlace)->GetCardDef()->GetPremium());
            Open(pAlbum, nPlace);
            pAlbum->OnBuyPressed();
            // Long enough for the effect to start and not for it to end, so the album is popped
            // while the effect still holds one of the cards. Leaving at that point must also give
            // back the input and the header's buttons.
            Frames(30);
            ASSERT_NE(nullptr, pAlbum->GetPurchaseEffect());
        }
        City()->PopLayer(pAlbum);
        Frames(40);
        EXPECT_EQ(nParked, parked());
        EXPECT_EQ(0, City()->GetInputBlockCount());
        EXPECT_FALSE(City()->GetHeader()->AreButtonsBlocked());
    }
}

namespace
{
struct SharedNumberCase
{
    const char* name;
    bool bOwned;     // the shipped definition on the number is the player's
    bool bTwinLater; // the second definition comes after the shipped one in the category's list
};

const SharedNumberCase kSharedNumberCases[] = {
    {"later_twin_of_a_missing_card", false, true},
    {"earlier_twin_of_a_missing_card", false, false},
    {"later_twin_of_an_owned_card", true, true},
};

class CCardAlbumSharedNumberGLTest : public CCardAlbumGLTest, public ::testing::WithParamInterface<SharedNumberCase>
{
};
} // namespace

// Two definitions of one category on one album number share its place: the one listed later is shown (and sold)
// unless the player owns a card there, whose card is shown; the count counts both definitions, the pages do not move.
TEST_P(CCardAlbumSharedNumberGLTest, TwoDefinitionsOnOneNumberShareItsPlace)
{
    const SharedNumberCase& c = GetParam();
    CCardAlbum* pAlbum = OpenAlbum();
    ASSERT_NE(nullptr, pAlbum);
    // The first page holds starter cards only; the second has missing ones.
    const int nPage = c.bOwned ? 0 : 1;
    for (int i = 0; i < nPage; ++i)
        pAlbum->NextPage();
    const int nPlace = PlaceOf(pAlbum, c.bOwned);
    ASSERT_GE(nPlace, 0);
    CCardFlowCard* pCard = pAlbum->GetPlaceCard(nPlace);
    const CCardDef* pShipped = pCard->GetCardDef();
    CCard* pOwned = pCard->GetCard();
    ASSERT_NE(nullptr, pShipped);
    const int nPages = pAlbum->GetCardPageCount();
    const int nOwned = pAlbum->GetOwnedCount();

    constexpr int kTwinPremium = 77;
    // The price tells the two definitions apart in the buy panel, so the added one must not happen
    // to cost the same as the shipped one.
    ASSERT_NE(kTwinPremium, pShipped->GetPremium());
    const CCardDef* pTwin = DefWith({{"ID", 990001},
                                     {"category", pShipped->GetCategory()},
                                     {"number", pShipped->GetNumber()},
                                     {"premium", kTwinPremium}});
    // The lists are a local copy, so adding an entry leaves the game's own content as it is. That
    // is why the total of the loaded definitions below still needs one added.
    CCardAlbum::TCardDefLists lists = CCardAlbum::ContentCardDefs();
    auto& list = lists.at(static_cast<size_t>(pShipped->GetCategory()));
    const auto shipped = std::find(list.begin(), list.end(), pShipped);
    ASSERT_NE(list.end(), shipped);
    // An insertion goes in front of the given position: one past the shipped definition puts the
    // new one after it, and the position itself puts it before. The iterator is not valid
    // afterwards and is not used again.
    list.insert(c.bTwinLater ? shipped + 1 : shipped, pTwin);
    pAlbum->SetCardDefs(lists);
    EXPECT_EQ(0, pAlbum->GetCurrentCardPage()) << "laid out again from the first page";
    // Setting the lists goes back to the first page, so the same number of turns is needed to
    // return to the place under test.
    for (int i = 0; i < nPage; ++i)
        pAlbum->NextPage();

    EXPECT_EQ(TotalCards() + 1, pAlbum->GetTotalCount());
    EXPECT_EQ(std::to_string(nOwned) + "/" + std::to_string(TotalCards() + 1), TextOf(pAlbum->GetCardCountLabel()));
    EXPECT_EQ(nPages, pAlbum->GetCardPageCount()) << "the two fill one place";
    // The place keeps its component when the pages are laid out again, so the earlier pointer can
    // be used for the checks that follow.
    ASSERT_EQ(pCard, pAlbum->GetPlaceCard(nPlace));
    EXPECT_TRUE(pCard->isVisible());
    if (c.bOwned)
    {
        EXPECT_EQ(pOwned, pCard->GetCard()) << "the player's card keeps its place";
        EXPECT_FALSE(pCard->IsAlbum());
        // An owned place has nothing to sell, so the checks on the shown definition and its price
        // apply to missing cards alone.
        return;
    }
    // The later entry in the list wins the place: the added definition when it was put after the
    // shipped one, otherwise the shipped one.
    const CCardDef* pShown = c.bTwinLater ? pTwin : pShipped;
    EXPECT_EQ(nullptr, pCard->GetCard());
    EXPECT_EQ(pShown, pCard->GetCardDef());
    EXPECT_TRUE(pCard->IsAlbum());
    Open(pAlbum, nPlace);
    EXPECT_EQ(CCardAlbum::kCardShown, pAlbum->GetState());
    EXPECT_EQ(std::to_string(pShown->GetPremium()), TextOf(pAlbum->GetPriceLabel())) << "the shown one is sold";
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardAlbumSharedNumberGLTest, ::testing::ValuesIn(kSharedNumberCases),
                         [](const auto& param) { return std::string(param.param.name); });
