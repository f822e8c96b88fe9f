/*
 * Runs the chat managers and their commands against a loopback server, so that requests, save
 * conflicts and replies take their real path. A test starts an action, calls Settle() to let
 * server and command manager exchange their messages, then compares the room in memory with the
 * entities stored on the server. Some tests skip Settle() on purpose to replace a room, destroy a
 * manager or stop the command manager while work is pending. The login must come before the game
 * data is initialised, and the fixture takes things down in the reverse order.
 */
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/control/commands/GameCmdUpdateChatRoom.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CPrivateChatData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/game/CChatMgr.h"
#include "classes/common/game/CPrivateChatMgr.h"

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
// The chat manager and its room commands against the loopback back end.
class GameCmdChatRestTest : public CBrevServerTest
{
protected:
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        m_strUser = LogIn();
        // Needs the logged-in user, so it follows LogIn(). The private chats seeded further down
        // name the same ID as their first user.
        Server().GetLoggedUser()->custom["mainDataID"] = "main-rest";
        CGameDataMgr::RegisterEntityTypes();
        m_pEnv = std::make_unique<GameTest::CGameEnvironment>();
        IGameServerInfo::Register(nullptr);
        ASSERT_TRUE(m_pEnv->m_data.Init());
        m_pEnv->NewGame();
        m_pEnv->m_data.GetMainData()->SetNick("Pepe", true);
        ASSERT_TRUE(m_chat.Init(CGameObject::TInitInfoBase()));
    }
    void TearDown() override
    {
        // The chat manager is released while the game environment still exists, and the
        // environment goes before the server it talks to.
        m_chat.Release();
        m_pEnv.reset();
        CBrevServerTest::TearDown();
    }

    // Frames until the server and the command manager have nothing left to do.
    void Settle()
    {
        // A fixed number of rounds without an early exit. One action can set off a chain of
        // requests, where each reply lets a command send the next one, so a single pass would not
        // be enough.
        for (int i = 0; i < 40; ++i)
        {
            Server().Update();
            m_pEnv->m_cmdMgr.Update();
            Server().WaitForReplies(50);
        }
        Drain();
        // Lets the commands act on replies that arrived during the final drain.
        m_pEnv->m_cmdMgr.Update();
    }

    // Null before a room is joined and after it is cleared. Ask again after each Settle(), since
    // the current room can change.
    CChatData* Room() { return m_pEnv->m_data.GetCurrentChat(); }

    std::string StoredRooms()
    {
        std::string strStored;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Loopback().Control("GET", "entities/occ/chat", "", &strStored));
        return strStored;
    }

    std::unique_ptr<GameTest::CGameEnvironment> m_pEnv;
    std::string m_strUser;
    CChatMgr m_chat;
};

TEST_F(GameCmdChatRestTest, WithoutAnOpenRoomTheManagerCreatesOneAndSendsThroughConflicts)
{
    m_chat.JoinChat();
    Settle();
    ASSERT_NE(Room(), nullptr);
    EXPECT_FALSE(Room()->GetID().empty());
    EXPECT_EQ(Room()->GetUserCount(), 1);
    const std::string strStored = StoredRooms();
    // The user count is kept apart from the user list: the room counts one user while the stored
    // list stays empty.
    EXPECT_NE(strStored.find(R"("users":[])"), std::string::npos) << strStored;

    // Another client saves the room first: the line goes to the reloaded room once.
    CChatData other;
    CResultCapture loaded;
    loaded.Listen(m_pEnv->m_data.RequestEntity("chat", CGameDataMgr::kTransientUniverse, Room()->GetID(), &other));
    Settle();
    ASSERT_TRUE(loaded.Done());
    other.AddMessage("first");
    CResultCapture saved;
    // From here on the stored room is newer than the one in memory, so the next save of the
    // player's room runs into a conflict.
    saved.Listen(m_pEnv->m_data.GetStorageMgr()->SaveEntity("chat", Room()->GetID().c_str(), &other));
    Settle();
    ASSERT_TRUE(saved.Done());

    m_chat.SendMessage("hola");
    Settle();
    // Both lines must survive in order: the other client's line from the reload and then the
    // player's own line, added again on top.
    ASSERT_EQ(Room()->GetMessages().Size(), 2u);
    EXPECT_EQ(Room()->GetMessages().At(0).GetText(), "first");
    EXPECT_EQ(Room()->GetMessages().At(1).GetText(), "hola");
    const std::string strAfter = StoredRooms();
    EXPECT_NE(strAfter.find(R"("hola")"), std::string::npos);
    // The first and the last occurrence are the same, so the retry did not store the line twice.
    EXPECT_EQ(strAfter.find(R"("hola")"), strAfter.rfind(R"("hola")")) << strAfter;
    ASSERT_EQ(m_chat.GetMessages().size(), 2u);
    EXPECT_EQ(m_chat.GetMessages()[1].text, "hola");
    std::string strLog;
    ASSERT_TRUE(Loopback().Control("GET", "entities/plain/chatLog", "", &strLog));
    EXPECT_NE(strLog.find(R"("message":"hola")"), std::string::npos) << strLog;
}

TEST_F(GameCmdChatRestTest, AnOpenRoomIsJoinedAndClosesAtTheMaximum)
{
    // 99 users are seeded so that the player's joining makes 100, the count at which the room
    // closes.
    ASSERT_TRUE(Loopback().Seed("occ", "chat",
                                R"({"id":"r1","universe":"international00","open":true,"numUsers":99,)"
                                R"("lastRefreshedTS":)" +
                                    std::to_string(Server().GetServerTime()) + R"(,"users":[],"messages":[]})"));
    m_chat.JoinChat();
    Settle();
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetID(), "r1");
    EXPECT_EQ(Room()->GetUserCount(), 100);
    EXPECT_FALSE(Room()->IsOpen());
    EXPECT_TRUE(m_chat.GetRoomCandidates().empty());
    // Closing must reach the server as well, where other clients look for open rooms.
    EXPECT_NE(StoredRooms().find(R"("open":false)"), std::string::npos);
}

TEST_F(GameCmdChatRestTest, APollWithoutARoomFailsAtOnce)
{
    CLogCapture log;
    CGameCmdUpdateChatRoom::TInitInfo info;
    // The command is accepted and fails while it runs, so there is a result to listen to. No
    // Settle() follows, because the failure must be there without any server reply.
    CGameCommand::TResult* pResult = m_pEnv->m_cmdMgr.AddCommand<CGameCmdUpdateChatRoom>(info);
    ASSERT_NE(pResult, nullptr);
    CResultCapture updated;
    updated.Listen(pResult);
    EXPECT_TRUE(updated.Failed(-1));
    EXPECT_TRUE(log.Contains("WARN: CGameCmdUpdateChatRoom::Execute(): no room"));
}

TEST_F(GameCmdChatRestTest, ARoomReplacedWhileItsLineIsBeingSavedEndsCleanly)
{
    m_chat.JoinChat();
    Settle();
    ASSERT_NE(Room(), nullptr);
    m_chat.SendMessage("hola");
    // Clears the room between the send and the reply, so the save completes with no current room
    // to go back to.
    m_pEnv->m_data.SetCurrentChat(nullptr);
    Settle();
    EXPECT_EQ(Room(), nullptr);
    EXPECT_NE(StoredRooms().find(R"("hola")"), std::string::npos);
    // A command left in either list would mean it still waits for the room that is gone.
    EXPECT_EQ(m_pEnv->m_cmdMgr.GetQueuedCount() + m_pEnv->m_cmdMgr.GetSentCount(), 0u);
}

TEST_F(GameCmdChatRestTest, TheChatManagerMayGoBeforeOrAfterTheCommandManagerStops)
{
    for (bool bChatFirst : {true, false})
    {
        SCOPED_TRACE(bChatFirst ? "chat manager first" : "command manager first");
        // Held by pointer so that each round can destroy the manager at its chosen moment. Joining
        // leaves a command pending, and there is no Settle() before the destruction.
        auto pChat = std::make_unique<CChatMgr>();
        ASSERT_TRUE(pChat->Init(CGameObject::TInitInfoBase()));
        pChat->JoinChat();
        if (bChatFirst)
        {
            pChat.reset();
            // Lets the pending replies arrive after the manager is gone.
            Settle();
        }
        (void)m_pEnv->m_cmdMgr.Stop();
        // Does nothing in the first round, where the manager is already destroyed. In the second
        // it runs after the command manager has stopped.
        pChat.reset();
        Settle();
        // The command manager has to run again for the next round and for the tear-down.
        m_pEnv->m_cmdMgr.Start();
        EXPECT_EQ(CChatMgr::GetInstance(), nullptr);
    }
}

TEST_F(GameCmdChatRestTest, ARefreshOfPrivateChatsWhoseCommandIsDroppedFails)
{
    CPrivateChatMgr chats;
    ASSERT_TRUE(chats.Init(CGameObject::TInitInfoBase()));
    CResultCapture refreshed;
    refreshed.Listen(chats.RefreshPrivateChats());
    // The refresh must still be pending, otherwise stopping the command manager would not test a
    // dropped command.
    ASSERT_EQ(refreshed.nCalls, 0);
    (void)m_pEnv->m_cmdMgr.Stop();
    // The failure arrives from Stop() itself, with no frame in between, so a listener is not left
    // waiting.
    EXPECT_TRUE(refreshed.Failed(-1));
    m_pEnv->m_cmdMgr.Start();
    Settle();
    chats.Release();
}

TEST_F(GameCmdChatRestTest, APrivateChatListedTwiceKeepsOneChatWithItsLoadedProfile)
{
    CSharedProfileData* pProfile = m_pEnv->m_data.CreateSharedProfile();
    TValueCapture<std::string> created;
    // The profile has to be stored first, because the ID the server gives it goes into both chats
    // seeded below.
    created.Listen(m_pEnv->m_data.GetStorageMgr()->CreateEntity("sharedProfile", pProfile, nullptr));
    Settle();
    ASSERT_TRUE(created.Done());
    // The two chats differ only in their ID and join the same pair of users.
    for (const char* szID : {"pc1", "pc2"})
        ASSERT_TRUE(Loopback().Seed("occ", "privateChat",
                                    std::string(R"({"id":")") + szID +
                                        R"(","version":1,"universe":"international00","user1MaindataID":"main-rest",)"
                                        R"("user2MaindataID":")" +
                                        created.value + R"("})",
                                    m_strUser));
    CPrivateChatMgr chats;
    ASSERT_TRUE(chats.Init(CGameObject::TInitInfoBase()));
    CResultCapture refreshed;
    refreshed.Listen(chats.RefreshPrivateChats());
    Settle();
    EXPECT_TRUE(refreshed.Done());
    ASSERT_EQ(chats.GetPrivateChats().size(), 1u);
    // Dropping the duplicate must not lose the profile that was loaded for the chat that stays.
    EXPECT_NE(chats.GetPrivateChats()[0]->GetOtherProfile(), nullptr);
    chats.Release();
}
} // namespace
