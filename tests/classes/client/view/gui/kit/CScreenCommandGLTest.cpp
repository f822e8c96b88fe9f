#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/control/commands/GameCmdCountMails.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
// What the handler saw when it ran.
struct SHeard
{
    int nCalls = 0;
    bool bDone = false;
    bool bRecord = false;
    bool bForeignRecord = true;
    int nBlocksThen = -1;
    bool bWaitThen = true;
};

// A command run from a screen in the running city, on the offline back end with faults the test picks.
class CScreenCommandGLTest : public shop_test::ShopGLTest
{
protected:
    bool UsesFaultyServer() const override { return true; }

    static CGameCmdModifyPlayer::TInitInfo Coins(int nCoins, int32_t nMode = CGameCommand::kModeLocal)
    {
        CGameCmdModifyPlayer::TInitInfo info;
        info.coins = nCoins;
        info.mode = nMode;
        return info;
    }
    static CScreenCommand::TOptions BlockingCity(bool bShowError = true)
    {
        CScreenCommand::TOptions options;
        options.blockCity = true;
        options.showError = bShowError;
        return options;
    }
    int Blocks() const { return City()->GetInputBlockCount(); }
    // A handler that notes what it saw, and what the screen still held, when it ran.
    CScreenCommand::THandler Note(SHeard& heard, const CScreenCommand& command)
    {
        return [this, &heard, &command](bool bDone, CKeloLatentResult* pResult)
        {
            ++heard.nCalls;
            heard.bDone = bDone;
            heard.bRecord = ScreenCommands::ResultOf<CGameCmdModifyPlayer::TCmdResult>(pResult) != nullptr;
            heard.bForeignRecord = ScreenCommands::ResultOf<CGameCmdCountMails::TCmdResult>(pResult) != nullptr;
            heard.nBlocksThen = Blocks();
            heard.bWaitThen = command.IsWaitShown() || command.IsCityBlocked();
        };
    }
    // Nothing held any more: no wait popup on the city and no input block.
    void ExpectReleased(const CScreenCommand& command)
    {
        Settle();
        EXPECT_FALSE(command.IsRunning());
        EXPECT_FALSE(command.IsWaitShown());
        EXPECT_FALSE(command.IsCityBlocked());
        EXPECT_FALSE(command.IsSceneBlocked());
        EXPECT_EQ(Blocks(), 0);
        EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    }
    void ExpectErrorPopup()
    {
        CErrorPopup* pError = ErrorPopup();
        ASSERT_NE(pError, nullptr);
        EXPECT_EQ(pError->GetInfo().text, L("##IDS_ERROR_GARRAFAL##"));
        EXPECT_TRUE(pError->GetInfo().showReport);
    }
};

// While the command runs the wait popup blocks the scene and, when asked, the city's own block is held; both are
// given back before the handler hears the command's own record (and no other command's), and no error popup is shown.
TEST_F(CScreenCommandGLTest, ADoneCommandReleasesEverythingBeforeItsHandler)
{
    const int64_t nCoins = Player().GetCoins();
    CScreenCommand command;
    SHeard heard;
    ASSERT_TRUE(command.Run<CGameCmdModifyPlayer>(Coins(5), Note(heard, command), BlockingCity()));
    EXPECT_TRUE(command.IsRunning());
    EXPECT_TRUE(command.IsWaitShown());
    EXPECT_TRUE(command.IsCityBlocked());
    EXPECT_GE(Blocks(), 2);

    ASSERT_TRUE(StepUntil([&heard] { return heard.nCalls != 0; }));
    EXPECT_EQ(heard.nCalls, 1);
    EXPECT_TRUE(heard.bDone);
    EXPECT_TRUE(heard.bRecord);
    EXPECT_FALSE(heard.bForeignRecord);
    EXPECT_EQ(heard.nBlocksThen, 0);
    EXPECT_FALSE(heard.bWaitThen);
    EXPECT_EQ(Player().GetCoins(), nCoins + 5);
    ExpectReleased(command);
    EXPECT_EQ(ErrorPopup(), nullptr);
}

struct SRefusalCase
{
    const char* name;
    bool bShowError;
};

// A command that would not run is never issued: nothing is held, the handler is not called, and the error popup
// tells the player unless the screen says otherwise.
TEST_F(CScreenCommandGLTest, ARefusedCommandHoldsNothingAndShowsTheErrorPopup)
{
    const SRefusalCase cases[] = {{"error shown", true}, {"error kept quiet", false}};
    for (const SRefusalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScreenCommand command;
        SHeard heard;
        const int nCoins = static_cast<int>(Player().GetCoins());
        EXPECT_FALSE(
            command.Run<CGameCmdModifyPlayer>(Coins(-nCoins - 1), Note(heard, command), BlockingCity(c.bShowError)));
        EXPECT_EQ(heard.nCalls, 0);
        ExpectReleased(command);
        if (c.bShowError)
        {
            ExpectErrorPopup();
            ErrorPopup()->OnAccept();
            Settle();
        }
        EXPECT_EQ(ErrorPopup(), nullptr);
        EXPECT_EQ(Player().GetCoins(), nCoins);
    }
}

struct SFailureCase
{
    const char* name;
    // Makes the running command end badly.
    std::function<void()> fail;
};

// A command whose save the back end refuses, or that the command manager drops, ends the wait as a failure: everything
// is given back before the handler hears it, and the error popup is shown.
TEST_F(CScreenCommandGLTest, AFailedOrDroppedCommandReleasesEverythingAndShowsTheErrorPopup)
{
    const SFailureCase cases[] = {
        {"save refused", [this] { m_faults.failing.insert("write"); }},
        {"dropped", [] { DropCommands(); }},
    };
    for (const SFailureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScreenCommand command;
        SHeard heard;
        ASSERT_TRUE(command.Run<CGameCmdModifyPlayer>(Coins(5, CGameCommand::kModeSaveNow), Note(heard, command),
                                                      BlockingCity()));
        EXPECT_TRUE(command.IsWaitShown());
        EXPECT_TRUE(command.IsCityBlocked());
        c.fail();
        ASSERT_TRUE(StepUntil([&heard] { return heard.nCalls != 0; }));
        EXPECT_EQ(heard.nCalls, 1);
        EXPECT_FALSE(heard.bDone);
        EXPECT_FALSE(heard.bWaitThen);
        ExpectReleased(command);
        ExpectErrorPopup();
        ErrorPopup()->OnAccept();
        m_faults.failing.clear();
        Settle();
    }
}

struct SLeaveCase
{
    const char* name;
    std::function<void(std::unique_ptr<CScreenCommand>&)> leave;
};

// A screen that stops waiting, or goes away, gives everything back at once; the handler never runs, not even when
// the command ends later, and no error popup is shown.
TEST_F(CScreenCommandGLTest, CancellingOrLeavingReleasesEverythingWithoutTheHandler)
{
    const SLeaveCase cases[] = {
        {"cancelled", [](std::unique_ptr<CScreenCommand>& pCommand) { pCommand->Cancel(); }},
        {"holder gone", [](std::unique_ptr<CScreenCommand>& pCommand) { pCommand.reset(); }},
    };
    for (const SLeaveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto pCommand = std::make_unique<CScreenCommand>();
        int nCalls = 0;
        ASSERT_TRUE(pCommand->Run<CGameCmdModifyPlayer>(
            Coins(5, CGameCommand::kModeSaveNow), [&nCalls](bool, CKeloLatentResult*) { ++nCalls; }, BlockingCity()));
        EXPECT_GE(Blocks(), 2);
        c.leave(pCommand);
        EXPECT_EQ(Blocks(), 0);
        Frames(120);
        Settle();
        EXPECT_EQ(nCalls, 0);
        EXPECT_EQ(Blocks(), 0);
        EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
        EXPECT_EQ(ErrorPopup(), nullptr);
    }
}

// How a chain's run is disturbed.
enum class EChainFault
{
    None,
    RefuseFirst,         // the first step would not run
    FailWrite,           // the back end refuses every save from the start
    DropWhileWaiting,    // the command manager drops the running command
    ReleaseWhileWaiting, // the holder goes while the first step runs
    RefuseSecond,        // the second step's info cannot be made
    ReleaseInBetween,    // the first step's handler ends the holder
};

// A handler call as heard: which step, how it ended, and whether the wait popup or the city's block was still held
// then.
struct SStepCall
{
    int nStep;
    bool bDone;
    bool bHeld;
    bool operator==(const SStepCall&) const = default;
};

// Which input block the run holds besides the wait popup's.
enum class EBlock
{
    City,
    Scene,            // the running scene's, as the popups that also open during start-up take it
    SceneBeforeIssue, // the same, taken before the first step is issued
};

struct SChainCase
{
    const char* name;
    int nSteps; // each adds 5 coins; the last one saves at once
    EChainFault fault;
    bool bStarts; // Run said it started
    std::vector<SStepCall> calls;
    bool bErrorPopup;
    EBlock block = EBlock::City;
};

void PrintTo(const SStepCall& call, std::ostream* pOut)
{
    *pOut << "{step " << call.nStep << (call.bDone ? ", done" : ", failed") << (call.bHeld ? ", held}" : ", free}");
}

// Every way a run or chain ends gives back the wait popup, its input block, the city's or the scene's block and the
// holder kept alive; what is taken before the first step is issued is held when it is issued; the handlers hear each
// step as the chain says, and the error popup follows the first failing step only.
TEST_F(CScreenCommandGLTest, EveryChainEndGivesEverythingBackAndShowsTheErrorPopupOnlyOnAFailure)
{
    const SChainCase cases[] = {
        {"one step done", 1, EChainFault::None, true, {{0, true, false}}, false},
        {"one step refused", 1, EChainFault::RefuseFirst, false, {}, true},
        {"one step failed", 1, EChainFault::FailWrite, true, {{0, false, false}}, true},
        {"one step dropped", 1, EChainFault::DropWhileWaiting, true, {{0, false, false}}, true},
        {"holder gone while waiting", 1, EChainFault::ReleaseWhileWaiting, true, {}, false},
        {"two steps done", 2, EChainFault::None, true, {{0, true, true}, {1, true, false}}, false},
        {"second step fails", 2, EChainFault::FailWrite, true, {{0, true, true}, {1, false, false}}, true},
        {"second step dropped", 2, EChainFault::DropWhileWaiting, true, {{0, true, true}, {1, false, false}}, true},
        {"second step refused", 2, EChainFault::RefuseSecond, true, {{0, true, true}}, true},
        {"holder gone between steps", 2, EChainFault::ReleaseInBetween, true, {{0, true, true}}, false},
        {"scene: one step done", 1, EChainFault::None, true, {{0, true, false}}, false, EBlock::Scene},
        {"scene: one step refused", 1, EChainFault::RefuseFirst, false, {}, true, EBlock::Scene},
        {"scene: one step failed", 1, EChainFault::FailWrite, true, {{0, false, false}}, true, EBlock::Scene},
        {"scene: holder gone while waiting", 1, EChainFault::ReleaseWhileWaiting, true, {}, false, EBlock::Scene},
        {"scene: second step fails",
         2,
         EChainFault::FailWrite,
         true,
         {{0, true, true}, {1, false, false}},
         true,
         EBlock::Scene},
        {"scene before issue: done", 1, EChainFault::None, true, {{0, true, false}}, false, EBlock::SceneBeforeIssue},
        {"scene before issue: refused", 1, EChainFault::RefuseFirst, false, {}, true, EBlock::SceneBeforeIssue},
        {"scene before issue: failed",
         1,
         EChainFault::FailWrite,
         true,
         {{0, false, false}},
         true,
         EBlock::SceneBeforeIssue},
        {"scene before issue: holder gone while waiting",
         1,
         EChainFault::ReleaseWhileWaiting,
         true,
         {},
         false,
         EBlock::SceneBeforeIssue},
    };
    for (const SChainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const sg2d::SGRef<sg2d::SGNode> pKept(sg2d::SGNode::create());
        Frames(1);
        const unsigned uKept = pKept->retainCount();
        auto pCommand = std::make_unique<CScreenCommand>();
        std::vector<SStepCall> calls;
        bool bSawFirstRecord = false;
        const auto note = [this, &calls, &pCommand](int nStep)
        {
            return [this, &calls, &pCommand, nStep](bool bDone, CKeloLatentResult*)
            {
                const bool bHeld = pCommand != nullptr &&
                                   (pCommand->IsWaitShown() || pCommand->IsCityBlocked() || pCommand->IsSceneBlocked());
                calls.push_back({nStep, bDone, bHeld});
            };
        };
        if (c.fault == EChainFault::FailWrite)
            m_faults.failing.insert("write");
        const int nCoins = static_cast<int>(Player().GetCoins());
        CScreenCommand::TChain chain;
        const int nFirst = c.fault == EChainFault::RefuseFirst ? -nCoins - 1 : 5;
        bool bSceneBlockedAtIssue = false;
        chain.Then<CGameCmdModifyPlayer>(
            [&, nFirst](CKeloLatentResult*) -> std::optional<CGameCmdModifyPlayer::TInitInfo>
            {
                bSceneBlockedAtIssue = pCommand->IsSceneBlocked();
                return Coins(nFirst, c.nSteps == 1 ? CGameCommand::kModeSaveNow : CGameCommand::kModeLocal);
            },
            c.fault == EChainFault::ReleaseInBetween ? CScreenCommand::THandler(
                                                           [&note, &pCommand](bool bDone, CKeloLatentResult* pResult)
                                                           {
                                                               note(0)(bDone, pResult);
                                                               pCommand.reset();
                                                           })
                                                     : note(0));
        if (c.nSteps == 2)
            chain.Then<CGameCmdModifyPlayer>(
                [&c, &bSawFirstRecord](CKeloLatentResult* pPrevious) -> std::optional<CGameCmdModifyPlayer::TInitInfo>
                {
                    bSawFirstRecord = ScreenCommands::ResultOf<CGameCmdModifyPlayer::TCmdResult>(pPrevious) != nullptr;
                    if (c.fault == EChainFault::RefuseSecond)
                        return std::nullopt;
                    return Coins(5, CGameCommand::kModeSaveNow);
                },
                note(1));
        CScreenCommand::TOptions options = BlockingCity();
        options.blockCity = c.block == EBlock::City;
        options.blockScene = c.block != EBlock::City;
        options.holdBeforeIssue = c.block == EBlock::SceneBeforeIssue;
        options.keepAlive = pKept.get();
        EXPECT_EQ(pCommand->Run(std::move(chain), options), c.bStarts);
        EXPECT_EQ(bSceneBlockedAtIssue, c.block == EBlock::SceneBeforeIssue);
        if (c.bStarts && c.fault != EChainFault::ReleaseInBetween && c.nSteps == 1)
        {
            EXPECT_TRUE(pCommand->IsWaitShown());
            EXPECT_EQ(pCommand->IsCityBlocked(), c.block == EBlock::City);
            EXPECT_EQ(pCommand->IsSceneBlocked(), c.block != EBlock::City);
            EXPECT_GT(pKept->retainCount(), uKept);
        }
        if (c.fault == EChainFault::DropWhileWaiting)
        {
            if (c.nSteps == 2)
            {
                ASSERT_TRUE(StepUntil([&calls] { return !calls.empty(); }));
            }
            DropCommands();
        }
        if (c.fault == EChainFault::ReleaseWhileWaiting)
        {
            pCommand.reset();
            EXPECT_EQ(Blocks(), 0);
        }
        Frames(120);
        Settle();
        EXPECT_EQ(calls, c.calls);
        if (c.nSteps == 2 && c.fault != EChainFault::ReleaseInBetween)
        {
            EXPECT_TRUE(bSawFirstRecord);
        }
        if (pCommand != nullptr)
            ExpectReleased(*pCommand);
        EXPECT_EQ(Blocks(), 0);
        EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
        EXPECT_EQ(pKept->retainCount(), uKept);
        if (c.bErrorPopup)
        {
            ExpectErrorPopup();
            ErrorPopup()->OnAccept();
            Settle();
        }
        EXPECT_EQ(ErrorPopup(), nullptr);
        m_faults.failing.clear();
    }
}

} // namespace
