/*
 * Runs the private chat manager against a loopback server with seeded records, and the block and
 * unblock commands in the same environment. A chat call returns a result that a capture listens
 * to; Run() then turns the server and the command manager over until the capture has been called.
 * The block commands need no such loop and are checked straight after AddCommand. Setup logs a
 * user in, links that user to main data "b2" and only then starts the game data and the chat
 * manager.
 */
#include "classes/common/control/commands/GameCmdBlockUser.h"
#include "classes/common/control/commands/GameCmdUnblockUser.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPrivateChatData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/game/CPrivateChatMgr.h"

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
// The private chat manager and its search command against the loopback back end; the player is "b2".
class GameCmdPrivateChatRestTest : public CBrevServerTest
{
protected:
    // The order matters: GetLoggedUser() is dereferenced, so the log in comes first, and the game
    // data must be initialised before NewGame() is called on the environment.
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        m_strUser = LogIn();
        Server().GetLoggedUser()->custom["mainDataID"] = "b2";
        CGameDataMgr::RegisterEntityTypes();
        m_pEnv = std::make_unique<GameTest::CGameEnvironment>();
        IGameServerInfo::Register(nullptr);
        ASSERT_TRUE(m_pEnv->m_data.Init());
        m_pEnv->NewGame();
        ASSERT_TRUE(m_chats.Init(CGameObject::TInitInfoBase()));
    }
    // Takes things down in the reverse order of SetUp(), so the chat manager is released while the
    // environment and the server still exist.
    void TearDown() override
    {
        m_chats.Release();
        m_pEnv.reset();
        CBrevServerTest::TearDown();
    }

    // Gives up after 400 rounds, so a lost reply fails the test instead of hanging it. The count
    // is compared after Drain(), so a result that reports twice returns false just like one that
    // never reports.
    bool Run(const CResultCapture& capture)
    {
        for (int i = 0; i < 400 && capture.nCalls == 0; ++i)
        {
            Server().Update();
            m_pEnv->m_cmdMgr.Update();
            Server().WaitForReplies(50);
        }
        Drain();
        return capture.nCalls == 1;
    }

    // The ids are pasted into the JSON as they are, so they must not hold quotes or backslashes. A
    // failed ASSERT here leaves this helper but not the calling test.
    void SeedChat(const char* szID, const char* szUser1, const char* szUser2)
    {
        ASSERT_TRUE(Loopback().Seed("occ", "privateChat",
                                    std::string(R"({"id":")") + szID +
                                        R"(","universe":"international00","user1MaindataID":")" + szUser1 +
                                        R"(","user2MaindataID":")" + szUser2 + R"(","messages":[]})"));
    }

    std::unique_ptr<GameTest::CGameEnvironment> m_pEnv;
    std::string m_strUser;
    CPrivateChatMgr m_chats;
};

TEST_F(GameCmdPrivateChatRestTest, TheListIsFilledOncePerPairAndLookupsOrderThePair)
{
    CResultCapture empty;
    empty.Listen(m_chats.RefreshPrivateChats());
    ASSERT_TRUE(Run(empty));
    EXPECT_TRUE(empty.Done());
    EXPECT_TRUE(m_chats.GetPrivateChats().empty());

    // The player is user1 in the first chat and user2 in the second, and the refresh has to find
    // both.
    SeedChat("c1", "b2", "a9");
    SeedChat("c2", "c5", "b2");
    ASSERT_TRUE(Loopback().Seed("plain", "sharedProfile", R"({"id":"a9","nick":"Ana"})"));
    CResultCapture found;
    found.Listen(m_chats.RefreshPrivateChats());
    ASSERT_TRUE(Run(found));
    EXPECT_TRUE(found.Done());
    ASSERT_EQ(m_chats.GetPrivateChats().size(), 2u);
    const CPrivateChatData* pWithAna = m_chats.FindPrivateChat("a9");
    ASSERT_NE(pWithAna, nullptr);
    ASSERT_NE(pWithAna->GetOtherProfile(), nullptr);
    EXPECT_EQ(pWithAna->GetOtherProfile()->GetNick(), "Ana");
    EXPECT_EQ(m_chats.FindPrivateChat("zz"), nullptr);

    // A second refresh replaces the records of the same pairs.
    CResultCapture again;
    again.Listen(m_chats.RefreshPrivateChats());
    ASSERT_TRUE(Run(again));
    EXPECT_EQ(m_chats.GetPrivateChats().size(), 2u);

    // Old requests are dropped so that the body examined below belongs to the opening of the chat.
    // It must name the pair the way chat c1 stores it, "b2" as user1 and "a9" as user2.
    ASSERT_TRUE(Loopback().ClearRequests());
    TValueCapture<CPrivateChatData*> opened;
    opened.Listen(m_chats.OpenPrivateChat("a9"));
    ASSERT_TRUE(Run(opened));
    EXPECT_TRUE(opened.Done());
    EXPECT_NE(
        LastRequest().body.find(R"({ "universe":"international00","user1MaindataID" : "b2","user2MaindataID" : "a9"})"),
        std::string::npos)
        << LastRequest().body;
    EXPECT_EQ(m_chats.GetPrivateChats().size(), 2u);

    // A chat the back end no longer has leaves the list.
    TValueCapture<CPrivateChatData*> gone;
    // No chat with "zz" was seeded, so the result has to fail with -1.
    gone.Listen(m_chats.OpenPrivateChat("zz"));
    ASSERT_TRUE(Run(gone));
    EXPECT_TRUE(gone.Failed(-1));
}

// One match is enough, either the id or the nick. Blocking "u2" under the nick already listed is
// accepted but adds no second entry, and unblocking the unlisted "u7" still removes the entry
// through its nick.
TEST_F(GameCmdPrivateChatRestTest, BlockingGoesByIdOrNick)
{
    CMainData& main = *m_pEnv->m_data.GetMainData();
    CGameCmdBlockUser::TInitInfo info;
    info.userID = "u1";
    info.nick = "troll";
    ASSERT_NE(m_pEnv->m_cmdMgr.AddCommand<CGameCmdBlockUser>(info), nullptr);
    info.userID = "u2";
    ASSERT_NE(m_pEnv->m_cmdMgr.AddCommand<CGameCmdBlockUser>(info), nullptr);
    ASSERT_EQ(main.GetBlockedUsers().size(), 1u);
    CGameCmdUnblockUser::TInitInfo unblock;
    unblock.userID = "u7";
    unblock.nick = "troll";
    ASSERT_NE(m_pEnv->m_cmdMgr.AddCommand<CGameCmdUnblockUser>(unblock), nullptr);
    EXPECT_TRUE(main.GetBlockedUsers().empty());
}
} // namespace
