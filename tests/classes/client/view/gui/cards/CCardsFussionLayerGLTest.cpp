/*
 * Runs the card fusion screen from opening to its outcome in a live city scene. Cards reach its
 * places through the picker: a press on a place opens the picker, the test completes the picker's
 * shared result, and the fusion screen takes the card once the picker has left. With the places
 * filled, the fuse button either opens the coins shop or sends a command, whose end leads to the
 * reveal of a new card or to an error. Runs of frames between the steps let transitions and
 * commands finish, so the order of calls and waits matters throughout.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdCardsFussion.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Shown;

namespace
{
// A missing label gives a text that no expectation uses, so the test fails on a comparison instead
// of crashing on a null pointer.
std::string TextOf(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
}

// The cards of the list that are among the reference cards, in the reference's order.
std::vector<CCard*> SortedLike(const std::vector<CCard*>& list, const std::vector<CCard*>& reference)
{
    // Walking the reference fixes the order whatever order the list has: a list {c2, x, c1}
    // against the reference {c0, c1, c2} gives {c1, c2}.
    std::vector<CCard*> sorted;
    for (CCard* pCard : reference)
        if (std::find(list.begin(), list.end(), pCard) != list.end())
            sorted.push_back(pCard);
    return sorted;
}

// The fusion screen opened on a fresh game, as the album's fusion button opens it, with the first three owned
// cards held twice each.
class CCardsFussionGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a game that was not set up.
        if (HasFatalFailure())
            return;
        for (size_t i = 0; i < 3; ++i)
        {
            CCard* pCard = OwnedCard(i);
            ASSERT_NE(nullptr, pCard);
            // Two copies make the card a repeated one, which the picker's filter asks for, and
            // leave one behind after a fusion has taken its copy.
            pCard->GetCardData()->SetCopies(2);
            m_cards.push_back(pCard);
        }
    }
    void TearDown() override
    {
        // Screens are popped and given 40 frames to finish leaving while the game they show still
        // exists; the base class takes that down last.
        City()->PopToFirstLayer();
        Frames(40);
        m_cards.clear();
        cards_test::CCardGLTest::TearDown();
    }
    CCardsFussionLayer* OpenFusion()
    {
        CCardsFussionLayer* pLayer = CCardsFussionLayer::Open();
        // Waits out the opening transition, about two thirds of a second, before a test reads the
        // screen or presses on it.
        Frames(40);
        return pLayer;
    }
    // The picker the place opened, or null.
    static CPlayerCardsLayer* Picker() { return dynamic_cast<CPlayerCardsLayer*>(City()->GetTopLayer()); }
    // The places filled in order with the cards, each through the picker it opens, which answers and leaves.
    void Place(CCardsFussionLayer* pLayer, const std::vector<CCard*>& cards)
    {
        for (size_t i = 0; i < cards.size(); ++i)
        {
            pLayer->OnSlotPressed(static_cast<int>(i));
            Frames(40);
            CPlayerCardsLayer* pPicker = Picker();
            // This leaves Place but not the test that called it, so a picker that fails to open
            // can also cause failures further down in that test.
            ASSERT_NE(nullptr, pPicker) << i;
            // The answer has to be in before the picker is closed: a picker left without one
            // changes nothing on the fusion screen.
            CPlayerCardsLayer::GetResult()->Complete(true, cards[i], 0);
            pPicker->OnBackPressed();
            Frames(40);
        }
    }
    static bool FuseEnabled(CCardsFussionLayer* pLayer)
    {
        return pLayer->GetFuseButton()->GetControlButton()->isEnabled();
    }
    // Prices are looked up in the player definition by average skill, so the tests hold when the
    // price table changes.
    static int Price(int nAverage) { return CGameContentMgr::GetInstance()->GetPlayerDef()->GetFusionPrice(nAverage); }

    // The first three owned cards in place order, borrowed from the player.
    std::vector<CCard*> m_cards;
};
} // namespace

TEST_F(CCardsFussionGLTest, OpensWithEmptyPlacesTheCoinsHeldAndNothingToFuse)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(pLayer, City()->GetTopLayer());
    EXPECT_EQ(1, LinesWith("screen: push CCardsFussionLayer").size());
    IGameLocalization& texts = IGameLocalization::Get();
    EXPECT_EQ("-", TextOf(pLayer->GetAverageLabel()));
    EXPECT_EQ("-", TextOf(pLayer->GetPriceLabel()));
    EXPECT_EQ(texts.Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(Player()->GetCoins()),
              TextOf(pLayer->GetQuantityLabel()));
    EXPECT_EQ(1u, pLayer->GetIconContainer()->getChildrenCount());
    EXPECT_FALSE(Shown(pLayer->GetItemButtonNode()));
    EXPECT_FALSE(FuseEnabled(pLayer));
    EXPECT_FALSE(Shown(pLayer->GetStoreButton()));
    // The bound is inclusive on purpose: one more component stands after the places, and it has to
    // be hidden as well.
    for (int i = 0; i <= CCardsFussionLayer::kPlaceCount; ++i)
    {
        ASSERT_NE(nullptr, pLayer->GetComponent(i)) << i;
        EXPECT_FALSE(Shown(pLayer->GetComponent(i))) << i;
    }
    const THeaderConfig header = pLayer->GetHeaderConfig();
    EXPECT_EQ(2, header.mode);
    EXPECT_TRUE(header.bringToFront);
    EXPECT_EQ(texts.Localize("##IDS_GEN_FUSSION##"), header.cityName);
    const CSceneLayer::TLayerInfo info = pLayer->GetLayerInfo();
    EXPECT_TRUE(info.hidesPrevious);
    EXPECT_EQ(1, info.transition);
    EXPECT_TRUE(info.slideBoth);
}

TEST_F(CCardsFussionGLTest, EachChangeOfTheCoinsReplacesTheIconAndTheCount)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    // Four changes in all, +10 three times and then -5, so an icon added without removing the old
    // one would leave more than one child in the container.
    for (int i = 0; i < 3; ++i)
        Player()->AddCoins(10);
    Player()->AddCoins(-5);
    EXPECT_EQ(1u, pLayer->GetIconContainer()->getChildrenCount()) << "one icon, not one per change";
    EXPECT_EQ(IGameLocalization::Get().Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(Player()->GetCoins()),
              TextOf(pLayer->GetQuantityLabel()));
}

struct PlaceCase
{
    const char* name;
    int nPlaced;
};

const PlaceCase kPlaceCases[] = {{"one_card", 1}, {"two_cards", 2}, {"three_cards", 3}};

class CFusionPlacesGLTest : public CCardsFussionGLTest, public ::testing::WithParamInterface<PlaceCase>
{
};

TEST_P(CFusionPlacesGLTest, TheAverageAndPriceCountOnlyThePlacedCards)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    const int nPlaced = GetParam().nPlaced;
    Place(pLayer, std::vector<CCard*>(m_cards.begin(), m_cards.begin() + nPlaced));
    int nSum = 0;
    for (int i = 0; i < nPlaced; ++i)
    {
        nSum += m_cards[static_cast<size_t>(i)]->GetTotalSkill(false);
        EXPECT_TRUE(m_cards[static_cast<size_t>(i)]->IsInFusion());
        EXPECT_TRUE(Shown(pLayer->GetComponent(i)));
        EXPECT_EQ(m_cards[static_cast<size_t>(i)], pLayer->GetComponent(i)->GetCard());
    }
    // Integer division drops the fraction, as the screen does: 71 + 72 + 74 = 217 over three cards
    // gives 72. The divisor is the number of cards placed, not the number of places.
    const int nAverage = nSum / nPlaced;
    EXPECT_EQ(nAverage, pLayer->GetAverage());
    EXPECT_EQ(std::to_string(nAverage), TextOf(pLayer->GetAverageLabel()));
    EXPECT_EQ(GameUtils::FormatNumber(Price(nAverage), 1), TextOf(pLayer->GetPriceLabel()));
    EXPECT_TRUE(Shown(pLayer->GetItemButtonNode()));
    // The button node already shows with the first card, but fusing stays disabled until the third
    // is in.
    EXPECT_EQ(nPlaced == 3, FuseEnabled(pLayer));
    // No place is waiting for a card once the last picker has closed.
    EXPECT_EQ(-1, pLayer->GetFillingSlot());
}

INSTANTIATE_TEST_SUITE_P(Cases, CFusionPlacesGLTest, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST_F(CCardsFussionGLTest, APlaceOpensThePickerOfRepeatedCardsNotPlacedAndLeavingItChangesNothing)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    Place(pLayer, {m_cards[0]});
    pLayer->OnSlotPressed(1);
    Frames(40);
    // The screen remembers which place it is filling while the picker is open, because the
    // picker's answer names a card and no place.
    EXPECT_EQ(1, pLayer->GetFillingSlot());
    CPlayerCardsLayer* pPicker = Picker();
    ASSERT_NE(nullptr, pPicker);
    EXPECT_EQ(CCardsFussionLayer::kRepeatedCardsFilter, pPicker->GetCardFlow()->GetList().GetCardFilter());
    std::vector<CCard*> offered;
    // The flow may hold slots that are not cards, so the cast picks out those that are.
    for (const CCardFlowSlot* pSlot : pPicker->GetCardFlow()->GetList().GetSlots())
        if (const auto* pCardSlot = dynamic_cast<const CCardFlowSlotCard*>(pSlot); pCardSlot != nullptr)
            offered.push_back(pCardSlot->GetCard());
    // Just the three prepared cards are compared, so other repeated cards the player may own do
    // not upset the result.
    EXPECT_EQ((std::vector<CCard*>{m_cards[1], m_cards[2]}), SortedLike(offered, m_cards))
        << "the placed card is left out";
    // Closing the picker with its result not completed is the cancel path: place 1 stays empty and
    // the average still counts one card.
    pPicker->OnBackPressed();
    Frames(40);
    EXPECT_EQ(pLayer, City()->GetTopLayer());
    EXPECT_EQ(nullptr, pLayer->GetPlacedCard(1));
    EXPECT_FALSE(Shown(pLayer->GetComponent(1)));
    EXPECT_EQ(m_cards[0]->GetTotalSkill(false), pLayer->GetAverage());
    EXPECT_FALSE(FuseEnabled(pLayer));
}

TEST_F(CCardsFussionGLTest, ReplacingAPlacesCardFreesTheCardThatLeavesAndLeavingFreesThemAll)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    Place(pLayer, {m_cards[0], m_cards[1]});
    pLayer->OnSlotPressed(0);
    Frames(40);
    ASSERT_NE(nullptr, Picker());
    // Place 0 already holds a card, so this answer swaps it: the old card loses its fusion mark
    // and the new one gains it.
    CPlayerCardsLayer::GetResult()->Complete(true, m_cards[2], 0);
    Picker()->OnBackPressed();
    Frames(40);
    EXPECT_FALSE(m_cards[0]->IsInFusion()) << "the picker offers it again";
    EXPECT_TRUE(m_cards[2]->IsInFusion());
    EXPECT_EQ(m_cards[2], pLayer->GetPlacedCard(0));
    EXPECT_EQ((m_cards[2]->GetTotalSkill(false) + m_cards[1]->GetTotalSkill(false)) / 2, pLayer->GetAverage());
    // The marks live on the cards and not on the screen, so the screen has to clear them on its
    // way out or the cards would stay out of later pickers.
    City()->PopLayer(pLayer);
    Frames(40);
    EXPECT_FALSE(m_cards[1]->IsInFusion());
    EXPECT_FALSE(m_cards[2]->IsInFusion());
}

TEST_F(CCardsFussionGLTest, CoinsShortOpenTheCoinsShopAndKeepThePlaces)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    Place(pLayer, m_cards);
    // Adds the difference that leaves the player exactly one coin short: with a price of 500 and
    // 120 held it adds 379, which makes 499.
    Player()->AddCoins(Price(pLayer->GetAverage()) - 1 - Player()->GetCoins());
    pLayer->OnFusePressed();
    Frames(30);
    auto* pList = dynamic_cast<CListPopUp*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pList);
    // The refusal comes before anything starts: input is free, the places keep their cards and no
    // copy has been taken, so the player can buy coins and press again.
    EXPECT_FALSE(pLayer->IsFusing());
    EXPECT_FALSE(pLayer->IsInputBlocked());
    EXPECT_TRUE(Shown(pLayer->GetItemButtonNode()));
    EXPECT_TRUE(FuseEnabled(pLayer));
    for (int i = 0; i < CCardsFussionLayer::kPlaceCount; ++i)
        EXPECT_EQ(m_cards[static_cast<size_t>(i)], pLayer->GetPlacedCard(i));
    EXPECT_EQ(2, m_cards[0]->GetCardData()->GetCopies());
}

TEST_F(CCardsFussionGLTest, AFusionTakesACopyOfEachRevealsTheNewCardAndTheStoreButtonLeaves)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    Place(pLayer, m_cards);
    const int nPrice = Price(pLayer->GetAverage());
    // Leaves the price plus 7 in the purse, so a balance of 7 afterwards shows that the price was
    // taken exactly once.
    Player()->AddCoins(nPrice + 7 - Player()->GetCoins());
    CSaveGameNotify* pNotify = City()->GetSaveNotify();
    ASSERT_NE(nullptr, pNotify);
    // The fusion goes out to be saved soon, blocking input, with the three placed records in place order.
    struct SFusions
    {
        void On(CGameCommand* pCommand)
        {
            // Other commands may pass through the same event, so the cast lets fusions through.
            // Their values are copied out at once, which keeps the later checks independent of how
            // long the command lives.
            if (auto* pFusion = dynamic_cast<CGameCmdCardsFussion*>(pCommand))
                added.push_back({pFusion->GetMode(), pFusion->IsBlockInput(), pFusion->GetCardDataIDs()});
        }
        struct SAdded
        {
            int32_t mode;
            bool blockInput;
            std::vector<int32_t> cards;
        };
        std::vector<SAdded> added;
    } fusions;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&fusions, &SFusions::On});
    pLayer->OnFusePressed();
    // Disconnecting before any frame runs shows that the command is added within the press itself.
    // It also ends the event's link to the local recorder.
    listener.Disconnect();
    ASSERT_EQ(1u, fusions.added.size());
    EXPECT_EQ(1, fusions.added[0].mode);
    EXPECT_TRUE(fusions.added[0].blockInput);
    std::vector<int32_t> placed;
    for (CCard* pCard : m_cards)
        placed.push_back(pCard->GetCardData()->GetDataID());
    EXPECT_EQ(placed, fusions.added[0].cards);
    EXPECT_TRUE(pLayer->IsInputBlocked());
    EXPECT_FALSE(Shown(pLayer->GetItemButtonNode()));
    EXPECT_TRUE(Shown(pLayer->GetStoreButton()));
    // The way out is visible from the start of the fusion but stays disabled until the reveal is
    // over.
    EXPECT_FALSE(pLayer->GetStoreButton()->GetButton()->GetControlButton()->isEnabled());
    EXPECT_FALSE(Shown(pLayer->GetAverageLabel()));
    EXPECT_GT(City()->GetInputBlockCount(), 0);
    // One second is enough for the command to finish but not for the reveal, so the result card is
    // up while input is still held.
    Frames(60);
    EXPECT_FALSE(pLayer->IsFusing());
    EXPECT_FALSE(pLayer->IsSavingShown()) << "the indicator goes once the command is done";
    ASSERT_NE(nullptr, pLayer->GetResultComponent()->GetCard());
    EXPECT_TRUE(Shown(pLayer->GetResultComponent()));
    EXPECT_TRUE(pLayer->IsInputBlocked()) << "held through the reveal";
    EXPECT_EQ(7, Player()->GetCoins());
    for (CCard* pCard : m_cards)
        EXPECT_EQ(1, pCard->GetCardData()->GetCopies());
    // A further 220 frames, about 3.7 s, take the reveal to its end. The block is then lifted and
    // the store button comes alive.
    Frames(220);
    EXPECT_FALSE(pLayer->IsInputBlocked());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    EXPECT_TRUE(pLayer->GetStoreButton()->GetButton()->GetControlButton()->isEnabled());
    EXPECT_EQ("cartaFinal", pLayer->GetCurrentTimeline());
    // The card has been revealed here, so it must not stay on the list of new cards still to be
    // shown.
    EXPECT_TRUE(CGameWorld::GetPlayer()->GetPendingNewCards().empty());
    pLayer->OnStorePressed();
    Frames(40);
    EXPECT_NE(pLayer, City()->GetTopLayer());
    EXPECT_EQ(1, LinesWith("screen: pop CCardsFussionLayer").size());
}

// A fusion whose command goes without a done result hands back the indicator and the input, says so, and leaves
// the way out open.
TEST_F(CCardsFussionGLTest, AFailedFusionUnblocksShowsTheErrorAndOpensTheStoreButton)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    Place(pLayer, m_cards);
    // Exactly the price is enough to start; one coin less opens the shop instead.
    Player()->AddCoins(Price(pLayer->GetAverage()) - Player()->GetCoins());
    // Taken before the press, to show that a failed fusion does not raise the scene's save notice.
    const int nShown = City()->GetSaveNotify()->GetShowCount();
    pLayer->OnFusePressed();
    ASSERT_TRUE(pLayer->IsFusing());
    EXPECT_TRUE(pLayer->IsSavingShown());
    // The command manager lets the command go without completing it.
    ASSERT_TRUE(CGameCmdMgr::GetInstance()->Stop());
    // The manager is started again so that the rest of the test runs with it working. No frame has
    // passed since the stop, so the checks below show that the screen reacts to the lost command
    // at once.
    CGameCmdMgr::GetInstance()->Start();
    EXPECT_FALSE(pLayer->IsFusing());
    EXPECT_FALSE(pLayer->IsSavingShown());
    EXPECT_FALSE(pLayer->IsInputBlocked());
    EXPECT_EQ(nShown, City()->GetSaveNotify()->GetShowCount());
    Frames(30);
    EXPECT_EQ(0, City()->GetInputBlockCount());
    CErrorPopup* pError = ShownError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(IGameLocalization::Get().Localize("##IDS_ERROR_GARRAFAL##"), pError->GetInfo().text);
    EXPECT_TRUE(Shown(pLayer->GetStoreButton()));
    EXPECT_TRUE(pLayer->GetStoreButton()->GetButton()->GetControlButton()->isEnabled());
    EXPECT_EQ(nullptr, pLayer->GetResultComponent()->GetCard());
}

TEST_F(CCardsFussionGLTest, ADoneFusionWithoutACardEndsAsAFailureLogged)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    // Built by hand because it pairs a successful command with a result that holds no card. It is
    // declared before the result that points to it, so it is destroyed after it.
    CGameCmdCardsFussion::TCmdResult empty;
    CGameCommand::TResult result;
    ASSERT_TRUE(result.Start());
    result.SetResult(&empty);
    result.Complete(true, 0);
    // Handed straight to the handler, with no fusion started, to test the branch on its own.
    // Success without a card has to end like a failure: error shown, store button enabled, input
    // free.
    pLayer->OnFusionDone(true, &result);
    Frames(30);
    EXPECT_EQ((std::vector<std::string>{"WARN: CCardsFussionLayer::OnFusionDone(): the fusion carried no card"}),
              LinesWith("CCardsFussionLayer::OnFusionDone"));
    EXPECT_NE(nullptr, ShownError());
    EXPECT_TRUE(pLayer->GetStoreButton()->GetButton()->GetControlButton()->isEnabled());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CCardsFussionGLTest, ATouchOnAPlaceAsksForItsCard)
{
    CCardsFussionLayer* pLayer = OpenFusion();
    ASSERT_NE(nullptr, pLayer);
    // Node names count from 01 while places count from 0, so slotBtn03 is place 2.
    sg2d::SGNode* pPlace = ScreenChecks::NamedMember(pLayer, "slotBtn03");
    ASSERT_NE(nullptr, pPlace);
    // A real touch at the node's centre also tests the wiring from the button to the screen, which
    // the direct OnSlotPressed calls skip.
    TapAt(CentreOf(pPlace));
    Frames(40);
    EXPECT_EQ(2, pLayer->GetFillingSlot());
    EXPECT_NE(nullptr, Picker());
    EXPECT_EQ(1, LinesWith("screen: push CPlayerCardsLayer").size());
}
