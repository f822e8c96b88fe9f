/*
 * Exercises the shared notification center through small listeners that record what reaches them.
 * The tests register a listener by target, selector, name and object, post by name, then read both
 * the center's observer array and the listener's own counters. The center is one shared object, so
 * the tests work on the same instance through center() and depend on starting with an empty
 * observer array. Cases cover repeated registration, removal by the wrong pair, removal during a
 * post, and purging.
 */
#include "sg2d/support/SGNotificationCenter.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/support/SGNotificationObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class Listener : public SGObject
{
public:
    void onEvent(SGObject* pObject) { received.push_back(pObject); }
    void onOther(SGObject*) { ++nOther; }
    // Leaves the center while it is being called.
    void onLeave(SGObject*)
    {
        ++nOther;
        SGNotificationCenter::sharedNotificationCenter()->removeObserver(this, "leave");
    }

    std::vector<SGObject*> received;
    int nOther = 0;
};

class SGNotificationCenterTest : public SGEngineTest
{
protected:
    SGNotificationCenter* center() { return SGNotificationCenter::sharedNotificationCenter(); }
};

TEST_F(SGNotificationCenterTest, OneObserverPerTargetAndName)
{
    Listener listener;
    SGObject tag;
    center()->addObserver(&listener, SG_CALLFUNCO_SELECTOR(Listener::onEvent), "event_come_to_foreground", nullptr);
    // The same target and name as above with another selector and object: the first registration
    // stays as it was, so the count remains 1 and onOther is not called.
    center()->addObserver(&listener, SG_CALLFUNCO_SELECTOR(Listener::onOther), "event_come_to_foreground", &tag);
    ASSERT_EQ(1u, center()->getObservers()->count());
    auto* pObserver = static_cast<SGNotificationObserver*>(center()->getObservers()->objectAtIndex(0));
    EXPECT_EQ(&listener, pObserver->getTarget());
    EXPECT_STREQ("event_come_to_foreground", pObserver->getName());
    EXPECT_EQ(nullptr, pObserver->getObject());
    EXPECT_EQ(1u, pObserver->retainCount());

    center()->postNotification("event_come_to_foreground", &tag);
    center()->postNotification("event_come_to_background", &tag);
    ASSERT_EQ(1u, listener.received.size());
    EXPECT_EQ(&tag, listener.received[0]);
    EXPECT_EQ(0, listener.nOther);
}

TEST_F(SGNotificationCenterTest, RemovingMatchesTargetAndName)
{
    Listener first;
    Listener second;
    center()->addObserver(&first, SG_CALLFUNCO_SELECTOR(Listener::onEvent), "a", nullptr);
    center()->addObserver(&second, SG_CALLFUNCO_SELECTOR(Listener::onEvent), "a", nullptr);
    center()->addObserver(&first, SG_CALLFUNCO_SELECTOR(Listener::onEvent), "b", nullptr);
    // Neither call finds a match: "c" is unknown, and "b" belongs to first, not second. All three
    // observers must survive.
    center()->removeObserver(&first, "c");
    center()->removeObserver(&second, "b");
    EXPECT_EQ(3u, center()->getObservers()->count());
    center()->removeObserver(&first, "a");
    center()->postNotification("a");
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(1u, second.received.size());
}

TEST_F(SGNotificationCenterTest, AnObserverMayLeaveWhileCalled)
{
    Listener leaving;
    Listener staying;
    // The leaving listener is registered first, so its removal takes place before the walk reaches
    // the staying one. Skipping the staying one in the first post would leave its count at 1
    // instead of 2.
    center()->addObserver(&leaving, SG_CALLFUNCO_SELECTOR(Listener::onLeave), "leave", nullptr);
    center()->addObserver(&staying, SG_CALLFUNCO_SELECTOR(Listener::onOther), "leave", nullptr);
    center()->postNotification("leave");
    center()->postNotification("leave");
    EXPECT_EQ(1, leaving.nOther);
    EXPECT_EQ(2, staying.nOther);
}

TEST_F(SGNotificationCenterTest, PurgeGivesAFreshCenter)
{
    Listener listener;
    center()->addObserver(&listener, SG_CALLFUNCO_SELECTOR(Listener::onEvent), "a", nullptr);
    EXPECT_EQ(center(), SGNotificationCenter::existingNotificationCenter());
    SGNotificationCenter::purgeNotificationCenter();
    // Must be checked before center() is called again, because center() creates a new instance
    // while this accessor just reports what exists.
    EXPECT_EQ(nullptr, SGNotificationCenter::existingNotificationCenter());
    EXPECT_EQ(0u, center()->getObservers()->count());
    EXPECT_EQ(0, center()->getScriptHandler());
}
} // namespace
