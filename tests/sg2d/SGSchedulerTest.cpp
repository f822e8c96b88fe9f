#include "sg2d/SGScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
typedef std::vector<std::string> Log;

// A schedule target whose per-frame update and timers write into a shared log and may run a hook.
class Target : public SGObject
{
public:
    Target(const std::string& name, Log* pLog) : m_name(name), m_pLog(pLog) {}

    void update(float dt) override { record("update", dt); }
    void tick(float dt) { record("tick", dt); }
    void tock(float dt) { record("tock", dt); }

    std::function<void(const std::string& what)> onCall;
    std::vector<float> ticks;

private:
    void record(const char* szWhat, float dt)
    {
        std::string what = std::string(szWhat) + " " + m_name;
        m_pLog->push_back(what);
        if (std::string(szWhat) == "tick")
            ticks.push_back(dt);
        if (onCall)
            onCall(szWhat);
    }

    std::string m_name;
    Log* m_pLog;
};

class SGSchedulerTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        m_pScheduler = new SGScheduler();
    }
    void TearDown() override
    {
        m_pScheduler->release();
        for (Target* pTarget : m_targets)
            pTarget->release();
        SGEngineTest::TearDown();
    }

    Target* target(const std::string& name)
    {
        m_targets.push_back(new Target(name, &m_log));
        return m_targets.back();
    }
    void frame(float dt = 0.2f) { m_pScheduler->update(dt); }
    std::string log()
    {
        std::string strLog;
        for (const std::string& line : m_log)
            strLog += (strLog.empty() ? "" : ", ") + line;
        m_log.clear();
        return strLog;
    }

    SGScheduler* m_pScheduler = nullptr;
    std::vector<Target*> m_targets;
    Log m_log;
};

const SEL_SCHEDULE kTick = SG_SCHEDULE_SELECTOR(Target::tick);
const SEL_SCHEDULE kTock = SG_SCHEDULE_SELECTOR(Target::tock);

TEST_F(SGSchedulerTest, UpdatesRunByPriorityThenInSchedulingOrder)
{
    m_pScheduler->scheduleUpdateForTarget(target("plus1"), 1, false);
    m_pScheduler->scheduleUpdateForTarget(target("minus1"), -1, false);
    m_pScheduler->scheduleUpdateForTarget(target("zeroA"), 0, false);
    m_pScheduler->scheduleUpdateForTarget(target("zeroB"), 0, false);
    m_pScheduler->scheduleUpdateForTarget(target("minus1again"), -1, false);
    m_pScheduler->scheduleUpdateForTarget(target("system"), kSGPrioritySystem, false);
    m_pScheduler->scheduleUpdateForTarget(target("minus5"), -5, false);
    m_pScheduler->scheduleUpdateForTarget(target("plus1again"), 1, false);
    frame();
    EXPECT_EQ("update system, update minus5, update minus1, update minus1again, update zeroA, update zeroB, "
              "update plus1, update plus1again",
              log());
}

TEST_F(SGSchedulerTest, TimersRunAfterUpdates)
{
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, false);
    m_pScheduler->scheduleUpdateForTarget(pTarget, 5, false);
    frame();
    frame();
    EXPECT_EQ("update t, update t, tick t", log());
}

TEST_F(SGSchedulerTest, RepeatingTimerGetsTheTimeAccumulatedSinceItsLastCall)
{
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0.5f, false);
    std::vector<size_t> callsAfterFrame;
    for (int i = 0; i < 7; ++i)
    {
        frame(0.2f);
        callsAfterFrame.push_back(pTarget->ticks.size());
    }
    // The first frame only starts the clock.
    EXPECT_EQ((std::vector<size_t>{0, 0, 0, 1, 1, 1, 2}), callsAfterFrame);
    EXPECT_FLOAT_EQ(0.6f, pTarget->ticks[0]);
    EXPECT_FLOAT_EQ(0.6f, pTarget->ticks[1]);
}

struct RepeatCase
{
    const char* name;
    unsigned int repeat;
    float delay;
    std::vector<size_t> callsAfterFrame;
};

class SGSchedulerRepeatTest : public SGSchedulerTest, public ::testing::WithParamInterface<RepeatCase>
{
};

TEST_P(SGSchedulerRepeatTest, TimerRunsOnceMoreThanItsRepeatCount)
{
    const RepeatCase& c = GetParam();
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, false, c.repeat, c.delay);
    std::vector<size_t> callsAfterFrame;
    for (size_t i = 0; i < c.callsAfterFrame.size(); ++i)
    {
        frame(0.4f);
        callsAfterFrame.push_back(pTarget->ticks.size());
    }
    EXPECT_EQ(c.callsAfterFrame, callsAfterFrame);
    // A spent timer is gone, and with it the scheduler's reference to its target.
    EXPECT_EQ(1u, pTarget->retainCount());
}

const RepeatCase kRepeatCases[] = {
    {"OnceWithoutDelay", 0, 0.0f, {0, 1, 1, 1}},
    {"TwiceWithoutDelay", 1, 0.0f, {0, 1, 2, 2}},
    {"FourTimes", 3, 0.0f, {0, 1, 2, 3, 4, 4}},
    {"OnceAfterADelay", 0, 1.0f, {0, 0, 0, 1, 1}},
    {"ThreeTimesAfterADelay", 2, 0.5f, {0, 0, 1, 2, 3, 3}},
};

INSTANTIATE_TEST_SUITE_P(Timers, SGSchedulerRepeatTest, ::testing::ValuesIn(kRepeatCases),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

TEST_F(SGSchedulerTest, OnceAfterADelayGetsTheAccumulatedTime)
{
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, false, 0, 1.0f);
    for (int i = 0; i < 5; ++i)
        frame(0.3f);
    ASSERT_EQ(1u, pTarget->ticks.size());
    EXPECT_FLOAT_EQ(1.2f, pTarget->ticks[0]);
}

TEST_F(SGSchedulerTest, SchedulingASelectorAgainOnlyChangesItsInterval)
{
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 10, false, 0, 0);
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, false);
    frame();
    frame();
    frame();
    // Still the first timer: repeat 0, so a single call.
    EXPECT_EQ(1u, pTarget->ticks.size());
}

TEST_F(SGSchedulerTest, TimersOfATargetShareItsPausedState)
{
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, true);
    EXPECT_SG_ASSERT(m_pScheduler->scheduleSelector(kTock, pTarget, 0, false), "pElement->paused == bPaused");
    m_pScheduler->unscheduleAllSelectorsForTarget(pTarget);
}

TEST_F(SGSchedulerTest, UpdateUnscheduledFromItsOwnCallbackIsReleasedAtTheEndOfTheStep)
{
    Target* pSelf = target("self");
    Target* pLater = target("later");
    m_pScheduler->scheduleUpdateForTarget(pSelf, 0, false);
    m_pScheduler->scheduleUpdateForTarget(pLater, 1, false);
    pSelf->onCall = [&](const std::string&)
    {
        m_pScheduler->unscheduleUpdateForTarget(pSelf);
        m_pScheduler->unscheduleUpdateForTarget(pLater);
        EXPECT_EQ(2u, pSelf->retainCount());
    };
    frame();
    EXPECT_EQ("update self", log());
    EXPECT_EQ(1u, pSelf->retainCount());
    EXPECT_EQ(1u, pLater->retainCount());
    frame();
    EXPECT_EQ("", log());
}

TEST_F(SGSchedulerTest, UpdateScheduledAgainInTheSameFrameKeepsItsEntry)
{
    Target* pTarget = target("t");
    Target* pFirst = target("first");
    m_pScheduler->scheduleUpdateForTarget(pFirst, -1, false);
    m_pScheduler->scheduleUpdateForTarget(pTarget, 3, false);
    pFirst->onCall = [&](const std::string&)
    {
        m_pScheduler->unscheduleUpdateForTarget(pTarget);
        m_pScheduler->scheduleUpdateForTarget(pTarget, -100, true);
    };
    frame();
    EXPECT_EQ("update first, update t", log());
    pFirst->onCall = nullptr;
    frame();
    EXPECT_EQ("update first, update t", log());
}

TEST_F(SGSchedulerTest, CallbackThatUnschedulesAllOfItsTargetFinishesAndNothingElseOfItRuns)
{
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, false);
    m_pScheduler->scheduleSelector(kTock, pTarget, 0, false);
    m_pScheduler->scheduleUpdateForTarget(pTarget, 0, false);
    frame();
    log();
    pTarget->onCall = [&](const std::string& what)
    {
        if (what == "tick")
            m_pScheduler->unscheduleAllSelectorsForTarget(pTarget);
    };
    frame();
    EXPECT_EQ("update t, tick t", log());
    EXPECT_EQ(1u, pTarget->retainCount());
    frame();
    EXPECT_EQ("", log());
}

TEST_F(SGSchedulerTest, RemovingAnEarlierTimerKeepsTheRestRunningOnce)
{
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, false);
    m_pScheduler->scheduleSelector(kTock, pTarget, 0, false);
    frame();
    pTarget->onCall = [&](const std::string& what)
    {
        if (what == "tock")
            m_pScheduler->unscheduleSelector(kTick, pTarget);
    };
    frame();
    frame();
    EXPECT_EQ("tick t, tock t, tock t", log());
}

TEST_F(SGSchedulerTest, SchedulesMadeDuringTheStepJoinTheSamePass)
{
    Target* pTarget = target("t");
    Target* pNewcomer = target("newcomer");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, false);
    frame();
    pTarget->onCall = [&](const std::string& what)
    {
        if (what != "tick")
            return;
        m_pScheduler->scheduleSelector(kTock, pTarget, 0, false);
        m_pScheduler->scheduleSelector(kTick, pNewcomer, 0, false);
    };
    frame();
    // The new timers' first step in this pass only starts their clocks.
    EXPECT_EQ("tick t", log());
    pTarget->onCall = nullptr;
    frame();
    EXPECT_EQ("tick t, tock t, tick newcomer", log());
    m_pScheduler->unscheduleAll();
}

// An update scheduled by an earlier list's callback into an empty later list runs in the same pass.
TEST_F(SGSchedulerTest, UpdatesScheduledByAnEarlierListRunInTheSamePass)
{
    Target* pFirst = target("first");
    Target* pZero = target("zero");
    Target* pPlus = target("plus");
    m_pScheduler->scheduleUpdateForTarget(pFirst, -1, false);
    pFirst->onCall = [&](const std::string&)
    {
        m_pScheduler->scheduleUpdateForTarget(pZero, 0, false);
        m_pScheduler->scheduleUpdateForTarget(pPlus, 3, false);
    };
    frame();
    EXPECT_EQ("update first, update zero, update plus", log());
    m_pScheduler->unscheduleAll();
}

TEST_F(SGSchedulerTest, PausedTargetsAccumulateNoTime)
{
    Target* pTarget = target("t");
    m_pScheduler->scheduleSelector(kTick, pTarget, 0.5f, false);
    m_pScheduler->scheduleUpdateForTarget(pTarget, 0, false);
    frame(0.2f);
    frame(0.2f);
    m_pScheduler->pauseTarget(pTarget);
    EXPECT_TRUE(m_pScheduler->isTargetPaused(pTarget));
    frame(5.0f);
    m_pScheduler->resumeTarget(pTarget);
    log();
    frame(0.2f);
    EXPECT_EQ("update t", log());
    frame(0.2f);
    EXPECT_EQ("update t, tick t", log());
    EXPECT_FLOAT_EQ(0.6f, pTarget->ticks[0]);
    m_pScheduler->unscheduleAllSelectorsForTarget(pTarget);
}

TEST_F(SGSchedulerTest, UnscheduleAllWithMinimumPriorityKeepsLowerUpdates)
{
    Target* pLow = target("low");
    Target* pZero = target("zero");
    Target* pHigh = target("high");
    m_pScheduler->scheduleUpdateForTarget(pLow, -10, false);
    m_pScheduler->scheduleUpdateForTarget(pZero, 0, false);
    m_pScheduler->scheduleUpdateForTarget(pHigh, 10, false);
    // Every timer goes, whatever the priority, and with it its target's update.
    Target* pTimed = target("timed");
    m_pScheduler->scheduleSelector(kTick, pTimed, 0, false);
    m_pScheduler->scheduleUpdateForTarget(pTimed, -20, false);
    m_pScheduler->unscheduleAllWithMinPriority(-5);
    frame();
    frame();
    EXPECT_EQ("update low, update low", log());
    EXPECT_EQ(1u, pTimed->retainCount());
    m_pScheduler->unscheduleAll();
    EXPECT_EQ(1u, pLow->retainCount());
}

TEST_F(SGSchedulerTest, TimeScaleMultipliesTheFrameTime)
{
    Target* pTarget = target("t");
    m_pScheduler->setTimeScale(2.0f);
    m_pScheduler->scheduleSelector(kTick, pTarget, 0, false);
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ((std::vector<float>{0.5f}), pTarget->ticks);
    m_pScheduler->unscheduleAll();
}

TEST_F(SGSchedulerTest, UnschedulingWhatIsNotScheduledDoesNothing)
{
    Target* pTarget = target("t");
    m_pScheduler->unscheduleSelector(kTick, pTarget);
    m_pScheduler->unscheduleSelector(nullptr, pTarget);
    m_pScheduler->unscheduleUpdateForTarget(pTarget);
    m_pScheduler->unscheduleAllSelectorsForTarget(nullptr);
    m_pScheduler->pauseTarget(pTarget);
    EXPECT_FALSE(m_pScheduler->isTargetPaused(pTarget));
    EXPECT_EQ(1u, pTarget->retainCount());
    EXPECT_SG_ASSERT(m_pScheduler->scheduleSelector(nullptr, pTarget, 0, false), "pfnSelector");
    EXPECT_SG_ASSERT(m_pScheduler->scheduleSelector(kTick, nullptr, 0, false), "pTarget");
    EXPECT_SG_ASSERT(m_pScheduler->pauseTarget(nullptr), "pTarget != __null");
}
} // namespace

// A step that throws (an update or a timer that unschedules its target first) still ends the pass: what it
// removed is released, the lists are unlocked, and everything can be unscheduled afterwards.
TEST_F(SGSchedulerTest, AStepThatThrowsStillEndsThePass)
{
    for (const char* szThrower : {"update", "tick"})
    {
        Target* pThrower = target("thrower");
        Target* pOther = target("other");
        m_pScheduler->scheduleUpdateForTarget(pThrower, 0, false);
        m_pScheduler->scheduleSelector(kTick, pThrower, 0, false);
        m_pScheduler->scheduleUpdateForTarget(pOther, 1, false);
        // A timer's first step only starts its clock.
        frame();
        log();
        pThrower->onCall = [&, szThrower](const std::string& what)
        {
            if (what != szThrower)
                return;
            m_pScheduler->unscheduleAllSelectorsForTarget(pThrower);
            throw std::runtime_error("step failed");
        };
        EXPECT_THROW(frame(), std::runtime_error) << szThrower;
        EXPECT_EQ(1u, pThrower->retainCount()) << szThrower;
        log();
        frame();
        EXPECT_EQ("update other", log()) << szThrower;
        m_pScheduler->unscheduleAll();
        EXPECT_EQ(1u, pOther->retainCount()) << szThrower;
        frame();
        EXPECT_EQ("", log()) << szThrower;
    }
}
