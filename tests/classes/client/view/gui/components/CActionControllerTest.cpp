/*
 * Tests how a timeline of actions is played, with probes standing in for real actions. A test
 * lists entries through the fixture, loads them into a controller and moves it either directly
 * with Advance or through Update, which plays at a set speed and also reports the finish. A
 * recorder turns the controller's events into strings, so their order and number are compared in
 * one go, while the probes keep the times they were set to. The parameterised tests connect the
 * recorder only once the controller stands at its starting position.
 */
#include "classes/client/view/gui/components/CActionController.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/base_nodes/SGNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/classes/common/game/GameTestSupport.h"
#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;

namespace
{
// An interval that notes every start and the last time it was set to.
class CProbe : public SGActionInterval
{
public:
    static CProbe* create(float fDuration)
    {
        // The probe is handed back autoreleased: a controller that loads it adds its own
        // reference, and the pool's keeps the probe readable after the controller has let go.
        CProbe* pProbe = new CProbe();
        pProbe->initWithDuration(fDuration);
        pProbe->setDuration(fDuration); // keeps 0 as 0
        pProbe->autorelease();
        return pProbe;
    }
    void startWithTarget(SGNode* pTarget) override
    {
        SGActionInterval::startWithTarget(pTarget);
        ++m_nStarts;
    }
    // Notes the time and animates nothing, so a test sees both whether the action was set and
    // where: 0 at the entry's start, 1 at its end.
    void update(float fTime) override { m_updates.push_back(fTime); }

    int m_nStarts = 0;
    std::vector<float> m_updates;
};

// Writes down the events of a controller as "started <tag>", "ended <tag>" and "finished".
class CRecorder
{
public:
    // Connects on construction, so events sent before the recorder exists are missing from the
    // list.
    explicit CRecorder(CActionController& controller)
    {
        m_started.Connect(controller.m_entryStartedEvent, this, &CRecorder::OnStarted);
        m_ended.Connect(controller.m_entryEndedEvent, this, &CRecorder::OnEnded);
        m_finished.Connect(controller.m_finishedEvent, this, &CRecorder::OnFinished);
    }
    void OnStarted(const CActionController::SEntry& entry) { Note("started", entry); }
    void OnEnded(const CActionController::SEntry& entry) { Note("ended", entry); }
    void OnFinished(CActionController*)
    {
        m_events.push_back("finished");
        if (m_onFinished)
            m_onFinished();
    }
    void Note(const char* szWhat, const CActionController::SEntry& entry)
    {
        // The event is written down before the callback runs, because the callback may delete the
        // controller that sent it; the entry is not touched afterwards.
        m_events.push_back(std::string(szWhat) + " " + std::to_string(entry.nTag));
        if (m_onEntry)
            m_onEntry(entry);
    }

    std::vector<std::string> m_events;
    std::function<void(const CActionController::SEntry&)> m_onEntry;
    std::function<void()> m_onFinished;

private:
    TEventListener<const CActionController::SEntry&> m_started;
    TEventListener<const CActionController::SEntry&> m_ended;
    TEventListener<CActionController*> m_finished;
};

class CActionControllerTest : public sg2d_test::SGEngineTest
{
protected:
    // Only adds to the fixture's list; a controller gets the entry when the test loads that list.
    // Start and duration are seconds of the timeline, so playing at another speed changes the
    // frames needed, not these numbers.
    CProbe* Entry(float fStart, float fDuration, int nTag)
    {
        CProbe* pProbe = CProbe::create(fDuration);
        pProbe->startWithTarget(m_pTarget);
        m_entries.push_back(CActionController::SEntry{pProbe, fStart, nTag});
        return pProbe;
    }
    void Load(CActionController& controller) { ASSERT_TRUE(controller.SetActions(m_entries)); }

    SGNode* m_pTarget = SGNode::create();
    std::vector<CActionController::SEntry> m_entries;
};

TEST_F(CActionControllerTest, PlayingForwardsAtDoubleSpeedStartsEachEntryInTheStepThatPassesIt)
{
    Entry(0.0f, 1.0f, 1);
    Entry(0.5f, 1.0f, 2);
    CActionController controller;
    CRecorder recorder(controller);
    Load(controller);
    EXPECT_FLOAT_EQ(1.5f, controller.GetDuration());
    controller.Reset(false);
    controller.PlayForward(2.0f);
    controller.Update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"started 1"}), recorder.m_events);
    controller.Update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"started 1"}), recorder.m_events);
    controller.Update(0.1f); // passes 0.5 s of timeline
    EXPECT_EQ((std::vector<std::string>{"started 1", "started 2"}), recorder.m_events);
    for (int i = 0; i < 4; ++i)
        controller.Update(0.1f);
    EXPECT_FALSE(controller.IsFinished()) << "0.7 s of frames: 1.4 s of 1.5";
    controller.Update(0.1f);
    EXPECT_TRUE(controller.IsFinishedForward());
    EXPECT_EQ((std::vector<std::string>{"started 1", "started 2", "ended 1", "ended 2", "finished"}),
              recorder.m_events);
}

// One step over a single entry: the position before it, the signed distance moved, the events that
// step alone must send, and the last time the probe must be set to.
struct StepCase
{
    const char* name;
    float fFrom;
    float fBy;
    std::vector<std::string> events;
    float fLastUpdate;
};

class AdvanceTest : public CActionControllerTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(AdvanceTest, OneEntryAtZeroLastingOneSecond)
{
    CProbe* pProbe = Entry(0.0f, 1.0f, 7);
    CActionController controller;
    Load(controller);
    controller.Advance(GetParam().fFrom);
    CRecorder recorder(controller);
    // Forgets the updates of the positioning step, so the last one checked below can only come
    // from the step under test.
    pProbe->m_updates.clear();
    controller.Advance(GetParam().fBy);
    EXPECT_EQ(GetParam().events, recorder.m_events);
    ASSERT_FALSE(pProbe->m_updates.empty());
    EXPECT_FLOAT_EQ(GetParam().fLastUpdate, pProbe->m_updates.back());
}

// An event names the edge crossed, not the direction: going back from 0.5 to -0.2 crosses the
// start and gives "started", going back from 1.2 to 0.8 crosses the end and gives "ended". A jump
// from 0 to 2 crosses both edges, yet only the start is reported. Positions outside the entry set
// the probe to the nearer edge, 0 or 1. Advance sends no "finished", even beyond the timeline's
// end.
const StepCase kStepCases[] = {
    {"JumpingOverItStartsItAndSetsItsEnd", 0.0f, 2.0f, {"started 7"}, 1.0f},
    {"BackOverItsEndEndsIt", 1.2f, -0.4f, {"ended 7"}, 0.8f},
    {"ForwardOverItsEndEndsIt", 0.5f, 0.6f, {"ended 7"}, 1.0f},
    {"BackOverItsStartStartsIt", 0.5f, -0.7f, {"started 7"}, 0.0f},
    {"InsideOnlyUpdates", 0.2f, 0.3f, {}, 0.5f},
};
INSTANTIATE_TEST_SUITE_P(CActionController, AdvanceTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no entries the timeline has no length, so both of its ends are reached at once, and each
// direction played sends its own "finished".
TEST_F(CActionControllerTest, AnEmptyTimelineFinishesOnItsFirstUpdateEitherWay)
{
    CActionController controller;
    CRecorder recorder(controller);
    Load(controller);
    controller.PlayForward(1.0f);
    controller.Update(0.016f);
    EXPECT_TRUE(controller.IsFinishedForward());
    controller.PlayBackward(1.0f);
    controller.Update(0.016f);
    EXPECT_TRUE(controller.IsFinishedBackward());
    EXPECT_EQ((std::vector<std::string>{"finished", "finished"}), recorder.m_events);
}

// An instant has no inside: crossing it forwards sends only "started" and sets it to 1, crossing
// it backwards sends only "ended" and sets it to 0. Standing exactly on it does not count as
// crossing, so the step from 0.25 to 0.5 sends nothing.
TEST_F(CActionControllerTest, AnEntryWithoutDurationIsAnInstantCrossedAtItsStart)
{
    CProbe* pAtStart = Entry(0.0f, 0.0f, 1);
    CProbe* pLater = Entry(0.5f, 0.0f, 2);
    Entry(0.0f, 1.0f, 3);
    CActionController controller;
    CRecorder recorder(controller);
    Load(controller);
    controller.Advance(0.25f);
    controller.Advance(0.25f); // onto the second instant: not yet past it
    EXPECT_EQ((std::vector<std::string>{"started 1", "started 3"}), recorder.m_events);
    controller.Advance(0.25f);
    EXPECT_EQ((std::vector<std::string>{"started 1", "started 3", "started 2"}), recorder.m_events);
    EXPECT_FLOAT_EQ(1.0f, pAtStart->m_updates.back());
    EXPECT_FLOAT_EQ(1.0f, pLater->m_updates.back());
    // From 0.75 back to -0.25, over both instants and the long entry's start. Events of one step
    // follow the order in which the entries were loaded, not their times: instant 1 comes before
    // instant 2 although it is crossed later.
    controller.Advance(-1.0f);
    EXPECT_EQ((std::vector<std::string>{"started 1", "started 3", "started 2", "ended 1", "ended 2", "started 3"}),
              recorder.m_events);
    EXPECT_FLOAT_EQ(0.0f, pLater->m_updates.back());
}

TEST_F(CActionControllerTest, TheControllerRetainsItsActionsUntilStopped)
{
    CProbe* pProbe = Entry(0.0f, 1.0f, 1);
    // Taken after the entry is made, so the difference measured below is the controller's
    // reference alone.
    const unsigned int uBefore = pProbe->retainCount();
    CActionController controller;
    Load(controller);
    EXPECT_EQ(uBefore + 1, pProbe->retainCount());
    controller.Stop();
    EXPECT_EQ(uBefore, pProbe->retainCount());
    // A stopped controller counts as finished although it never played.
    EXPECT_TRUE(controller.IsFinished());
    EXPECT_EQ(CActionController::kStopped, controller.GetState());
}

struct ListenerCase
{
    const char* name;
    // What the listener does to the controller from inside the first event.
    std::function<void(CActionController*&)> act;
};

class ListenerTest : public CActionControllerTest, public ::testing::WithParamInterface<ListenerCase>
{
};

// Both entries start at 0, so an update of 0.5 would normally start and set both. After each event
// the controller has to notice that its entries, or it itself, are gone; going on would send
// "started 2" or use freed memory. The first probe has no updates either, as the event goes out
// before the entry is set.
TEST_P(ListenerTest, AListenerMayStopReloadOrDeleteTheControllerFromInsideAnEvent)
{
    CProbe* pFirst = Entry(0.0f, 1.0f, 1);
    CProbe* pSecond = Entry(0.0f, 1.0f, 2);
    CActionController* pController = new CActionController();
    ASSERT_TRUE(pController->SetActions(m_entries));
    pController->Reset(false);
    pController->PlayForward(1.0f);
    auto* pRecorder = new CRecorder(*pController);
    // The pointer goes to the act by reference, so the deleting case can null it and the delete at
    // the end of the test does nothing.
    pRecorder->m_onEntry = [&](const CActionController::SEntry&) { GetParam().act(pController); };
    pController->Update(0.5f);
    EXPECT_EQ((std::vector<std::string>{"started 1"}), pRecorder->m_events) << "nothing after the listener's act";
    EXPECT_TRUE(pFirst->m_updates.empty());
    EXPECT_TRUE(pSecond->m_updates.empty());
    delete pRecorder;
    delete pController;
}

const ListenerCase kListenerCases[] = {
    {"Stop", [](CActionController*& p) { p->Stop(); }},
    {"Reload", [](CActionController*& p) { p->SetActions({}); }},
    {"Delete",
     [](CActionController*& p)
     {
         delete p;
         p = nullptr;
     }},
};
INSTANTIATE_TEST_SUITE_P(CActionController, ListenerTest, ::testing::ValuesIn(kListenerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The inner scope destroys the controller while the time manager is still alive, so the last
// update can show that no dangling entry is left behind.
TEST_F(CActionControllerTest, PlayingRegistersWithTheGameTimeManagerUntilAnEndIsReached)
{
    GameTest::CFakeService service;
    CKeloTimeMgr& time = service.Time();
    {
        Entry(0.0f, 1.0f, 1);
        CActionController controller;
        Load(controller);
        controller.Reset(true);
        EXPECT_TRUE(time.HasUpdatableObj(&controller));
        // Two updates of 0.6 s make 1.2 s, past the entry's end at 1.0.
        time.Update(0.6f);
        time.Update(0.6f);
        EXPECT_TRUE(controller.IsFinishedForward());
        // Gives the manager one more pass, without moving time, before the check that the finished
        // controller has left it.
        time.Update(0.0f);
        EXPECT_FALSE(time.HasUpdatableObj(&controller));
        // Sets it playing again, so that the controller is destroyed in the middle of playing and
        // not after a finish.
        controller.PlayBackward(1.0f);
    }
    time.Update(0.1f); // the destroyed controller left the manager
}
} // namespace
