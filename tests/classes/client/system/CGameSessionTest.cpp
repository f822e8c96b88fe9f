/*
 * Starts the game session under different logins and synchronisation answers, then checks the
 * error, the session's validity and the lifetime of the social notification manager. The scripted
 * synchronisation answer is handed on by the server's Update(), so the tests call that before they
 * read the outcome. After End() there must be neither a valid session nor a manager, however the
 * start went.
 */
#include "classes/client/system/CGameSession.h"

#include "classes/common/game/CSocialNotificationMgr.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/client/system/GameServiceTestSupport.h"

namespace
{
class CGameSessionTest : public CGameServiceTestBase
{
protected:
    void SetUp() override
    {
        CGameServiceTestBase::SetUp();
        ASSERT_TRUE(StartService());
        ASSERT_NE(CGameSession::GetInstance(), nullptr);
    }
    // Dereferences without a check, because SetUp has asserted that the instance exists once the
    // service is started.
    CGameSession& Session() { return *CGameSession::GetInstance(); }
};

struct SStartCase
{
    const char* name;
    bool loggedIn;
    const char* userID;
    CScriptedLoginServer::EAnswer sync;
    int error; // -1 done
    // A manager is expected as soon as a user is logged in, even when the start fails afterwards.
    bool notificationMgr;
};

// Errors from 0 up are compared exactly. The -2 only says that the start must not be done, without
// fixing a code.
const SStartCase kStartCases[] = {
    {"NoLoggedUser", false, "u1", CScriptedLoginServer::kDone, 1, false},
    {"UserWithoutID", true, "", CScriptedLoginServer::kDone, 1002, true},
    {"SynchronisationFails", true, "u1", CScriptedLoginServer::kFailed, -2, true},
    {"Synchronised", true, "u1", CScriptedLoginServer::kDone, -1, true},
};

class CGameSessionStartTest : public CGameSessionTest, public ::testing::WithParamInterface<SStartCase>
{
};

TEST_P(CGameSessionStartTest, EndsAsTheLoginAndTheClockAllow)
{
    const SStartCase& c = GetParam();
    m_script.sync = c.sync;
    Server().SetLoggedIn(c.loggedIn);
    Server().GetLoggedUser()->id = c.userID;
    CResultCapture start;
    start.Listen(Session().Start());
    Server().Update();
    ASSERT_EQ(start.nCalls, 1);
    EXPECT_EQ(start.nState == CKeloLatentObject::STATE_DONE, c.error == -1);
    if (c.error >= 0)
    {
        EXPECT_EQ(start.nError, c.error);
    }
    EXPECT_EQ(Session().IsValid(), c.error == -1);
    EXPECT_EQ(CSocialNotificationMgr::GetInstance() != nullptr, c.notificationMgr);
    // Called after failed starts too, where it has to remove the manager such a start left behind.
    Session().End();
    EXPECT_EQ(CSocialNotificationMgr::GetInstance(), nullptr);
    EXPECT_FALSE(Session().IsValid());
}

INSTANTIATE_TEST_SUITE_P(Starts, CGameSessionStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CGameSessionTest, ASecondStartInOneFrameIsRefusedAndTheFirstCompletes)
{
    m_script.sync = CScriptedLoginServer::kLater;
    Server().SetLoggedIn(true);
    Server().GetLoggedUser()->id = "u1";
    CResultCapture first;
    first.Listen(Session().Start());
    CResultCapture second;
    second.Listen(Session().Start());
    // The first start is still waiting for its answer, so the second fails at once, on its own
    // result, and the first listener hears nothing of it.
    EXPECT_TRUE(second.Failed(-1));
    EXPECT_EQ(first.nCalls, 0);
    Server().FinishSync(true);
    Server().Update();
    EXPECT_TRUE(first.Done());
    EXPECT_TRUE(Session().IsValid());
}
} // namespace
