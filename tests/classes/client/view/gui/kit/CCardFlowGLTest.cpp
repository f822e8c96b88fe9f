/*
 * Builds a card carousel in the overlay of a city scene, feeds it cards made from the shipped
 * definitions and checks how it reacts to drags, index selections, throws and visibility changes.
 * A test fills the fixture's card map with MakeCards, then passes its settings to Flow, which
 * points the carousel at that map and initialises it. Events are watched by connecting a recorder
 * after Flow has returned, and animations get time by running frames before the results are read.
 * The move duration is a static calculation, tested from a table without a scene.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardFlowScroll.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotGroup.h"
#include "classes/client/view/gui/kit/CCardStatus.h"
#include "classes/client/view/gui/kit/CLevelTooltip.h"
#include "classes/client/view/gui/kit/CPerkTooltip.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
// Notes the components an event of the carousel fired with.
struct CRecorder
{
    // Keeps the order of firing and any repeats, so a test can check how often an event fired as
    // well as for which component.
    void On(CCardFlowCard* pComponent) { got.push_back(pComponent); }
    std::vector<CCardFlowCard*> got;
    // Connect is given the recorder's own address, so a connected recorder must stay where it is,
    // neither copied nor moved.
    TEventListener<CCardFlowCard*> listener;
};

// Holds the carousel and the cards it shows. The carousel is given a pointer to m_cards, and
// m_cards points at cards owned by m_objects, so they must go in that order: carousel, map,
// objects.
class CCardFlowGLTest : public cards_test::CCardGLTest
{
protected:
    void TearDown() override
    {
        // Null when a test stopped at a fatal assertion before it reached Flow, for example when
        // too few cards could be made.
        if (m_pFlow != nullptr)
        {
            m_pFlow->Release();
            m_pFlow->removeFromParentAndCleanup(true);
            // Gives up the reference that came from new in Flow; leaving the parent gave up the
            // one taken by addChild.
            m_pFlow->release();
            m_pFlow = nullptr;
        }
        m_cards.clear();
        m_objects.clear();
        cards_test::CCardGLTest::TearDown();
    }
    // Owned cards of the first n shipped definitions (from the offset), keyed by definition id.
    void MakeCards(size_t nCount, size_t nOffset = 0)
    {
        const auto& defs = CGameContentMgr::GetInstance()->GetCardDefs();
        // The limit is the size of the map, not the number of passes: from an empty map, an offset
        // of 10 and a count of 5 take the definitions at 10 to 14. With too few definitions the
        // loop ends early without failing, so a test that needs an exact number has to check the
        // size.
        for (size_t i = nOffset; i < defs.size() && m_cards.size() < nCount; ++i)
        {
            const int32_t nDefID = defs[i]->GetID();
            CCardData* pData = Player()->AddCard(nDefID, false);
            // A fatal assertion leaves this helper but not the test that called it.
            ASSERT_NE(nullptr, pData);
            CCard::TInitInfo info;
            info.data = pData;
            m_objects.emplace_back(CCard::Create(info));
            m_cards[nDefID] = m_objects.back().get();
        }
    }
    // Takes the settings by value because it fills in the card map itself. MakeCards has to run
    // first unless an empty row is wanted, and a test calls this once, since m_pFlow remembers a
    // single carousel for TearDown.
    CCardFlow* Flow(CCardFlow::TCardFlowInitInfo info)
    {
        info.pCards = &m_cards;
        m_pFlow = new CCardFlow();
        m_pFlow->setContentSize(sg2d::SGSize(320, 400));
        m_pFlow->setPosition(sg2d::SGPoint(0, 40));
        City()->GetOverlayNode()->addChild(m_pFlow, 100);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(m_pFlow->Init(info));
        Frames(2);
        return m_pFlow;
    }
    // Counts the card slots that hold a component right now and raises *pFarthest to the largest
    // distance, in slots, between such a slot and the selection. *pFarthest is never reset here,
    // so the caller sets it to 0 before each count. Slots of another kind and slots without a
    // component are skipped.
    static int WithComponents(const CCardFlow* pFlow, int* pFarthest)
    {
        int nCount = 0;
        const auto& slots = pFlow->GetList().GetSlots();
        for (size_t i = 0; i < slots.size(); ++i)
        {
            const auto* pSlot = dynamic_cast<const CCardFlowSlotCard*>(slots[i]);
            if (pSlot == nullptr || pSlot->GetComponent() == nullptr)
                continue;
            ++nCount;
            const int nDistance = std::abs(static_cast<int>(i) - pFlow->GetList().GetSelectedIndex());
            *pFarthest = std::max(*pFarthest, nDistance);
        }
        return nCount;
    }

    CCardFlow* m_pFlow = nullptr;
    std::map<int, CCard*> m_cards;
    std::vector<std::unique_ptr<CCard>> m_objects;
};

struct DurationCase
{
    const char* name;
    float fBase;
    float fSpeed;
    float fExpected;
};

// The moving cases fit fBase * (1 - fSpeed / 12)^2: 0.3 at speed 6 gives 0.3 * 0.25 = 0.075, and
// 0.7 at speed 1 gives 0.7 * 0.8403 = 0.5882. The other rows pin the cut-offs, where the formula
// alone would be wrong: it would give 0.3 at speed 0, 0.675 at speed 30 and about 0.47 at speed
// -3, yet 0 is expected.
const DurationCase kDurationCases[] = {
    {"speed_0_is_at_once", 0.3f, 0.0f, 0.0f},          {"half_the_divisor_a_quarter", 0.3f, 6.0f, 0.075f},
    {"slow_speed_nearly_all", 0.7f, 1.0f, 0.5881f},    {"the_divisor_is_at_once", 0.3f, 12.0f, 0.0f},
    {"beyond_the_divisor_at_once", 0.3f, 30.0f, 0.0f}, {"a_negative_speed_at_once", 0.3f, -3.0f, 0.0f},
};

class CCardFlowDurationTest : public ::testing::TestWithParam<DurationCase>
{
};
} // namespace

TEST_P(CCardFlowDurationTest, GetMoveDuration)
{
    // The tolerance has to cover the rounding in the table: 0.5881 stands for 0.588194, which is
    // just inside 1e-4.
    EXPECT_NEAR(GetParam().fExpected, CCardFlowSlot::GetMoveDuration(GetParam().fBase, GetParam().fSpeed), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardFlowDurationTest, ::testing::ValuesIn(kDurationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardFlowGLTest, DraggingAcrossAHundredCardsKeepsComponentsNearTheSelection)
{
    MakeCards(100);
    ASSERT_EQ(100u, m_cards.size());
    CCardFlow* pFlow = Flow({});
    ASSERT_EQ(100u, pFlow->GetList().GetSlots().size());
    EXPECT_EQ(0, pFlow->GetList().GetSelectedIndex());
    // The most slots that may hold a component beside the selected one, which is why the checks
    // below allow nWindow + 1.
    const int nWindow = pFlow->GetList().GetLeftCount() + pFlow->GetList().GetRightCount();
    int nFarthest = 0;
    EXPECT_LE(WithComponents(pFlow, &nFarthest), nWindow + 1);
    // Finger drags to the left move the row on; after each the drawn cards stay within the window.
    int nLast = 0;
    for (int nDrag = 0; nDrag < 6; ++nDrag)
    {
        // From x 260 the finger ends at x 60, so the whole drag stays within the 320 wide row.
        Drag(sg2d::SGPoint(260, 150), -200, 0, 10);
        Frames(30);
        const int nSelected = pFlow->GetList().GetSelectedIndex();
        EXPECT_GT(nSelected, nLast) << "drag " << nDrag;
        nLast = nSelected;
        nFarthest = 0;
        EXPECT_LE(WithComponents(pFlow, &nFarthest), nWindow + 1);
        // The distance is absolute, so the larger of the two sides is the bound that holds for
        // both.
        EXPECT_LE(nFarthest, std::max(pFlow->GetList().GetLeftCount(), pFlow->GetList().GetRightCount()));
    }
    // Moving one slot per drag would satisfy the loop but end at 6; the row has to cover nearly
    // two slots a drag on average.
    EXPECT_GT(nLast, 10);
}

TEST_F(CCardFlowGLTest, SelectingTheSameSlotTwicePlaysTheSoundOnce)
{
    MakeCards(5);
    CCardFlow* pFlow = Flow({});
    // Both recorders start after Flow, so the selection made during Init is not counted.
    city_test::CRecordingSound sound;
    CRecorder selection;
    selection.listener.Connect(pFlow->m_SelectionChangedEvent, &selection, &CRecorder::On);
    pFlow->SelectIndex(2, 0.0f);
    pFlow->SelectIndex(2, 0.0f);
    // The whole list is compared, so a second sound or a different one fails as well.
    EXPECT_EQ(std::vector<std::string>{"FX_CARDFLOW"}, sound.played);
    ASSERT_EQ(1u, selection.got.size());
    EXPECT_EQ(pFlow->GetList().GetSelectedCard(), selection.got.front());
    EXPECT_NE(nullptr, selection.got.front());
}

TEST_F(CCardFlowGLTest, TheRepeatedCardsFilterKeepsRepeatedCardsWeakestFirst)
{
    MakeCards(4);
    // Dealt out in order of definition id, the order of the map. Three of the four cards have more
    // than one copy, hence the three expected below.
    const int nCopies[] = {3, 2, 2, 1};
    int i = 0;
    for (auto& [nDefID, pCard] : m_cards)
        pCard->GetCardData()->SetCopies(nCopies[i++]);
    CCardFlow::TCardFlowInitInfo info;
    info.nCardFilter = 4;
    CCardFlow* pFlow = Flow(info);
    const auto& shown = pFlow->GetList().GetShownCards();
    ASSERT_EQ(3u, shown.size());
    // The order is checked with the list's own comparison on neighbouring pairs, so the test does
    // not depend on which cards the first definitions describe.
    for (size_t n = 1; n < shown.size(); ++n)
        EXPECT_FALSE(CCardFlowList::CompareCards(shown[n - 1], shown[n])) << n;
    // A card placed in the fusion is left out.
    shown.front()->SetInFusion(true);
    EXPECT_FALSE(CCardFlowList::PassesCardFilter(4, *shown.front()));
    shown.front()->SetInFusion(false);
}

TEST_F(CCardFlowGLTest, APreselectedCardFailingThePositionFilterIsShownAndSelected)
{
    MakeCards(12);
    CCard* pChosen = nullptr;
    // There is no break, so the last card of a non-zero type is taken.
    for (auto& [nDefID, pCard] : m_cards)
        if (pCard->GetCardDef()->GetType() != 0)
            pChosen = pCard;
    ASSERT_NE(nullptr, pChosen);
    CCardFlow::TCardFlowInitInfo info;
    // Filter value 1 lets type 0 through, as the loop below shows, so the chosen card of another
    // type would be left out if it were not preselected.
    info.nPositionFilter = 1;
    info.nSelectedCardId = pChosen->GetCardData()->GetDefID();
    CCardFlow* pFlow = Flow(info);
    const auto& shown = pFlow->GetList().GetShownCards();
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), pChosen));
    for (CCard* pCard : shown)
        EXPECT_TRUE(pCard == pChosen || pCard->GetCardDef()->GetType() == 0);
    ASSERT_NE(nullptr, pFlow->GetList().GetSelectedCard());
    EXPECT_EQ(pChosen, pFlow->GetList().GetSelectedCard()->GetCard());
}

TEST_F(CCardFlowGLTest, ThrowingAllCardsOfAnEmptyRowThrowsNothing)
{
    CCardFlow* pFlow = Flow({});
    EXPECT_TRUE(pFlow->GetList().GetSlots().empty());
    EXPECT_EQ(nullptr, pFlow->GetList().GetSelectedCard());
    // With no slot and no selected card the call must cope with having nothing to queue, and the
    // queue must still be empty after the frames.
    pFlow->ThrowAllCards();
    Frames(30);
    EXPECT_EQ(0u, pFlow->GetThrowQueueSize());
}

TEST_F(CCardFlowGLTest, ThrowingAllCardsPicksEachCardOnce)
{
    MakeCards(4);
    CCardFlow* pFlow = Flow({});
    CRecorder picked;
    picked.listener.Connect(pFlow->m_CardPickedEvent, &picked, &CRecorder::On);
    pFlow->ThrowAllCards();
    // Enough frames for all four throws to run; the queue size below confirms that none is still
    // waiting.
    Frames(120);
    EXPECT_EQ(0u, pFlow->GetThrowQueueSize());
    ASSERT_EQ(4u, picked.got.size());
    std::vector<CCard*> cards;
    for (CCardFlowCard* pComponent : picked.got)
        cards.push_back(pComponent->GetCard());
    // Sorting brings equal pointers together, so adjacent_find reaching the end proves that four
    // different cards were picked.
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards.end(), std::adjacent_find(cards.begin(), cards.end()));
}

TEST_F(CCardFlowGLTest, PullingTheSelectedCardUpThrowsIt)
{
    MakeCards(3);
    CCardFlow::TCardFlowInitInfo info;
    info.bPullEnabled = true;
    CCardFlow* pFlow = Flow(info);
    CRecorder picked;
    picked.listener.Connect(pFlow->m_CardPickedEvent, &picked, &CRecorder::On);
    CCardFlowCard* pSelected = pFlow->GetList().GetSelectedCard();
    ASSERT_NE(nullptr, pSelected);
    // A small lift goes back.
    Drag(CentreOf(pSelected), 0, 6, 3);
    Frames(30);
    EXPECT_TRUE(picked.got.empty());
    EXPECT_FALSE(pFlow->GetScroll()->IsPulling());
    // A long upward pull throws it; the row did not scroll meanwhile.
    const float fRowX = pFlow->GetCardContent()->getPositionX();
    // The slight sideways drift of 4 makes the check on the row's position meaningful: a pull that
    // also scrolled would move it.
    Drag(CentreOf(pSelected), 4, 120, 12);
    Frames(60);
    ASSERT_EQ(1u, picked.got.size());
    EXPECT_EQ(pSelected, picked.got.front());
    EXPECT_FLOAT_EQ(fRowX, pFlow->GetCardContent()->getPositionX());
}

TEST_F(CCardFlowGLTest, PeelingAGroupGivesEachCardItsOwnSlot)
{
    MakeCards(3);
    CCardFlow::TCardFlowInitInfo info;
    info.bGroupMode = true;
    CCardFlow* pFlow = Flow(info);
    CRecorder left;
    left.listener.Connect(pFlow->m_CardLeftGroupEvent, &left, &CRecorder::On);
    ASSERT_NE(nullptr, pFlow->GetList().GetOpenGroup());
    for (int nPeel = 0; nPeel < 3; ++nPeel)
    {
        // Fetched anew on each pass, since peeling changes the group and after the last card there
        // is no open group left.
        CCardFlowSlotGroup* pGroup = pFlow->GetList().GetOpenGroup();
        ASSERT_NE(nullptr, pGroup) << nPeel;
        ASSERT_NE(nullptr, pGroup->GetTopCard());
        Drag(CentreOf(pGroup->GetTopCard()), 120, 0, 6);
        Frames(90);
        EXPECT_EQ(static_cast<size_t>(nPeel + 1), left.got.size());
    }
    EXPECT_EQ(nullptr, pFlow->GetList().GetOpenGroup());
    const auto& slots = pFlow->GetList().GetSlots();
    ASSERT_EQ(3u, slots.size());
    for (CCardFlowSlot* pSlot : slots)
        EXPECT_EQ(CCardFlowSlot::kKindCard, pSlot->GetKind());
    EXPECT_EQ(0, pFlow->GetList().GetSelectedIndex());
    // The card peeled last ends up in slot 0 and is the selected one.
    EXPECT_EQ(left.got.back(), pFlow->GetList().GetSelectedCard());
}

TEST_F(CCardFlowGLTest, HidingACardSlotHandsItsComponentBack)
{
    MakeCards(2);
    CCardFlow* pFlow = Flow({});
    auto* pSlot = dynamic_cast<CCardFlowSlotCard*>(pFlow->GetList().GetSlots().back());
    ASSERT_NE(nullptr, pSlot);
    // With two cards the last slot is close enough to the selection to have a component from the
    // start.
    ASSERT_NE(nullptr, pSlot->GetComponent());
    CCard* pCard = pSlot->GetCard();
    pSlot->setVisible(false);
    EXPECT_EQ(nullptr, pSlot->GetComponent());
    pSlot->setVisible(true);
    ASSERT_NE(nullptr, pSlot->GetComponent());
    // The slot keeps its card while hidden. The card is compared and not the component, which need
    // not be the same object as before.
    EXPECT_EQ(pCard, pSlot->GetComponent()->GetCard());
}

TEST_F(CCardFlowGLTest, ThePanelsFollowTheSelection)
{
    MakeCards(4);
    for (auto& [nDefID, pCard] : m_cards)
        pCard->GetCardData()->AddXP(60);
    CCardFlow::TCardFlowInitInfo info;
    info.bStatusPanel = true;
    info.bInfoPanels = true;
    CCardFlow* pFlow = Flow(info);
    ASSERT_NE(nullptr, pFlow->GetStatusPanel());
    ASSERT_NE(nullptr, pFlow->GetLevelTooltip());
    ASSERT_NE(nullptr, pFlow->GetPerkTooltip());
    // Nothing has been selected by the test yet, so Init itself must have filled the panel and
    // armed the tooltip.
    EXPECT_EQ(pFlow->GetList().GetSelectedCard()->GetCard(), pFlow->GetStatusPanel()->GetCard());
    EXPECT_TRUE(pFlow->GetLevelTooltip()->IsArmed());
    pFlow->SelectIndex(2, 0.0f);
    CCardFlowCard* pSelected = pFlow->GetList().GetSelectedCard();
    ASSERT_NE(nullptr, pSelected);
    EXPECT_EQ(pSelected->GetCard(), pFlow->GetStatusPanel()->GetCard());
    // The level tooltip shows three seconds after the selection, on the selected card.
    Frames(200);
    EXPECT_TRUE(pFlow->GetLevelTooltip()->IsShown());
    EXPECT_EQ(pSelected, pFlow->GetLevelTooltip()->GetTarget());
    // Not interactive: the selection still moves the panel; the tooltips are not armed for the new card.
    pFlow->SetInteractive(false);
    pFlow->SelectIndex(0, 0.0f);
    Frames(200);
    EXPECT_EQ(pFlow->GetList().GetSelectedCard()->GetCard(), pFlow->GetStatusPanel()->GetCard());
    // Holds for a tooltip that kept its old target as well as for one that has none.
    EXPECT_NE(pFlow->GetList().GetSelectedCard(), pFlow->GetLevelTooltip()->GetTarget());
}

// The chosen card is drawn over the neighbours it overlaps, wherever it stands in the row, and a neighbour over
// the cards farther away.
TEST_F(CCardFlowGLTest, TheChosenCardIsDrawnOverItsNeighbours)
{
    MakeCards(6);
    CCardFlow* pFlow = Flow({});
    // Covers both ends, the middle, and jumps in both directions, so z-orders left over from the
    // previous choice would show up.
    for (int nChosen : {0, 2, 3, 5, 1})
    {
        pFlow->SelectIndex(nChosen, 0.0f);
        Frames(30);
        const auto& slots = pFlow->GetList().GetSlots();
        ASSERT_EQ(6u, slots.size());
        CCardFlowSlot* pChosen = slots[static_cast<size_t>(nChosen)];
        const NodeBounds::SBox chosen = NodeBounds::DrawnBox(pChosen);
        ASSERT_FALSE(chosen.IsEmpty()) << nChosen;
        // Guards the test against passing emptily: if no box overlapped the chosen one, the
        // comparison below would not run at all.
        int nOverlapped = 0;
        for (size_t i = 0; i < slots.size(); ++i)
        {
            const int nDistance = std::abs(static_cast<int>(i) - nChosen);
            if (nDistance == 0 || !slots[i]->isVisible())
                continue;
            if (NodeBounds::DrawnBox(slots[i]).Overlaps(chosen))
            {
                ++nOverlapped;
                EXPECT_GT(pChosen->getZOrder(), slots[i]->getZOrder()) << "chosen " << nChosen << " under " << i;
            }
            // At distance 1 the nearer slot is the chosen one, which the overlap check deals with.
            if (nDistance > 1)
            {
                // One step towards the chosen slot: with 2 chosen, slot 5 is compared with 4 and
                // slot 0 with 1.
                const size_t nNearer = i < static_cast<size_t>(nChosen) ? i + 1 : i - 1;
                EXPECT_GT(slots[nNearer]->getZOrder(), slots[i]->getZOrder()) << "chosen " << nChosen << " " << i;
            }
        }
        EXPECT_GT(nOverlapped, 0) << "chosen " << nChosen << " overlaps no neighbour";
    }
}
