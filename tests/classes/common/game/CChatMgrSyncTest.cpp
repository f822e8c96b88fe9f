/*
 * Drives the chat manager's synchronisation by hand and watches the event it fires afterwards. A
 * test may put a room into the game data, add lines to its log and call SyncMessages(); the
 * counter then tells how often listeners were called and how long the log was at that moment.
 */
#include "classes/common/data/CChatData.h"
#include "classes/common/game/CChatMgr.h"

#include <gtest/gtest.h>

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
struct SSyncCounter
{
    void OnSynced(CChatMgr* pChat)
    {
        ++nCalls;
        // Read inside the callback, so the size proves that the log was already up to date when
        // the listeners were told.
        nLines = pChat->GetMessages().size();
    }
    int nCalls = 0;
    size_t nLines = 0;
};

// The chat manager over a room the test fills, telling its listeners after each synchronisation of its log.
class CChatMgrSyncTest : public GameTest::CGameTest
{
protected:
    void SetUp() override
    {
        NewGame();
        ASSERT_TRUE(m_chat.Init(CGameObject::TInitInfoBase()));
        m_listener.Connect(CChatMgr::ms_OnMessagesSynchronised, &m_counter, &SSyncCounter::OnSynced);
    }
    void TearDown() override
    {
        // The event is static while the counter belongs to the test, so the connection is cut
        // first. The manager is then released with its room still set.
        m_listener.Disconnect();
        m_chat.Release();
        m_data.SetCurrentChat(nullptr);
    }
    CChatData* MakeRoom()
    {
        auto* pRoom = new CChatData();
        CChatData::TChatDataInitInfo info;
        info.universe = "international00";
        EXPECT_TRUE(pRoom->Init(info));
        m_data.SetCurrentChat(pRoom);
        return pRoom;
    }

    CChatMgr m_chat;
    SSyncCounter m_counter;
    TEventListener<CChatMgr*> m_listener;
};

TEST_F(CChatMgrSyncTest, WithoutARoomNothingIsSynchronisedAndNobodyIsTold)
{
    m_chat.SyncMessages();
    EXPECT_EQ(0, m_counter.nCalls);
}

TEST_F(CChatMgrSyncTest, EverySynchronisationTellsTheListenersWithTheLogUpToDate)
{
    CChatData* pRoom = MakeRoom();
    pRoom->AddMessage("one");
    pRoom->AddMessage("two");
    m_chat.SyncMessages();
    EXPECT_EQ(1, m_counter.nCalls);
    EXPECT_EQ(2u, m_counter.nLines);
    // Nothing new: told again, the log unchanged.
    m_chat.SyncMessages();
    EXPECT_EQ(2, m_counter.nCalls);
    EXPECT_EQ(2u, m_counter.nLines);
    pRoom->AddMessage("three");
    m_chat.SyncMessages();
    EXPECT_EQ(3u, m_counter.nLines);
}
} // namespace
