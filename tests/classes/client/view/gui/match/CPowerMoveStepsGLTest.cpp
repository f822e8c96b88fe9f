/*
 * Plays power moves through the match's real step logic and checks that the on-screen strip
 * follows, then drives a single step icon through its states. The tests never tell the strip about
 * progress: they advance the move with NextStep, ChooseCard and ResolveStep, then read icons and
 * lines back from the strip that was initialised with it. One strip, created on first use, serves
 * a whole test and is initialised and released once per move. The fixture keeps the moves and the
 * strip until TearDown, which takes them apart in a fixed order.
 */
#include "classes/client/view/gui/match/CPowerMoveStepIcon.h"
#include "classes/client/view/gui/match/CPowerMoveSteps.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CMatchTeam.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"

namespace
{
class CPowerMoveStepsGLTest : public match_test::CMatchGLTest
{
protected:
    // Creates the strip on the first call and returns the same one afterwards. A failed creation
    // gives null and caches nothing, so callers assert on the result.
    CPowerMoveSteps* Strip()
    {
        if (m_pStrip == nullptr)
        {
            m_pStrip = GetOrCreateLayer<CPowerMoveSteps>(m_pDirector, "compEventoSuperjugada", nullptr);
            if (m_pStrip == nullptr)
                return nullptr;
            // This reference belongs to the fixture, on top of the one the overlay takes in
            // addChild, so m_pStrip stays valid after the strip is removed from its parent.
            m_pStrip->retain();
            City()->GetOverlayNode()->addChild(m_pStrip);
        }
        return m_pStrip;
    }
    // A power move of the definition for the side, every step of it drawn.
    CMatchPowerMove* Move(const CMatchPowerMoveDef* pDef, bool bHome)
    {
        // Side and opponent swap together, so an away move has the away team playing and the home
        // team defending.
        CMatchPowerMove::TInitInfo info;
        info.def = pDef;
        info.match = m_pMatch;
        info.side = bHome ? &m_pMatch->GetHome() : &m_pMatch->GetAway();
        info.opponent = bHome ? &m_pMatch->GetAway() : &m_pMatch->GetHome();
        info.guaranteed = true;
        m_moves.emplace_back(CMatchPowerMove::Create(info));
        return m_moves.back().get();
    }
    // Runs even when a fatal assertion ends a test early, so it must cope with a strip that was
    // never created or is still initialised with a move.
    void TearDown() override
    {
        if (m_pStrip != nullptr)
        {
            // Release lets go of the strip's own content while the move it was given still exists;
            // the lowercase release afterwards drops the fixture's reference from Strip().
            m_pStrip->Release();
            m_pStrip->removeFromParentAndCleanup(true);
            m_pStrip->release();
            m_pStrip = nullptr;
        }
        // The step events are raw pointers reached through the moves, so they are deleted before
        // the moves are cleared.
        for (const auto& pMove : m_moves)
            for (const CMatchPowerMove::TStep& step : pMove->GetSteps())
                delete step.event;
        m_moves.clear();
        match_test::CMatchGLTest::TearDown();
    }

    CPowerMoveSteps* m_pStrip = nullptr;
    // Holding pointers rather than values keeps the addresses returned by Move() valid when the
    // vector grows.
    std::vector<std::unique_ptr<CMatchPowerMove>> m_moves;
};

// Every shipped power move, for each side, played through: the icons laid out from the side that plays it, the
// current step marked when its card is set, each resolved step coloured by who won it (states 1 and 4 for the
// player's move, 2 and 3 for the rival's), the connector after it lit green on a win or blue on a loss, and
// at the end only the steps played left, plain, with every line hidden.
TEST_F(CPowerMoveStepsGLTest, TheStripFollowsEachStepOfTheMove)
{
    int nMoves = 0;
    for (const CMatchPowerMoveDef* pDef : CGameContentMgr::GetInstance()->GetPowerMoveDefs())
        for (bool bHome : {true, false})
        {
            SCOPED_TRACE(std::to_string(pDef->GetID()) + (bHome ? " home" : " away"));
            CMatchPowerMove* pMove = Move(pDef, bHome);
            const int nSteps = static_cast<int>(pMove->GetSteps().size());
            // Moves with no steps, or more than the strip has room for, are skipped; the count
            // checked at the end stops the test passing with nothing played.
            if (nSteps < 1 || nSteps > CPowerMoveSteps::kMaxSteps)
                continue;
            ++nMoves;
            CPowerMoveSteps* pStrip = Strip();
            ASSERT_NE(pStrip, nullptr);
            CPowerMoveSteps::TStepsInitInfo info;
            info.powerMove = pMove;
            ASSERT_TRUE(pStrip->Init(info));
            for (int i = 0; i < nSteps; ++i)
            {
                // Home moves fill the places upwards and away moves downwards: with three steps,
                // away step 0 sits at place 3, step 1 at place 2 and step 2 at place 1.
                const int nPlace = bHome || nSteps == 1 ? i + 1 : nSteps - i;
                EXPECT_EQ(pStrip->GetStepIcon(i), pStrip->GetPlace(nPlace)) << "step " << i;
                EXPECT_EQ(pStrip->GetStepIcon(i)->GetState(), CPowerMoveStepIcon::kToCome);
            }
            // The first argument of GetLine picks green or blue, the second the connector. Before
            // play only blue ones show: one for two steps, both for three.
            EXPECT_EQ(pStrip->GetLine(false, true)->isVisible(), nSteps >= 2);
            EXPECT_EQ(pStrip->GetLine(false, false)->isVisible(), nSteps >= 3);
            EXPECT_FALSE(pStrip->GetLine(true, true)->isVisible());
            EXPECT_FALSE(pStrip->GetLine(true, false)->isVisible());
            while (CMatchEvent* pEvent = pMove->NextStep())
            {
                const int nStep = pMove->GetStep();
                // A step may arrive with its card already chosen; otherwise one is picked here,
                // since the icon is expected to be current only once a card is set.
                if (pMove->GetState() != CMatchPowerMove::kCardChosen)
                    pMove->ChooseCard(pEvent->LeastTiredCandidate());
                EXPECT_EQ(pStrip->GetStepIcon(nStep)->GetState(), CPowerMoveStepIcon::kCurrent) << "step " << nStep;
                const bool bWon = pMove->ResolveStep();
                // Resolving the last step already puts the strip into its final look, so the
                // colours of a step in progress no longer apply and are checked after the loop
                // instead.
                if (pMove->GetState() == CMatchPowerMove::kFinished)
                    break;
                const int nExpected = bHome ? (bWon ? CPowerMoveStepIcon::kSucceeded : CPowerMoveStepIcon::kPlainLost)
                                            : (bWon ? CPowerMoveStepIcon::kFailed : CPowerMoveStepIcon::kPlain);
                EXPECT_EQ(pStrip->GetStepIcon(nStep)->GetState(), nExpected) << "step " << nStep;
                if (nStep <= 1)
                {
                    // The connector order is mirrored like the places: home step 0 lights the
                    // first pair and step 1 the second, while away step 0 lights the second and
                    // step 1 the first.
                    const bool bPairA = (nStep == 0) == bHome;
                    EXPECT_EQ(pStrip->GetLine(true, bPairA)->isVisible(), bWon) << "step " << nStep;
                }
            }
            ASSERT_EQ(pMove->GetState(), CMatchPowerMove::kFinished);
            // GetStep is a zero-based index that stays on the last resolved step. A three-step
            // move ending at its second step gives 1, so two icons remain and GetStepIcon(2) must
            // be null.
            const int nPlayed = pMove->GetStep() + 1;
            for (int i = 0; i < nPlayed; ++i)
            {
                const bool bWon = pMove->GetSteps()[static_cast<size_t>(i)].won;
                // The final look depends on whether the result favours home: a home win or an away
                // loss gives kPlain, a home loss or an away win gives kPlainLost.
                EXPECT_EQ(pStrip->GetStepIcon(i)->GetState(),
                          bWon == bHome ? CPowerMoveStepIcon::kPlain : CPowerMoveStepIcon::kPlainLost)
                    << "step " << i;
                EXPECT_TRUE(pStrip->GetStepIcon(i)->isVisible());
                EXPECT_FALSE(pStrip->GetStepIcon(i)->GetDisc()->isVisible());
            }
            EXPECT_EQ(pStrip->GetStepIcon(nPlayed), nullptr);
            for (bool bGreen : {true, false})
                for (bool bA : {true, false})
                    EXPECT_FALSE(pStrip->GetLine(bGreen, bA)->isVisible());
            // The same strip is initialised again for the next move, so it is emptied first.
            pStrip->Release();
        }
    EXPECT_GT(nMoves, 0);
}

// The icon's states: the question mark with the event hidden, the current step, success and failure colours,
// and the plain look without disc or glow; an unknown state changes nothing.
TEST_F(CPowerMoveStepsGLTest, AStepIconShowsEachStateAsItsTableSays)
{
    CPowerMoveSteps* pStrip = Strip();
    ASSERT_NE(pStrip, nullptr);
    CPowerMoveStepIcon* pIcon = pStrip->GetPlace(1);
    ASSERT_NE(pIcon, nullptr);
    CPowerMoveStepIcon::TIconInitInfo info;
    // The test owns this event and needs it only for its definition, which is all the icon is
    // given.
    std::unique_ptr<CMatchEvent> pEvent(m_pMatch->CreateEvent(28, &m_pMatch->GetHome(), &m_pMatch->GetAway(), true));
    ASSERT_NE(pEvent, nullptr);
    info.eventDef = pEvent->GetEventDef();
    ASSERT_TRUE(pIcon->Init(info));
    ASSERT_NE(pIcon->GetDisc(), nullptr);
    ASSERT_NE(pIcon->GetEventIcon(), nullptr);
    EXPECT_FLOAT_EQ(pIcon->getScale(), 1.15f);
    // One expected look per state. The disc colour is compared only where bDisc is true, so in the
    // last two rows it has no effect.
    struct Case
    {
        int nState;
        const char* szTimeline;
        bool bEventIcon;
        bool bDisc;
        sg2d::sgColor3B disc;
    };
    const Case cases[] = {
        {-1, "interrogante", false, true, {29, 100, 200}},
        {0, "evento", true, true, {32, 125, 252}},
        {1, "ok", true, true, {100, 160, 39}},
        {2, "fail", true, true, {180, 40, 0}},
        {3, "evento", true, false, {180, 40, 0}},
        {4, "evento", true, false, {180, 40, 0}},
    };
    // The rows run in order on one icon, so each state must also undo what the previous one
    // showed, such as the disc left visible by state 2 before state 3.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nState);
        pIcon->SetState(c.nState);
        EXPECT_EQ(pIcon->GetCurrentTimeline(), c.szTimeline);
        EXPECT_EQ(pIcon->GetEventIcon()->isVisible(), c.bEventIcon);
        EXPECT_EQ(pIcon->GetDisc()->isVisible(), c.bDisc);
        if (c.bDisc)
        {
            const sg2d::sgColor3B colour = pIcon->GetDisc()->getColor();
            EXPECT_EQ(colour.r, c.disc.r);
            EXPECT_EQ(colour.g, c.disc.g);
            EXPECT_EQ(colour.b, c.disc.b);
        }
        else
        {
            EXPECT_FALSE(pIcon->GetGlow()->isVisible());
        }
    }
    // The number itself is stored, but the timeline and hidden disc are still those of state 4,
    // the last row applied; reordering the table would change these expectations.
    pIcon->SetState(9);
    EXPECT_EQ(pIcon->GetState(), 9);
    EXPECT_EQ(pIcon->GetCurrentTimeline(), "evento");
    EXPECT_FALSE(pIcon->GetDisc()->isVisible());
}
} // namespace
