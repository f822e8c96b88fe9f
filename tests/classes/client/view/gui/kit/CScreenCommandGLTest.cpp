#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/control/commands/GameCmdCountMails.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

} // namespace
