/*
 * Plays the opening of a card pack as a player would: the pack is put in stock, the screen opened,
 * the pack torn by a dragged finger, the cards peeled off the stack, and the screen left. The
 * cards are drawn when the screen opens but become the player's only when the tear starts the open
 * command, and many checks compare the drawn IDs on both sides of that moment. The usual order is
 * ChangeResource(), Open(), Tear(), a wait for kRevealed, then Peel() until no stack is left. The
 * fixture records the revealed event, which tells a finished reveal from a refused one.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/3rd/polygon/FilledPolygon.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CTearableNode.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowScroll.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotGroup.h"
#include "classes/client/view/gui/kit/COpenCardPackLayer.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/cocoa/SGArray.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Shown;

namespace
{
// One number serves as the shop pack's definition ID and as the item ID its stock is counted
// under, so it gives the pack, opens it and checks that it was spent.
constexpr int32_t kBronzeDeck = 1060;
constexpr int32_t kSafetyBox = 1100;

// The world box of an unturned node's content.
sg2d::SGRect WorldBox(sg2d::SGNode* pNode, const sg2d::SGSize& size)
{
    // Only two opposite corners are converted, which is why the node must not be turned. Minimum
    // and absolute difference put them in order when an axis is mirrored: corners at x 300 and 100
    // give an origin of 100 and a width of 200.
    const sg2d::SGPoint a = pNode->convertToWorldSpace(sg2d::SGPoint(0, 0));
    const sg2d::SGPoint b = pNode->convertToWorldSpace(sg2d::SGPoint(size.width, size.height));
    return sg2d::SGRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

sg2d::SGRect WorldBox(sg2d::SGNode* pNode)
{
    return WorldBox(pNode, pNode->getContentSize());
}

::testing::AssertionResult Inside(const sg2d::SGRect& inner, const sg2d::SGRect& outer)
{
    // Touching edges count as inside.
    if (inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
        inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << inner.getMinX() << ", " << inner.getMinY() << ")-("
                                         << inner.getMaxX() << ", " << inner.getMaxY() << ") is not inside ("
                                         << outer.getMinX() << ", " << outer.getMinY() << ")-(" << outer.getMaxX()
                                         << ", " << outer.getMaxY() << ")";
}

class COpenCardPackLayerGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        if (HasFatalFailure())
            return;
        m_revealed.Connect(CSceneLayer::PackRevealedEvent, this, &COpenCardPackLayerGLTest::OnRevealed);
    }
    void TearDown() override
    {
        // Cut off before the screens are popped, so nothing they raise while closing reaches
        // OnRevealed(). This also runs when SetUp stopped early, on a listener that was never
        // connected.
        m_revealed.Disconnect();
        City()->PopToFirstLayer();
        Frames(30);
        cards_test::CCardGLTest::TearDown();
    }
    // The pointers are kept for comparing only; nothing here retains the layers.
    void OnRevealed(CSceneLayer* pLayer) { m_revealedBy.push_back(pLayer); }

    // The screen opened for the pack and left until its pack has come in.
    COpenCardPackLayer* Open(int32_t nPackID)
    {
        // Yields null when the pack screen is not on top after the wait, so callers assert the
        // result. The layer is not retained: once the screen has closed, the pointer must not be
        // used again.
        COpenCardPackLayer::SOCPInitInfo info;
        info.pPack = CGameContentMgr::FindDef<CShopPackDef>(nPackID);
        EXPECT_NE(nullptr, info.pPack);
        COpenCardPackLayer::Show(info);
        Frames(90);
        return dynamic_cast<COpenCardPackLayer*>(City()->GetTopLayer());
    }
    // A finger from the pack's centre past its right edge (or its left one): the tear starts at the edge band and
    // ends off the pack.
    void Tear(COpenCardPackLayer* pLayer, float fSide = 1.0f)
    {
        CTearableNode* pPack = pLayer->GetPack();
        const sg2d::SGPoint centre = CentreOf(pPack);
        // The scale is counted in, so the drag spans the pack's width as drawn. A pack 200 wide
        // centred at x 400 covers 300 to 500, and the finger ends at 600, or at 200 with fSide -1.
        const float fWidth = pPack->getContentSize().width * pPack->getScaleX();
        Drag(centre, fSide * fWidth, 0, 12);
    }
    // Peels the stack's top card off sideways; false when there is no stack.
    bool Peel(COpenCardPackLayer* pLayer)
    {
        // True only says that there was a top card to drag, not that it came off; callers see that
        // from the open group, the hints or the store button afterwards.
        CCardFlowSlotGroup* pGroup = pLayer->GetCardFlow()->GetList().GetOpenGroup();
        if (pGroup == nullptr || pGroup->GetTopCard() == nullptr)
            return false;
        Drag(CentreOf(pGroup->GetTopCard()), 120, 0, 6);
        Frames(90);
        return true;
    }
    static std::set<int32_t> DefIDs(const std::map<int32_t, CCard*>& cards)
    {
        // Drops the card pointers, so that two openings of the screen can be compared by ID alone.
        std::set<int32_t> ids;
        for (const auto& [nDefID, pCard] : cards)
            ids.insert(nDefID);
        return ids;
    }
    // The error popup shown over the city, if any.
    static CErrorPopup* ShownError()
    {
        // The child array may be null when the overlay has no children, hence the test in the
        // loop's condition. The first popup in child order is returned.
        sg2d::SGArray* pChildren = City()->GetOverlayNode()->getChildren();
        for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
            if (auto* pError = dynamic_cast<CErrorPopup*>(pChildren->objectAtIndex(i)))
                return pError;
        return nullptr;
    }
    void Back(COpenCardPackLayer* pLayer)
    {
        // A real tap rather than a call to the handler, so that a blocked back button is put to
        // the test too. When back works, the layer is gone after the frames below.
        TapAt(CentreOf(pLayer->GetHeader()->GetBackButton()));
        Frames(40);
    }

    std::vector<CSceneLayer*> m_revealedBy;
    TEventListener<CSceneLayer*> m_revealed;
};
} // namespace

TEST_F(COpenCardPackLayerGLTest, TearingRevealsTheCardsAndPeelingThemShowsTheStoreButton)
{
    // The pack has to be in stock before the screen opens, or no cards are drawn.
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(1u, LinesWith("screen: push COpenCardPackLayer").size());
    ASSERT_EQ(COpenCardPackLayer::kWaitingForTear, pLayer->GetState());
    EXPECT_TRUE(pLayer->HasPackImage());
    EXPECT_TRUE(Shown(pLayer->GetOpenHint()));
    // Taken while the pack is still closed: the screen already knows its cards, though the player
    // owns none of them yet.
    const std::set<int32_t> drawn = DefIDs(pLayer->GetCards());
    ASSERT_FALSE(drawn.empty());
    for (int32_t nDefID : drawn)
        EXPECT_EQ(nullptr, Player()->FindCard(nDefID)) << "not the player's before the tear";

    Tear(pLayer);
    // Two frames are enough for the open command to go through, while the reveal is still running
    // and its event not yet fired.
    Frames(2);
    EXPECT_EQ(COpenCardPackLayer::kRevealing, pLayer->GetState());
    EXPECT_EQ(0, Player()->GetItemCountById(kBronzeDeck)) << "opened as the tear began";
    for (int32_t nDefID : drawn)
        EXPECT_NE(nullptr, Player()->FindCard(nDefID));
    EXPECT_TRUE(m_revealedBy.empty());
    Frames(200);
    ASSERT_EQ(COpenCardPackLayer::kRevealed, pLayer->GetState());
    ASSERT_EQ(1u, m_revealedBy.size());
    EXPECT_EQ(pLayer, m_revealedBy.front());
    EXPECT_EQ(drawn, CGameWorld::GetPlayer()->GetPendingNewCards());
    EXPECT_TRUE(Shown(pLayer->GetSwipeHint()));
    EXPECT_FALSE(Shown(pLayer->GetPack()));

    // Peeling the stack: the store button shows after the last card.
    for (size_t nPeel = 0; nPeel < drawn.size(); ++nPeel)
    {
        // Asked before each peel, so the button must still be hidden when one last card is left.
        EXPECT_FALSE(Shown(pLayer->GetStoreButton())) << nPeel;
        ASSERT_TRUE(Peel(pLayer)) << nPeel;
    }
    EXPECT_EQ(nullptr, pLayer->GetCardFlow()->GetList().GetOpenGroup());
    EXPECT_FALSE(Shown(pLayer->GetSwipeHint()));
    ASSERT_TRUE(Shown(pLayer->GetStoreButton()));

    // Calls the handler directly. Closing holds one input block, which must be given back by the
    // time the city is idle, or the city would stay deaf to touches.
    pLayer->OnStorePressed();
    EXPECT_EQ(1, City()->GetInputBlockCount());
    Frames(120);
    EXPECT_EQ(0, City()->GetInputBlockCount());
    EXPECT_TRUE(IsCityIdle());
    EXPECT_TRUE(CGameWorld::GetPlayer()->GetPendingNewCards().empty()) << "closing clears them";
}

TEST_F(COpenCardPackLayerGLTest, ARefusedDrawingShowsNothingAndBackLeaves)
{
    // Not in the locker: the cards cannot be drawn.
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    // The state never gets to kWaitingForTear, so there is nothing to tear and the test leaves by
    // the back button.
    EXPECT_EQ(COpenCardPackLayer::kLoaded, pLayer->GetState());
    EXPECT_TRUE(pLayer->GetCards().empty());
    EXPECT_FALSE(Shown(pLayer->GetPack()));
    EXPECT_FALSE(Shown(pLayer->GetOpenHint()));
    Back(pLayer);
    EXPECT_TRUE(IsCityIdle());
    EXPECT_TRUE(m_revealedBy.empty());
}

TEST_F(COpenCardPackLayerGLTest, APackThatIsNoCardPackShowsNothing)
{
    // The item is in stock here, so the empty screen comes from the kind of pack and not from a
    // missing one.
    Player()->ChangeResource(kSafetyBox, 1);
    COpenCardPackLayer* pLayer = Open(kSafetyBox);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_FALSE(pLayer->HasPackImage());
    EXPECT_TRUE(pLayer->GetCards().empty());
    EXPECT_EQ(COpenCardPackLayer::kLoaded, pLayer->GetState());
    Back(pLayer);
    EXPECT_TRUE(IsCityIdle());
    EXPECT_TRUE(m_revealedBy.empty());
}

TEST_F(COpenCardPackLayerGLTest, LeavingBeforeTheTearShowsTheSameCardsNextTime)
{
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    const std::set<int32_t> drawn = DefIDs(pLayer->GetCards());
    ASSERT_FALSE(drawn.empty());
    Back(pLayer);
    ASSERT_TRUE(IsCityIdle());
    EXPECT_EQ(1, Player()->GetItemCountById(kBronzeDeck)) << "still unopened";
    // The first layer has closed, so the pointer is taken anew. The drawn cards have to outlive
    // the screen, or leaving and coming back would be a way to draw again.
    pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(drawn, DefIDs(pLayer->GetCards()));
    EXPECT_EQ(COpenCardPackLayer::kWaitingForTear, pLayer->GetState());
}

TEST_F(COpenCardPackLayerGLTest, AFailedOpenEndsWithTheErrorAndKeepsTheDrawnCards)
{
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    const std::set<int32_t> drawn = DefIDs(pLayer->GetCards());
    ASSERT_FALSE(drawn.empty());
    // The pack is gone by the time of the tear: the open command is refused.
    Player()->ChangeResource(kBronzeDeck, -1);
    // Started after the screen has opened, so the log holds only what the tear and later steps
    // write.
    CLogCapture log;
    Tear(pLayer);
    Frames(2);
    EXPECT_TRUE(pLayer->HasOpenFailed());
    EXPECT_TRUE(log.Contains("WARN: COpenCardPackLayer::OnOpenDone(): pack 1060 was not opened"));
    // The failure is flagged within two frames, but the popup and the closing of the screen are
    // checked only after the rest has had time to play out.
    Frames(240);
    EXPECT_TRUE(m_revealedBy.empty()) << "nothing revealed";
    EXPECT_TRUE(CGameWorld::GetPlayer()->GetPendingNewCards().empty()) << "nothing marked new";
    // The drawn cards must not reach the player when the command is refused, even though the tear
    // was made.
    for (int32_t nDefID : drawn)
        EXPECT_EQ(nullptr, Player()->FindCard(nDefID));
    CErrorPopup* pError = ShownError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ("##IDS_ERROR_GARRAFAL##", pError->GetInfo().text);
    EXPECT_EQ(nullptr, dynamic_cast<COpenCardPackLayer*>(City()->GetTopLayer())) << "the screen closed";
    City()->PopToFirstLayer();
    Frames(40);
    // The same pack, held again, shows the same cards.
    Player()->ChangeResource(kBronzeDeck, 1);
    pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(drawn, DefIDs(pLayer->GetCards()));
}

TEST_F(COpenCardPackLayerGLTest, TheStackWaitsWhollyBehindTheClosedPackAndShowsWholeOnceRevealed)
{
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    ASSERT_EQ(COpenCardPackLayer::kWaitingForTear, pLayer->GetState());
    CCardFlowSlotGroup* pGroup = pLayer->GetCardFlow()->GetList().GetOpenGroup();
    ASSERT_NE(nullptr, pGroup);
    ASSERT_TRUE(Shown(pLayer->GetCardFlow()));
    // Any part of the card outside the pack would give it away before the tear.
    EXPECT_TRUE(Inside(WorldBox(pGroup->GetTopCard()), WorldBox(pLayer->GetPack())));
    Tear(pLayer);
    Frames(200);
    ASSERT_EQ(COpenCardPackLayer::kRevealed, pLayer->GetState());
    // Every card of the row inside the carousel's clipped view, none cut off.
    CCardFlowScroll* pScroll = pLayer->GetCardFlow()->GetScroll();
    ASSERT_NE(nullptr, pScroll);
    // The view size is passed in because the clipped area is wanted here, not the node's content
    // size that the short form of WorldBox() takes.
    const sg2d::SGRect view = WorldBox(pScroll, pScroll->getViewSize());
    EXPECT_TRUE(Inside(WorldBox(pGroup->GetTopCard()), view));
    // Empties the stack. The loop relies on each drag taking a card off, since Peel() returns true
    // as long as there is a top card.
    while (Peel(pLayer))
        ;
    // The peeled cards lie side by side: none is cut at the top or the bottom.
    for (CCardFlowSlot* pSlot : pLayer->GetCardFlow()->GetList().GetSlots())
        if (auto* pCard = dynamic_cast<CCardFlowSlotCard*>(pSlot); pCard != nullptr && pCard->GetComponent() != nullptr)
        {
            // Only top and bottom are compared, as the row of peeled cards may run sideways out of
            // the view.
            const sg2d::SGRect box = WorldBox(pCard->GetComponent());
            EXPECT_GE(box.getMinY(), view.getMinY());
            EXPECT_LE(box.getMaxY(), view.getMaxY());
        }
}

namespace
{

struct STearCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Passed on to Tear(): 1 drags to the right, -1 to the left.
    float fSide;
    int nDirection;
    // The change in the upper piece's rotation that is expected by the end of the reveal, sign
    // included.
    float fTurn;
};

class COpenCardPackTearTest : public COpenCardPackLayerGLTest, public testing::WithParamInterface<STearCase>
{
};

TEST_P(COpenCardPackTearTest, TheUpperPieceTurnsByTheTearsDirection)
{
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    CTearableNode* pPack = pLayer->GetPack();
    Tear(pLayer, GetParam().fSide);
    Frames(2);
    ASSERT_EQ(COpenCardPackLayer::kRevealing, pLayer->GetState());
    EXPECT_EQ(GetParam().nDirection, pPack->GetDirection());
    ASSERT_NE(nullptr, pPack->GetUpperHalf());
    // The turn is measured as a difference, so the angle the piece has at this moment does not
    // matter: from 5 to -15 counts as -20.
    const float fStart = pPack->GetUpperHalf()->getRotation();
    Frames(200);
    ASSERT_EQ(COpenCardPackLayer::kRevealed, pLayer->GetState());
    EXPECT_NEAR(GetParam().fTurn, pPack->GetUpperHalf()->getRotation() - fStart, 0.01f);
}

// The two turns are no mirror images, -20 from the right but 10 from the left, so each side
// carries its own expected value.
INSTANTIATE_TEST_SUITE_P(Sides, COpenCardPackTearTest,
                         testing::Values(STearCase{"FromTheRightEdge", 1.0f, CTearableNode::kFromRight, -20.0f},
                                         STearCase{"FromTheLeftEdge", -1.0f, CTearableNode::kFromLeft, 10.0f}),
                         [](const testing::TestParamInfo<STearCase>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// A game whose first tutorial is still to be played.
class COpenCardPackTutorialTest : public COpenCardPackLayerGLTest
{
protected:
    bool SkipsFirstRun() const override { return false; }
};
} // namespace

TEST_F(COpenCardPackTutorialTest, BackIsLockedAndTheSwipeHintStaysUntilTheStackIsEmpty)
{
    // The tutorial's step that buys a pack.
    ASSERT_NE(-1, CGameWorld::GetTutorialMgr()->StartAction(56005, true));
    ASSERT_TRUE(CGameWorld::GetInstance()->IsTutorialActionRunning());
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_TRUE(pLayer->GetHeader()->m_bBackBlocked);
    // The tap must have no effect, so pLayer stays valid and the test goes on with it.
    Back(pLayer);
    ASSERT_EQ(pLayer, City()->GetTopLayer()) << "back does nothing";
    Tear(pLayer);
    Frames(200);
    ASSERT_EQ(COpenCardPackLayer::kRevealed, pLayer->GetState());
    const size_t nCards = pLayer->GetCards().size();
    // With a single card the loop below would not run, and nothing would show that the hint and
    // the lock outlast a peel.
    ASSERT_GE(nCards, 2u);
    // Stops one card short: of five cards it peels four, with hint and lock still in place after
    // each. The last peel follows below, where hint, lock and store button all change at once.
    for (size_t nPeel = 0; nPeel + 1 < nCards; ++nPeel)
    {
        ASSERT_TRUE(Peel(pLayer)) << nPeel;
        EXPECT_TRUE(Shown(pLayer->GetSwipeHint())) << nPeel;
        EXPECT_TRUE(pLayer->GetHeader()->m_bBackBlocked) << nPeel;
        EXPECT_FALSE(Shown(pLayer->GetStoreButton())) << nPeel;
    }
    ASSERT_TRUE(Peel(pLayer));
    EXPECT_FALSE(Shown(pLayer->GetSwipeHint()));
    EXPECT_FALSE(pLayer->GetHeader()->m_bBackBlocked);
    EXPECT_TRUE(Shown(pLayer->GetStoreButton()));
    Back(pLayer);
    EXPECT_TRUE(IsCityIdle()) << "back leaves once the stack is empty";
}

TEST_F(COpenCardPackLayerGLTest, WithoutATutorialTheFirstPeelHidesTheSwipeHint)
{
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_FALSE(pLayer->GetHeader()->m_bBackBlocked);
    Tear(pLayer);
    Frames(200);
    ASSERT_TRUE(Shown(pLayer->GetSwipeHint()));
    ASSERT_TRUE(Peel(pLayer));
    EXPECT_FALSE(Shown(pLayer->GetSwipeHint()));
    // Shows that the first peel hid the hint, not the end of the stack.
    EXPECT_NE(nullptr, pLayer->GetCardFlow()->GetList().GetOpenGroup()) << "cards remain in the stack";
}

TEST_F(COpenCardPackLayerGLTest, ACardDrawnTwiceIsShownOnce)
{
    // The bronze deck made to draw one card twice and another once, put back as shipped whatever happens.
    auto* pDeck = const_cast<CDeckDef*>(CGameContentMgr::FindDef<CDeckDef>(2001));
    ASSERT_NE(nullptr, pDeck);
    // Saved before anything is changed, as it is the only copy the deck can be put back from.
    cJSON* pShipped = pDeck->Save();
    // The destructor runs on every return, including the one a failed assertion makes. The
    // definition is shared game content, so a changed deck would otherwise leak into later tests.
    struct SRestore
    {
        CDeckDef* pDeck;
        cJSON* pJson;
        ~SRestore()
        {
            (void)pDeck->Load(pJson);
            // Freed only after Load() has read it.
            cJSON_Delete(pJson);
        }
    } restore{pDeck, pShipped};
    // A deep copy, so the edits below leave the saved deck untouched.
    cJSON* pTwice = cJSON_Duplicate(pShipped, 1);
    // Three entries but only two different IDs. The object takes over the new string, so deleting
    // pTwice frees it as well.
    cJSON_ReplaceItemInObject(pTwice, "fixedCards", cJSON_CreateString("20200,20201,20200"));
    cJSON_ReplaceItemInObject(pTwice, "varCardGroups", cJSON_CreateString(""));
    ASSERT_TRUE(pDeck->Load(pTwice));
    cJSON_Delete(pTwice);

    // Only now, with the changed deck loaded, since the cards are drawn as the screen opens.
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ((std::set<int32_t>{20200, 20201}), DefIDs(pLayer->GetCards()));
    CCardFlowSlotGroup* pGroup = pLayer->GetCardFlow()->GetList().GetOpenGroup();
    ASSERT_NE(nullptr, pGroup);
    // The stack has to agree with the card map: three draws give two cards to peel, not three.
    EXPECT_EQ(2u, pGroup->GetCardCount());
}
