/*
 * Sends hand-made touches through SGTouchDispatcher and checks who is called, in which order, and
 * what becomes of registrations changed in the middle of an event. Recorder delegates write their
 * callbacks to one shared log, which a test empties with take() and compares with the lines it
 * expects. Targeted handlers are asked about touches one at a time and may claim them; standard
 * handlers then receive what was not swallowed, as a set. Additions and removals made inside a
 * callback take effect once the event is over. The last fixture feeds finger ids through a view
 * instead, to check the rule of one touch at a time.
 */
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGSet.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/touch_dispatcher/SGTargetedTouchHandler.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
using Log = std::vector<std::string>;

// A delegate that writes every callback into a shared log ("A began 0") and claims began touches when told to.
class Recorder : public SGObject, public SGTouchDelegate
{
public:
    Recorder(const char* szName, Log* pLog, bool bClaim = true) : m_strName(szName), m_pLog(pLog), m_bClaim(bClaim) {}

    // Logs before running the action, so the line is there even when the action throws.
    bool sgTouchBegan(SGTouch* pTouch, SGEvent*) override
    {
        note("began", pTouch);
        run(onBegan);
        return m_bClaim;
    }
    // Answers from its own flag, not from m_bClaim: a recorder that claims ordinary touches still
    // refuses offered ones until a test sets m_bClaimOffered.
    bool sgTouchOfferedWhileKeyboardShown(SGTouch* pTouch, SGEvent*) override
    {
        note("offered", pTouch);
        return m_bClaimOffered;
    }
    void sgTouchMoved(SGTouch* pTouch, SGEvent*) override { note("moved", pTouch); }
    void sgTouchEnded(SGTouch* pTouch, SGEvent*) override
    {
        note("ended", pTouch);
        run(onEnded);
    }
    void sgTouchCancelled(SGTouch* pTouch, SGEvent*) override { note("cancelled", pTouch); }
    void sgTouchesBegan(SGSet* pSet, SGEvent*) override { noteSet("set began", pSet); }
    void sgTouchesMoved(SGSet* pSet, SGEvent*) override { noteSet("set moved", pSet); }
    void sgTouchesEnded(SGSet* pSet, SGEvent*) override { noteSet("set ended", pSet); }
    void sgTouchesCancelled(SGSet* pSet, SGEvent*) override { noteSet("set cancelled", pSet); }

    // Optional action run inside the callback, which is how a test changes the dispatcher in the
    // middle of an event. It fires once and must be set again to fire a second time.
    std::function<void()> onBegan;
    std::function<void()> onEnded;
    bool m_bClaimOffered = false;

private:
    void note(const char* szWhat, SGTouch* pTouch)
    {
        m_pLog->push_back(m_strName + " " + szWhat + " " + std::to_string(pTouch->getID()));
    }
    // Logs only how many touches the set holds, so "x1" tells that one was left but not which.
    void noteSet(const char* szWhat, SGSet* pSet)
    {
        m_pLog->push_back(m_strName + " " + szWhat + " x" + std::to_string(pSet->count()));
    }
    // Moves the action out before calling it, so it runs at most once and is spent even if it
    // throws. Otherwise the test that adds "late" from a callback would add it again on its second
    // event.
    void run(std::function<void()>& action)
    {
        if (action)
        {
            std::function<void()> once;
            once.swap(action);
            once();
        }
    }

    std::string m_strName;
    // Not owned. It points at the fixture's m_log, which outlives the fixture's recorders because
    // TearDown releases them.
    Log* m_pLog;
    bool m_bClaim;
};

class SGTouchDispatcherTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        m_pDispatcher = new SGTouchDispatcher();
        m_pDispatcher->init();
    }
    // Drops the dispatcher, then the one reference per recorder kept since its creation. Handlers
    // hold references of their own, so the two do not get in each other's way.
    void TearDown() override
    {
        m_pDispatcher->release();
        for (Recorder* pRecorder : m_recorders)
            pRecorder->release();
        SGEngineTest::TearDown();
    }

    // The fixture keeps the reference from new, so the pointer stays valid until TearDown even
    // after the dispatcher has let go of the delegate. Tests must not release it.
    Recorder* recorder(const char* szName, bool bClaim = true)
    {
        m_recorders.push_back(new Recorder(szName, &m_log, bClaim));
        return m_recorders.back();
    }
    // Autoreleased: the touch lasts until the pool is drained unless something retains it.
    SGTouch* touch(int nId)
    {
        SGTouch* pTouch = new SGTouch();
        pTouch->setTouchInfo(nId, 0, 0);
        pTouch->autorelease();
        return pTouch;
    }
    // A set holding the touches (autoreleased).
    SGSet* set(std::initializer_list<SGTouch*> touches)
    {
        SGSet* pSet = SGSet::create();
        for (SGTouch* pTouch : touches)
            pSet->addObject(pTouch);
        return pSet;
    }
    // Swapping empties the log, so each comparison sees only what was called since the previous
    // take().
    Log take()
    {
        Log taken;
        taken.swap(m_log);
        return taken;
    }

    SGTouchDispatcher* m_pDispatcher = nullptr;
    std::vector<Recorder*> m_recorders;
    Log m_log;
};

TEST_F(SGTouchDispatcherTest, LowerPrioritiesComeFirstAndTheLastAddedLeadsItsPriority)
{
    // All four refuse the touch, because a swallowing handler that claimed it would end the walk
    // early. The expected order is -128, 0, 0, 100, and within priority 0 "second" comes before
    // "layer" since it was added later.
    m_pDispatcher->addTargetedDelegate(recorder("layer", false), 0, true);
    m_pDispatcher->addTargetedDelegate(recorder("second", false), 0, true);
    m_pDispatcher->addTargetedDelegate(recorder("menu", false), -128, true);
    m_pDispatcher->addTargetedDelegate(recorder("popup", false), 100, true);
    m_pDispatcher->touchesBegan(set({touch(0)}), nullptr);
    EXPECT_EQ((Log{"menu began 0", "second began 0", "layer began 0", "popup began 0"}), take());
}

TEST_F(SGTouchDispatcherTest, SwallowedTouchIsHiddenFromLaterHandlersForItsWholeLife)
{
    m_pDispatcher->addTargetedDelegate(recorder("front"), 0, true);
    m_pDispatcher->addTargetedDelegate(recorder("back"), 1, true);
    m_pDispatcher->addStandardDelegate(recorder("all"), 0);
    SGTouch* pTouch = touch(0);
    SGTouch* pOther = touch(1);
    pTouch->retain();

    // "front" claims the touch and swallows, so neither "back" nor the standard handler hears of
    // it.
    m_pDispatcher->touchesBegan(set({pTouch}), nullptr);
    EXPECT_EQ((Log{"front began 0"}), take());
    // Touch 0 goes to its claimer and is taken out of the set. Touch 1 never began, so no targeted
    // handler has claimed it, and it alone reaches the standard handler: x1, not x2.
    m_pDispatcher->touchesMoved(set({pTouch, pOther}), nullptr);
    EXPECT_EQ((Log{"front moved 0", "all set moved x1"}), take());
    m_pDispatcher->touchesEnded(set({pTouch}), nullptr);
    EXPECT_EQ((Log{"front ended 0"}), take());
    SGTargetedTouchHandler* pFront =
        static_cast<SGTargetedTouchHandler*>(m_pDispatcher->getTargetedHandlers()->objectAtIndex(0));
    // The end also dropped the claim; a claim left behind would tie the handler to a finished
    // touch.
    EXPECT_EQ(0u, pFront->getClaimedTouches()->count());
    pTouch->release();
}

TEST_F(SGTouchDispatcherTest, NonSwallowingHandlersShareATouchAndUnclaimedTouchesReachNoTargetedCallback)
{
    // "scroll" claims without swallowing, so "button" is asked too. "button" claims and swallows,
    // which stops the walk before "shy" and keeps the touch from "all".
    m_pDispatcher->addTargetedDelegate(recorder("scroll"), 0, false);
    m_pDispatcher->addTargetedDelegate(recorder("button"), 1, true);
    m_pDispatcher->addTargetedDelegate(recorder("shy", false), 2, true);
    m_pDispatcher->addStandardDelegate(recorder("all"), 0);
    SGTouch* pTouch = touch(3);
    m_pDispatcher->touchesBegan(set({pTouch}), nullptr);
    EXPECT_EQ((Log{"scroll began 3", "button began 3"}), take());
    // Cancelling reaches both claimers and clears their claims. The standard handler still sees
    // nothing, because "button" swallows the touch in this event as well.
    m_pDispatcher->touchesCancelled(set({pTouch}), nullptr);
    EXPECT_EQ((Log{"scroll cancelled 3", "button cancelled 3"}), take());
    // Nobody claims it any more: the end reaches only the standard handler.
    m_pDispatcher->touchesEnded(set({pTouch}), nullptr);
    EXPECT_EQ((Log{"all set ended x1"}), take());
}

TEST_F(SGTouchDispatcherTest, EmptySetCallsNobody)
{
    m_pDispatcher->addTargetedDelegate(recorder("one"), 0, true);
    m_pDispatcher->addStandardDelegate(recorder("all"), 0);
    m_pDispatcher->touchesEnded(set({}), nullptr);
    // The standard handler gets no "x0" line either: an empty set is not passed on.
    EXPECT_EQ(Log{}, take());
}

TEST_F(SGTouchDispatcherTest, DelegateRemovingItselfInsideItsEndLetsTheWalkFinishAndIsGoneNextEvent)
{
    Recorder* pLeaver = recorder("leaver");
    m_pDispatcher->addTargetedDelegate(pLeaver, 0, false);
    m_pDispatcher->addTargetedDelegate(recorder("next"), 1, false);
    // The removal is asked for while the dispatcher is walking its handlers. Carrying it out at
    // once would alter the list under the walk, so it has to wait, and "next" still gets its end.
    pLeaver->onEnded = [this, pLeaver]() { m_pDispatcher->removeDelegate(pLeaver); };
    SGTouch* pTouch = touch(0);
    m_pDispatcher->touchesBegan(set({pTouch}), nullptr);
    m_pDispatcher->touchesEnded(set({pTouch}), nullptr);
    EXPECT_EQ((Log{"leaver began 0", "next began 0", "leaver ended 0", "next ended 0"}), take());
    // The removal is done by the time touchesEnded returns, not at the start of the next event.
    EXPECT_EQ(1u, m_pDispatcher->getTargetedHandlers()->count());
    m_pDispatcher->touchesBegan(set({touch(1)}), nullptr);
    EXPECT_EQ((Log{"next began 1"}), take());
}

TEST_F(SGTouchDispatcherTest, ChangingPriorityInsideACallbackKeepsTheOldRegistration)
{
    Recorder* pLayer = recorder("layer");
    m_pDispatcher->addTargetedDelegate(pLayer, 5, true);
    // Adding a delegate whose removal is still waiting leaves its old handler in place and drops
    // the new settings, so priority stays 5 and swallowing stays on. Code that wants new settings
    // has to remove and add outside a callback.
    pLayer->onBegan = [this, pLayer]()
    {
        m_pDispatcher->removeDelegate(pLayer);
        m_pDispatcher->addTargetedDelegate(pLayer, -10, false);
    };
    m_pDispatcher->touchesBegan(set({touch(0)}), nullptr);
    ASSERT_EQ(1u, m_pDispatcher->getTargetedHandlers()->count());
    SGTargetedTouchHandler* pHandler =
        static_cast<SGTargetedTouchHandler*>(m_pDispatcher->getTargetedHandlers()->objectAtIndex(0));
    EXPECT_EQ(5, pHandler->getPriority());
    EXPECT_TRUE(pHandler->isSwallowsTouches());
}

TEST_F(SGTouchDispatcherTest, RemoveAddRemoveInsideOneEventEndsRemoved)
{
    Recorder* pLayer = recorder("layer");
    m_pDispatcher->addTargetedDelegate(pLayer, 0, true);
    // The last request wins: the add in the middle must not cancel the removal that follows it.
    pLayer->onBegan = [this, pLayer]()
    {
        m_pDispatcher->removeDelegate(pLayer);
        m_pDispatcher->addTargetedDelegate(pLayer, 0, true);
        m_pDispatcher->removeDelegate(pLayer);
    };
    m_pDispatcher->touchesBegan(set({touch(0)}), nullptr);
    EXPECT_EQ(0u, m_pDispatcher->getTargetedHandlers()->count());
}

TEST_F(SGTouchDispatcherTest, HandlerAddedInsideACallbackJoinsAfterTheEventAndAnAddThenRemoveCancels)
{
    Recorder* pFirst = recorder("first", false);
    Recorder* pLate = recorder("late", false);
    Recorder* pNever = recorder("never", false);
    m_pDispatcher->addTargetedDelegate(pFirst, 0, true);
    // Both additions wait for the end of the event. "never" is removed while its addition is still
    // waiting, so it is not registered at all.
    pFirst->onBegan = [this, pLate, pNever]()
    {
        m_pDispatcher->addTargetedDelegate(pLate, -1, true);
        m_pDispatcher->addStandardDelegate(pNever, 0);
        m_pDispatcher->removeDelegate(pNever);
    };
    m_pDispatcher->touchesBegan(set({touch(0)}), nullptr);
    EXPECT_EQ((Log{"first began 0"}), take());
    EXPECT_EQ(0u, m_pDispatcher->getStandardHandlers()->count());
    // "late" has priority -1 and now leads "first" at 0, so waiting additions are sorted in like
    // any others.
    m_pDispatcher->touchesBegan(set({touch(1)}), nullptr);
    EXPECT_EQ((Log{"late began 1", "first began 1"}), take());
}

TEST_F(SGTouchDispatcherTest, RemoveAllInsideACallbackFinishesTheEventThenEmptiesBothLists)
{
    Recorder* pFirst = recorder("first", false);
    m_pDispatcher->addTargetedDelegate(pFirst, 0, true);
    m_pDispatcher->addStandardDelegate(recorder("all"), 0);
    // "first" refuses the touch, so it goes on to "all", which is still called although removal of
    // everything has been asked for. "added" goes too: removing all also covers an addition that
    // is still waiting.
    pFirst->onBegan = [this]()
    {
        m_pDispatcher->addTargetedDelegate(recorder("added"), 0, true);
        m_pDispatcher->removeAllDelegates();
    };
    m_pDispatcher->touchesBegan(set({touch(0)}), nullptr);
    EXPECT_EQ((Log{"first began 0", "all set began x1"}), take());
    EXPECT_EQ(0u, m_pDispatcher->getTargetedHandlers()->count());
    EXPECT_EQ(0u, m_pDispatcher->getStandardHandlers()->count());
}

// A delegate that throws (as the game's fatal error does from a tapped popup) still ends the event: what it asked
// for is done, and the dispatcher can be emptied afterwards.
TEST_F(SGTouchDispatcherTest, ADelegateThatThrowsStillEndsTheEvent)
{
    Recorder* pThrower = recorder("thrower", false);
    m_pDispatcher->addTargetedDelegate(pThrower, 0, true);
    m_pDispatcher->addStandardDelegate(recorder("all"), 0);
    pThrower->onBegan = [this]()
    {
        m_pDispatcher->addTargetedDelegate(recorder("added"), 0, true);
        throw std::runtime_error("delegate failed");
    };
    // The exception reaches the caller and cuts the walk short, so the standard handler is not
    // called for this event.
    EXPECT_THROW(m_pDispatcher->touchesBegan(set({touch(0)}), nullptr), std::runtime_error);
    EXPECT_EQ((Log{"thrower began 0"}), take());
    // "thrower" and "added": the waiting addition was carried out although the event ended by
    // exception.
    EXPECT_EQ(2u, m_pDispatcher->getTargetedHandlers()->count());
    // Works at once only if the dispatcher knows the event is over. If it still believed itself
    // inside one, this would be put off and both counts below would be wrong.
    m_pDispatcher->removeAllDelegates();
    EXPECT_EQ(0u, m_pDispatcher->getTargetedHandlers()->count());
    EXPECT_EQ(0u, m_pDispatcher->getStandardHandlers()->count());
}

TEST_F(SGTouchDispatcherTest, DispatchSwitchedOffInsideBeganStopsTargetedButNotStandardHandlers)
{
    Recorder* pFirst = recorder("first", false);
    m_pDispatcher->addTargetedDelegate(pFirst, 0, true);
    m_pDispatcher->addStandardDelegate(recorder("all"), 0);
    // Fires on the first touch, so the second is no longer offered to "first". The set already on
    // its way still reaches the standard handler with both touches, as neither was claimed.
    pFirst->onBegan = [this]() { m_pDispatcher->setDispatchEvents(false); };
    m_pDispatcher->touchesBegan(set({touch(0), touch(1)}), nullptr);
    Log log = take();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("all set began x2", log[1]);
    // From the next event on the switch holds for everyone, standard handlers included.
    m_pDispatcher->touchesEnded(set({touch(2)}), nullptr);
    EXPECT_EQ(Log{}, take());
}

TEST_F(SGTouchDispatcherTest, WithTheKeyboardShownTouchesAreOnlyOfferedAndClaimersGetTheRest)
{
    Recorder* pChat = recorder("chat");
    // "layer" would claim an ordinary began but refuses offers by default, so only "chat" takes
    // the touch. Offers follow priority order, -5 before 0.
    pChat->m_bClaimOffered = true;
    m_pDispatcher->addTargetedDelegate(recorder("layer"), -5, true);
    m_pDispatcher->addTargetedDelegate(pChat, 0, true);
    m_pDispatcher->addStandardDelegate(recorder("all"), 0);
    SGTouch* pTouch = touch(0);
    m_pDispatcher->touchesBeganWhileKeyboardShown(set({pTouch}), nullptr);
    EXPECT_EQ((Log{"layer offered 0", "chat offered 0"}), take());
    // "chat" swallows, so the end of the touch it accepted does not reach "all".
    m_pDispatcher->touchesEnded(set({pTouch}), nullptr);
    EXPECT_EQ((Log{"chat ended 0"}), take());

    // Unclaimed: no began anywhere, and its end still reaches the standard handler.
    pChat->m_bClaimOffered = false;
    SGTouch* pLoose = touch(1);
    m_pDispatcher->touchesBeganWhileKeyboardShown(set({pLoose}), nullptr);
    take();
    m_pDispatcher->touchesEnded(set({pLoose}), nullptr);
    EXPECT_EQ((Log{"all set ended x1"}), take());
}

TEST_F(SGTouchDispatcherTest, MisuseStopsAtTheEngineAssertions)
{
    // In this style gtest runs the binary afresh for each death test instead of only forking,
    // which matters when the process has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Recorder* pLayer = recorder("layer");
    m_pDispatcher->addTargetedDelegate(pLayer, 0, true);
    // The other priority makes no difference: a duplicate is recognised by its delegate alone.
    EXPECT_SG_ASSERT(m_pDispatcher->addTargetedDelegate(pLayer, 1, true),
                     "pOld->getDelegate() != pHandler->getDelegate()");
    EXPECT_SG_ASSERT(m_pDispatcher->touches(set({}), nullptr, 4), "uIndex < kTouchMax");
    EXPECT_SG_ASSERT(m_pDispatcher->findHandler(nullptr, pLayer), "pArray != nullptr && pDelegate != nullptr");
    // Removing what was never registered, or null, changes nothing.
    m_pDispatcher->removeDelegate(recorder("stranger"));
    m_pDispatcher->removeDelegate(nullptr);
    EXPECT_EQ(1u, m_pDispatcher->getTargetedHandlers()->count());
}

TEST_F(SGTouchDispatcherTest, HandlersKeepTheirDelegatesAlive)
{
    Recorder* pLayer = recorder("layer");
    m_pDispatcher->addStandardDelegate(pLayer, 0);
    // One reference from recorder() and one from the handler.
    EXPECT_EQ(2u, pLayer->retainCount());
    m_pDispatcher->removeDelegate(pLayer);
    // The handler was made autoreleased; the frame's drain ends it.
    drainPool();
    EXPECT_EQ(1u, pLayer->retainCount());
}

// Fingers through a view whose touches go to the dispatcher.
class SGOneTouchAtATimeTest : public SGTouchDispatcherTest
{
protected:
    // The record of fingers that are down is static, shared by all views, so it is cleared before
    // and after each test. The base SetUp must run first, since it creates the dispatcher handed
    // to the view.
    void SetUp() override
    {
        SGTouchDispatcherTest::SetUp();
        SGEGLViewProtocol::resetTouches();
        m_view.setTouchDelegate(m_pDispatcher);
    }
    void TearDown() override
    {
        SGEGLViewProtocol::resetTouches();
        SGTouchDispatcherTest::TearDown();
    }
    // Phase 0 is begin and any other value is end. The ids are the platform's finger ids, not the
    // touch ids in the log: finger 10, alone on the view, appears as touch 0. Every finger lands
    // on the same point.
    void fingers(int nPhase, std::vector<int> ids)
    {
        std::vector<float> xs(ids.size(), 10.0f), ys(ids.size(), 10.0f);
        const int n = static_cast<int>(ids.size());
        if (nPhase == 0)
            m_view.handleTouchesBegin(n, ids.data(), xs.data(), ys.data());
        else
            m_view.handleTouchesEnd(n, ids.data(), xs.data(), ys.data());
    }
    // How many lines of the log hold the text.
    static size_t count(const Log& log, const std::string& strText)
    {
        size_t n = 0;
        for (const std::string& strLine : log)
            n += strLine.find(strText) != std::string::npos;
        return n;
    }

    NoSurfaceView m_view;
};

// Two fingers down at once, or one after the other, press one button: the second finger is offered to no
// targeted delegate while the first one's touch is held (a standard delegate still sees both); once the first is
// up, the next finger is offered again. Without the rule both fingers are offered.
TEST_F(SGOneTouchAtATimeTest, ASecondFingerPressesNothingWhileTheFirstIsHeld)
{
    m_pDispatcher->addTargetedDelegate(recorder("button"), 0, true);
    m_pDispatcher->addStandardDelegate(recorder("all"), 0);
    m_pDispatcher->setOneTouchAtATime(true);
    // "button" takes one finger and swallows it; the other is not offered to it and goes on to the
    // standard handler, hence x1.
    fingers(0, {7, 8});
    Log log = take();
    EXPECT_EQ(1u, count(log, "button began"));
    EXPECT_EQ(1u, count(log, "all set began x1"));
    // The same rule across events: finger 9 arrives later, while the first touch is still held.
    fingers(0, {9});
    EXPECT_EQ((Log{"all set began x1"}), take());
    // Lifting all three ends the single claim, so "button" hears one end, and the next finger is
    // offered again.
    fingers(1, {7, 8, 9});
    log = take();
    EXPECT_EQ(1u, count(log, "button ended"));
    fingers(0, {10});
    EXPECT_EQ((Log{"button began 0"}), take());
    fingers(1, {10});
    (void)take();

    // The counterpart: with the rule off, the same two fingers are both offered to "button".
    m_pDispatcher->setOneTouchAtATime(false);
    fingers(0, {7, 8});
    EXPECT_EQ(2u, count(take(), "button began"));
}

// A touch whose end the platform lost holds nothing once no other finger is down on the view.
TEST_F(SGOneTouchAtATimeTest, ATouchWhoseEndWasLostHoldsNothing)
{
    m_pDispatcher->addTargetedDelegate(recorder("button"), 0, true);
    m_pDispatcher->setOneTouchAtATime(true);
    fingers(0, {7});
    EXPECT_EQ((Log{"button began 0"}), take());
    // Forgets finger 7 without telling the dispatcher, as if the platform had lost its end:
    // "button" gets neither an end nor a cancel.
    SGEGLViewProtocol::resetTouches();
    // Finger 8 is the only one down, so the stale claim must not block it. It is logged as touch 0
    // again because the reset freed that id.
    fingers(0, {8});
    EXPECT_EQ((Log{"button began 0"}), take());
}
} // namespace
