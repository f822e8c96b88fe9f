/*
 * Drives the command manager with a scripted command and a fake save service. Adding a command
 * runs it at once; a later Frame() finishes it, or hands it to a save if its mode is 1 or 2, and
 * the save's answer then ends it. Waiting commands stay queued until their own request is
 * answered. The tests follow results, events, input blocks and saves along these paths, including
 * failures, exceptions and a stop. A finished command is deleted together with its result, so what
 * a test needs later has to be copied by a listener first.
 */
#include "classes/common/control/commands/CGameCmdMgr.h"

#include <stdexcept>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
using ESave = GameTest::CFakeService::ESave;

// A command whose behaviour the test picks: done at once, waiting for a request of its own, failing or throwing.
class CScriptedCommand : public CGameCommand
{
public:
    enum class EKind
    {
        kDone,
        kWait,
        kFail,
        kThrow,
        // Waits for its request, and its answer throws.
        kAnswerThrows
    };

    // The defaults make an accepted command that is done at once and logs nothing. The request and
    // log are borrowed pointers and must outlive the command's use of them.
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        EKind kind = EKind::kDone;
        int accept = 1;
        CKeloLatentResult* request = nullptr;
        std::vector<std::string>* log = nullptr;
        const char* name = "";
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override
    {
        // The info is copied, so the caller's may be a local. The cast is to a reference and
        // throws std::bad_cast if another command's info is passed.
        if (CGameCommand::Init(info))
            m_info = dynamic_cast<const TInitInfo&>(info);
        return IsInitialised();
    }
    int CanExecute() override { return m_info.accept; }
    void Execute() override
    {
        switch (m_info.kind)
        {
        case EKind::kDone:
            SetStatus(kExecuted, -1);
            break;
        // Goes through executed to waiting, so the command is not finished while its request is
        // open. OnRequest sets the status that decides how it ends.
        case EKind::kWait:
            SetStatus(kExecuted, -1);
            SetStatus(kWaiting, -1);
            // The callback holds a bare this, so the command must stop listening to the request
            // before it is deleted.
            WaitFor(m_info.request, [this](CKeloLatentResult* pRequest) { OnRequest(pRequest); });
            break;
        case EKind::kFail:
            SetStatus(kFailed, -1);
            break;
        case EKind::kThrow:
            throw std::runtime_error("broken");
        case EKind::kAnswerThrows:
            SetStatus(kWaiting, -1);
            // Throws whatever the request's outcome is, so success and failure of the request lead
            // to the same path.
            WaitFor(m_info.request, [](CKeloLatentResult*) { throw std::runtime_error("bad answer"); });
            break;
        }
    }
    void OnFinish() override { Log("finish"); }
    // Points into the command itself and is valid only as long as the command lives.
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    void OnRequest(CKeloLatentResult* pRequest)
    {
        Log("request");
        // A request that ended in any state but done fails the command.
        SetStatus(pRequest->GetState() == CKeloLatentObject::STATE_DONE ? kExecuted : kFailed, -1);
    }
    void Log(const char* szWhat)
    {
        // Tests that fill in the info themselves leave the log null.
        if (m_info.log)
            m_info.log->push_back(std::string(m_info.name) + " " + szWhat);
    }

    TInitInfo m_info;
    TCmdResult m_result;
};

using EKind = CScriptedCommand::EKind;

// How a command's result ended, kept past the command's deletion.
struct SOutcome
{
    int nState = CKeloLatentObject::STATE_PENDING;
    int nError = 0;
    void On(CKeloLatentResult* pResult)
    {
        nState = pResult->GetState();
        nError = pResult->GetError();
    }
    // The result keeps a pointer to this object, so it must still exist when the result ends. If
    // the result has already ended, On runs during this call.
    void Follow(CKeloLatentResult* pResult) { pResult->AddListener(SDelegate(this, &SOutcome::On)); }
};

class CGameCmdMgrTest : public testing::Test, protected GameTest::CGameEnvironment
{
protected:
    CGameCmdMgrTest()
    {
        m_added.Connect(CGameCmdMgr::OnCommandAdded, {this, &CGameCmdMgrTest::OnAdded});
        m_done.Connect(CGameCmdMgr::OnCommandDone, {this, &CGameCmdMgrTest::OnDone});
    }

    // Returns the command's own result, or null if the command is refused. The pointer is good
    // only until the command is finished, so listeners are attached before the next Frame().
    CGameCommand::TResult* Add(EKind eKind, int nMode, bool bBlock = false, const char* szName = "",
                               CKeloLatentResult* pRequest = nullptr)
    {
        CScriptedCommand::TInitInfo info;
        info.kind = eKind;
        info.mode = nMode;
        info.blockInput = bBlock;
        info.request = pRequest;
        info.log = &m_log;
        info.name = szName;
        return m_cmdMgr.AddCommand<CScriptedCommand>(info);
    }

    void OnAdded(CGameCommand*) { ++m_nAdded; }
    // Takes the status during the event, because the command is not kept afterwards.
    void OnDone(CGameCommand* pCommand) { m_doneStatuses.push_back(pCommand->GetStatus()); }

    std::vector<std::string> m_log;
    int m_nAdded = 0;
    std::vector<int32_t> m_doneStatuses;
    TEventListener<CGameCommand*> m_added;
    TEventListener<CGameCommand*> m_done;
};

TEST_F(CGameCmdMgrTest, LocalCommandIsDoneOnTheNextUpdateWithItsResultRecord)
{
    CGameCommand::TResult* pResult = Add(EKind::kDone, 0);
    ASSERT_NE(pResult, nullptr);
    // The command has already run inside Add, but its result stays pending until the manager's
    // update.
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_EQ(m_nAdded, 1);
    const CGameCommand::TCmdResultBase* pValue = nullptr;
    struct SListener
    {
        const CGameCommand::TCmdResultBase** ppValue;
        // The result's value is itself a pointer to the command's record, hence the extra
        // dereference. It is later only compared with null, since the record goes away with the
        // command.
        void On(CKeloLatentResult* pDone) { *ppValue = *static_cast<CGameCommand::TResult*>(pDone)->GetResult(); }
    } listener{&pValue};
    pResult->AddListener(SDelegate(&listener, &SListener::On));
    Frame();
    EXPECT_NE(pValue, nullptr);
    EXPECT_EQ(m_doneStatuses, std::vector<int32_t>{CGameCommand::kDone});
    EXPECT_EQ(m_cmdMgr.GetQueuedCount(), 0u);
    EXPECT_TRUE(m_service.saves.empty());
}

TEST_F(CGameCmdMgrTest, ListenerAddedToTheCompletedResultRunsAtOnce)
{
    CGameCommand::TResult* pResult = Add(EKind::kDone, 0);
    ASSERT_NE(pResult, nullptr);
    struct SChain
    {
        std::vector<std::string> calls;
        void First(CKeloLatentResult* pDone)
        {
            calls.push_back("first");
            // Adds a listener from within a listener. As the result has already completed, Second
            // runs inside this call, which puts "second" before "added".
            pDone->AddListener(SDelegate(this, &SChain::Second));
            calls.push_back("added");
        }
        void Second(CKeloLatentResult*) { calls.push_back("second"); }
    } chain;
    pResult->AddListener(SDelegate(&chain, &SChain::First));
    Frame();
    EXPECT_EQ(chain.calls, (std::vector<std::string>{"first", "second", "added"}));
}

TEST_F(CGameCmdMgrTest, RefusedCommandIsDeletedWithoutEventOrBlock)
{
    CScriptedCommand::TInitInfo info;
    info.accept = 0;
    info.blockInput = true;
    // Asks without adding anything: the same info that gets 0 here gets a null result from
    // AddCommand.
    EXPECT_EQ(CGameCmdMgr::CanExecute<CScriptedCommand>(info), 0);
    EXPECT_EQ(m_cmdMgr.AddCommand<CScriptedCommand>(info), nullptr);
    EXPECT_EQ(m_nAdded, 0);
    // Although blockInput was set, a refused command never takes the block, so there is none to
    // release.
    EXPECT_EQ(m_service.nBlocks, 0);
}

struct SBlockCase
{
    const char* name;
    EKind eKind;
    int nMode;
    ESave eSave;
    int nResultState;
    // Compared only in the rows that fail; the 0 in the others is not checked.
    int32_t nResultError;
};

// Every path a blocking command can take ends with its block released exactly once.
const SBlockCase kBlockCases[] = {
    {"local", EKind::kDone, 0, ESave::kDone, CKeloLatentObject::STATE_DONE, 0},
    {"failsInExecute", EKind::kFail, 0, ESave::kDone, CKeloLatentObject::STATE_FAILED, -1},
    {"throws", EKind::kThrow, 0, ESave::kDone, CKeloLatentObject::STATE_FAILED, -1},
    {"savedBatch", EKind::kDone, 2, ESave::kDone, CKeloLatentObject::STATE_DONE, 0},
    {"failedSave", EKind::kDone, 2, ESave::kFailed, CKeloLatentObject::STATE_FAILED, -1},
    {"refusedSave", EKind::kDone, 1, ESave::kRefused, CKeloLatentObject::STATE_FAILED, -1},
};

class CCommandBlockTest : public CGameCmdMgrTest, public testing::WithParamInterface<SBlockCase>
{
};

TEST_P(CCommandBlockTest, BlockIsReleasedOnceAndTheResultEnds)
{
    const SBlockCase& c = GetParam();
    m_service.eSave = c.eSave;
    // Catches the error lines that the throwing case logs.
    CLogCapture quiet;
    CGameCommand::TResult* pResult = Add(c.eKind, c.nMode, true);
    ASSERT_NE(pResult, nullptr);
    SOutcome outcome;
    // Must come before the first Frame(), after which the result may be gone. In the "throws" case
    // the result has already failed, so the outcome is filled in right here.
    outcome.Follow(pResult);
    EXPECT_EQ(m_service.nBlocks, 1);
    Frame();
    // A further frame shows that nothing is released a second time.
    Frame();
    EXPECT_EQ(outcome.nState, c.nResultState);
    if (c.nResultState == CKeloLatentObject::STATE_FAILED)
    {
        EXPECT_EQ(outcome.nError, c.nResultError);
    }
    EXPECT_EQ(m_service.nUnblocks, 1);
    // The command has left both the queue and the list of sent ones, whichever way it took.
    EXPECT_EQ(m_cmdMgr.GetQueuedCount() + m_cmdMgr.GetSentCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CCommandBlockTest, testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CGameCmdMgrTest, ThrowingExecuteFailsBeforeAddReturnsAndIsAnnouncedAtTheNextUpdate)
{
    CLogCapture log;
    CGameCommand::TResult* pResult = Add(EKind::kThrow, 0);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_TRUE(log.Contains("ERROR: CGameCommand::Run(): Execute threw: broken"));
    // The result fails inside Add, but the done event waits for the update, so an observer hears
    // of the failure one step later than a holder of the result.
    EXPECT_TRUE(m_doneStatuses.empty());
    Frame();
    EXPECT_EQ(m_doneStatuses, std::vector<int32_t>{CGameCommand::kFailed});
}

TEST_F(CGameCmdMgrTest, ModeOneAndModeTwoOfAFrameShareOneForcedSave)
{
    m_service.eSave = ESave::kPending;
    Add(EKind::kDone, 1, false, "soon");
    Add(EKind::kDone, 2, false, "now");
    Frame();
    // One save for both commands, and a forced one because one of them has mode 2.
    ASSERT_EQ(m_service.saves, std::vector<bool>{true});
    EXPECT_EQ(m_cmdMgr.GetSentCount(), 2u);
    // While the save runs a new command executes at once but is neither finished nor announced.
    CGameCommand::TResult* pLate = Add(EKind::kDone, 0, false, "late");
    Frame();
    EXPECT_EQ(pLate->GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_TRUE(m_log.empty());
    // The save's answer finishes both sent commands at once, in the order they were added and
    // without a further frame.
    m_service.CompleteSave(*m_service.results[0], true);
    EXPECT_EQ(m_log, (std::vector<std::string>{"soon finish", "now finish"}));
    // Finishing through a save raises no done event. After the next frame the list holds one
    // entry, which belongs to the local command.
    EXPECT_TRUE(m_doneStatuses.empty());
    Frame();
    EXPECT_EQ(m_log.back(), "late finish");
    EXPECT_EQ(m_doneStatuses, std::vector<int32_t>{CGameCommand::kDone});
    EXPECT_EQ(m_service.saves.size(), 1u);
}

TEST_F(CGameCmdMgrTest, LocalCommandsAskForANormalSaveOnlyAfterSixtySeconds)
{
    Add(EKind::kDone, 0);
    Frame(30.0f);
    Frame(30.0f);
    // 30 + 30 is exactly 60 seconds, which is not yet enough. The next half second passes the
    // limit and brings one save that is not forced.
    EXPECT_TRUE(m_service.saves.empty());
    Frame(0.5f);
    EXPECT_EQ(m_service.saves, std::vector<bool>{false});
    // The count starts again with the save, so the 61 seconds that follow, with no new command,
    // ask for nothing.
    EXPECT_EQ(m_cmdMgr.GetFinishedLocally(), 0);
    Frame(61.0f);
    EXPECT_EQ(m_service.saves.size(), 1u);
}

// What a command grants or spends is on the device when its frame ends, local or not: the game is kept when a
// command runs and when the answer it waited for has come, not for a command still waiting.
TEST_F(CGameCmdMgrTest, EveryCommandRunOrAnsweredKeepsTheGameOnTheDevice)
{
    TKeloLatentResult<bool> request;
    (void)request.Start();
    Add(EKind::kDone, 0, false, "local");
    EXPECT_EQ(m_service.nKeeps, 1);
    Add(EKind::kWait, 0, false, "waits", &request);
    EXPECT_EQ(m_service.nKeeps, 2);
    Frame();
    // The third keep comes from the frame that finishes "local". The next frame has only the
    // waiting command and adds none.
    EXPECT_EQ(m_service.nKeeps, 3);
    Frame();
    EXPECT_EQ(m_service.nKeeps, 3);
    request.Complete(true, true, 0);
    Frame();
    // The answer came in between, so this frame finishes the command and keeps the game a fourth
    // time.
    EXPECT_EQ(m_service.nKeeps, 4);
    EXPECT_EQ(m_log, (std::vector<std::string>{"local finish", "waits request", "waits finish"}));
}

TEST_F(CGameCmdMgrTest, WaitingCommandsKeepTheirOrderUntilTheirRequestsEnd)
{
    TKeloLatentResult<bool> first;
    TKeloLatentResult<bool> second;
    (void)first.Start();
    (void)second.Start();
    Add(EKind::kWait, 0, false, "first", &first);
    Add(EKind::kWait, 0, false, "second", &second);
    Frame();
    Frame();
    EXPECT_EQ(m_cmdMgr.GetQueuedCount(), 2u);
    // Answered in reverse order. The requests are heard as they complete, but the commands still
    // finish in the order they were added.
    second.Complete(true, true, 0);
    first.Complete(true, true, 0);
    Frame();
    EXPECT_EQ(m_log, (std::vector<std::string>{"second request", "first request", "first finish", "second finish"}));
}

// An answer that throws (a reply read badly) fails its command like a throwing run: the result ends, the block is
// released and the manager goes on, whether the answer came later or was there already.
TEST_F(CGameCmdMgrTest, AnAnswerThatThrowsFailsItsCommandAndReleasesItsBlock)
{
    for (const bool bAnsweredFirst : {false, true})
    {
        CLogCapture log;
        TKeloLatentResult<bool> request;
        (void)request.Start();
        // With the answer already there, the callback runs and throws while the command is still
        // executing inside Add.
        if (bAnsweredFirst)
            request.Complete(true, true, 0);
        // The service counts over both rounds of the loop, so each round compares with its own
        // start.
        const int nUnblocks = m_service.nUnblocks;
        CGameCommand::TResult* pResult = Add(EKind::kAnswerThrows, 0, true, "", &request);
        ASSERT_NE(pResult, nullptr);
        SOutcome outcome;
        outcome.Follow(pResult);
        Frame();
        // The request fails with 404, yet the command ends with -1: the error comes from the
        // exception and not from the request.
        if (!bAnsweredFirst)
            request.Complete(false, false, 404);
        Frame();
        EXPECT_EQ(outcome.nState, CKeloLatentObject::STATE_FAILED) << bAnsweredFirst;
        EXPECT_EQ(outcome.nError, -1);
        EXPECT_EQ(m_service.nUnblocks, nUnblocks + 1);
        EXPECT_TRUE(log.Contains("ERROR: CGameCommand: the answer of a request threw: bad answer"))
            << testing::PrintToString(log.Lines());
        EXPECT_EQ(m_cmdMgr.GetQueuedCount() + m_cmdMgr.GetSentCount(), 0u);
    }
}

TEST_F(CGameCmdMgrTest, TutorialStepsWithoutSavingFinishEveryModeLocally)
{
    // The comma runs NewGame before MakeWorld, and the reference binds to the world that MakeWorld
    // returns.
    GameTest::CTestWorld& world = (NewGame(), MakeWorld());
    world.bSavingAllowed = false;
    Frame();
    // Forgets whatever the frame above announced, so that only the command added next is counted.
    m_doneStatuses.clear();
    ASSERT_NE(Add(EKind::kDone, 2), nullptr);
    Frame();
    // Mode 2 would normally force a save; here the command ends like a local one and is announced
    // by the done event.
    EXPECT_TRUE(m_service.saves.empty());
    EXPECT_EQ(m_doneStatuses, std::vector<int32_t>{CGameCommand::kDone});
}

TEST_F(CGameCmdMgrTest, SentCommandsWaitWhileNobodyIsLoggedIn)
{
    m_service.bLoggedIn = false;
    SOutcome outcome;
    outcome.Follow(Add(EKind::kDone, 1));
    Frame();
    Frame();
    EXPECT_TRUE(m_service.saves.empty());
    EXPECT_EQ(outcome.nState, CKeloLatentObject::STATE_PENDING);
    m_service.bLoggedIn = true;
    Add(EKind::kDone, 1);
    // One save carries both commands, the one held back since before the login and the new one, so
    // the first outcome is done as well.
    Frame();
    EXPECT_EQ(m_service.saves.size(), 1u);
    EXPECT_EQ(outcome.nState, CKeloLatentObject::STATE_DONE);
}

TEST_F(CGameCmdMgrTest, StopDeletesCommandsThatNoLongerHearTheirRequestsAndFreesTheirBlocks)
{
    TKeloLatentResult<bool> request;
    (void)request.Start();
    Add(EKind::kWait, 0, true, "waiting", &request);
    m_service.eSave = ESave::kPending;
    Add(EKind::kDone, 2, true, "sent");
    // The save goes out although the command ahead of it still waits: a waiting command does not
    // hold back the sending of a later one.
    Frame();
    ASSERT_EQ(m_service.results.size(), 1u);
    EXPECT_EQ(m_service.nBlocks, 2);
    EXPECT_TRUE(m_cmdMgr.Stop());
    EXPECT_EQ(m_service.nUnblocks, 2);
    // Neither the request nor the save may still point to a deleted command. The late answers
    // below would otherwise call into freed memory.
    EXPECT_EQ(request.GetListenerCount(), 0u);
    EXPECT_EQ(m_service.results[0]->GetListenerCount(), 0u);
    request.Complete(true, true, 0);
    m_service.CompleteSave(*m_service.results[0], true);
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(m_cmdMgr.IsRunning());
}

TEST_F(CGameCmdMgrTest, StoppingTellsOfEachCommandItDropsBeforeDeletingIt)
{
    struct SDropped
    {
        std::vector<int32_t> statuses;
        void On(CGameCommand* pCommand) { statuses.push_back(pCommand->GetStatus()); }
    } dropped;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandDropped, &dropped, &SDropped::On);
    TKeloLatentResult<bool> request;
    (void)request.Start();
    Add(EKind::kWait, 0, false, "waiting", &request);
    m_service.eSave = ESave::kPending;
    Add(EKind::kDone, 2, false, "sent");
    Frame();
    ASSERT_EQ(m_cmdMgr.GetSentCount(), 1u);
    EXPECT_TRUE(m_cmdMgr.Stop());
    // The queued command is told of before the sent one. Each still has the status it had when the
    // manager stopped, and the status can be read because deletion comes after the event.
    EXPECT_EQ(dropped.statuses, (std::vector<int32_t>{CGameCommand::kWaiting, CGameCommand::kSent}));
    request.Complete(true, true, 0);
}

TEST_F(CGameCmdMgrTest, RunningAPendingCommandAgainGivesTheSharedFailedResult)
{
    TKeloLatentResult<bool> request;
    (void)request.Start();
    Add(EKind::kWait, 0, false, "", &request);
    CScriptedCommand command;
    CScriptedCommand::TInitInfo info;
    info.kind = EKind::kWait;
    info.request = &request;
    (void)command.Init(info);
    // The first run gives the command's own result, which stays pending because of the open
    // request.
    EXPECT_EQ(command.Run(), &command.GetLatentResult());
    CGameCommand::TResult* pAgain = command.Run();
    // A second run leaves the pending result alone and returns one shared object that has already
    // failed, so a caller must not take it for this command's result.
    EXPECT_EQ(pAgain, CGameCommand::TResult::GetSharedFailedResult());
    EXPECT_EQ(pAgain->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pAgain->GetError(), -1);
    // The manager's command outlives this local request, so the request is ended while both still
    // exist.
    request.Complete(true, true, 0);
}
} // namespace
