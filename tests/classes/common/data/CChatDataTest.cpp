/*
 * Checks the records of chat rooms, private chats and the chat log: what they save, which lines
 * they keep, and how they treat faulty lines from others. Lines enter a record through AddMessage,
 * which stamps them with the player's nick, ids and the server time, or through loaded JSON text.
 * Limits come from a settings table and ages from the fake server time, so the tests change these
 * between steps to reach the edges.
 */
#include "classes/common/data/CChatData.h"

#include "classes/common/data/CChatLogData.h"
#include "classes/common/data/CPrivateChatData.h"
#include "classes/common/data/CSharedProfileData.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
class CChatDataTest : public CRecordTest
{
protected:
    CChatDataTest() { NewGame().GetDataID(); }

    // Uses EXPECT_TRUE because the ASSERT macros of gtest return without a value and cannot be
    // used in a function that returns one.
    std::unique_ptr<CChatData> NewRoom()
    {
        CChatData::TChatDataInitInfo info;
        info.universe = "world7";
        auto pRoom = std::make_unique<CChatData>();
        EXPECT_TRUE(pRoom->Init(info));
        return pRoom;
    }

    // Builds a stored line of time, nick, text, user id and main data id. The text goes in without
    // escaping, so it must hold no quotes or backslashes.
    std::string Line(int32_t nTime, const char* szText)
    {
        return "[" + std::to_string(nTime) + ",\"nick\",\"" + szText + "\",\"u2\",\"m2\"]";
    }

    // Tests write limits here by key before the call that is to obey them.
    CSettingsTable m_settings;
};

TEST_F(CChatDataTest, ARoomSavesItsKeysInOrderWithEmptyUsersAndItsOwnLines)
{
    // The nick is copied into a line when it is added, so it is set before the first message.
    m_data.GetMainData()->SetNick("Pepe", true);
    auto pRoom = NewRoom();
    pRoom->AddMessage("hola");
    const std::string strSaved = SaveText(*pRoom);
    EXPECT_EQ(KeyOrder(strSaved), "dataID universe open numUsers lastRefreshedTS users messages ");
    EXPECT_NE(strSaved.find(R"("universe":"world7","open":true,"numUsers":0,"lastRefreshedTS":)" +
                            std::to_string(kNow) + R"(,"users":[],"messages":[[)" + std::to_string(kNow) +
                            R"(,"Pepe","hola","user1","main-1"]]})"),
              std::string::npos)
        << strSaved;
    // The version key is absent until a version is set, and then stands right after the universe.
    pRoom->SetVersion(4);
    EXPECT_EQ(KeyOrder(SaveText(*pRoom)), "dataID universe version open numUsers lastRefreshedTS users messages ");
}

TEST_F(CChatDataTest, SavesAndLoadsKeepOnlyTheNewestLinesOfTheSetting)
{
    m_settings.values["chat_maxChatLines"] = 2;
    m_data.GetMainData()->SetNick("Pepe", true);
    auto pRoom = NewRoom();
    for (const char* szText : {"a", "b", "c"})
        pRoom->AddMessage(szText);
    const std::string strSaved = SaveText(*pRoom);
    // The searched text begins at the opening of the list, so it proves that "b" is now the first
    // line and that another line follows it.
    EXPECT_NE(strSaved.find(R"("messages":[[)" + std::to_string(kNow) + R"(,"Pepe","b","user1","main-1"],[)"),
              std::string::npos)
        << strSaved;
    EXPECT_EQ(strSaved.find(R"("a")"), std::string::npos);

    // The same limit holds on loading: of three stored lines the oldest is dropped.
    CPrivateChatData chat;
    ASSERT_TRUE(
        LoadText(chat, R"({"dataID":3,"messages":[)" + Line(1, "x") + "," + Line(2, "y") + "," + Line(3, "z") + "]}"));
    ASSERT_EQ(chat.GetMessages().Size(), 2u);
    EXPECT_EQ(chat.GetMessages().At(0).GetText(), "y");
    // A limit of 0 keeps no lines at all; it does not mean unlimited.
    m_settings.values["chat_maxChatLines"] = 0;
    EXPECT_NE(SaveText(chat).find(R"("messages":[])"), std::string::npos);
}

TEST_F(CChatDataTest, ARoomDropsOldLinesAtLoadAPrivateChatKeepsThem)
{
    // The lines stand around the age limit of a room: at exactly 86400 seconds a line is dropped,
    // one second younger it stays. The first line has three of the five values, so its user id
    // reads as empty further down.
    const std::string strLines =
        R"("messages":[[0,"a","old"],)" + Line(kNow - 86400, "edge") + "," + Line(kNow - 86399, "new") + "]";
    CChatData room;
    ASSERT_TRUE(LoadText(room, R"({"dataID":3,"id":"r1",)" + strLines + "}", CGameDataMgr::kTransientUniverse));
    ASSERT_EQ(room.GetMessages().Size(), 1u);
    EXPECT_EQ(room.GetMessages().At(0).GetText(), "new");
    EXPECT_EQ(room.GetID(), "r1");
    // The text gives no universe, open flag or version, so these are the values a room has without
    // them.
    EXPECT_EQ(room.GetUniverse(), "international00");
    EXPECT_TRUE(room.IsOpen());
    EXPECT_EQ(room.GetVersion(), -1);

    CPrivateChatData chat;
    ASSERT_TRUE(LoadText(chat, R"({"dataID":3,)" + strLines + "}", CGameDataMgr::kTransientUniverse));
    ASSERT_EQ(chat.GetMessages().Size(), 3u);
    const CChatMsgData& first = chat.GetMessages().At(0);
    EXPECT_EQ(first.GetTime(), 0);
    EXPECT_EQ(first.GetNick(), "a");
    EXPECT_EQ(first.GetUserID(), "");
}

TEST_F(CChatDataTest, LinesFromOthersAreCheckedAndCut)
{
    struct Case
    {
        const char* name;
        std::string element;
        const char* log;
        // Bytes of text expected in the kept line; 0 means that the line is skipped.
        size_t textBytes;
    };
    std::string strLong;
    // Each of the 150 characters takes two bytes. The limit of 140 counts characters, so the cut
    // text has 280 bytes, and no character is split.
    for (int i = 0; i < 150; ++i)
        strLong += "\xC3\xA1";
    const Case cases[] = {
        {"not an array", R"({"a":1})", "CPrivateChatData::LoadFromSnapshot(): chat line skipped: not an array", 0},
        {"text as number", R"([1,"n",5])",
         "CPrivateChatData::LoadFromSnapshot(): chat line skipped: value 2 is not a string", 0},
        {"time as text", R"(["1","n","t"])",
         "CPrivateChatData::LoadFromSnapshot(): chat line skipped: value 0 is not a number", 0},
        {"too long", Line(5, strLong.c_str()),
         "CPrivateChatData::LoadFromSnapshot(): chat line of nick cut to 140 characters", 280},
        // The sender's nick is cut to what a player can choose before anything shows or logs it.
        {"nick too long", R"([5,")" + std::string(100000, 'n') + R"(","t","u","m"])",
         "CPrivateChatData::LoadFromSnapshot(): the nick of a chat line of 100000 bytes cut to 15 characters", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLogCapture log;
        CPrivateChatData chat;
        // A faulty line does not make the load fail; the chat is loaded without it.
        ASSERT_TRUE(LoadText(chat, R"({"dataID":3,"messages":[)" + c.element + "]}"));
        // On a failure the first captured line is printed, with a guard because the log may be
        // empty.
        EXPECT_TRUE(log.Contains(std::string("WARN: ") + c.log)) << (log.Lines().empty() ? "" : log.Lines()[0]);
        EXPECT_EQ(chat.GetMessages().Size(), c.textBytes ? 1u : 0u);
        if (c.textBytes)
        {
            EXPECT_EQ(chat.GetMessages().At(0).GetText().size(), c.textBytes);
            EXPECT_LE(chat.GetMessages().At(0).GetNick().size(), 15u);
        }
    }
}

TEST_F(CChatDataTest, TheUserCountIsHalvedOncePerRefreshTimeAndJoinsCloseAFullRoom)
{
    m_settings.values["chat_maxUsers"] = 4;
    CChatData room;
    // The last refresh is 61 seconds old, so the count goes down during the load, from 7 to 4.
    // That equals the maximum, so the room is closed and Join is refused without changing the
    // count.
    ASSERT_TRUE(LoadText(room, R"({"dataID":3,"numUsers":7,"lastRefreshedTS":)" + std::to_string(kNow - 61) + "}"));
    EXPECT_EQ(room.GetUserCount(), 4);
    EXPECT_FALSE(room.IsOpen());
    EXPECT_FALSE(room.Join());
    EXPECT_EQ(room.GetUserCount(), 4);

    m_server.nTime += 61;
    // After another 61 seconds the count falls from 4 to 2 and the room opens again. Two joins
    // then fill it to 4 and close it.
    room.AddMessage("x");
    EXPECT_EQ(room.GetUserCount(), 2);
    EXPECT_TRUE(room.IsOpen());
    EXPECT_TRUE(room.Join());
    EXPECT_TRUE(room.Join());
    EXPECT_EQ(room.GetUserCount(), 4);
    EXPECT_FALSE(room.IsOpen());

    CChatData single;
    ASSERT_TRUE(LoadText(single, R"({"dataID":3,"numUsers":1})"));
    // A single user is not reduced to 0.
    EXPECT_EQ(single.GetUserCount(), 1);
}

TEST_F(CChatDataTest, PrivateChatsOrderTheirUsersAndFiltersEscapeTheirValues)
{
    // Both orders of the same two users must save alike, with the greater id first. Otherwise one
    // pair of players could end up with two different chats.
    for (auto [szA, szB] : {std::pair{"b", "a"}, std::pair{"a", "b"}})
    {
        CPrivateChatData::TPrivateChatDataInitInfo info;
        info.universe = "w";
        info.userA = szA;
        info.userB = szB;
        CPrivateChatData chat;
        ASSERT_TRUE(chat.Init(info));
        chat.SetOtherProfile(new CSharedProfileData());
        EXPECT_EQ(KeyOrder(SaveText(chat)), "dataID universe user1MaindataID user2MaindataID messages ");
        EXPECT_NE(SaveText(chat).find(R"("user1MaindataID":"b","user2MaindataID":"a")"), std::string::npos);
        // Unregistering clears the users and lets go of the other profile.
        chat.Unregister();
        EXPECT_EQ(chat.GetFirstUser(), "");
        EXPECT_EQ(chat.GetOtherProfile(), nullptr);
    }
    // The filter puts the users in the same order as the saved record, or the search would miss
    // it. The uneven spaces belong to the expected text.
    EXPECT_EQ(CPrivateChatData::MakeFindFilter("U", "A", "B"),
              R"({ "universe":"U","user1MaindataID" : "B","user2MaindataID" : "A"})");
    EXPECT_EQ(CChatData::MakeFindFilter("U"), R"({"open":true,"universe":"U"})");
    // Quotes inside the universe are escaped, so the rest of the text stays part of the value and
    // does not become a second "open" key.
    EXPECT_EQ(CChatData::MakeFindFilter(R"(x","open":false)"), R"({"open":true,"universe":"x\",\"open\":false"})");
}

TEST_F(CChatDataTest, TheChatLogIsWrittenOnlyWithTheSendersIdAndTime)
{
    auto pRoom = NewRoom();
    pRoom->AddMessage("hi");
    CChatLogData::TChatLogDataInitInfo info;
    info.message = pRoom->GetMessages().Last();
    info.universe = "world7";
    CChatLogData log;
    ASSERT_TRUE(log.Init(info));
    // Time moves on after Init, and the log shows the later time: it is taken when the log is
    // written, not from the message. The chat line below keeps its own time.
    m_server.nTime += 5;
    EXPECT_EQ(SaveText(log), R"({"dataID":-1,"time":)" + std::to_string(kNow + 5) +
                                 R"(,"senderUserId":"user1","message":"hi","universe":"world7"})");
    // A log entry is only written, so loading one is refused.
    EXPECT_FALSE(LoadText(log, "{}"));

    CChatMsgData line(info.message->GetInfo());
    EXPECT_EQ(SaveText(line), R"({"dataID":-1,"chatLine":[)" + std::to_string(kNow) + R"(,")" +
                                  m_data.GetMainData()->GetNick() + R"(","hi","user1","main-1"]})");
    EXPECT_TRUE(line.IsSameLine(*info.message));
}
} // namespace
