/*
 * Checks how a latent result goes from idle to pending to done or failed, and when the listeners
 * attached to it are called. A test attaches SListener objects through the fixture's Listen(),
 * completes the result and compares the shared log with the expected "name:state" entries, where 2
 * is done and 3 is failed. Listeners of a pending result wait for its completion, while those
 * attached to a completed one run at once. Later tests let a listener restart, extend or delete
 * the result from inside its own call, and check the failed result that is shared per value type.
 */
#include "KeloFramework/classes/core/CKeloLatentResult.h"

#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A listening object: records each call ("name:state") into a shared log and runs an optional action.
struct SListener
{
    // Not owned, and dereferenced without a check, so it must be set before the listener is
    // attached; MakeListener() points it at the fixture's log.
    std::vector<std::string>* pLog = nullptr;
    std::string strName;
    std::function<void(CKeloLatentResult*)> fnAction;

    void OnResult(CKeloLatentResult* pResult)
    {
        // The state is read before the action runs, because the action may restart or even delete
        // the result. After fnAction returns, pResult must not be used.
        pLog->push_back(strName + ":" + std::to_string(pResult->GetState()));
        if (fnAction)
            fnAction(pResult);
    }
};

class CKeloLatentResultTest : public testing::Test
{
protected:
    SListener& MakeListener(const std::string& strName, std::function<void(CKeloLatentResult*)> fnAction = nullptr)
    {
        // Each listener has its own heap allocation, so the address given to AddListener() stays
        // valid when the vector grows with the next listener.
        m_listeners.push_back(std::make_unique<SListener>());
        SListener& listener = *m_listeners.back();
        listener.pLog = &m_log;
        listener.strName = strName;
        listener.fnAction = std::move(fnAction);
        return listener;
    }
    // On a result that is already completed the new listener runs inside this call, so its log
    // entry is there when Listen() returns.
    void Listen(CKeloLatentResult* pResult, const std::string& strName,
                std::function<void(CKeloLatentResult*)> fnAction = nullptr)
    {
        AddListener(pResult, &MakeListener(strName, std::move(fnAction)), &SListener::OnResult);
    }

    // One log for all listeners of a test, so the order of its entries is the order of the calls
    // across listeners.
    std::vector<std::string> m_log;
    std::vector<std::unique_ptr<SListener>> m_listeners;
};
} // namespace

TEST_F(CKeloLatentResultTest, NewResultIsIdleAndEmpty)
{
    TKeloLatentResult<int> result;
    EXPECT_EQ(result.GetState(), CKeloLatentObject::STATE_IDLE);
    EXPECT_EQ(result.GetError(), 0);
    EXPECT_FALSE(result.IsNotified());
    EXPECT_EQ(result.GetTag(), 0);
    EXPECT_EQ(result.GetListenerCount(), 0u);
    EXPECT_FALSE(result.IsReady());
}

TEST_F(CKeloLatentResultTest, CompletionCallsEachListenerOnceInOrderThenSetsNotified)
{
    CKeloLatentResult result;
    ASSERT_TRUE(result.Start());
    Listen(&result, "a");
    Listen(&result, "b");
    Listen(&result, "c");
    EXPECT_EQ(result.GetListenerCount(), 3u);
    result.Complete(true, 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"a:2", "b:2", "c:2"}));
    EXPECT_TRUE(result.IsNotified());
    // Completion empties the list, which is why the second one below finds nobody to call.
    EXPECT_EQ(result.GetListenerCount(), 0u);

    // A second completion calls only the listeners attached since the first, and overwrites state and error.
    m_log.clear();
    result.Complete(false, 12);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(result.GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(result.GetError(), 12);
}

TEST_F(CKeloLatentResultTest, CompletionWithoutListenersAllowsANewStart)
{
    CKeloLatentResult result;
    ASSERT_TRUE(result.Start());
    result.Complete(false, 5);
    // The notified flag is set even though there was no listener to tell; Start() then clears both
    // the flag and the error 5.
    EXPECT_TRUE(result.IsNotified());
    ASSERT_TRUE(result.Start());
    EXPECT_EQ(result.GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_EQ(result.GetError(), 0);
    EXPECT_FALSE(result.IsNotified());
}

TEST_F(CKeloLatentResultTest, StartWhilePendingIsRefusedAndChangesNothing)
{
    TKeloLatentResult<int> result;
    ASSERT_TRUE(result.Start());
    result.SetTag(4);
    result.SetResult(31);
    Listen(&result, "a");
    EXPECT_FALSE(result.Start());
    EXPECT_EQ(result.GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_EQ(result.GetListenerCount(), 1u);
    EXPECT_EQ(result.GetError(), 0);
    EXPECT_EQ(result.GetTag(), 4);
    // The form with two arguments carries no value: the 0 is the error, so the 31 stored by
    // SetResult() survives.
    result.Complete(true, 0);
    EXPECT_EQ(*result.GetResult(), 31);
    EXPECT_EQ(m_log, (std::vector<std::string>{"a:2"}));
}

TEST_F(CKeloLatentResultTest, OnlyTheLastListenerMayReArmTheResult)
{
    CKeloLatentResult result;
    ASSERT_TRUE(result.Start());
    std::vector<bool> starts;
    // Records what Start() returns inside each listener's call. The first gets false because
    // another listener is still to be called; the last one gets true.
    auto tryStart = [&starts](CKeloLatentResult* p) { starts.push_back(p->Start()); };
    Listen(&result, "first", tryStart);
    Listen(&result, "last", tryStart);
    result.Complete(true, 0);
    EXPECT_EQ(starts, (std::vector<bool>{false, true}));
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:2", "last:2"}));
    // Re-armed by the last listener: pending again, and the completion's final step left notified set.
    EXPECT_EQ(result.GetState(), CKeloLatentObject::STATE_PENDING);
}

TEST_F(CKeloLatentResultTest, ListenerStoredDuringCompletionWaitsForTheNextOne)
{
    CKeloLatentResult result;
    ASSERT_TRUE(result.Start());
    Listen(&result, "rearm",
           [this](CKeloLatentResult* p)
           {
               // Start() has to come first: it makes the result pending, so "next" is stored for
               // the following completion. Without it "next" would run at once, as "inner" does in
               // the test below.
               ASSERT_TRUE(p->Start());
               Listen(p, "next");
           });
    result.Complete(true, 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"rearm:2"}));
    EXPECT_EQ(result.GetListenerCount(), 1u);
    result.Complete(false, 3);
    EXPECT_EQ(m_log, (std::vector<std::string>{"rearm:2", "next:3"}));
}

TEST_F(CKeloLatentResultTest, ListenerAddedDuringCompletionRunsAtOnce)
{
    CKeloLatentResult result;
    ASSERT_TRUE(result.Start());
    // The state is already done when "outer" runs, so the nested Listen() calls "inner" before it
    // returns and stores nothing.
    Listen(&result, "outer", [this](CKeloLatentResult* p) { Listen(p, "inner"); });
    result.Complete(true, 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"outer:2", "inner:2"}));
    EXPECT_EQ(result.GetListenerCount(), 0u);
}

// One completion and what it must leave behind. The given and the expected error are separate
// fields because a success does not store the error it is given: 7 goes in and GetError() stays 0.
struct SOutcomeCase
{
    const char* name;
    bool bOk;
    int nError;
    int nExpectedState;
    int nExpectedError;
};

class CKeloLatentResultOutcomeTest : public CKeloLatentResultTest, public testing::WithParamInterface<SOutcomeCase>
{
};

TEST_P(CKeloLatentResultOutcomeTest, CompleteSetsStateAndErrorAndLateListenersRunAtOnce)
{
    const SOutcomeCase& c = GetParam();
    TKeloLatentResult<std::string> result;
    ASSERT_TRUE(result.Start());
    result.Complete(c.bOk, std::string("value"), c.nError);
    EXPECT_EQ(result.GetState(), c.nExpectedState);
    EXPECT_EQ(result.GetError(), c.nExpectedError);
    // The value is stored and readable after a failure too, so a failed result also counts as
    // ready.
    EXPECT_EQ(*result.GetResult(), "value");

    Listen(&result, "late");
    EXPECT_EQ(m_log, (std::vector<std::string>{"late:" + std::to_string(c.nExpectedState)}));
    EXPECT_EQ(result.GetListenerCount(), 0u);
}

const SOutcomeCase kOutcomeCases[] = {
    {"DoneKeepsErrorZero", true, 7, CKeloLatentObject::STATE_DONE, 0},
    {"FailedStoresError", false, 7, CKeloLatentObject::STATE_FAILED, 7},
    {"FailedWithGeneralCode", false, -1, CKeloLatentObject::STATE_FAILED, -1},
};
// The generated names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, CKeloLatentResultOutcomeTest, testing::ValuesIn(kOutcomeCases),
                         [](const testing::TestParamInfo<SOutcomeCase>& info) { return info.param.name; });

TEST_F(CKeloLatentResultTest, SuccessKeepsTheErrorOfAnEarlierFailure)
{
    CKeloLatentResult result;
    ASSERT_TRUE(result.Start());
    result.Complete(false, 9);
    // There is no Start() between the two completions. The success neither stores its 4 nor clears
    // the 9 of the failure, so a done result can still report an error; callers must look at the
    // state first.
    result.Complete(true, 4);
    EXPECT_EQ(result.GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(result.GetError(), 9);
}

TEST_F(CKeloLatentResultTest, ResetEmptiesListenersAndKeepsTheRest)
{
    TKeloLatentResult<int> result;
    ASSERT_TRUE(result.Start());
    result.SetTag(2);
    // Here the arguments are the outcome, the value 8 and the error 6.
    result.Complete(false, 8, 6);
    result.Reset();
    EXPECT_EQ(result.GetState(), CKeloLatentObject::STATE_IDLE);
    EXPECT_EQ(result.GetError(), 6);
    EXPECT_TRUE(result.IsNotified());
    EXPECT_EQ(result.GetTag(), 2);

    ASSERT_TRUE(result.Start());
    Listen(&result, "dropped");
    result.Reset();
    EXPECT_EQ(result.GetListenerCount(), 0u);
    // The dropped listener stays silent, and the value 8 has lived through two resets and a new
    // start, since none of them touches it.
    result.Complete(true, 0);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(*result.GetResult(), 8);
}

TEST_F(CKeloLatentResultTest, ListenerMayDestroyTheResult)
{
    auto* pResult = new TKeloLatentResult<std::string>();
    ASSERT_TRUE(pResult->Start());
    // The delete goes through the base pointer although the object is a TKeloLatentResult, so the
    // base needs a virtual destructor. Completion has to notice the deletion and stop: "after" is
    // not called, and no member may be touched any more.
    Listen(pResult, "owner", [](CKeloLatentResult* p) { delete p; });
    Listen(pResult, "after");
    pResult->Complete(true, std::string(100, 'x'), 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"owner:2"}));
}

TEST_F(CKeloLatentResultTest, ListenerMayDestroyTheResultInANestedCompletion)
{
    auto* pResult = new CKeloLatentResult();
    ASSERT_TRUE(pResult->Start());
    Listen(pResult, "rearm",
           [this](CKeloLatentResult* p)
           {
               ASSERT_TRUE(p->Start());
               Listen(p, "owner", [](CKeloLatentResult* q) { delete q; });
               // This completion runs inside the outer one and deletes the result. When both calls
               // unwind, the outer one must also see that the object is gone and skip its final
               // step. The log shows the outer state 2, then the inner state 3.
               p->Complete(false, 1);
           });
    pResult->Complete(true, 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"rearm:2", "owner:3"}));
}

namespace
{
struct SBaseListener
{
    virtual ~SBaseListener() = default;
    virtual void OnResult(CKeloLatentResult*) { strCalled = "base"; }
    std::string strCalled;
};
struct SDerivedListener : SBaseListener
{
    void OnResult(CKeloLatentResult*) override { strCalled = "derived"; }
};
} // namespace

TEST_F(CKeloLatentResultTest, VirtualListenerIsResolvedAgainstTheObject)
{
    CKeloLatentResult result;
    ASSERT_TRUE(result.Start());
    SDerivedListener listener;
    // Both the object and the method are given as the base type, so only virtual dispatch at the
    // time of the call can lead to "derived".
    AddListener(&result, static_cast<SBaseListener*>(&listener), &SBaseListener::OnResult);
    result.Complete(true, 0);
    EXPECT_EQ(listener.strCalled, "derived");
}

TEST_F(CKeloLatentResultTest, SharedFailedResultIsOneFailedResult)
{
    CKeloLatentResult* pShared = CKeloLatentResult::GetSharedFailedResult();
    ASSERT_EQ(pShared, CKeloLatentResult::GetSharedFailedResult());

    // Refused requests: each fails it again (with its error) and hands it out; a listener attached afterwards runs
    // at once and is not kept.
    const std::pair<const char*, int> refusals[] = {{"first", -1}, {"second", 7}, {"third", -1}};
    for (const auto& [szName, nError] : refusals)
    {
        CKeloLatentResult* pReceived = CKeloLatentResult::FailShared(nError);
        // The same object is handed out each time, so a caller does not own it, and its error is
        // that of the latest refusal: -1, then 7, then -1 again.
        EXPECT_EQ(pReceived, pShared);
        EXPECT_EQ(pReceived->GetState(), CKeloLatentObject::STATE_FAILED);
        EXPECT_EQ(pReceived->GetError(), nError);
        Listen(pReceived, szName);
    }
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:3", "second:3", "third:3"}));
}

TEST_F(CKeloLatentResultTest, EachValueTypeHasItsOwnSharedFailedResult)
{
    TKeloLatentResult<int>* pInts = TKeloLatentResult<int>::GetSharedFailedResult();
    EXPECT_EQ(pInts, TKeloLatentResult<int>::GetSharedFailedResult());
    // The casts to the common base make pointers to different result types comparable.
    EXPECT_NE(static_cast<CKeloLatentResult*>(pInts), CKeloLatentResult::GetSharedFailedResult());
    EXPECT_NE(static_cast<CKeloLatentResult*>(pInts),
              static_cast<CKeloLatentResult*>(TKeloLatentResult<std::string>::GetSharedFailedResult()));
    // Without an argument the error is -1, and the value stays a default int, 0.
    EXPECT_EQ(TKeloLatentResult<int>::FailShared(), pInts);
    EXPECT_EQ(TKeloLatentResult<int>::FailShared(), pInts);
    EXPECT_EQ(pInts->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pInts->GetError(), -1);
    EXPECT_EQ(*pInts->GetResult(), 0);
}

using CKeloLatentResultDeathTest = CKeloLatentResultTest;

TEST_F(CKeloLatentResultDeathTest, ValueAccessOutsideItsStateIsAProgrammingError)
{
    TKeloLatentResult<int> result;
    ASSERT_TRUE(result.Start());
    // EXPECT_DEATH runs its statement in a child process, so the result in this process stays
    // pending and can be completed below.
    EXPECT_DEATH(result.GetResult(), "IsReady\\(\\)");
    result.Complete(true, 1, 0);
    EXPECT_DEATH(result.SetResult(2), "!IsReady\\(\\)");
    // A plain CKeloLatentResult may be completed twice in a row, but a completion that carries a
    // value may not replace one that is ready.
    EXPECT_DEATH(result.Complete(true, 2, 0), "!IsReady\\(\\)");
}
