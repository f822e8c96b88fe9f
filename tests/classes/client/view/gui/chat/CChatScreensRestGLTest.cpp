#include "classes/client/system/CGameService.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/system/platform/linux/CTerms_linux.h"
#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/chat/CChatMainLayer.h"
#include "classes/client/view/gui/chat/CChatPrivateSlot.h"
#include "classes/client/view/gui/chat/CChatSlot.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/game/CChatMgr.h"
#include "classes/common/game/CPrivateChatMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"

namespace
{
// The private conversations on the REST back end against the loopback peer, where Ana of the player's world
// has one with him.
class CChatScreensRestGLTest : public account_test::RestScreensGLTest
{
protected:
    // The chats start for a player whose age is verified.
    void StartChats()
    {
        m_pTerms = std::make_unique<CTerms_linux>(nullptr);
        CTerms::SetInstance(m_pTerms.get());
        m_controller.OnAgeCriteria(true);
        ASSERT_TRUE(CGameService::GetInstance()->StartChats());
        ASSERT_NE(CPrivateChatMgr::GetInstance(), nullptr);
    }
    // The conversation list, pushed as the chat screen's private tab pushes it, once its search ended.
    CChatLayer* PushList()
    {
        CChatLayer* pLayer = CChatLayer::GetOrCreate();
        CChatLayer::TCLInfo info;
        info.mode = CChatLayer::kPrivateList;
        if (pLayer == nullptr || !pLayer->Init(info))
            return nullptr;
        City()->PushLayer(pLayer);
        if (!StepUntil([pLayer] { return !pLayer->IsFindingPrivateChats() && pLayer->GetRowCount() > 0; }))
            return nullptr;
        Settle();
        return pLayer;
    }

    std::unique_ptr<CTerms_linux> m_pTerms;
};

// A tap on a conversation's row looks it up on the peer with the input blocked, then pushes the conversation
// (its page in conversation mode) and gives the input back; back on the list, nothing is left blocked.
TEST_F(CChatScreensRestGLTest, ARowOpensItsConversationFromThePeer)
{
    const std::string strOwn = IGameServerInfo::Get().GetLoggedUserProperty("mainDataID");
    ASSERT_FALSE(strOwn.empty());
    ASSERT_TRUE(Loopback().Seed("occ", "privateChat",
                                R"({"id":"c1","universe":")" + Main().GetGameWorld() +
                                    R"(","user1MaindataID":"a9","user2MaindataID":")" + strOwn +
                                    R"(","messages":[]})"));
    ASSERT_TRUE(Loopback().Seed(
        "plain", "sharedProfile",
        R"({"id":"a9","userID":"u-ana","nick":"Ana","universe":")" + Main().GetGameWorld() + R"("})", "u-ana"));
    StartChats();
    CChatLayer* pList = PushList();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetRowCount(), 1);
    CChatPrivateSlot* pRow = pList->GetPrivateRow(0);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(Text(pRow->GetNickLabel()), "Ana");

    pRow->OnTapped();
    EXPECT_TRUE(pList->IsOpeningPrivateChat());
    EXPECT_EQ(City()->GetInputBlockCount(), 1);
    Until([pList] { return !pList->IsOpeningPrivateChat(); });
    Settle();
    auto* pConversation = TopAs<CChatLayer>();
    ASSERT_NE(pConversation, nullptr);
    EXPECT_NE(pConversation, pList);
    EXPECT_EQ(pConversation->GetMode(), CChatLayer::kConversation);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);

    City()->PopTopLayer();
    Settle();
    EXPECT_EQ(TopAs<CChatLayer>(), pList);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}

// A line in the world's room on the peer whose nick and text run to 100,000 characters: the chat screen opens with
// its row, the nick cut to what a player can choose and the text to the chat's 140 characters.
TEST_F(CChatScreensRestGLTest, ALongNickAndLineFromTheRoomShowCut)
{
    const std::string strLong(100000, 'W');
    const std::string strNow = std::to_string(Clock());
    ASSERT_TRUE(Loopback().Seed("occ", "chat",
                                R"({"id":"room-long","universe":")" + Main().GetGameWorld() +
                                    R"(","open":true,"numUsers":1,"lastRefreshedTS":)" + strNow +
                                    R"(,"users":[],"messages":[[)" + strNow + R"(,")" + strLong + R"(",")" + strLong +
                                    R"(","u-eve","m-eve"]]})"));
    StartChats();
    Until([] { return CChatMgr::GetInstance()->GetMessages().size() == 1; });
    auto* pScreen = CityScreens::Push<CChatMainLayer>(CBaseSGBLayer::TSGBInitInfo());
    ASSERT_NE(pScreen, nullptr);
    Settle();
    CChatLayer* pRoom = pScreen->GetRoom();
    ASSERT_NE(pRoom, nullptr);
    ASSERT_EQ(pRoom->GetRowCount(), 1);
    CChatSlot* pRow = pRoom->GetRow(0);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(Text(pRow->GetNickLabel()), std::string(15, 'W'));
    EXPECT_EQ(Text(pRow->GetTextLabel()), std::string(140, 'W'));
}
} // namespace
