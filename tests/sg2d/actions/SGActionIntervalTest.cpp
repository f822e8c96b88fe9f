/*
 * Checks the interval actions by running them on a colour node and reading the node's state after
 * set frames. Two tables drive most of the cases: one samples each action at every quarter of a
 * second, the other runs a reversed action to its end and compares the final state. The separate
 * tests use ProbeAction to see which times sequences, spawns and repeats hand to their inner
 * actions, and how often they start and stop them. One timing rule underlies the frame counts: an
 * action's first frame counts no time, so a run needs one frame more than its duration suggests.
 */
#include "sg2d/actions/SGActionInterval.h"

#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGFadeOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGRepeat.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGReverseTime.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/actions/SGRotateTo.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/actions/SGShow.h"
#include "sg2d/actions/SGSpawn.h"
#include "sg2d/actions/SGTintTo.h"
#include "sg2d/cocoa/SGArray.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"
#include "tests/sg2d/actions/ActionTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGActionIntervalTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        // The node is autoreleased and the fixture takes no reference, so a test here must not
        // drain the pool while it still uses m_pNode.
        m_pNode = ColorNode::create();
        m_pNode->onEnter();
    }
    void TearDown() override
    {
        // The node leaves and is cleaned up while the director still exists; the base class purges
        // it last.
        m_pNode->onExit();
        m_pNode->cleanup();
        SGEngineTest::TearDown();
    }
    void frame(float dt) { actionManager()->update(dt); }

    ColorNode* m_pNode = nullptr;
};

// One reading of a node: one float for each quantity that a probe function looks at.
typedef std::vector<float> Values;

struct IntervalCase
{
    const char* name;
    // Sets the node's state before the action starts, since actions such as SGMoveBy and SGFadeTo
    // work from the state they find at the start.
    std::function<void(ColorNode*)> prepare;
    // A one-second action.
    std::function<SGFiniteTimeAction*()> make;
    // Reads from the node the quantities to be compared, in the order used in the expected values.
    std::function<Values(ColorNode*)> probe;
    // At 0, 25, 50, 75 and 100 % of the time.
    std::vector<Values> expected;
};

class SGIntervalActionValuesTest : public SGActionIntervalTest, public ::testing::WithParamInterface<IntervalCase>
{
};

TEST_P(SGIntervalActionValuesTest, GivesItsValuesAtEveryQuarterAndFinishes)
{
    const IntervalCase& c = GetParam();
    // This has to come before runAction, or the action would start from the node's default state.
    c.prepare(m_pNode);
    SGFiniteTimeAction* pAction = c.make();
    // The expected rows are fractions of one second, so any other duration would make the samples
    // below meaningless.
    ASSERT_FLOAT_EQ(1.0f, pAction->getDuration());
    m_pNode->runAction(pAction);
    for (size_t i = 0; i < c.expected.size(); ++i)
    {
        // The first frame counts no time.
        frame(0.25f);
        Values actual = c.probe(m_pNode);
        // An assertion and not an expectation, because the loop below indexes both lists.
        ASSERT_EQ(c.expected[i].size(), actual.size());
        for (size_t j = 0; j < actual.size(); ++j)
            EXPECT_NEAR(c.expected[i][j], actual[j], 1e-3f) << "at " << i * 25 << "%, value " << j;
    }
    // The fifth frame brings the action to 1 second, and the same frame must also remove it from
    // the node.
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
}

Values Position(ColorNode* p)
{
    return {p->getPositionX(), p->getPositionY()};
}
Values Rotation(ColorNode* p)
{
    return {p->getRotation()};
}
Values Scales(ColorNode* p)
{
    return {p->getScaleX(), p->getScaleY()};
}
// Opacity and colour are bytes, widened to float so that all probes share one return type.
Values Opacity(ColorNode* p)
{
    return {static_cast<float>(p->getOpacity())};
}
Values Color(ColorNode* p)
{
    return {static_cast<float>(p->getColor().r), static_cast<float>(p->getColor().g),
            static_cast<float>(p->getColor().b)};
}
// For the spawn case, where a move along x and a turn run side by side; y is left out.
Values PositionAndRotation(ColorNode* p)
{
    return {p->getPositionX(), p->getRotation()};
}
// Stands in for cases that start from the node's defaults. An empty std::function would throw when
// the test calls it.
void Nothing(ColorNode*)
{
}

// Turns take the short way round: from 350 to 10 the difference of -340 becomes +20, so the node
// ends at 370 and not at 10. From -190 to 0 the difference of 190 becomes -170, which ends at
// -360. Fades and tints drop the fraction when they store a byte: FadeIn at a quarter is 255 ×
// 0.25 = 63.75, stored as 63.
const IntervalCase kIntervalCases[] = {
    {"MoveTo",
     Nothing,
     [] { return SGMoveTo::create(1, SGPoint(100, 40)); },
     Position,
     {{0, 0}, {25, 10}, {50, 20}, {75, 30}, {100, 40}}},
    {"MoveBy",
     [](ColorNode* p) { p->setPosition(10, 10); },
     [] { return SGMoveBy::create(1, SGPoint(40, -20)); },
     Position,
     {{10, 10}, {20, 5}, {30, 0}, {40, -5}, {50, -10}}},
    {"RotateToTurnsForwardTheShortWay",
     [](ColorNode* p) { p->setRotation(350); },
     [] { return SGRotateTo::create(1, 10); },
     Rotation,
     {{350}, {355}, {360}, {365}, {370}}},
    {"RotateToTurnsBackTheShortWay",
     [](ColorNode* p) { p->setRotation(-190); },
     [] { return SGRotateTo::create(1, 0); },
     Rotation,
     {{-190}, {-232.5f}, {-275}, {-317.5f}, {-360}}},
    {"RotateToReducesTheStartAngle",
     [](ColorNode* p) { p->setRotation(400); },
     [] { return SGRotateTo::create(1, 0); },
     Rotation,
     {{40}, {30}, {20}, {10}, {0}}},
    {"RotateBy",
     [](ColorNode* p) { p->setRotation(30); },
     [] { return SGRotateBy::create(1, -90); },
     Rotation,
     {{30}, {7.5f}, {-15}, {-37.5f}, {-60}}},
    {"ScaleTo",
     Nothing,
     [] { return SGScaleTo::create(1, 3); },
     Scales,
     {{1, 1}, {1.5f, 1.5f}, {2, 2}, {2.5f, 2.5f}, {3, 3}}},
    {"ScaleToEachAxis",
     [](ColorNode* p) { p->setScaleX(2); },
     [] { return SGScaleTo::createXY(1, 0, 3); },
     Scales,
     {{2, 1}, {1.5f, 1.5f}, {1, 2}, {0.5f, 2.5f}, {0, 3}}},
    {"FadeIn", Nothing, [] { return SGFadeIn::create(1); }, Opacity, {{0}, {63}, {127}, {191}, {255}}},
    {"FadeOut", Nothing, [] { return SGFadeOut::create(1); }, Opacity, {{255}, {191}, {127}, {63}, {0}}},
    {"FadeTo",
     [](ColorNode* p) { p->setOpacity(200); },
     [] { return SGFadeTo::create(1, 100); },
     Opacity,
     {{200}, {175}, {150}, {125}, {100}}},
    {"TintTo",
     Nothing,
     [] { return SGTintTo::create(1, 0, 128, 10); },
     Color,
     {{255, 255, 255}, {191, 223, 193}, {127, 191, 132}, {63, 159, 71}, {0, 128, 10}}},
    {"DelayTime",
     [](ColorNode* p) { p->setPosition(5, 5); },
     [] { return SGDelayTime::create(1); },
     Position,
     {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}}},
    {"SequenceOfTwoMoves",
     Nothing,
     []
     {
         // The second move starts from where the first one ended, so at 75 % it is halfway from
         // (50, 0) to (50, 100). The closing nullptr ends the argument list.
         return SGSequence::create(SGMoveTo::create(0.5f, SGPoint(50, 0)), SGMoveTo::create(0.5f, SGPoint(50, 100)),
                                   nullptr);
     },
     Position,
     {{0, 0}, {25, 0}, {50, 0}, {50, 50}, {50, 100}}},
    {"SpawnOfAMoveAndAShorterTurn",
     Nothing,
     [] { return SGSpawn::create(SGMoveTo::create(1, SGPoint(100, 0)), SGRotateBy::create(0.5f, 90), nullptr); },
     PositionAndRotation,
     {{0, 0}, {25, 45}, {50, 90}, {75, 90}, {100, 90}}},
    {"ReverseTimeOfAMove",
     Nothing,
     [] { return SGReverseTime::create(SGMoveBy::create(1, SGPoint(100, 0))); },
     Position,
     {{100, 0}, {75, 0}, {50, 0}, {25, 0}, {0, 0}}},
    // A frame that crosses into the next cycle hands the inner action the repeat's own time past the cycle's
    // start; frames inside a cycle get the cycle's time.
    {"RepeatOfAMove",
     Nothing,
     [] { return SGRepeat::create(SGMoveBy::create(0.5f, SGPoint(10, 0)), 2); },
     Position,
     {{0, 0}, {5, 0}, {5, 0}, {12.5f, 0}, {20, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Actions, SGIntervalActionValuesTest, ::testing::ValuesIn(kIntervalCases),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

TEST_F(SGActionIntervalTest, ZeroDurationTakesTwoFrames)
{
    ProbeAction* pAction = ProbeAction::create(0);
    // A zero duration is replaced by the smallest step above 1, so that dividing the elapsed time
    // by it stays defined.
    EXPECT_EQ(FLT_EPSILON, pAction->getDuration());
    m_pNode->runAction(pAction);
    // Keeps the probe readable after the action manager has dropped it.
    pAction->retain();
    frame(1.0f / 60);
    frame(1.0f / 60);
    // The first frame gives 0 whatever its length; the second is far longer than the duration and
    // is held at 1.
    EXPECT_EQ((Values{0, 1}), pAction->updates);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
    pAction->release();
}

TEST_F(SGActionIntervalTest, SequenceOfOneActionIsThatActionAndOfNoneIsNull)
{
    SGFiniteTimeAction* pMove = SGMoveTo::create(1, SGPoint(1, 1));
    // A single action is returned as it is, without a wrapper, so the result may not be an
    // SGSequence and must not be cast to one unchecked.
    EXPECT_EQ(pMove, SGSequence::create(pMove, nullptr));
    EXPECT_EQ(nullptr, SGSequence::create(nullptr));
    EXPECT_EQ(pMove, SGSequence::createWithArray(SGArray::create(pMove, nullptr)));
    // The list ends at the first null, so a leading null hides the move behind it.
    EXPECT_EQ(nullptr, SGSpawn::create(nullptr, pMove));

    SGFiniteTimeAction* pChain = SGSequence::createWithArray(
        SGArray::create(ProbeAction::create(1), ProbeAction::create(2), ProbeAction::create(3), nullptr));
    // The durations add up over the whole chain: 1 + 2 + 3 = 6.
    EXPECT_FLOAT_EQ(6.0f, pChain->getDuration());
}

TEST_F(SGActionIntervalTest, SequenceJumpingPastItsSplitFinishesTheFirstAction)
{
    ProbeAction* pFirst = ProbeAction::create(0.5f);
    ProbeAction* pSecond = ProbeAction::create(0.5f);
    m_pNode->runAction(SGSequence::createWithTwoActions(pFirst, pSecond));
    frame(0.1f);
    // The time jumps from 0 to 0.8, over the split at 0.5. The first action still gets its closing
    // update at 1 and its stop before the second starts, and the second is handed its own share:
    // (0.8 - 0.5) / 0.5 = 0.6.
    frame(0.8f);
    EXPECT_EQ((Values{0, 1}), pFirst->updates);
    EXPECT_EQ(1, pFirst->stops);
    EXPECT_EQ(1, pSecond->starts);
    ASSERT_EQ(1u, pSecond->updates.size());
    EXPECT_NEAR(0.6f, pSecond->updates[0], 1e-6f);
}

// Sits in the unnamed namespace, so it does not clash with the class of the same name in the
// instant action tests.
class Callee : public SGObject
{
public:
    void call() { ++calls; }
    int calls = 0;
};

TEST_F(SGActionIntervalTest, SequenceStartingWithAnInstantActionPerformsItInTheFirstFrame)
{
    Callee* pCallee = new Callee();
    m_pNode->runAction(SGSequence::create(SGCallFunc::create(pCallee, SG_CALLFUNC_SELECTOR(Callee::call)),
                                          SGMoveTo::create(1, SGPoint(10, 0)), nullptr));
    // The callback takes no time, so the split lies at 0 and the first frame is already past it.
    // The second frame shows that it is not performed again.
    frame(0.5f);
    EXPECT_EQ(1, pCallee->calls);
    frame(0.5f);
    EXPECT_EQ(1, pCallee->calls);
    // The move is only half done here, so it is stopped before the test gives up its callee.
    m_pNode->stopAllActions();
    pCallee->release();
}

TEST_F(SGActionIntervalTest, SpawnLengthensTheShorterActionWithADelay)
{
    ProbeAction* pShort = ProbeAction::create(1);
    ProbeAction* pLong = ProbeAction::create(3);
    SGFiniteTimeAction* pSpawn = SGSpawn::create(pShort, pLong, nullptr);
    EXPECT_FLOAT_EQ(3.0f, pSpawn->getDuration());
    m_pNode->runAction(pSpawn);
    frame(0.1f);
    // At 1.5 of 3 seconds the long action is at 0.5. The short one ended after 1 second, so it
    // gets its last update at 1 and its stop, and a delay fills the other 2 seconds.
    frame(1.5f);
    EXPECT_EQ((Values{0, 1}), pShort->updates);
    EXPECT_EQ(1, pShort->stops);
    EXPECT_EQ((Values{0, 0.5f}), pLong->updates);
}

TEST_F(SGActionIntervalTest, RepeatEndsWithItsInnerActionFinishedAndStopped)
{
    ProbeAction* pInner = ProbeAction::create(0.5f);
    SGRepeat* pRepeat = SGRepeat::create(pInner, 3);
    EXPECT_FLOAT_EQ(1.5f, pRepeat->getDuration());
    m_pNode->runAction(pRepeat);
    // Four frames reach 0, 0.5, 1 and 1.5 seconds, the end of the third cycle.
    for (int i = 0; i < 4; ++i)
        frame(0.5f);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
    EXPECT_EQ(1.0f, pInner->updates.back());
    // A stopped action has no target, so this shows that the repeat stopped its inner action and
    // did not just leave it at its last time.
    EXPECT_EQ(nullptr, pInner->getTarget());
    // One start comes with the repeat itself and one with each of the two later cycles.
    EXPECT_EQ(3, pInner->starts);
}

struct InstantRepeatCase
{
    const char* name;
    unsigned int times;
    // The number of calls expected on the callee, which differs from the count asked for.
    int performed;
};

class SGInstantRepeatTest : public SGActionIntervalTest, public ::testing::WithParamInterface<InstantRepeatCase>
{
};

TEST_P(SGInstantRepeatTest, PerformsTheInstantActionOnceLessThanAskedAndFinishes)
{
    Callee* pCallee = new Callee();
    m_pNode->runAction(
        SGRepeat::create(SGCallFunc::create(pCallee, SG_CALLFUNC_SELECTOR(Callee::call)), GetParam().times));
    // More frames than the repeat needs, so that a surplus call would show up in the count.
    frame(0.1f);
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(GetParam().performed, pCallee->calls);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
    pCallee->release();
}

// A count of 0 finishes at once instead of wrapping round to four thousand million performances.
const InstantRepeatCase kInstantRepeatCases[] = {
    {"Zero", 0, 0},
    {"One", 1, 0},
    {"Three", 3, 2},
};

INSTANTIATE_TEST_SUITE_P(Counts, SGInstantRepeatTest, ::testing::ValuesIn(kInstantRepeatCases),
                         [](const ::testing::TestParamInfo<InstantRepeatCase>& info) { return info.param.name; });

TEST_F(SGActionIntervalTest, RepeatOfAnInstantActionWithZeroTimesFinishesAfterItsFirstFrame)
{
    Callee* pCallee = new Callee();
    SGRepeat* pRepeat = SGRepeat::create(SGCallFunc::create(pCallee, SG_CALLFUNC_SELECTOR(Callee::call)), 0);
    m_pNode->runAction(pRepeat);
    // A single frame, unlike the table's three: the repeat has to be gone after its very first
    // update.
    frame(0.1f);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
    EXPECT_EQ(0, pCallee->calls);
    pCallee->release();
}

TEST_F(SGActionIntervalTest, RepeatForeverCarriesTheSurplusIntoTheNextCycle)
{
    ProbeAction* pInner = ProbeAction::create(1);
    SGRepeatForever* pForever = SGRepeatForever::create(pInner);
    m_pNode->runAction(pForever);
    frame(0.1f);
    // The inner action ends at 1 second and is started again, and the 0.3 left over from the frame
    // goes into the new cycle. Dropping it would make a looping action lag behind by a little in
    // each cycle.
    frame(1.3f);
    EXPECT_EQ(2, pInner->starts);
    EXPECT_NEAR(0.3f, pInner->getElapsed(), 1e-6f);
    EXPECT_FALSE(pForever->isDone());
    EXPECT_EQ(1u, m_pNode->numberOfRunningActions());

    // The repeat is driven through its step; a direct update passes nothing on, so the probe's
    // last time stays at 0.3.
    pForever->update(0.5f);
    EXPECT_NEAR(0.3f, pInner->updates.back(), 1e-6f);
}

TEST_F(SGActionIntervalTest, FadeOverANodeWithoutColourFinishesWithoutEffect)
{
    // A plain SGNode lacks SGRGBAProtocol, so the fade and the tint find nothing to change. They
    // must still run out their 0.5 seconds and be removed.
    SGNode* pPlain = SGNode::create();
    pPlain->onEnter();
    pPlain->runAction(SGFadeIn::create(0.5f));
    pPlain->runAction(SGTintTo::create(0.5f, 1, 2, 3));
    for (int i = 0; i < 3; ++i)
        frame(0.25f);
    EXPECT_EQ(0u, pPlain->numberOfRunningActions());
    pPlain->onExit();
}

TEST_F(SGActionIntervalTest, ActionsWithoutAReverseStopTheProgram)
{
    // Actions that go to an absolute value do not know where they will start, so they have no
    // opposite. EXPECT_DEATH runs each statement in a child process, which lets the test go on to
    // the next.
    EXPECT_SG_ASSERT(SGMoveTo::create(1, SGPoint(1, 1))->reverse(), "false");
    EXPECT_SG_ASSERT(SGRotateTo::create(1, 1)->reverse(), "false");
    EXPECT_SG_ASSERT(SGScaleTo::create(1, 1)->reverse(), "false");
    EXPECT_SG_ASSERT(SGFadeTo::create(1, 1)->reverse(), "false");
    EXPECT_SG_ASSERT(SGTintTo::create(1, 1, 1, 1)->reverse(), "false");
}

struct ReverseCase
{
    const char* name;
    std::function<SGFiniteTimeAction*()> make;
    std::function<Values(ColorNode*)> probe;
    // The node's state after the reversed action has run its full second.
    Values finalValues;
};

class SGIntervalReverseTest : public SGActionIntervalTest, public ::testing::WithParamInterface<ReverseCase>
{
};

TEST_P(SGIntervalReverseTest, ReversedActionPlaysTheOtherWay)
{
    const ReverseCase& c = GetParam();
    // Starting away from zero shows whether a move is relative, and an opacity of 128 lies between
    // the two ends, so a fade in either direction has to change it.
    m_pNode->setPosition(100, 100);
    m_pNode->setOpacity(128);
    SGFiniteTimeAction* pReversed = c.make()->reverse();
    m_pNode->runAction(pReversed);
    // Three frames reach 0, 0.5 and 1 second.
    frame(0.5f);
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(c.finalValues, c.probe(m_pNode));
}

// Every result starts from (100, 100): the repeat undoes four moves of 5, giving 100 - 20 = 80 in
// y, while the reversed ReverseTime plays its move forwards to (101, 102).
const ReverseCase kReverseCases[] = {
    {"MoveBy", [] { return SGMoveBy::create(1, SGPoint(10, -20)); }, Position, {90, 120}},
    {"RotateBy", [] { return SGRotateBy::create(1, 30); }, Rotation, {-30}},
    {"FadeInFadesOut", [] { return SGFadeIn::create(1); }, Opacity, {0}},
    {"FadeOutFadesIn", [] { return SGFadeOut::create(1); }, Opacity, {255}},
    {"SequenceRunsBackwards",
     [] { return SGSequence::create(SGMoveBy::create(0.5f, SGPoint(10, 0)), SGFadeOut::create(0.5f), nullptr); },
     [](ColorNode* p) {
         // The reversed sequence first fades in to 255 and then moves back by 10, to x = 90.
         return Values{p->getPositionX(), static_cast<float>(p->getOpacity())};
     },
     {90, 255}},
    {"Repeat", [] { return SGRepeat::create(SGMoveBy::create(0.25f, SGPoint(0, 5)), 4); }, Position, {100, 80}},
    {"ReverseTimeIsItsActionAgain",
     [] { return SGReverseTime::create(SGMoveBy::create(1, SGPoint(1, 2))); },
     Position,
     {101, 102}},
    {"DelayTime", [] { return SGDelayTime::create(1); }, Position, {100, 100}},
};

INSTANTIATE_TEST_SUITE_P(Actions, SGIntervalReverseTest, ::testing::ValuesIn(kReverseCases),
                         [](const ::testing::TestParamInfo<ReverseCase>& info) { return info.param.name; });

TEST_F(SGActionIntervalTest, CopiesStartUnstartedWithTheSameParameters)
{
    SGSequence* pSequence = SGSequence::createWithTwoActions(SGMoveBy::create(0.5f, SGPoint(10, 0)),
                                                             SGMoveBy::create(0.5f, SGPoint(0, 10)));
    pSequence->setTag(9);
    m_pNode->runAction(pSequence);
    // Puts the original in its started state with a target, so that the copy below is taken from a
    // running action.
    frame(0.5f);

    SGAction* pCopy = static_cast<SGAction*>(pSequence->copy()->autorelease());
    EXPECT_EQ(nullptr, pCopy->getTarget());
    EXPECT_EQ(9, pCopy->getTag());
    // The one reference is the pool's: autorelease took over the one that copy() returned, and the
    // copy is not yet run by anything.
    EXPECT_EQ(1u, pCopy->retainCount());
    m_pNode->stopAllActions();

    ColorNode* pOther = ColorNode::create();
    pOther->onEnter();
    pOther->runAction(pCopy);
    for (int i = 0; i < 3; ++i)
        frame(0.5f);
    // Both moves of the copy act on the other node, while the first node stays at 0, because its
    // own sequence had one frame, which counts no time, before it was stopped.
    EXPECT_TRUE(pOther->getPosition().equals(SGPoint(10, 10)));
    EXPECT_EQ(0.0f, m_pNode->getPositionX());
    pOther->onExit();
}
} // namespace
