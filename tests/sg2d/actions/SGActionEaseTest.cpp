/*
 * Checks the ease actions, which bend the time they are given and hand the result to an inner
 * action. A table gives each ease a factory, its expected curve at five times and the type it
 * reverses into; the parameterized tests run these cases against a ProbeAction that records the
 * eased times. The remaining tests cover what the table cannot: exact end values, overshoot, a
 * zero elastic period, reversed parameters and a full run through the action manager. Most drive
 * the ease directly with startWithTarget and update, so no frame timing comes into their numbers.
 */
#include "sg2d/actions/SGActionEase.h"

#include "sg2d/actions/SGEaseBackIn.h"
#include "sg2d/actions/SGEaseBackInOut.h"
#include "sg2d/actions/SGEaseBackOut.h"
#include "sg2d/actions/SGEaseBounceIn.h"
#include "sg2d/actions/SGEaseBounceInOut.h"
#include "sg2d/actions/SGEaseBounceOut.h"
#include "sg2d/actions/SGEaseElasticIn.h"
#include "sg2d/actions/SGEaseElasticInOut.h"
#include "sg2d/actions/SGEaseElasticOut.h"
#include "sg2d/actions/SGEaseExponentialIn.h"
#include "sg2d/actions/SGEaseExponentialInOut.h"
#include "sg2d/actions/SGEaseExponentialOut.h"
#include "sg2d/actions/SGEaseIn.h"
#include "sg2d/actions/SGEaseInOut.h"
#include "sg2d/actions/SGEaseOut.h"
#include "sg2d/actions/SGEaseSineIn.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGMoveTo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeindex>
#include <typeinfo>

#include "tests/sg2d/SGTestSupport.h"
#include "tests/sg2d/actions/ActionTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGActionEaseTest : public SGEngineTest
{
protected:
    // The times the ease hands its inner action for the given times.
    static std::vector<float> eased(SGActionInterval* pEase, ProbeAction* pInner, const std::vector<float>& times)
    {
        // Starting the ease starts the inner action too, so a second call with the same ease
        // begins a new run; the probe's list of updates is not cleared by it.
        pEase->startWithTarget(SGNode::create());
        std::vector<float> values;
        for (float t : times)
        {
            pEase->update(t);
            // Reading back() relies on the ease passing an update on to the inner action each
            // time, even at 0 and 1. Times left in the list by an earlier run do no harm, because
            // the newest entry is the one read.
            values.push_back(pInner->updates.back());
        }
        return values;
    }
};

struct EaseCase
{
    const char* name;
    // A factory and not an action, because the table is built before any test has its director:
    // each test makes its own objects, which the purge at its end can then free.
    std::function<SGActionInterval*(SGActionInterval* pInner)> make;
    // At t = 0, 0.25, 0.5, 0.75 and 1 (computed in double precision from the curves' definitions).
    std::vector<double> values;
    // The dynamic type expected from reverse(): In and Out forms swap, while the plain ease and
    // the InOut forms give their own type.
    std::type_index reversedType;
};

class SGEaseValuesTest : public SGActionEaseTest, public ::testing::WithParamInterface<EaseCase>
{
};

TEST_P(SGEaseValuesTest, HandsTheInnerActionTheEasedTime)
{
    const EaseCase& c = GetParam();
    ProbeAction* pInner = ProbeAction::create(2);
    SGActionInterval* pEase = c.make(pInner);
    // The ease takes its length from the inner action, whose 2 seconds differ from the 1 second
    // used elsewhere here.
    EXPECT_FLOAT_EQ(2.0f, pEase->getDuration());
    std::vector<float> values = eased(pEase, pInner, {0, 0.25f, 0.5f, 0.75f, 1});
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(c.values[i], values[i], 2e-5) << "at t = " << i * 0.25;
}

TEST_P(SGEaseValuesTest, ReversesIntoItsCounterpart)
{
    const EaseCase& c = GetParam();
    SGActionInterval* pReversed = c.make(ProbeAction::create(1))->reverse();
    EXPECT_EQ(c.reversedType, std::type_index(typeid(*pReversed)));
    // The reversed ease wraps the reverse of the inner action, which for a probe is another
    // ProbeAction.
    EXPECT_NE(nullptr, dynamic_cast<ProbeAction*>(static_cast<SGActionEase*>(pReversed)->getInnerAction()));
}

TEST_P(SGEaseValuesTest, CopyEasesTheSameWay)
{
    const EaseCase& c = GetParam();
    ProbeAction* pInner = ProbeAction::create(1);
    SGActionEase* pEase = static_cast<SGActionEase*>(c.make(pInner));
    // copy() gives the caller a reference of its own, and autorelease hands it to the pool. The
    // copy must have an inner action of its own, or two running copies would disturb each other's
    // state.
    SGActionEase* pCopy = static_cast<SGActionEase*>(pEase->copy()->autorelease());
    ProbeAction* pCopiedInner = dynamic_cast<ProbeAction*>(pCopy->getInnerAction());
    ASSERT_NE(nullptr, pCopiedInner);
    EXPECT_NE(pInner, pCopiedInner);
    EXPECT_EQ(std::type_index(typeid(*pEase)), std::type_index(typeid(*pCopy)));
    // One point off the ends is enough to tell the curves apart from a plain ease: for SGEaseIn
    // with rate 2 it is 0.25² = 0.0625, which shows that the copy kept its rate.
    EXPECT_NEAR(c.values[1], eased(pCopy, pCopiedInner, {0.25f})[0], 2e-5);
}

// The ## drops the comma before an empty argument list, so the same macro serves eases with and
// without a rate or period.
#define EASE(cls, ...)                                                                                                 \
    [](SGActionInterval* p) -> SGActionInterval* { return cls::create(p, ##__VA_ARGS__); }

// Two rows worked through at t = 0.25: Out with rate 2 takes the root, 0.25^(1/2) = 0.5, and InOut
// with rate 3 doubles the time, cubes it and halves the result, 0.5³ / 2 = 0.0625.
const EaseCase kEaseCases[] = {
    {"Plain", EASE(SGActionEase), {0, 0.25, 0.5, 0.75, 1}, typeid(SGActionEase)},
    {"In", EASE(SGEaseIn, 2.0f), {0, 0.0625, 0.25, 0.5625, 1}, typeid(SGEaseIn)},
    {"Out", EASE(SGEaseOut, 2.0f), {0, 0.5, 0.707106781, 0.866025404, 1}, typeid(SGEaseOut)},
    {"InOut", EASE(SGEaseInOut, 3.0f), {0, 0.0625, 0.5, 0.9375, 1}, typeid(SGEaseInOut)},
    {"ExponentialIn",
     EASE(SGEaseExponentialIn),
     {0, 0.00452427173, 0.03025, 0.175776695, 0.999},
     typeid(SGEaseExponentialOut)},
    {"ExponentialOut",
     EASE(SGEaseExponentialOut),
     {0, 0.823223305, 0.96875, 0.994475728, 1},
     typeid(SGEaseExponentialIn)},
    {"ExponentialInOut",
     EASE(SGEaseExponentialInOut),
     {0.00048828125, 0.015625, 0.5, 0.984375, 0.999511719},
     typeid(SGEaseExponentialInOut)},
    {"SineIn", EASE(SGEaseSineIn), {0, 0.0761204675, 0.292893219, 0.617316568, 1}, typeid(SGEaseSineOut)},
    {"SineOut", EASE(SGEaseSineOut), {0, 0.382683432, 0.707106781, 0.923879533, 1}, typeid(SGEaseSineIn)},
    {"SineInOut", EASE(SGEaseSineInOut), {0, 0.146446609, 0.5, 0.853553391, 1}, typeid(SGEaseSineInOut)},
    {"ElasticIn",
     EASE(SGEaseElasticIn, 0.3f),
     {0, -0.00552427173, -0.015625, 0.0883883476, 1},
     typeid(SGEaseElasticOut)},
    {"ElasticOut", EASE(SGEaseElasticOut, 0.3f), {0, 0.911611652, 1.015625, 1.00552427, 1}, typeid(SGEaseElasticIn)},
    {"ElasticInOut", EASE(SGEaseElasticInOut, 0.3f), {0, -0.0078125, 0.5, 1.0078125, 1}, typeid(SGEaseElasticInOut)},
    {"BounceIn", EASE(SGEaseBounceIn), {0, 0.02734375, 0.234375, 0.52734375, 1}, typeid(SGEaseBounceOut)},
    {"BounceOut", EASE(SGEaseBounceOut), {0, 0.47265625, 0.765625, 0.97265625, 1}, typeid(SGEaseBounceIn)},
    {"BounceInOut", EASE(SGEaseBounceInOut), {0, 0.1171875, 0.5, 0.8828125, 1}, typeid(SGEaseBounceInOut)},
    {"BackIn", EASE(SGEaseBackIn), {0, -0.0641365625, -0.0876975, 0.182590312, 1}, typeid(SGEaseBackOut)},
    {"BackOut", EASE(SGEaseBackOut), {0, 0.817409688, 1.0876975, 1.06413656, 1}, typeid(SGEaseBackIn)},
    {"BackInOut", EASE(SGEaseBackInOut), {0, -0.0996818437, 0.5, 1.09968184, 1}, typeid(SGEaseBackInOut)},
};

// The row's name becomes part of the test name, so it must be unique and hold letters, digits or
// underscores alone.
INSTANTIATE_TEST_SUITE_P(Eases, SGEaseValuesTest, ::testing::ValuesIn(kEaseCases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST_F(SGActionEaseTest, ExponentialFormsNeverReachTheExactEnds)
{
    ProbeAction* pInner = ProbeAction::create(1);
    EXPECT_EQ((std::vector<float>{0.00048828125f, 0.99951171875f}),
              eased(SGEaseExponentialInOut::create(pInner), pInner, {0, 1}));
    // The In form subtracts 0.001 from 2^(10(t - 1)), which leaves 0.999 at t = 1. At t = 0 the
    // formula would give about -0.00002, so an exact 0 shows that this end is handled apart.
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f - 0.001f}), eased(SGEaseExponentialIn::create(pInner), pInner, {0, 1}));
}

TEST_F(SGActionEaseTest, BounceCurveEndsExactlyOnOne)
{
    // Compared without a tolerance: an action eased by this curve must land on its target and not
    // beside it.
    EXPECT_EQ(1.0f, SGEaseBounce::bounceTime(1.0f));
    EXPECT_EQ(0.0f, SGEaseBounce::bounceTime(0.0f));
}

TEST_F(SGActionEaseTest, BackInDipsBelowZeroEarly)
{
    ProbeAction* pInner = ProbeAction::create(1);
    // Worked through: 0.4² × (2.70158 × 0.4 - 1.70158) = 0.16 × -0.620948 = -0.0993517.
    EXPECT_NEAR(-0.0993517f, eased(SGEaseBackIn::create(pInner), pInner, {0.4f})[0], 1e-5f);
}

TEST_F(SGActionEaseTest, OvershootWrapsTheOpacityByte)
{
    ColorNode* pNode = ColorNode::create();
    SGActionInterval* pEase = SGEaseBackIn::create(SGFadeIn::create(1));
    pEase->startWithTarget(pNode);
    pEase->update(0.25f);
    // 255 × -0.0641 = -16.35: -16 taken modulo 256.
    EXPECT_EQ(240, pNode->getOpacity());
}

struct ZeroPeriodCase
{
    const char* name;
    std::function<SGEaseElastic*(SGActionInterval*)> make;
};

class SGElasticZeroPeriodTest : public SGActionEaseTest, public ::testing::WithParamInterface<ZeroPeriodCase>
{
};

TEST_P(SGElasticZeroPeriodTest, ZeroPeriodIsReplacedBeforeItDividesByZero)
{
    ProbeAction* pInner = ProbeAction::create(1);
    SGEaseElastic* pEase = GetParam().make(pInner);
    // The ends come first on purpose: 0 and 1 pass straight through without using the period, so
    // it still reads 0 afterwards. A time in between would already have replaced it.
    std::vector<float> values = eased(pEase, pInner, {0, 1});
    EXPECT_EQ((std::vector<float>{0, 1}), values);
    EXPECT_EQ(0.0f, pEase->getPeriod());

    // The first time between the ends needs the period as a divisor, so the ease stores a default
    // in its place: 0.3 × 1.5 = 0.45, written below both as the nearest float and as the product.
    float fMiddle = eased(pEase, pInner, {0.5f})[0];
    EXPECT_TRUE(std::isfinite(fMiddle));
    EXPECT_EQ(0.45000002f, pEase->getPeriod());
    EXPECT_EQ(0.3f * 1.5f, pEase->getPeriod());

    // A second ease given that default by hand must produce the identical float. It shares the
    // inner probe, which works because eased() reads the newest entry.
    SGEaseElastic* pWithDefault = GetParam().make(pInner);
    pWithDefault->setPeriod(0.45000002f);
    EXPECT_EQ(fMiddle, eased(pWithDefault, pInner, {0.5f})[0]);
}

const ZeroPeriodCase kZeroPeriodCases[] = {
    {"In", [](SGActionInterval* p) -> SGEaseElastic* { return SGEaseElasticIn::create(p, 0.0f); }},
    {"Out", [](SGActionInterval* p) -> SGEaseElastic* { return SGEaseElasticOut::create(p, 0.0f); }},
    {"InOut", [](SGActionInterval* p) -> SGEaseElastic* { return SGEaseElasticInOut::create(p, 0.0f); }},
};

INSTANTIATE_TEST_SUITE_P(Elastic, SGElasticZeroPeriodTest, ::testing::ValuesIn(kZeroPeriodCases),
                         [](const ::testing::TestParamInfo<ZeroPeriodCase>& info) { return info.param.name; });

TEST_F(SGActionEaseTest, RateEasesReverseTheirRateAsTheyShould)
{
    // In and Out reverse to one divided by the rate (2 gives 0.5, 4 gives 0.25). InOut keeps its
    // rate, and the elastic forms keep their period.
    SGEaseIn* pIn = static_cast<SGEaseIn*>(SGEaseIn::create(ProbeAction::create(1), 2.0f)->reverse());
    EXPECT_EQ(0.5f, pIn->getRate());
    SGEaseOut* pOut = static_cast<SGEaseOut*>(SGEaseOut::create(ProbeAction::create(1), 4.0f)->reverse());
    EXPECT_EQ(0.25f, pOut->getRate());
    SGEaseInOut* pInOut = static_cast<SGEaseInOut*>(SGEaseInOut::create(ProbeAction::create(1), 2.0f)->reverse());
    EXPECT_EQ(2.0f, pInOut->getRate());
    SGEaseElasticIn* pElastic =
        static_cast<SGEaseElasticIn*>(SGEaseElasticOut::create(ProbeAction::create(1), 0.7f)->reverse());
    EXPECT_EQ(0.7f, pElastic->getPeriod());
}

TEST_F(SGActionEaseTest, EaseStartsAndStopsItsInnerActionAndRunsItToTheEnd)
{
    SGNode* pNode = SGNode::create();
    // The node belongs to no scene, so the test enters it by hand and pairs this with the onExit
    // at the end.
    pNode->onEnter();
    ProbeAction* pInner = ProbeAction::create(1);
    pNode->runAction(SGEaseSineOut::create(pInner));
    EXPECT_EQ(1, pInner->starts);
    EXPECT_EQ(pNode, pInner->getTarget());
    // The first frame counts no time, so three frames of 0.5 reach 0, 0.5 and 1 second. The probe
    // can still be read after its ease is removed, because nothing has drained the pool.
    for (int i = 0; i < 3; ++i)
        actionManager()->update(0.5f);
    EXPECT_EQ(1.0f, pInner->updates.back());
    EXPECT_EQ(1, pInner->stops);
    EXPECT_EQ(0u, pNode->numberOfRunningActions());

    // A real action under a curve that bounces must still end on its destination.
    SGMoveTo* pMove = SGMoveTo::create(1, SGPoint(30, 60));
    pNode->runAction(SGEaseBounceOut::create(pMove));
    for (int i = 0; i < 3; ++i)
        actionManager()->update(0.5f);
    EXPECT_TRUE(pNode->getPosition().equals(SGPoint(30, 60)));
    pNode->onExit();
}

TEST_F(SGActionEaseTest, EaseOfNothingStopsTheProgram)
{
    // The condition is matched as text, with NULL already expanded to the compiler's __null.
    EXPECT_SG_ASSERT(SGEaseSineIn::create(nullptr), "pAction != __null");
}
} // namespace
