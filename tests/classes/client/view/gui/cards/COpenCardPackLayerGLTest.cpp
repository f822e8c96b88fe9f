/*
 * Drives the card pack screen on a running city, from showing it for a pack definition to the way
 * it closes. The fixture's helpers open the screen, tear the pack with a drag and press back,
 * while a listener collects the layers that signal a reveal. The tests follow one chain: cards are
 * drawn when the screen opens, given to the player when the tear opens the pack, and marked as
 * pending new cards once revealed. The other tests break that chain at the drawing, at the pack
 * type, before the tear and at the open command.
 */
#include "classes/client/view/gui/cards/COpenCardPackLayer.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/cards/CCardFlow.h"
#include "classes/client/view/gui/cards/CCardFlowSlotGroup.h"
#include "classes/client/view/gui/components/CTearableNode.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CShopPackDef.h"
#include "sg2d/cocoa/SGArray.h"

#include "KeloFramework/classes/core/TEventListener.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
constexpr int32_t kBronzeDeck = 1060;
constexpr int32_t kSafetyBox = 1100;

bool Shown(sg2d::SGNode* pNode)
{
    return pNode != nullptr && pNode->isVisible();
}

class COpenCardPackLayerGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so this one has
        // to stop by itself before it uses a half-built city.
        if (HasFatalFailure())
            return;
        m_revealed.Connect(CSceneLayer::PackRevealedEvent, this, &COpenCardPackLayerGLTest::OnRevealed);
    }
    void TearDown() override
    {
        // The listener goes first, so that layers closed by the pop below can no longer report
        // into the fixture.
        m_revealed.Disconnect();
        City()->PopToFirstLayer();
        Frames(30);
        cards_test::CCardGLTest::TearDown();
    }
    void OnRevealed(CSceneLayer* pLayer) { m_revealedBy.push_back(pLayer); }

    // The screen opened for the pack and left until its pack has come in.
    COpenCardPackLayer* Open(int32_t nPackID)
    {
        COpenCardPackLayer::SOCPInitInfo info;
        info.pPack = CGameContentMgr::FindDef<CShopPackDef>(nPackID);
        EXPECT_NE(nullptr, info.pPack);
        COpenCardPackLayer::Show(info);
        Frames(90);
        // The cast gives null when some other layer is on top, which is why the tests assert the
        // result before using it.
        return dynamic_cast<COpenCardPackLayer*>(City()->GetTopLayer());
    }
    // A finger from the pack's centre past its right edge: the tear starts at the edge band and ends off the pack.
    void Tear(COpenCardPackLayer* pLayer)
    {
        CTearableNode* pPack = pLayer->GetPack();
        const sg2d::SGPoint centre = CentreOf(pPack);
        // The content size is unscaled, so the scale turns it into the width on screen. A pack 200
        // wide at scale 1.5 gives a drag of 300 from the centre, ending 150 past the right edge.
        const float fWidth = pPack->getContentSize().width * pPack->getScaleX();
        Drag(centre, fWidth, 0, 12);
    }
    static std::set<int32_t> DefIDs(const std::map<int32_t, CCard*>& cards)
    {
        // Definition IDs are compared instead of card pointers, so a set taken from one screen can
        // be checked against a later screen or against the player's cards.
        std::set<int32_t> ids;
        for (const auto& [nDefID, pCard] : cards)
            ids.insert(nDefID);
        return ids;
    }
    // The error popup shown over the city, if any.
    static CErrorPopup* ShownError()
    {
        // The overlay's child array can be null, so the loop tests it before asking for the count.
        sg2d::SGArray* pChildren = City()->GetOverlayNode()->getChildren();
        for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
            if (auto* pError = dynamic_cast<CErrorPopup*>(pChildren->objectAtIndex(i)))
                return pError;
        return nullptr;
    }
    void Back(COpenCardPackLayer* pLayer)
    {
        TapAt(CentreOf(pLayer->GetHeader()->GetBackButton()));
        Frames(40);
    }

    std::vector<CSceneLayer*> m_revealedBy;
    TEventListener<CSceneLayer*> m_revealed;
};
} // namespace

TEST_F(COpenCardPackLayerGLTest, TearingRevealsTheCardsAndPeelingThemShowsTheStoreButton)
{
    // The drawing needs a held pack: without this the screen stays at kLoaded, as the refused
    // drawing test shows.
    Player()->ChangeResource(kBronzeDeck, 1);
    COpenCardPackLayer* pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(1u, LinesWith("screen: push COpenCardPackLayer").size());
    ASSERT_EQ(COpenCardPackLayer::kWaitingForTear, pLayer->GetState());
    EXPECT_TRUE(pLayer->HasPackImage());
    EXPECT_TRUE(Shown(pLayer->GetOpenHint()));
    // Kept as a copy taken before the tear, to prove that the cards shown are the ones the player
    // then receives.
    const std::set<int32_t> drawn = DefIDs(pLayer->GetCards());
    ASSERT_FALSE(drawn.empty());
    for (int32_t nDefID : drawn)
        EXPECT_EQ(nullptr, Player()->FindCard(nDefID)) << "not the player's before the tear";

    Tear(pLayer);
    // Two frames are enough for the tear to open the pack, yet too few for the reveal to finish,
    // so ownership changes here while the reveal signal is still to come.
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
        // Checked before each peel. With three cards drawn, the button must be hidden with three,
        // two and one left, and visible after the loop.
        EXPECT_FALSE(Shown(pLayer->GetStoreButton())) << nPeel;
        CCardFlowSlotGroup* pGroup = pLayer->GetCardFlow()->GetList().GetOpenGroup();
        ASSERT_NE(nullptr, pGroup) << nPeel;
        ASSERT_NE(nullptr, pGroup->GetTopCard());
        // The peel is a sideways drag from the top card. The frames after it let the card leave,
        // so that the next pass finds the following group open.
        Drag(CentreOf(pGroup->GetTopCard()), 120, 0, 6);
        Frames(90);
    }
    EXPECT_EQ(nullptr, pLayer->GetCardFlow()->GetList().GetOpenGroup());
    EXPECT_FALSE(Shown(pLayer->GetSwipeHint()));
    ASSERT_TRUE(Shown(pLayer->GetStoreButton()));

    pLayer->OnStorePressed();
    // Leaving through the store button holds one input block while the screen closes. The count
    // must be back at 0 afterwards, or the city would stay deaf to touches.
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
    // The state stops at kLoaded and does not go on to kWaitingForTear, so there is no pack to
    // tear, but the header's back button still works.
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
    // The player holds this pack, so the empty screen comes from the kind of pack and not from a
    // missing item.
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
    // Drawing the cards does not use up the pack; the count drops when the tear opens it.
    EXPECT_EQ(1, Player()->GetItemCountById(kBronzeDeck)) << "still unopened";
    pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    // Equal sets show that the draw outlives the screen: leaving and coming back cannot be used to
    // roll for other cards.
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
    // Capturing starts right before the tear, so the warning found below belongs to this open
    // attempt.
    CLogCapture log;
    Tear(pLayer);
    Frames(2);
    EXPECT_TRUE(pLayer->HasOpenFailed());
    EXPECT_TRUE(log.Contains("WARN: COpenCardPackLayer::OnOpenDone(): pack 1060 was not opened"));
    // Long enough for a reveal to have completed, which gives the empty checks below their
    // meaning. The screen also closes itself in this time.
    Frames(240);
    EXPECT_TRUE(m_revealedBy.empty()) << "nothing revealed";
    EXPECT_TRUE(CGameWorld::GetPlayer()->GetPendingNewCards().empty()) << "nothing marked new";
    for (int32_t nDefID : drawn)
        EXPECT_EQ(nullptr, Player()->FindCard(nDefID));
    CErrorPopup* pError = ShownError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ("##IDS_ERROR_GARRAFAL##", pError->GetInfo().text);
    EXPECT_EQ(nullptr, dynamic_cast<COpenCardPackLayer*>(City()->GetTopLayer())) << "the screen closed";
    // Clears what is left above the first layer before the pack is opened again.
    City()->PopToFirstLayer();
    Frames(40);
    // The same pack, held again, shows the same cards.
    Player()->ChangeResource(kBronzeDeck, 1);
    pLayer = Open(kBronzeDeck);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(drawn, DefIDs(pLayer->GetCards()));
}
