/*
 * These tests pin down how a time manager turns frame times into ticks, updates and a clock. A
 * frame time passed to Update is accumulated, each full tick interval calls the tickables, then
 * the updatables are called once, and last the clock takes the whole frame. The fixture starts a
 * manager at one tick per second and hands out probes that write to one shared log. TakeLog
 * empties that log, so an expectation covers just the calls made since it was last taken. Many
 * cases change registrations from inside a callback, where removals are deferred and additions are
 * not.
 */
#include "KeloFramework/classes/core/CKeloTimeMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A tickable and updatable object that logs its calls ("name.tick", "name.update") and runs optional actions.
struct SProbe : IKeloTickable, IKeloUpdatable
{
    // Not owned, and dereferenced on each call without a check, so it must be set before the probe
    // is registered; MakeProbe points it at the fixture's log.
    std::vector<std::string>* pLog = nullptr;
    std::string strName;
    std::function<void()> fnOnTick;
    std::function<void()> fnOnUpdate;

    void Tick() override
    {
        // Logged before the action runs, so the entry stands ahead of whatever the action causes.
        pLog->push_back(strName + ".tick");
        if (fnOnTick)
            fnOnTick();
    }
    void Update(float) override
    {
        pLog->push_back(strName + ".update");
        if (fnOnUpdate)
            fnOnUpdate();
    }
};

class CKeloTimeMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // At rate 1 the tick interval is one second, so frame times in the tests read directly as
        // tick counts.
        ASSERT_TRUE(m_mgr.Init(CKeloTimeMgr::SInitInfo{1}));
        m_mgr.Start();
    }

    SProbe& MakeProbe(const std::string& strName)
    {
        // Each probe has its own allocation, so the returned reference and the pointers held by
        // the manager stay valid when the vector grows.
        m_probes.push_back(std::make_unique<SProbe>());
        SProbe& probe = *m_probes.back();
        probe.pLog = &m_log;
        probe.strName = strName;
        return probe;
    }
    // Registers the probe as both a tickable and an updatable.
    SProbe& AddProbe(const std::string& strName)
    {
        SProbe& probe = MakeProbe(strName);
        m_mgr.AddTickableObj(&probe);
        m_mgr.AddUpdatableObj(&probe);
        return probe;
    }
    // Only the contents are moved out; m_log stays the same object, so the probes' pLog pointers
    // remain valid.
    std::vector<std::string> TakeLog() { return std::exchange(m_log, {}); }

    CKeloTimeMgr m_mgr;
    std::vector<std::string> m_log;
    std::vector<std::unique_ptr<SProbe>> m_probes;
};

using Log = std::vector<std::string>;
} // namespace

struct SClockCase
{
    const char* name;
    int nRate;
    std::vector<float> frames;
    int nExpectedTicks;
    float fExpectedTime;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SClockCase; failures then show the case name.
void PrintTo(const SClockCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

// The base fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CKeloTimeMgrClockTest : public CKeloTimeMgrTest, public testing::WithParamInterface<SClockCase>
{
};

TEST_P(CKeloTimeMgrClockTest, TicksAndTimeFollowTheFrameTimes)
{
    const SClockCase& c = GetParam();
    // SetUp has already started the manager, but nothing has accumulated yet, so the new rate
    // governs the whole case.
    m_mgr.SetTickRate(c.nRate);
    int nTicks = 0;
    MakeProbe("t").fnOnTick = [&nTicks] { ++nTicks; };
    m_mgr.AddTickableObj(m_probes.back().get());
    for (float fDt : c.frames)
        m_mgr.Update(fDt);
    // With 2.5 at rate 1, two ticks leave 0.5, and a further 0.5 completes the third. At rate 4
    // the interval is 0.25: the first 0.3 ticks once and leaves 0.05, the second makes 0.35 and
    // ticks once more.
    EXPECT_EQ(nTicks, c.nExpectedTicks);
    EXPECT_EQ(m_mgr.GetTime(), c.fExpectedTime); // exact: the sum of the frame times in float
}

const SClockCase kClockCases[] = {
    {"NineteenShortFramesDoNotTick", 1, std::vector<float>(19, 0.05f), 0, 0.950000167f},
    {"TwentyShortFramesTickOnce", 1, std::vector<float>(20, 0.05f), 1, 1.0000001f},
    {"OneLongFrameTicksTwice", 1, {2.5f}, 2, 2.5f},
    {"RemainderIsKeptForTheNextFrame", 1, {2.5f, 0.5f}, 3, 3.0f},
    {"FourPerSecond", 4, {0.3f, 0.3f}, 2, 0.6f},
    {"ZeroFrames", 1, {0.0f, 0.0f}, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Clock, CKeloTimeMgrClockTest, testing::ValuesIn(kClockCases),
                         [](const testing::TestParamInfo<SClockCase>& info) { return info.param.name; });

TEST_F(CKeloTimeMgrTest, TicksSeeTheTimeOfTheirTickAndUpdatesFollowTheTicks)
{
    std::vector<float> seen;
    SProbe& probe = AddProbe("a");
    probe.fnOnTick = [&] { seen.push_back(m_mgr.GetTime()); };
    probe.fnOnUpdate = [&] { seen.push_back(m_mgr.GetTime()); };
    m_mgr.Update(2.5f);
    EXPECT_EQ(TakeLog(), (Log{"a.tick", "a.tick", "a.update"}));
    // The update runs before the frame's time is written.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 2.0f, 2.0f}));
    EXPECT_EQ(m_mgr.GetTime(), 2.5f);
}

TEST_F(CKeloTimeMgrTest, UpdateIsIgnoredWhileStopped)
{
    AddProbe("a");
    // Initialised but never started, so even three seconds must not move its clock.
    CKeloTimeMgr idle;
    ASSERT_TRUE(idle.Init(CKeloTimeMgr::SInitInfo{1}));
    idle.AddTickableObj(m_probes.back().get());
    idle.Update(3.0f);
    EXPECT_EQ(idle.GetTime(), 0.0f);

    m_mgr.Update(0.5f);
    m_mgr.Stop();
    // Drops the update entry of the 0.5 frame, so the emptiness check below sees only the stopped
    // frame.
    TakeLog();
    m_mgr.Update(3.0f);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_mgr.GetTime(), 0.5f);
}

TEST_F(CKeloTimeMgrTest, RestartBeginsAtZeroTimeAndEmptyAccumulator)
{
    // Registered only as a tickable: an updatable would log on each frame and hide whether a tick
    // fired.
    SProbe& probe = MakeProbe("a");
    m_mgr.AddTickableObj(&probe);
    m_mgr.Update(0.9f);
    m_mgr.Stop();
    m_mgr.Start();
    EXPECT_EQ(m_mgr.GetTime(), 0.0f);
    m_mgr.Update(0.2f);
    EXPECT_TRUE(m_log.empty()); // 0.2 accumulated, not 1.1
    EXPECT_EQ(m_mgr.GetTime(), 0.2f);
    // Stop and Start keep registrations, unlike Release.
    EXPECT_TRUE(m_mgr.HasTickableObj(&probe));
}

TEST_F(CKeloTimeMgrTest, SetTickRateWhileRunningKeepsTheAccumulator)
{
    AddProbe("a");
    m_mgr.Update(0.6f);
    m_mgr.SetTickRate(2);
    EXPECT_EQ(m_mgr.GetTickRate(), 2);
    TakeLog();
    // The 0.6 gathered at rate 1 already exceeds the new interval of 0.5, so a frame of zero
    // length ticks once.
    m_mgr.Update(0.0f);
    EXPECT_EQ(TakeLog(), (Log{"a.tick", "a.update"}));
}

TEST_F(CKeloTimeMgrTest, NegativeRateWhileRunningStopsTheTicks)
{
    AddProbe("a");
    // Start insists on a positive rate, but a running manager accepts a negative one: ticks cease
    // while updates and the clock go on.
    m_mgr.SetTickRate(-1);
    m_mgr.Update(2.0f);
    EXPECT_EQ(TakeLog(), (Log{"a.update"}));
    EXPECT_EQ(m_mgr.GetTime(), 2.0f);
}

TEST_F(CKeloTimeMgrTest, ObjectsAreCalledInRegistrationOrder)
{
    // Probes made in one order and registered in another, so that address order cannot pass for registration order.
    SProbe& first = MakeProbe("first");
    SProbe& second = MakeProbe("second");
    SProbe& third = MakeProbe("third");
    for (SProbe* p : {&third, &first, &second})
    {
        m_mgr.AddTickableObj(p);
        m_mgr.AddUpdatableObj(p);
    }
    m_mgr.AddTickableObj(&third); // registered again: keeps its place
    m_mgr.AddUpdatableObj(&third);
    m_mgr.Update(1.0f);
    EXPECT_EQ(TakeLog(),
              (Log{"third.tick", "first.tick", "second.tick", "third.update", "first.update", "second.update"}));

    // Removed outside a walk: gone at once; registered again: at the end.
    m_mgr.RemoveTickableObj(&third);
    EXPECT_FALSE(m_mgr.HasTickableObj(&third));
    m_mgr.AddTickableObj(&third);
    m_mgr.Update(1.0f);
    // Only the tickable registration was renewed, so third moves to the end of the ticks but still
    // leads the updates; the two lists are ordered independently.
    EXPECT_EQ(TakeLog(),
              (Log{"first.tick", "second.tick", "third.tick", "third.update", "first.update", "second.update"}));
}

TEST_F(CKeloTimeMgrTest, UpdatableRemovingItselfIsNotCalledAgainAndLeavesOnTheNextUpdate)
{
    SProbe& a = MakeProbe("a");
    SProbe& b = MakeProbe("b");
    m_mgr.AddUpdatableObj(&a);
    m_mgr.AddUpdatableObj(&b);
    a.fnOnUpdate = [&] { m_mgr.RemoveUpdatableObj(&a); };
    // a leaves while the walk stands on it; b must still be reached, neither skipped nor called
    // twice.
    m_mgr.Update(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a.update", "b.update"}));
    EXPECT_TRUE(m_mgr.HasUpdatableObj(&a)); // still registered until the next walk starts
    m_mgr.Update(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"b.update"}));
    EXPECT_FALSE(m_mgr.HasUpdatableObj(&a));
}

TEST_F(CKeloTimeMgrTest, TickableRemovedByAnEarlierOneIsNotTicked)
{
    SProbe& a = AddProbe("a");
    SProbe& b = AddProbe("b");
    a.fnOnTick = [&] { m_mgr.RemoveTickableObj(&b); };
    // Two ticks fall in this frame. In the first, b is passed over although its removal is still
    // pending; in the second, a removes b again, which must be harmless. b stays an updatable
    // throughout.
    m_mgr.Update(2.0f);
    // The removal is applied before the second tick of the frame.
    EXPECT_EQ(TakeLog(), (Log{"a.tick", "a.tick", "a.update", "b.update"}));
    EXPECT_FALSE(m_mgr.HasTickableObj(&b));
}

TEST_F(CKeloTimeMgrTest, TickableRemovedDuringTheUpdateWalkIsNotTickedLater)
{
    SProbe& a = AddProbe("a");
    SProbe& b = AddProbe("b");
    a.fnOnUpdate = [&] { m_mgr.RemoveTickableObj(&b); };
    m_mgr.Update(0.5f);
    // The removal is deferred even though the walk in progress is over the other list.
    EXPECT_TRUE(m_mgr.HasTickableObj(&b));
    TakeLog();
    // Without this, a would remove b again in the next frame, and the final check would no longer
    // rest on the first removal alone.
    a.fnOnUpdate = nullptr;
    m_mgr.Update(0.5f);
    EXPECT_EQ(TakeLog(), (Log{"a.tick", "a.update", "b.update"}));
    EXPECT_FALSE(m_mgr.HasTickableObj(&b));
}

TEST_F(CKeloTimeMgrTest, ObjectAddedDuringAWalkIsCalledInTheSameWalk)
{
    SProbe& a = AddProbe("a");
    SProbe& late = MakeProbe("late");
    a.fnOnTick = [&] { m_mgr.AddTickableObj(&late); };
    a.fnOnUpdate = [&] { m_mgr.AddUpdatableObj(&late); };
    // One tick and one update, so each action runs once; the walk has to reach entries appended
    // while it is running.
    m_mgr.Update(1.0f);
    EXPECT_EQ(TakeLog(), (Log{"a.tick", "late.tick", "a.update", "late.update"}));
}

TEST_F(CKeloTimeMgrTest, ReAddingAfterARemovalInTheSameWalkCancelsItAndKeepsThePlace)
{
    SProbe& a = AddProbe("a");
    AddProbe("b");
    SProbe& c = AddProbe("c");
    // Index 1 is b, because m_probes keeps creation order.
    SProbe& b = *m_probes[1];
    // b, not yet reached, is removed and re-added: still called, in its place.
    a.fnOnTick = [&]
    {
        m_mgr.RemoveTickableObj(&b);
        m_mgr.AddTickableObj(&b);
    };
    // a, already called, is removed and re-added: stays first.
    c.fnOnUpdate = [&]
    {
        m_mgr.RemoveUpdatableObj(&a);
        m_mgr.AddUpdatableObj(&a);
    };
    m_mgr.Update(1.0f);
    EXPECT_EQ(TakeLog(), (Log{"a.tick", "b.tick", "c.tick", "a.update", "b.update", "c.update"}));
    a.fnOnTick = nullptr;
    c.fnOnUpdate = nullptr;
    // A second frame without the actions shows that no cancelled removal is still waiting to be
    // applied.
    m_mgr.Update(1.0f);
    EXPECT_EQ(TakeLog(), (Log{"a.tick", "b.tick", "c.tick", "a.update", "b.update", "c.update"}));
}

TEST_F(CKeloTimeMgrTest, ManyRemovalsKeepTheOrderOfTheRest)
{
    std::vector<SProbe*> probes;
    for (int i = 0; i < 40; ++i)
        probes.push_back(&AddProbe(std::to_string(i)));
    // Every odd one leaves outside a walk, every multiple of four leaves during one.
    for (int i = 1; i < 40; i += 2)
        m_mgr.RemoveUpdatableObj(probes[i]);
    // Probe 0 has already been called when this runs, so it still appears in this frame's log; 4,
    // 8 and so on up to 36 are removed before their turn.
    probes[2]->fnOnUpdate = [&]
    {
        for (int i = 0; i < 40; i += 4)
            m_mgr.RemoveUpdatableObj(probes[i]);
    };
    // The two frames add up to 0.2, short of a tick, so the log holds updates only although the
    // probes are tickables too.
    m_mgr.Update(0.1f);
    Log expected;
    // Yields 0, 2, 6, 10 and so on up to 38.
    for (int i = 0; i < 40; i += 2)
        if (i <= 2 || i % 4 != 0)
            expected.push_back(std::to_string(i) + ".update");
    EXPECT_EQ(TakeLog(), expected);

    probes[2]->fnOnUpdate = nullptr;
    // Probe 1 left before the first walk, so it comes back as a new entry behind 38.
    m_mgr.AddUpdatableObj(probes[1]);
    m_mgr.Update(0.1f);
    expected.clear();
    for (int i = 2; i < 40; i += 4)
        expected.push_back(std::to_string(i) + ".update");
    expected.push_back("1.update");
    EXPECT_EQ(TakeLog(), expected);
}

TEST_F(CKeloTimeMgrTest, ReleaseForgetsRegistrationsAndInitStartsOver)
{
    SProbe& a = AddProbe("a");
    m_mgr.Update(0.7f);
    m_mgr.Release();
    EXPECT_FALSE(m_mgr.IsOk());
    EXPECT_FALSE(m_mgr.IsStarted());
    EXPECT_FALSE(m_mgr.HasTickableObj(&a));
    EXPECT_FALSE(m_mgr.HasUpdatableObj(&a));

    ASSERT_TRUE(m_mgr.Init(CKeloTimeMgr::SInitInfo{2}));
    EXPECT_EQ(m_mgr.GetTime(), 0.0f);
    EXPECT_FALSE(m_mgr.IsStarted());
    m_mgr.Start();
    TakeLog();
    // At rate 2 this frame spans two ticks, so the log stays empty only because Release dropped
    // both registrations.
    m_mgr.Update(1.0f);
    EXPECT_TRUE(m_log.empty());
}

using CKeloTimeMgrDeathTest = CKeloTimeMgrTest;

// EXPECT_DEATH runs its statement in a child process, so m_mgr is unchanged for the next line. The
// patterns are regular expressions matched against the assertion text, so renaming a checked
// parameter or member means changing them here too.
TEST_F(CKeloTimeMgrDeathTest, MisuseIsAProgrammingError)
{
    EXPECT_DEATH(m_mgr.AddTickableObj(nullptr), "a_pTickableObj");
    EXPECT_DEATH(m_mgr.AddUpdatableObj(nullptr), "a_pUpdatableObj");
    EXPECT_DEATH(m_mgr.Start(), "m_bIsOk && !m_bStarted && \\(m_fTickRate > 0\\)"); // already started

    CKeloTimeMgr uninitialised;
    EXPECT_DEATH(uninitialised.Start(), "m_bIsOk && !m_bStarted");
    // Init accepts a rate of zero; it is Start that refuses it.
    CKeloTimeMgr rateZero;
    ASSERT_TRUE(rateZero.Init(CKeloTimeMgr::SInitInfo{0}));
    EXPECT_DEATH(rateZero.Start(), "m_fTickRate > 0");
}
