/*
 * Pins down what happens to an event's listeners while the event is firing. Handlers write their
 * calls to a shared log and may then run an action that connects, disconnects, destroys or fires
 * again; the tests compare the log with the expected order of calls. A firing reaches the
 * listeners that were connected when it began and still are when their turn comes, while newly
 * connected ones wait for a later firing. The number passed to Fire() tells firings apart in the
 * log and lets an action act in one of them alone.
 */
#include "KeloFramework/classes/core/TEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// A listening object with its own listener member; each call is logged as "name(arg)".
struct SHandler
{
    // Borrowed; has to be set before the first call, as OnEvent() uses it unchecked.
    Log* pLog = nullptr;
    std::string strName;
    // Optional; runs after the call is logged, so nested calls appear in the log behind the one
    // that caused them.
    std::function<void(int)> fnAction;
    TEventListener<int> listener;

    void OnEvent(int nArg)
    {
        pLog->push_back(strName + "(" + std::to_string(nArg) + ")");
        // Calling an empty std::function would throw. No member is used after the action returns,
        // as it may have destroyed this handler.
        if (fnAction)
            fnAction(nArg);
    }
    // The event calls back through this pointer, so a connected handler must stay at its address.
    void Connect(TEvent<int>& event) { listener.Connect(event, this, &SHandler::OnEvent); }
    void ConnectOnce(TEvent<int>& event) { listener.ConnectOnce(event, this, &SHandler::OnEvent); }
};

class TEventTest : public testing::Test
{
protected:
    // The fixture keeps the handler until the test ends; the returned reference outlasts growth of
    // the vector, which moves only the pointers.
    SHandler& Make(const std::string& strName)
    {
        m_handlers.push_back(std::make_unique<SHandler>());
        m_handlers.back()->pLog = &m_log;
        m_handlers.back()->strName = strName;
        return *m_handlers.back();
    }
    // A handler that the test itself may destroy.
    std::unique_ptr<SHandler> MakeOwned(const std::string& strName)
    {
        auto pHandler = std::make_unique<SHandler>();
        pHandler->pLog = &m_log;
        pHandler->strName = strName;
        return pHandler;
    }
    SHandler& Connected(const std::string& strName)
    {
        SHandler& handler = Make(strName);
        handler.Connect(m_event);
        return handler;
    }
    // Empties the log, so that the next comparison covers just the calls made since.
    Log TakeLog() { return std::exchange(m_log, {}); }

    // Declared before the handlers: destroyed after them, as an owner's event usually outlives its listeners.
    TEvent<int> m_event;
    Log m_log;
    std::vector<std::unique_ptr<SHandler>> m_handlers;
};
} // namespace

TEST_F(TEventTest, FiringWithoutListenersCallsNothing)
{
    m_event.Fire(1);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_event.GetListenerCount(), 0u);
}

TEST_F(TEventTest, ListenersAreCalledInConnectionOrderWithTheArgument)
{
    Connected("a");
    Connected("b");
    Connected("c");
    m_event.Fire(7);
    EXPECT_EQ(TakeLog(), (Log{"a(7)", "b(7)", "c(7)"}));
}

TEST_F(TEventTest, ConnectingAgainMovesTheListenerToTheEnd)
{
    SHandler& a = Connected("a");
    Connected("b");
    a.Connect(m_event);
    EXPECT_EQ(m_event.GetListenerCount(), 2u);
    m_event.Fire(1);
    EXPECT_EQ(TakeLog(), (Log{"b(1)", "a(1)"}));
}

TEST_F(TEventTest, ConnectingToAnotherEventLeavesTheFirst)
{
    SHandler& a = Connected("a");
    TEvent<int> other;
    a.Connect(other);
    EXPECT_EQ(a.listener.GetEvent(), &other);
    m_event.Fire(1);
    other.Fire(2);
    EXPECT_EQ(TakeLog(), (Log{"a(2)"}));
    EXPECT_EQ(m_event.GetListenerCount(), 0u);
    // The local event dies before the fixture's handlers do; leaving it first keeps this test
    // independent of what a dying event does to its listeners.
    a.listener.Disconnect();
}

TEST_F(TEventTest, DisconnectForgetsTheEventAndKeepsTheOnceFlag)
{
    SHandler& a = Make("a");
    a.listener.Disconnect(); // not connected: nothing happens
    a.ConnectOnce(m_event);
    a.listener.Disconnect();
    EXPECT_FALSE(a.listener.IsConnected());
    EXPECT_TRUE(a.listener.IsOnce());
    // Connect() clears the flag that Disconnect() left set, hence two calls below instead of one.
    a.Connect(m_event);
    EXPECT_FALSE(a.listener.IsOnce());
    m_event.Fire(3);
    m_event.Fire(4);
    EXPECT_EQ(TakeLog(), (Log{"a(3)", "a(4)"}));
}

TEST_F(TEventTest, OnceListenerIsCalledOnceThenLeaves)
{
    SHandler& once = Make("once");
    once.ConnectOnce(m_event);
    Connected("b");
    m_event.Fire(1);
    m_event.Fire(2);
    EXPECT_EQ(TakeLog(), (Log{"once(1)", "b(1)", "b(2)"}));
    EXPECT_EQ(once.listener.GetEvent(), nullptr);
    EXPECT_EQ(m_event.GetListenerCount(), 1u);
}

TEST_F(TEventTest, ListenerConnectedDuringAFiringWaitsForTheNextOne)
{
    SHandler& late = Make("late");
    Connected("a").fnAction = [&](int n)
    {
        // Connecting in the second firing too would move "late" to the end again and make it miss
        // that one as well.
        if (n == 1)
            late.Connect(m_event);
    };
    m_event.Fire(1);
    EXPECT_EQ(TakeLog(), (Log{"a(1)"}));
    m_event.Fire(2);
    EXPECT_EQ(TakeLog(), (Log{"a(2)", "late(2)"}));
}

// What an earlier handler does to a later listener of the same firing.
enum class EEarlierAction
{
    Disconnect,
    Reconnect,
    Destroy
};

struct SEarlierCase
{
    const char* name;
    EEarlierAction eAction;
    // Calls expected from Fire(2); Fire(1) gives a(1), c(1) in all three cases.
    Log nextFiring;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SEarlierCase.
void PrintTo(const SEarlierCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

// TestWithParam is itself derived from testing::Test, a base that TEventTest already brings;
// WithParamInterface adds the parameter alone.
class TEventEarlierHandlerTest : public TEventTest, public testing::WithParamInterface<SEarlierCase>
{
};

TEST_P(TEventEarlierHandlerTest, LaterListenerIsSkippedInThisFiring)
{
    SHandler& a = Connected("a");
    auto pLater = MakeOwned("b");
    pLater->Connect(m_event);
    Connected("c");
    a.fnAction = [&](int n)
    {
        // Acting again in Fire(2) would reconnect "b" once more and push it out of that firing
        // too.
        if (n != 1)
            return;
        switch (GetParam().eAction)
        {
        case EEarlierAction::Disconnect:
            pLater->listener.Disconnect();
            break;
        case EEarlierAction::Reconnect:
            // Reconnecting counts as a new connection: "b" moves behind "c" and misses the firing
            // under way.
            pLater->Connect(m_event);
            break;
        case EEarlierAction::Destroy:
            pLater.reset();
            break;
        }
    };
    m_event.Fire(1);
    EXPECT_EQ(TakeLog(), (Log{"a(1)", "c(1)"}));
    m_event.Fire(2);
    EXPECT_EQ(TakeLog(), GetParam().nextFiring);
}

const SEarlierCase kEarlierCases[] = {
    {"Disconnected", EEarlierAction::Disconnect, {"a(2)", "c(2)"}},
    {"ReconnectedComesLast", EEarlierAction::Reconnect, {"a(2)", "c(2)", "b(2)"}},
    {"Destroyed", EEarlierAction::Destroy, {"a(2)", "c(2)"}},
};
INSTANTIATE_TEST_SUITE_P(Earlier, TEventEarlierHandlerTest, testing::ValuesIn(kEarlierCases),
                         [](const testing::TestParamInfo<SEarlierCase>& info) { return info.param.name; });

class TEventSelfDestroyTest : public TEventTest, public testing::WithParamInterface<bool>
{
};

TEST_P(TEventSelfDestroyTest, ListenerDestroyingItselfLetsTheFiringGoOn)
{
    auto pSelf = MakeOwned("self");
    if (GetParam())
        pSelf->ConnectOnce(m_event);
    else
        pSelf->Connect(m_event);
    // The once case adds a difficulty: the event has a listener to remove after the handler
    // returns, but that listener no longer exists.
    pSelf->fnAction = [&](int) { pSelf.reset(); };
    Connected("b");
    m_event.Fire(1);
    EXPECT_EQ(TakeLog(), (Log{"self(1)", "b(1)"}));
    EXPECT_EQ(m_event.GetListenerCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(OnceOrNot, TEventSelfDestroyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Once" : "Plain"; });

TEST_F(TEventTest, EventDestroyedDuringItsFiringCallsNoMoreListeners)
{
    auto pEvent = std::make_unique<TEvent<int>>();
    SHandler& a = Make("a");
    SHandler& b = Make("b");
    SHandler& c = Make("c");
    a.Connect(*pEvent);
    b.ConnectOnce(*pEvent);
    c.Connect(*pEvent);
    // The event is destroyed from inside its own Fire(): neither the pending removal of "b", a
    // once listener, nor the step on to "c" may use the event any more.
    b.fnAction = [&](int) { pEvent.reset(); };
    auto* pRaw = pEvent.get();
    pRaw->Fire(1);
    EXPECT_EQ(TakeLog(), (Log{"a(1)", "b(1)"}));
    for (SHandler* p : {&a, &b, &c})
        EXPECT_FALSE(p->listener.IsConnected());
    // They may be connected again; destroying them later touches nothing freed.
    a.Connect(m_event);
    m_event.Fire(2);
    EXPECT_EQ(TakeLog(), (Log{"a(2)"}));
}

TEST_F(TEventTest, EventDestroyedInsideANestedFiringStopsBoth)
{
    auto pEvent = std::make_unique<TEvent<int>>();
    SHandler& a = Make("a");
    SHandler& b = Make("b");
    a.Connect(*pEvent);
    b.Connect(*pEvent);
    a.fnAction = [&](int n)
    {
        // Acting on 1 alone ends the recursion. In Fire(2) "b" destroys the event, so the inner
        // firing ends there and the outer one does not get as far as "b".
        if (n == 1)
            pEvent->Fire(2);
    };
    b.fnAction = [&](int) { pEvent.reset(); };
    pEvent->Fire(1);
    EXPECT_EQ(TakeLog(), (Log{"a(1)", "a(2)", "b(2)"}));
}

TEST_F(TEventTest, DestroyedEventLeavesItsListenersDisconnected)
{
    SHandler& a = Make("a");
    {
        TEvent<int> shortLived;
        a.ConnectOnce(shortLived);
    }
    EXPECT_EQ(a.listener.GetEvent(), nullptr);
    EXPECT_TRUE(a.listener.IsOnce());
    // The event no longer exists, so this must do nothing.
    a.listener.Disconnect();
}

TEST_F(TEventTest, DetachAllDisconnectsEveryListenerAndKeepsTheEventUsable)
{
    SHandler& a = Connected("a");
    SHandler& b = Connected("b");
    SHandler& c = Connected("c");
    // Detached from inside a firing: the listeners after the detaching one are not called any more.
    b.fnAction = [&](int) { m_event.DetachAll(); };
    m_event.Fire(1);
    EXPECT_EQ(TakeLog(), (Log{"a(1)", "b(1)"}));
    for (SHandler* p : {&a, &b, &c})
        EXPECT_FALSE(p->listener.IsConnected());
    EXPECT_EQ(m_event.GetListenerCount(), 0u);
    // The last firing passed over "c"; connecting it again shows that being detached leaves
    // nothing behind that would block a later call.
    c.Connect(m_event);
    m_event.Fire(2);
    EXPECT_EQ(TakeLog(), (Log{"c(2)"}));
}

TEST_F(TEventTest, DestroyedListenerLeavesItsEvent)
{
    Connected("a");
    auto pGone = MakeOwned("gone");
    pGone->Connect(m_event);
    pGone.reset();
    m_event.Fire(1);
    EXPECT_EQ(TakeLog(), (Log{"a(1)"}));
}

TEST_F(TEventTest, NestedFiringCallsTheCurrentListenersAndSkipsTheDisconnectedAfterwards)
{
    SHandler& a = Connected("a");
    SHandler& b = Connected("b");
    Connected("c");
    SHandler& late = Make("late");
    a.fnAction = [&](int n)
    {
        // "late" joins after the outer firing began but before the inner one does, so the two
        // firings need separate limits on whom they call.
        if (n == 1)
        {
            late.Connect(m_event);
            m_event.Fire(2);
        }
    };
    b.fnAction = [&](int n)
    {
        if (n == 2)
            b.listener.Disconnect();
    };
    m_event.Fire(1);
    // The inner firing sees "late"; the outer one does not, and no longer calls "b".
    EXPECT_EQ(TakeLog(), (Log{"a(1)", "a(2)", "b(2)", "c(2)", "late(2)", "c(1)"}));
}

TEST_F(TEventTest, OnceListenerStaysConnectedWhileItsHandlerRuns)
{
    SHandler& once = Make("once");
    SHandler& b = Connected("b");
    once.ConnectOnce(m_event);
    bool bConnectedInside = false;
    once.fnAction = [&](int)
    {
        bConnectedInside = once.listener.GetEvent() == &m_event;
        // The list was "b", "once". Now "b" goes to the end while the removal of "once" is still
        // due; that removal must take out "once" and leave "b" for Fire(2).
        b.listener.Disconnect();
        b.Connect(m_event);
    };
    m_event.Fire(1);
    EXPECT_TRUE(bConnectedInside);
    EXPECT_FALSE(once.listener.IsConnected());
    m_event.Fire(2);
    EXPECT_EQ(TakeLog(), (Log{"b(1)", "once(1)", "b(2)"}));
}

struct SReconnectCase
{
    const char* name;
    bool bSameEvent;
    bool bReconnectOnce;
};

class TEventReconnectTest : public TEventTest, public testing::WithParamInterface<SReconnectCase>
{
};

TEST_P(TEventReconnectTest, OnceListenerReconnectingItselfStillLeavesAfterItsHandler)
{
    const SReconnectCase& c = GetParam();
    TEvent<int> other;
    TEvent<int>& target = c.bSameEvent ? m_event : other;
    SHandler& once = Make("once");
    once.ConnectOnce(m_event);
    // Whatever connection the handler makes, it is ended when the handler returns, even one to the
    // other event.
    once.fnAction = [&](int)
    {
        if (c.bReconnectOnce)
            once.ConnectOnce(target);
        else
            once.Connect(target);
    };
    m_event.Fire(1);
    EXPECT_FALSE(once.listener.IsConnected());
    EXPECT_EQ(m_event.GetListenerCount(), 0u);
    EXPECT_EQ(other.GetListenerCount(), 0u);
    m_event.Fire(2);
    other.Fire(3);
    EXPECT_EQ(TakeLog(), (Log{"once(1)"}));
}

const SReconnectCase kReconnectCases[] = {
    {"SameEvent", true, false},
    {"SameEventOnce", true, true},
    {"OtherEvent", false, false},
    {"OtherEventOnce", false, true},
};
INSTANTIATE_TEST_SUITE_P(Reconnect, TEventReconnectTest, testing::ValuesIn(kReconnectCases),
                         [](const testing::TestParamInfo<SReconnectCase>& info) { return info.param.name; });

TEST_F(TEventTest, OnceListenerIsNotCalledAgainByAFiringFromItsOwnHandler)
{
    SHandler& once = Make("once");
    once.ConnectOnce(m_event);
    Connected("b");
    once.fnAction = [&](int n)
    {
        if (n == 1)
            m_event.Fire(2);
    };
    m_event.Fire(1);
    // "once" is still connected during Fire(2) and yet skipped; "b" gets the inner call first,
    // then the outer one.
    EXPECT_EQ(TakeLog(), (Log{"once(1)", "b(2)", "b(1)"}));
    EXPECT_FALSE(once.listener.IsConnected());
}

TEST_F(TEventTest, HandlerExceptionLeavesTheEventUsable)
{
    SHandler& a = Connected("a");
    SHandler& b = Connected("b");
    a.fnAction = [](int n)
    {
        if (n == 1)
            throw std::runtime_error("fatal");
    };
    // The exception leaves Fire() midway, before the turn of "b". The disconnection that follows
    // must still hold in Fire(2), so no state of the broken firing may stay behind.
    EXPECT_THROW(m_event.Fire(1), std::runtime_error);
    b.listener.Disconnect();
    a.fnAction = nullptr;
    m_event.Fire(2);
    EXPECT_EQ(TakeLog(), (Log{"a(1)", "a(2)"}));
}

namespace
{
struct SRecord
{
    int nValue = 0;
};
struct SRecordWatcher
{
    // Starts at 0, so the 42 in the test can only have come through the handler.
    int nSeen = 0;
    TEventListener<const SRecord&> listener;
    void OnChanged(const SRecord& record) { nSeen = record.nValue; }
};
} // namespace

TEST(TEventArgumentTest, ReferenceArgumentReachesTheHandler)
{
    TEvent<const SRecord&> changed;
    SRecordWatcher watcher;
    watcher.listener.Connect(changed, &watcher, &SRecordWatcher::OnChanged);
    SRecord record;
    record.nValue = 42;
    changed.Fire(record);
    EXPECT_EQ(watcher.nSeen, 42);
}
