/*
 * Checks how a mail record is read, cleaned, saved and copied, and how the mailbox record keeps
 * its own fields. Most tests load JSON into a mail, then compare getters, saved text and captured
 * log lines. Times are milliseconds in the stored text and whole seconds in memory. Gift lists and
 * overlong texts are repaired during loading with a warning, so the load itself still succeeds.
 * The closing tests use the mailbox of the fixture's new game, one of them against an offline
 * server.
 */
#include "classes/common/data/CMailData.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/GameUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
class CMailDataTest : public CRecordTest
{
protected:
    CMailDataTest() { NewGame(); }
};

TEST_F(CMailDataTest, AMailIsStoredWithItsKeysMillisecondsAndGiftText)
{
    CMailData mail;
    // Milliseconds are truncated, not rounded: 2000999 becomes 2000 seconds and is saved as
    // 2000000. Gifts come back ordered by key, so 230,1,101,5 is saved as 101,5,230,1. The single
    // expireAtCustom value is saved under both expireAt and expireAtCustom.
    ASSERT_TRUE(LoadText(mail, R"({"dataID":4,"user_id":"u1","id":"m1","from":"Ana","subject":"Hi","date":1000500,
        "validFrom":2000999,"text":"t","internalMailId":"i9","gifts":"230,1,101,5","read":true,"type":2,
        "expireAtCustom":5000000})"));
    EXPECT_EQ(mail.GetDate(), 1000);
    EXPECT_EQ(mail.GetValidFrom(), 2000);
    EXPECT_EQ(mail.GetInternalMail(), nullptr);
    EXPECT_EQ(
        SaveText(mail),
        R"({"dataID":4,"user_id":"u1","id":"m1","from":"Ana","fromUserID":"","fromUserDataID":"","subject":"Hi",)"
        R"("date":1000000,"validFrom":2000000,"validTo":0,"expireAt":5000000,"expireAtCustom":5000000,"text":"t",)"
        R"("gifts":"101,5,230,1","read":true,"deleted":false,"claimed":false,"deliveryPending":false,"type":2})");

    CMailData::TMailDataInitInfo info;
    info.userID = "u2";
    info.date = kNow;
    CMailData fresh;
    ASSERT_TRUE(fresh.Init(info));
    // Without an ID or an expiry, the keys id, expireAt and expireAtCustom are left out
    // altogether, while validTo is still written.
    EXPECT_EQ(KeyOrder(SaveText(fresh)), "dataID user_id from fromUserID fromUserDataID subject date validFrom "
                                         "validTo text gifts read deleted claimed deliveryPending type ");
    // The appended 000 turns the seconds of kNow into the stored milliseconds.
    EXPECT_NE(SaveText(fresh).find(R"("date":)" + std::to_string(kNow) + R"(000,)"), std::string::npos);
}

TEST_F(CMailDataTest, GiftsAndPlayerTextsFromOutsideAreChecked)
{
    struct Case
    {
        const char* name;
        std::string fields;
        const char* gifts;
        const char* log;
    };
    // A bad gift pair is dropped alone and its neighbours stay: 101,-5,230,1 keeps 230,1. The long
    // subject is 29 single bytes plus one two-byte character, 31 bytes in all, so the 30-byte
    // bound falls inside that character.
    const Case cases[] = {
        {"trailing key", R"("gifts":"101,5,230")", "101,5",
         "WARN: CMailData::LoadFields(): mail m1: gift key 230 without an amount skipped"},
        {"negative amount", R"("gifts":"101,-5,230,1")", "230,1",
         "WARN: CMailData::LoadFields(): mail m1: gift 101 of amount -5 skipped"},
        {"long subject", R"("type":1,"subject":")" + std::string(29, 'a') + "\xC3\xA1\"", "",
         "WARN: CMailData::LoadFields(): mail m1: subject cut to 30 bytes"},
        {"long text", R"("type":1,"text":")" + std::string(600, 'b') + "\"", "",
         "WARN: CMailData::LoadFields(): mail m1: text cut to 500 bytes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLogCapture log;
        CMailData mail;
        ASSERT_TRUE(LoadText(mail, R"({"dataID":4,"id":"m1",)" + c.fields + "}"));
        EXPECT_EQ(mail.GetGiftsText(), c.gifts);
        EXPECT_TRUE(log.Contains(c.log)) << (log.Lines().empty() ? "" : log.Lines()[0]);
        EXPECT_LE(mail.GetSubject().size(), 30u);
        EXPECT_LE(mail.GetText().size(), 500u);
    }
}

// Every text of a mail another client wrote is cut when read, at a character boundary, each cut logged: a
// player's mail to the subject and text bounds, its sender (answered by nick) to the nick kept whole, shown cut to
// what a player can choose; a mail of any other type (any client may write one) to what the mail screens show.
TEST_F(CMailDataTest, TheSenderAndTheTextsOfEveryMailAreCut)
{
    // The sizes have mixed units. from and shownFrom count characters; subject and text count
    // bytes for type 1 and characters for the other type. As each character here takes two bytes,
    // 64 characters are 128 bytes, while a 30-byte subject holds 15 characters.
    struct Case
    {
        const char* name;
        int type;
        size_t from;
        size_t shownFrom;
        size_t subject;
        size_t text;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"player's mail",
         1,
         64,
         15,
         30,
         500,
         {"WARN: CMailData::LoadFields(): mail m1: the sender of 200000 bytes cut to 64 characters",
          "WARN: CMailData::LoadFields(): mail m1: subject cut to 30 bytes",
          "WARN: CMailData::LoadFields(): mail m1: text cut to 500 bytes"}},
        {"another type",
         0,
         30,
         30,
         64,
         4000,
         {"WARN: CMailData::LoadFields(): mail m1: the sender of 200000 bytes cut to 30 characters",
          "WARN: CMailData::LoadFields(): mail m1: the subject of 200000 bytes cut to 64 characters",
          "WARN: CMailData::LoadFields(): mail m1: the text of 200000 bytes cut to 4000 characters"}},
    };
    // 100,000 two-byte characters each.
    std::string strLong;
    for (int i = 0; i < 100000; ++i)
        strLong += "\xC3\xA1";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLogCapture log;
        CMailData mail;
        ASSERT_TRUE(LoadText(mail, R"({"dataID":4,"id":"m1","type":)" + std::to_string(c.type) + R"(,"from":")" +
                                       strLong + R"(","subject":")" + strLong + R"(","text":")" + strLong + "\"}"));
        EXPECT_EQ(mail.GetFrom(), strLong.substr(0, 2 * c.from));
        EXPECT_EQ(mail.GetShownFrom(), strLong.substr(0, 2 * c.shownFrom));
        EXPECT_EQ(mail.GetSubject(), strLong.substr(0, c.type == 1 ? c.subject : 2 * c.subject));
        EXPECT_EQ(mail.GetText(), strLong.substr(0, c.type == 1 ? c.text : 2 * c.text));
        // Comparing the whole log also proves there is one warning per field, in the order sender,
        // subject, text, and nothing else.
        EXPECT_EQ(log.Lines(), c.log);
    }
}

TEST_F(CMailDataTest, TheDateTextShowsTheLocalDayAndTheUtcTimeOfDay)
{
    const char* szZone = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // szZone serves just to tell whether the variable was set.
    const std::string strZone = szZone ? szZone : "";
    setenv("TZ", "UTC", 1);
    // The C library picks up the changed zone here. With UTC the local day is the same on every
    // machine.
    tzset();
    struct Case
    {
        const char* name;
        int32_t date;
        const char* text;
    };
    // Day 20000 after the epoch is 4 October 2024, hence day 4 and month key 10. Seconds are
    // dropped, so 23:59:59 shows as 23:59, and a zero date gives an empty text.
    const Case cases[] = {
        {"no date", 0, ""},
        {"morning", 20000 * 86400 + 9 * 3600 + 5 * 60, "4 ##IDS_MONTH_10## - 09:05"},
        {"late", 20000 * 86400 + 23 * 3600 + 59 * 60 + 59, "4 ##IDS_MONTH_10## - 23:59"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMailData mail;
        // The date is widened first, as 1728000000 seconds times 1000 does not fit in 32 bits.
        ASSERT_TRUE(LoadText(mail, R"({"dataID":4,"date":)" + std::to_string(int64_t{c.date} * 1000) + "}"));
        EXPECT_EQ(mail.GetDateText(), c.text);
    }
    // An unset variable is removed again instead of being set to an empty string, which is a
    // different state. Later tests in the process would otherwise keep running in UTC.
    if (szZone)
        setenv("TZ", strZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(CMailDataTest, ACopyTakesEveryFieldOfItsSource)
{
    CMailData source;
    ASSERT_TRUE(LoadText(source, R"({"dataID":4,"id":"7","subject":"S","gifts":"1,2","claimed":true,"type":3})"));
    CMailData::TMailDataInitInfo info;
    // Once a source is given, the other fields of the info do not count: the subject set below
    // must not reach the copy.
    info.source = &source;
    info.subject = "ignored";
    CMailData copy;
    ASSERT_TRUE(copy.Init(info));
    const std::string strSource = SaveText(source);
    const std::string strCopy = SaveText(copy);
    // Comparison starts at the first comma, which skips dataID, the first key saved, and covers
    // everything after it.
    EXPECT_EQ(strCopy.substr(strCopy.find(',')), strSource.substr(strSource.find(',')));
}
} // namespace

namespace
{
TEST_F(CMailDataTest, TheMailboxSavesItsLastCopyAndGrantedGiftsOnce)
{
    CMailMgrData& mailbox = *m_data.GetMainData()->GetMailMgrData();
    EXPECT_FALSE(mailbox.IsDirty());
    mailbox.AddGiftGranted("m1");
    mailbox.AddGiftGranted("m2");
    // Granting the same mail again adds nothing, so the saved list is m1,m2 in the order of first
    // granting.
    mailbox.AddGiftGranted("m1");
    EXPECT_TRUE(mailbox.IsDirty());
    const std::string strSaved = SaveText(mailbox);
    EXPECT_NE(strSaved.find(R"("lastInternalMailCloned":"","mailGiftsGranted":"m1,m2"})"), std::string::npos)
        << strSaved;

    CMailMgrData loaded;
    ASSERT_TRUE(LoadText(loaded, R"({"dataID":9,"lastInternalMailCloned":"7","mailGiftsGranted":"a,b"})"));
    EXPECT_EQ(loaded.GetLastInternalMailCloned(), "7");
    EXPECT_EQ(loaded.GetGiftsGranted(), (std::vector<std::string>{"a", "b"}));
    // A mailbox record carries no mails of its own, so an index beyond the empty page gives null.
    EXPECT_EQ(loaded.GetMail(0), nullptr);
}

TEST_F(CMailDataTest, OnTheOfflineBackEndTheRefreshIsDoneAtOnce)
{
    KeloServer::CKeloServer::SStartupInfo info;
    // Offline there is no reply to wait for: the result is already done when the listener is
    // attached, with no Update call in between. The server is shared static state, so the test
    // shuts down what it started.
    info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
    ASSERT_TRUE(KeloServer::CKeloServer::Startup(info));
    CResultCapture refreshed;
    refreshed.Listen(m_data.GetMainData()->GetMailMgrData()->Refresh());
    EXPECT_TRUE(refreshed.Done());
    KeloServer::CKeloServer::Shutdown();
}
} // namespace
