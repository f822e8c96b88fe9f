#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/chat/CChatMainLayer.h"
#include "classes/client/view/gui/chat/CChatPrivateSlot.h"
#include "classes/client/view/gui/chat/CChatSlot.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdChatSendMessage.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPrivateChatData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "classes/common/game/CChatMgr.h"
#include "classes/common/game/CPrivateChatMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGEditBox.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"
#include "tests/classes/client/view/gui/headers/TabBarChecks.h"

namespace
{
// The small city game with the forbidden words of one language.
class CChatEnvironment : public city_test::CCityEnvironment
{
public:
    CChatEnvironment() : CCityEnvironment(Files()) {}

private:
    static std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files = city_test::DesignFiles();
        files["Profanity.json"] = R"([{"lang":"en","words":["idiot","moron"]}])";
        return files;
    }
};

// What the game was asked to do while the screen was up: the visits reported and the lines sent.
struct SCommands
{
    void On(CGameCommand* pCommand)
    {
        if (const auto* pModify = dynamic_cast<const CGameCmdModifyQuest*>(pCommand))
            if (const auto* pVisit = dynamic_cast<const CVisitScreenQuestData::TVSQInitInfo*>(pModify->GetUpdateInfo()))
                visits.push_back(pVisit->screenId);
        if (dynamic_cast<const CGameCmdChatSendMessage*>(pCommand) != nullptr)
            ++sends;
    }
    std::vector<int> visits;
    int sends = 0;
};

// A running city with the chat manager over a room the test writes lines into, and the chat screen opened as
// the footer opens it.
class CChatScreensGLTest : public city_test::TCityGLTest<CChatEnvironment>
{
protected:
    void SetUp() override
    {
        TCityGLTest::SetUp();
        RunCity();
        ASSERT_TRUE(m_chat.Init(CGameObject::TInitInfoBase()));
        CChatData::TChatDataInitInfo roomInfo;
        roomInfo.universe = "international00";
        m_pRoom = new CChatData();
        ASSERT_TRUE(m_pRoom->Init(roomInfo));
        m_pRoom->SetID("room-1");
        m_data.SetCurrentChat(m_pRoom);
        Main().SetNick("Me", false);
        Main().SetGameWorld("international00");
        m_listener.Connect(CGameCmdMgr::OnCommandAdded, {&m_commands, &SCommands::On});
        Step(1.0f / 60);
    }
    void TearDown() override
    {
        m_listener.Disconnect();
        m_pCity->PopToFirstLayer();
        Step(0.5f);
        m_private.Release();
        m_chat.Release();
        m_data.SetCurrentChat(nullptr);
        TCityGLTest::TearDown();
    }
    CMainData& Main() { return *m_data.GetMainData(); }

    // A line of the room reaching the manager's log.
    void Line(const std::string& strNick, const std::string& strText, const std::string& strUser = "u")
    {
        const_cast<CChatLineList&>(m_pRoom->GetMessages())
            .Append(CChatMsgData::TChatMsgDataInitInfo(m_server.nTime, strNick, strText, strUser, "main-" + strUser));
        m_chat.SyncMessages();
    }
    CChatMainLayer* Open()
    {
        auto* pScreen = CityScreens::Push<CChatMainLayer>(CBaseSGBLayer::TSGBInitInfo());
        Step(0.5f);
        return pScreen;
    }
    // A page of the chat in another mode, pushed as a conversation is.
    CChatLayer* Push(int nMode, CPrivateChatData* pChat = nullptr)
    {
        CChatLayer* pLayer = CChatLayer::GetOrCreate();
        CChatLayer::TCLInfo info;
        info.mode = nMode;
        info.privateChat = pChat;
        if (pLayer == nullptr || !pLayer->Init(info))
            return nullptr;
        m_pCity->PushLayer(pLayer);
        Step(1.0f);
        return pLayer;
    }
    CChatLayer* OpenRoom()
    {
        CChatMainLayer* pScreen = Open();
        return pScreen != nullptr ? pScreen->GetRoom() : nullptr;
    }
    // The texts of the room's rows in list order (the newest first).
    static std::vector<std::string> Rows(const CChatLayer* pRoom)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < pRoom->GetRowCount(); ++i)
            if (const CChatSlot* pRow = pRoom->GetRow(i))
                rows.push_back(Text(pRow->GetNickLabel()) + ":" + Text(pRow->GetTextLabel()));
        return rows;
    }
    // A conversation with another player, whose profile it owns, and its lines.
    CPrivateChatData* Conversation(const std::string& strNick, const std::vector<std::string>& lines)
    {
        auto* pChat = new CPrivateChatData();
        CPrivateChatData::TPrivateChatDataInitInfo info;
        info.universe = "international00";
        info.userA = "main-1";
        info.userB = "main-" + strNick;
        EXPECT_TRUE(pChat->Init(info));
        auto* pProfile = new CSharedProfileData();
        pProfile->SetNick(strNick);
        pChat->SetOtherProfile(pProfile);
        for (const std::string& strLine : lines)
            pChat->AddMessage(strLine);
        return pChat;
    }

    CChatMgr m_chat;
    CPrivateChatMgr m_private;
    CChatData* m_pRoom = nullptr;
    SCommands m_commands;
    TEventListener<CGameCommand*> m_listener;
    RecordTest::CSettingsTable m_settingsTable;
};

// The screen tells the chat manager it is up for exactly as long as it exists, shows the room's tab selected
// with the first tab disabled, names the world, and reports the visit of screen 3 each time.
TEST_F(CChatScreensGLTest, TheScreenOpensOnTheRoomAndTheManagerFollowsItsLife)
{
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        CChatMainLayer* pScreen = Open();
        ASSERT_NE(nullptr, pScreen);
        EXPECT_EQ(pScreen, m_pCity->GetTopLayer());
        EXPECT_TRUE(m_chat.IsChatOpen());
        ASSERT_NE(nullptr, pScreen->GetRoom());
        ASSERT_EQ(2u, pScreen->GetTabs()->GetPages().size());
        EXPECT_EQ(nullptr, pScreen->GetTabs()->GetPages()[0]);
        EXPECT_EQ(pScreen->GetRoom(), pScreen->GetTabs()->GetPages()[1]);
        // The empty first tab is disabled; the room's tab, selected, takes no tap either.
        for (int nTab = 0; nTab < 2; ++nTab)
        {
            ASSERT_NE(nullptr, pScreen->GetTabHeader()->GetTabButton(nTab));
            EXPECT_FALSE(pScreen->GetTabHeader()->GetTabButton(nTab)->GetControlButton()->isEnabled()) << nTab;
        }
        EXPECT_TRUE(pScreen->GetRoom()->isVisible());
        EXPECT_EQ("##IDS_GEN_LAB_CHAT##", pScreen->GetHeaderConfig().cityName);
        EXPECT_EQ(2, pScreen->GetHeaderConfig().mode);
        CChatLayer* pRoom = pScreen->GetRoom();
        EXPECT_EQ(CChatLayer::kRoom, pRoom->GetMode());
        EXPECT_EQ("##IDS_INFO_SERVER##:", Text(pRoom->GetServerCaption()));
        EXPECT_EQ("international00", Text(pRoom->GetServerLabel()));
        EXPECT_TRUE(pRoom->GetSendNode()->isVisible());
        EXPECT_FALSE(pRoom->GetEditNode()->isVisible());
        EXPECT_FALSE(pRoom->GetEditingNode()->isVisible());
        EXPECT_EQ(140, pRoom->GetInput()->GetEditBox()->getMaxLength());
        EXPECT_TRUE(m_service.Time().HasTickableObj(pRoom));
        m_pCity->PopToFirstLayer();
        Step(0.5f);
        EXPECT_FALSE(m_chat.IsChatOpen());
        EXPECT_FALSE(m_service.Time().HasTickableObj(pRoom));
    }
    EXPECT_EQ((std::vector<int>{3, 3}), m_commands.visits);
}

// The bar shows the room's one tab, in its first place with its title on it; the untitled first tab is not offered.
TEST_F(CChatScreensGLTest, TheRoomTabStandsAloneFirstOnTheBar)
{
    CChatMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    EXPECT_TRUE(TabBarChecks::ShowsTheSecondTabAloneFirst(pScreen->GetTabHeader(), "##IDS_CHAT_GLOBAL##"));
}

// The room opens on the log's newest lines without blocked players' lines (as the ones arriving later are
// skipped), and still counts the whole log as taken in; rows from the log carry no ids.
TEST_F(CChatScreensGLTest, TheOpeningFillSkipsBlockedPlayersAndTakesTheNewestLines)
{
    Main().AddBlockedUser("pest", "Pest");
    m_settingsTable.values["chat_maxChatLines"] = 3;
    Line("Ana", "one", "ana");
    Line("Pest", "spam", "pest");
    Line("Bob", "two", "bob");
    Line("Ana", "three", "ana");
    Line("Pest", "more spam", "pest");
    Line("Bob", "four", "bob");
    CChatLayer* pRoom = OpenRoom();
    ASSERT_NE(nullptr, pRoom);
    EXPECT_EQ(6, pRoom->GetShownCount());
    // Newest first: the last three lines, Pest's left out.
    EXPECT_EQ((std::vector<std::string>{"Bob:four", "Ana:three"}), Rows(pRoom));
    const CChatSlot* pRow = pRoom->GetRow(0);
    ASSERT_NE(nullptr, pRow);
    EXPECT_FALSE(pRow->IsPrivate());
    EXPECT_TRUE(pRow->GetGlobalIcon()->isVisible());
    EXPECT_FALSE(pRow->GetPrivateIcon()->isVisible());
    EXPECT_EQ(CShadowLabel::kNick, pRow->GetNickLabel()->GetLinkMode());
    // Nothing new: a tick adds nothing.
    pRoom->Tick();
    EXPECT_EQ(2, pRoom->GetRowCount());
}

// A tick takes in at most one line of another player, after skipping the player's own lines in one pass; a
// blocked player's line is skipped and still counted; the tick comes from the game's clock once a second.
TEST_F(CChatScreensGLTest, EachSecondAddsOneLineOfAnotherPlayer)
{
    Main().AddBlockedUser("pest", "Pest");
    CChatLayer* pRoom = OpenRoom();
    ASSERT_NE(nullptr, pRoom);
    ASSERT_EQ(0, pRoom->GetRowCount());
    Line("Me", "mine 1", "me");
    Line("Me", "mine 2", "me");
    Line("Ana", "hello", "ana");
    Line("Pest", "spam", "pest");
    Line("Bob", "hi", "bob");
    pRoom->Tick();
    EXPECT_EQ(3, pRoom->GetShownCount());
    EXPECT_EQ((std::vector<std::string>{"Ana:hello"}), Rows(pRoom));
    pRoom->Tick();
    EXPECT_EQ(4, pRoom->GetShownCount());
    EXPECT_EQ(1, pRoom->GetRowCount());
    // The clock's own tick adds the next one.
    Step(1.0f);
    EXPECT_EQ(5, pRoom->GetShownCount());
    EXPECT_EQ((std::vector<std::string>{"Bob:hi", "Ana:hello"}), Rows(pRoom));
    // A line that arrives while the room is open keeps its sender's ids for the nick's link.
    const CChatSlot* pRow = pRoom->GetRow(0);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(CShadowLabel::kNick, pRow->GetNickLabel()->GetLinkMode());
    // Only the room ticks lines in.
    pRoom->ShowMode(CChatLayer::kPrivateList);
    Line("Ana", "later", "ana");
    pRoom->Tick();
    EXPECT_EQ(5, pRoom->GetShownCount());
}

// The send filters forbidden words in the input, shows the player's own line at once with his ids and the time,
// hands the text to the chat manager and empties the input; the own line stays when the send fails, and the
// manager waits for nothing afterwards. Empty text sends nothing.
TEST_F(CChatScreensGLTest, SendingShowsTheOwnLineAtOnceFilteredAndEmptiesTheInput)
{
    CChatLayer* pRoom = OpenRoom();
    ASSERT_NE(nullptr, pRoom);
    pRoom->OnSend();
    EXPECT_EQ(0, pRoom->GetRowCount());
    EXPECT_EQ(0, m_commands.sends);

    pRoom->GetInput()->SetText("you idiot");
    pRoom->OnSend();
    EXPECT_EQ("", pRoom->GetInput()->GetText());
    EXPECT_EQ((std::vector<std::string>{"Me:you -"}), Rows(pRoom));
    EXPECT_EQ(CChatLayer::ChatTime(m_server.nTime), Text(pRoom->GetRow(0)->GetTimeLabel()));
    EXPECT_EQ(1, m_commands.sends);
    // The offline back end refuses the line; the row stays and nothing is left waiting or blocked.
    Step(2.0f);
    EXPECT_EQ(1, pRoom->GetRowCount());
    EXPECT_EQ(0, m_pCity->GetInputBlockCount());

    // A text made only of a forbidden word is sent as its replacement, never as the word.
    pRoom->GetInput()->SetText("moron");
    pRoom->OnSend();
    EXPECT_EQ("Me:-", Rows(pRoom).front());
    // The line coming back from the room is the player's own: no duplicate.
    Line("Me", "you -", "me");
    pRoom->Tick();
    EXPECT_EQ(2, pRoom->GetRowCount());
}

// A player banned from chat gets the ban popup; his text stays in the input and nothing is sent or shown.
TEST_F(CChatScreensGLTest, ABannedPlayerKeepsHisTextAndSendsNothing)
{
    Main().SetChatBlocked(true);
    CChatLayer* pRoom = OpenRoom();
    ASSERT_NE(nullptr, pRoom);
    pRoom->GetInput()->SetText("hello all");
    pRoom->OnSend();
    Step(0.5f);
    auto* pPopup = dynamic_cast<CBasicPopup*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ("hello all", pRoom->GetInput()->GetText());
    EXPECT_EQ(0, pRoom->GetRowCount());
    EXPECT_EQ(0, m_commands.sends);
}

// Other players' lines are shown with forbidden words replaced and the row grows with a long text: the inner
// node moves up by the growth so the row's top stays; a one-line text keeps the layout's height.
TEST_F(CChatScreensGLTest, RowsFilterOtherPlayersTextAndGrowWithALongOne)
{
    CChatLayer* pRoom = OpenRoom();
    ASSERT_NE(nullptr, pRoom);
    Line("Ana", "short idiot", "ana");
    pRoom->Tick();
    Line("Bob", std::string(130, 'w') + " end", "bob");
    pRoom->Tick();
    CChatSlot* pLong = pRoom->GetRow(0);
    CChatSlot* pShort = pRoom->GetRow(1);
    ASSERT_NE(nullptr, pLong);
    ASSERT_NE(nullptr, pShort);
    EXPECT_EQ("short -", Text(pShort->GetTextLabel()));
    EXPECT_FLOAT_EQ(46.0f, pShort->getContentSize().height);
    EXPECT_FLOAT_EQ(0.0f, pShort->GetInnerNode()->getPositionY());
    const float fGrowth = pLong->getContentSize().height - 46.0f;
    EXPECT_GT(fGrowth, 0.0f);
    EXPECT_FLOAT_EQ(fGrowth, pLong->GetInnerNode()->getPositionY());

    // Broken UTF-8 from another client is shown as stored, neither cut short nor read past its end.
    const std::string strBrokenNick = "B\xffo";
    const std::string strBrokenText = "half \xc3";
    Line(strBrokenNick, strBrokenText, "broken");
    pRoom->Tick();
    Step(1.0f / 60);
    ASSERT_NE(nullptr, pRoom->GetRow(0));
    EXPECT_EQ(strBrokenNick, Text(pRoom->GetRow(0)->GetNickLabel()));
    EXPECT_EQ(strBrokenText, Text(pRoom->GetRow(0)->GetTextLabel()));
}

// The time of day of a line: two digits each side, at the device's offset, in 64 bits and never negative.
struct STimeCase
{
    const char* name;
    int32_t time;
    int offset;
    const char* text;
};
const STimeCase kTimeCases[] = {
    {"BeforeMidnight", 86400 * 3 - 1, 0, "23:59"},   {"JustAfterMidnight", 86400 * 3 + 30, 0, "00:00"},
    {"FivePastNine", 9 * 3600 + 5 * 60, 0, "09:05"}, {"BeforeTheEpoch", -60, 0, "23:59"},
    {"LatestTimeEastward", INT32_MAX, 14, "17:14"},
};

TEST_F(CChatScreensGLTest, LineTimesAreTheDevicesTimeOfDay)
{
    for (const STimeCase& entry : kTimeCases)
    {
        m_server.nHourOffset = entry.offset;
        EXPECT_EQ(entry.text, CChatLayer::ChatTime(entry.time)) << entry.name;
    }
}

// The private-chat list (mode 1): edit controls instead of the input, one row per conversation with the other
// player's nick, first line and date (an empty conversation shows no text and the date of time 0); edit mode
// (mode 3) shifts the rows 30 points and ticks them, the delete button following the ticks.
TEST_F(CChatScreensGLTest, ThePrivateListTicksRowsInEditMode)
{
    ASSERT_TRUE(m_private.Init(CGameObject::TInitInfoBase()));
    CChatLayer* pList = Push(CChatLayer::kPrivateList);
    ASSERT_NE(nullptr, pList);
    // The back end finds no conversation: the list stays empty and nothing is blocked.
    EXPECT_FALSE(pList->IsFindingPrivateChats());
    EXPECT_EQ(0, pList->GetRowCount());
    EXPECT_EQ(0, m_pCity->GetInputBlockCount());
    EXPECT_EQ(CChatLayer::kPrivateList, pList->GetMode());
    EXPECT_TRUE(pList->GetEditNode()->isVisible());
    EXPECT_FALSE(pList->GetSendNode()->isVisible());
    EXPECT_FALSE(pList->GetEditingNode()->isVisible());

    m_private.AddPrivateChat(Conversation("Ana", {"hola", "que tal"}));
    m_private.AddPrivateChat(Conversation("Bob", {}));
    m_private.AddPrivateChat(Conversation("Cid", {"hey"}));
    pList->FillPrivateChats();
    ASSERT_EQ(3, pList->GetRowCount());
    std::vector<CChatPrivateSlot*> rows;
    for (int i = 0; i < 3; ++i)
    {
        rows.push_back(pList->GetPrivateRow(i));
        ASSERT_NE(nullptr, rows.back());
    }
    CChatPrivateSlot* pBob = nullptr;
    for (CChatPrivateSlot* pRow : rows)
        if (Text(pRow->GetNickLabel()) == "Bob")
            pBob = pRow;
    ASSERT_NE(nullptr, pBob);
    EXPECT_EQ("", Text(pBob->GetTextLabel()));
    EXPECT_EQ(GameUtils::FormatDate(0), Text(pBob->GetDateLabel()));
    for (CChatPrivateSlot* pRow : rows)
    {
        if (Text(pRow->GetNickLabel()) == "Ana")
        {
            EXPECT_EQ("hola", Text(pRow->GetTextLabel()));
        }
        EXPECT_FALSE(pRow->GetCheckbox()->isVisible());
        EXPECT_TRUE(pRow->OpensOnTap());
    }

    std::vector<float> before;
    for (CChatPrivateSlot* pRow : rows)
        before.push_back(pRow->getPositionX());
    pList->ShowMode(CChatLayer::kPrivateEdit);
    EXPECT_TRUE(pList->GetEditingNode()->isVisible());
    EXPECT_FALSE(pList->GetEditNode()->isVisible());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_FLOAT_EQ(before[i] + 30.0f, rows[i]->getPositionX());
        EXPECT_TRUE(rows[i]->GetCheckbox()->isVisible());
        EXPECT_FALSE(rows[i]->OpensOnTap());
    }
    auto deleteEnabled = [pList] { return pList->GetDeleteButton()->GetControlButton()->isEnabled(); };
    for (CChatPrivateSlot* pRow : rows)
        pRow->OnTapped();
    EXPECT_TRUE(deleteEnabled());
    rows[0]->OnTapped();
    EXPECT_FALSE(rows[0]->IsTicked());
    EXPECT_FALSE(rows[0]->GetTick()->isVisible());
    EXPECT_TRUE(deleteEnabled());
    rows[1]->OnTapped();
    rows[2]->OnTapped();
    EXPECT_FALSE(deleteEnabled());
    EXPECT_EQ(0, m_pCity->GetInputBlockCount());
}

// A row tap out of edit mode looks the conversation up with the input blocked; the lookup failing leaves the
// screen as it was and gives the input back.
TEST_F(CChatScreensGLTest, AFailedConversationLookupGivesTheInputBack)
{
    ASSERT_TRUE(m_private.Init(CGameObject::TInitInfoBase()));
    CChatLayer* pList = Push(CChatLayer::kPrivateList);
    ASSERT_NE(nullptr, pList);
    m_private.AddPrivateChat(Conversation("Ana", {"hola"}));
    pList->FillPrivateChats();
    ASSERT_NE(nullptr, pList->GetPrivateRow(0));
    pList->GetPrivateRow(0)->OnTapped();
    Step(2.0f);
    EXPECT_FALSE(pList->IsOpeningPrivateChat());
    EXPECT_EQ(0, m_pCity->GetInputBlockCount());
    EXPECT_EQ(pList, m_pCity->GetTopLayer());
}

// One conversation (mode 2): its lines in order as private rows without nicks.
TEST_F(CChatScreensGLTest, AConversationShowsItsLinesAsPrivateRows)
{
    CPrivateChatData* pChat = Conversation("Ana", {"first", "second"});
    CChatLayer* pLayer = Push(CChatLayer::kConversation, pChat);
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(CChatLayer::kConversation, pLayer->GetMode());
    EXPECT_TRUE(pLayer->GetEditNode()->isVisible());
    EXPECT_FALSE(pLayer->GetEditingNode()->isVisible());
    EXPECT_EQ((std::vector<std::string>{":second", ":first"}), Rows(pLayer));
    EXPECT_TRUE(pLayer->GetRow(0)->IsPrivate());
    EXPECT_TRUE(pLayer->GetRow(0)->GetPrivateIcon()->isVisible());
    EXPECT_FALSE(pLayer->GetRow(0)->GetGlobalIcon()->isVisible());
    m_pCity->PopToFirstLayer();
    Step(0.5f);
    delete pChat;
}

// While the keyboard is up, a touch on the send button is claimed and its end sends; one elsewhere is not.
TEST_F(CChatScreensGLTest, WithTheKeyboardUpATapOnSendSends)
{
    CChatLayer* pRoom = OpenRoom();
    ASSERT_NE(nullptr, pRoom);
    pRoom->GetInput()->SetText("typed");
    auto touchAt = [](const sg2d::SGPoint& point)
    {
        auto* pTouch = new sg2d::SGTouch();
        pTouch->setTouchInfo(1, point.x, 480.0f - point.y);
        return pTouch;
    };
    sg2d::SGTouch* pElsewhere = touchAt(sg2d::SGPoint(20, 200));
    EXPECT_FALSE(pRoom->sgTouchOfferedWhileKeyboardShown(pElsewhere, nullptr));
    pElsewhere->release();
    sg2d::SGTouch* pOnSend = touchAt(Centre(pRoom->GetSendButton()));
    EXPECT_TRUE(pRoom->sgTouchOfferedWhileKeyboardShown(pOnSend, nullptr));
    pRoom->sgTouchEnded(pOnSend, nullptr);
    pOnSend->release();
    EXPECT_EQ((std::vector<std::string>{"Me:typed"}), Rows(pRoom));
    EXPECT_EQ(1, m_commands.sends);
}
} // namespace
