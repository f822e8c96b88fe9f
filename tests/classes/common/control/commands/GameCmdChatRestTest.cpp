#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/control/commands/GameCmdUpdateChatRoom.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/game/CChatMgr.h"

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
        m_chat.Release();
        m_pEnv.reset();
        CBrevServerTest::TearDown();
    }

    // Frames until the server and the command manager have nothing left to do.
    void Settle()
    {
        for (int i = 0; i < 40; ++i)
        {
            Server().Update();
            m_pEnv->m_cmdMgr.Update();
            Server().WaitForReplies(50);
        }
        Drain();
        m_pEnv->m_cmdMgr.Update();
    }

    CChatData* Room() { return m_pEnv->m_data.GetCurrentChat(); }

    std::string StoredRooms()
    {
        std::string strStored;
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
    EXPECT_NE(strStored.find(R"("users":[])"), std::string::npos) << strStored;

    // Another client saves the room first: the line goes to the reloaded room once.
    CChatData other;
    CResultCapture loaded;
    loaded.Listen(m_pEnv->m_data.RequestEntity("chat", CGameDataMgr::kTransientUniverse, Room()->GetID(), &other));
    Settle();
    ASSERT_TRUE(loaded.Done());
    other.AddMessage("first");
    CResultCapture saved;
    saved.Listen(m_pEnv->m_data.GetStorageMgr()->SaveEntity("chat", Room()->GetID().c_str(), &other));
    Settle();
    ASSERT_TRUE(saved.Done());

    m_chat.SendMessage("hola");
    Settle();
    ASSERT_EQ(Room()->GetMessages().Size(), 2u);
    EXPECT_EQ(Room()->GetMessages().At(0).GetText(), "first");
    EXPECT_EQ(Room()->GetMessages().At(1).GetText(), "hola");
    const std::string strAfter = StoredRooms();
    EXPECT_NE(strAfter.find(R"("hola")"), std::string::npos);
    EXPECT_EQ(strAfter.find(R"("hola")"), strAfter.rfind(R"("hola")")) << strAfter;
    ASSERT_EQ(m_chat.GetMessages().size(), 2u);
    EXPECT_EQ(m_chat.GetMessages()[1].text, "hola");
    std::string strLog;
    ASSERT_TRUE(Loopback().Control("GET", "entities/plain/chatLog", "", &strLog));
    EXPECT_NE(strLog.find(R"("message":"hola")"), std::string::npos) << strLog;
}

TEST_F(GameCmdChatRestTest, AnOpenRoomIsJoinedAndClosesAtTheMaximum)
{
    ASSERT_TRUE(Loopback().Seed("occ", "chat",
                                R"({"id":"r1","universe":"international00","open":true,"numUsers":99,)"
                                R"("lastRefreshedTS":)" + std::to_string(Server().GetServerTime()) +
                                    R"(,"users":[],"messages":[]})"));
    m_chat.JoinChat();
    Settle();
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetID(), "r1");
    EXPECT_EQ(Room()->GetUserCount(), 100);
    EXPECT_FALSE(Room()->IsOpen());
    EXPECT_TRUE(m_chat.GetRoomCandidates().empty());
    EXPECT_NE(StoredRooms().find(R"("open":false)"), std::string::npos);
}

TEST_F(GameCmdChatRestTest, APollWithoutARoomFailsAtOnce)
{
    CLogCapture log;
    CGameCmdUpdateChatRoom::TInitInfo info;
    CGameCommand::TResult* pResult = m_pEnv->m_cmdMgr.AddCommand<CGameCmdUpdateChatRoom>(info);
    ASSERT_NE(pResult, nullptr);
    CResultCapture updated;
    updated.Listen(pResult);
    EXPECT_TRUE(updated.Failed(-1));
    EXPECT_TRUE(log.Contains("WARN: CGameCmdUpdateChatRoom::Execute(): no room"));
}
} // namespace
