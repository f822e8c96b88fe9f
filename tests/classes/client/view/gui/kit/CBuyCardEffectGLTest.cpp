#include "classes/client/view/gui/kit/CBuyCardEffect.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/actions/SGMoveBy.h"

#include <gtest/gtest.h>

#include <string>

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

int Running(CBaseSGBLayer* pLayer)
{
    return pLayer != nullptr && pLayer->GetAnimationManager() != nullptr
               ? pLayer->GetAnimationManager()->getRunningSequenceId()
               : -2;
}

class CBuyCardEffectGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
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
        if (m_pEffect != nullptr)
        {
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
    ASSERT_NE(nullptr, pCard->getActionByTag(kTag));
    m_pEffect->SetCard(pCard);
    EXPECT_EQ(pCard, m_pEffect->GetCard());
    EXPECT_EQ(m_pEffect->GetCardHolder(), pCard->getParent());
    EXPECT_EQ(nullptr, pCard->getActionByTag(kTag));
}

TEST_P(CBuyCardEffectTimelineGLTest, EachTimelineRestartsTheFlashesAndTheLines)
{
    const int nOwn = m_pEffect->GetAnimationManager()->getSequenceId(GetParam());
    ASSERT_GE(nOwn, 0);
    CEndCounter counter;
    m_pEffect->PlayAnimation(GetParam(), &counter, SG_CALLFUNC_SELECTOR(CEndCounter::Ended));
    EXPECT_EQ(nOwn, Running(m_pEffect));
    for (CBaseSGBLayer* pPart : {m_pEffect->GetFlashes(), m_pEffect->GetLines()})
        EXPECT_EQ(pPart->GetAnimationManager()->getSequenceId(CBuyCardEffect::kSubTimeline), Running(pPart));
    Frames(90);
    EXPECT_EQ(1, counter.nEnded);
}

INSTANTIATE_TEST_SUITE_P(Timelines, CBuyCardEffectTimelineGLTest, testing::ValuesIn(kTimelines));
