/*
 * Plays the timelines of an effect that presents a card and checks the card it holds, the flashes
 * and lines it drives and its dimming of the screen. The fixture puts the effect on the city's
 * overlay and initialises it, and on the way out it hands the card back before it releases the
 * effect. A counter is told when a timeline ends, so a test starts one, lets frames run and then
 * checks that the end came exactly once.
 */
#include "classes/client/view/gui/kit/CBuyCardEffect.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
// Counts the ends of a timeline.
class CEndCounter : public sg2d::SGObject
{
public:
    void Ended() { ++nEnded; }
    int nEnded = 0;
};

// A missing layer or animation manager gives -2, which cannot equal the id of an existing
// timeline, since the test asserts that those are at least 0.
int Running(CBaseSGBLayer* pLayer)
{
    return pLayer != nullptr && pLayer->GetAnimationManager() != nullptr
               ? pLayer->GetAnimationManager()->getRunningSequenceId()
               : -2;
}

// The effect's own colour layers (not those of its flashes and lines): its dimming of the screen behind the card.
std::vector<sg2d::SGLayerColor*> Dimmers(CBuyCardEffect* pEffect)
{
    std::vector<sg2d::SGLayerColor*> found;
    // Only direct children are looked at, which leaves out the layers inside the flashes and
    // lines. The array may be null for a node without children.
    sg2d::SGArray* pChildren = pEffect->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        if (auto* pColour = dynamic_cast<sg2d::SGLayerColor*>(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i))))
            found.push_back(pColour);
    return found;
}

class CBuyCardEffectGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // setup would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        m_pEffect = CBuyCardEffect::GetOrCreate(m_pDirector, nullptr);
        ASSERT_NE(nullptr, m_pEffect);
        City()->GetOverlayNode()->addChild(m_pEffect);
        ASSERT_TRUE(m_pEffect->Init(CBuyCardEffect::TTInitInfo()));
        ASSERT_NE(nullptr, m_pEffect->GetFlashes());
        ASSERT_NE(nullptr, m_pEffect->GetLines());
    }
    void TearDown() override
    {
        // Null when SetUp stopped before the effect was created; TearDown runs even then.
        if (m_pEffect != nullptr)
        {
            // The card is handed back first, while the effect still holds it.
            if (CCardFlowCard* pCard = m_pEffect->GetCard())
                Give(pCard);
            m_pEffect->Release();
            m_pEffect->removeFromParentAndCleanup(true);
        }
        cards_test::CCardGLTest::TearDown();
    }
    CBuyCardEffect* m_pEffect = nullptr;
};

const char* const kTimelines[] = {"anim1", "anim2", "ciclo"};

class CBuyCardEffectTimelineGLTest : public CBuyCardEffectGLTest, public testing::WithParamInterface<const char*>
{
};
} // namespace

TEST_F(CBuyCardEffectGLTest, SetCardMovesTheCardIntoItsHolderAndStopsItsActions)
{
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = OwnedCard(0);
    CCardFlowCard* pCard = MakeCard(info);
    ASSERT_NE(nullptr, pCard);
    constexpr int kTag = 4711;
    sg2d::SGAction* pMove = sg2d::SGMoveBy::create(5.0f, sg2d::SGPoint(100, 0));
    pMove->setTag(kTag);
    pCard->runAction(pMove);
    // The move lasts 5 seconds and no frame runs in this test, so the action can only disappear
    // later because SetCard stopped it.
    ASSERT_NE(nullptr, pCard->getActionByTag(kTag));
    m_pEffect->SetCard(pCard);
    EXPECT_EQ(pCard, m_pEffect->GetCard());
    EXPECT_EQ(m_pEffect->GetCardHolder(), pCard->getParent());
    EXPECT_EQ(nullptr, pCard->getActionByTag(kTag));
}

TEST_P(CBuyCardEffectTimelineGLTest, EachTimelineRestartsTheFlashesAndTheLines)
{
    // A negative id means that the layout has no timeline of this name.
    const int nOwn = m_pEffect->GetAnimationManager()->getSequenceId(GetParam());
    ASSERT_GE(nOwn, 0);
    CEndCounter counter;
    m_pEffect->PlayAnimation(GetParam(), &counter, SG_CALLFUNC_SELECTOR(CEndCounter::Ended));
    EXPECT_EQ(nOwn, Running(m_pEffect));
    // The name is looked up in each part's own manager, because an id is valid only within the
    // manager that gave it.
    for (CBaseSGBLayer* pPart : {m_pEffect->GetFlashes(), m_pEffect->GetLines()})
        EXPECT_EQ(pPart->GetAnimationManager()->getSequenceId(CBuyCardEffect::kSubTimeline), Running(pPart));
    Frames(90);
    // Exactly one: 0 would mean the end was never reported, and more that the timeline reported it
    // again while the frames ran.
    EXPECT_EQ(1, counter.nEnded);
}

// The reveal dims the screen behind the card; once the card has settled the screen is as bright as before, since the
// effect stays over its screen (the album's page) until the next card.
TEST_F(CBuyCardEffectGLTest, TheRevealDimsTheScreenAndTheSettlingLiftsTheDimming)
{
    const std::vector<sg2d::SGLayerColor*> dimmers = Dimmers(m_pEffect);
    // Also guards the use of dimmers[0] below.
    ASSERT_EQ(1u, dimmers.size());
    CEndCounter counter;
    m_pEffect->PlayAnimation("anim1", &counter, SG_CALLFUNC_SELECTOR(CEndCounter::Ended));
    Frames(90);
    ASSERT_EQ(1, counter.nEnded);
    // The dimming must outlast the first timeline; the second one has to take it to 0. The cast
    // makes a failure print a number instead of a character.
    EXPECT_GT(static_cast<int>(dimmers[0]->getOpacity()), 100);
    m_pEffect->PlayAnimation("anim2", &counter, SG_CALLFUNC_SELECTOR(CEndCounter::Ended));
    Frames(90);
    // The same counter serves both timelines, so the second end brings it from 1 to 2.
    ASSERT_EQ(2, counter.nEnded);
    EXPECT_EQ(0, static_cast<int>(dimmers[0]->getOpacity()));
}

// No naming function is given, so gtest numbers the cases 0 to 2 in the order of kTimelines.
INSTANTIATE_TEST_SUITE_P(Timelines, CBuyCardEffectTimelineGLTest, testing::ValuesIn(kTimelines));
