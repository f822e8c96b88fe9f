/*
 * Checks the scheduled-notification manager through its JSON file: what one manager writes, a
 * later one must read back. The main fixture gives each test a reset data folder and a fixed time
 * zone, so paths, file bytes and log lines can be compared exactly. Tests often drop one manager
 * and create another, which shows that state came from disk. Others plant a file by hand before
 * the manager reads it, to check damaged content or whether a call wrote at all. Log capture is
 * usually started after the setup, so only the calls under test are compared.
 */
#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"

#include "KeloFramework/classes/core/CKeloSaveBatch.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/platform/linux/ScopedEnv.h"
#include "tests/KeloFramework/platform/linux/TestFiles.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace
{
using SScheduled = CKeloNotificationsMgr_linux::SScheduledNotification;

class NotificationsTest : public testing::Test
{
protected:
    // The zone is pinned because it is stored with each entry and printed in the log lines;
    // otherwise the results would depend on the machine.
    NotificationsTest() : m_dataHome(TestSupport::ResetUserDataHome()), m_tz("TZ", "Europe/Madrid") {}

    // Built from the folder rather than asked of the manager, so that it can serve as the expected
    // value for GetStoreFile().
    fs::path StoreFile() const { return m_dataHome / "KeloFootball" / "notifications.json"; }

    void WriteStore(const std::string& strText) const
    {
        // The folder may not exist yet, because the file is planted before a manager has written
        // anything.
        fs::create_directories(StoreFile().parent_path());
        TestFiles::WriteBytes(StoreFile(), strText);
    }

    // Keeps the stored order, so comparing ids also checks the order of the entries.
    static std::vector<uint64_t> Ids(const std::vector<SScheduled>& entries)
    {
        std::vector<uint64_t> ids;
        for (const SScheduled& entry : entries)
            ids.push_back(entry.nId);
        return ids;
    }

    fs::path m_dataHome;
    CScopedEnv m_tz;
};

TEST_F(NotificationsTest, ScheduledNotificationsOutliveTheManager)
{
    // Quotes, a newline and a backslash must be escaped in JSON, so this text comes back equal
    // only if writing and reading agree on the escapes. It also holds a non-ASCII character.
    const std::string strText = "\xc2\xa1Vuelve! \"Tu equipo\"\n te espera \\ {}";
    {
        auto pMgr = CKeloNotificationsMgr_linux::Create();
        ASSERT_TRUE(pMgr->IsOk());
        EXPECT_EQ(pMgr->GetStoreFile(), StoreFile());
        pMgr->ScheduleNotification(strText, 1700000000);
        pMgr->ScheduleNotification("Second", 1700003600);
    }

    // The first manager is gone by now, so these entries can only come from what it saved.
    auto pLater = CKeloNotificationsMgr_linux::Create();
    const std::vector<SScheduled> entries = pLater->GetScheduledNotifications();

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].nId, 1u);
    EXPECT_EQ(entries[0].strText, strText);
    EXPECT_EQ(entries[0].nFireTime, 1700000000);
    EXPECT_EQ(entries[0].strTimeZone, "Europe/Madrid");
    // One more than the application badge at the time of scheduling, here 0 + 1.
    EXPECT_EQ(entries[0].nBadgeNumber, 1);
    EXPECT_EQ(entries[0].strSound, "default");
    EXPECT_EQ(entries[1].nId, 2u);
    EXPECT_EQ(entries[1].strText, "Second");
    EXPECT_EQ(entries[1].nFireTime, 1700003600);
}

TEST_F(NotificationsTest, BadgeIsReadOncePerCallNotCountedUp)
{
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    for (int i = 0; i < 3; ++i)
        pMgr->ScheduleNotification("Reminder", 1700000000 + i);
    ASSERT_TRUE(pMgr->SetApplicationBadgeNumber(4));
    pMgr->ScheduleNotification("After the badge changed", 1700000100);

    std::vector<int32_t> badges;
    for (const SScheduled& entry : pMgr->GetScheduledNotifications())
        badges.push_back(entry.nBadgeNumber);
    // Scheduling does not raise the application badge, so the first three entries each get 0 + 1 =
    // 1 rather than 1, 2, 3. Once the badge is set to 4 the next entry gets 5, and the earlier
    // ones keep their value.
    EXPECT_EQ(badges, (std::vector<int32_t>{1, 1, 1, 5}));
}

TEST_F(NotificationsTest, CancelAllRemovesEarlierRunsAndClearsTheBadge)
{
    {
        auto pEarlier = CKeloNotificationsMgr_linux::Create();
        pEarlier->ScheduleNotification("a", 1);
        pEarlier->ScheduleNotification("b", 2);
        ASSERT_TRUE(pEarlier->SetApplicationBadgeNumber(3));
    }
    // Started after the earlier run, so that its scheduling lines stay out of the exact comparison
    // below.
    CLogCapture log;
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    pMgr->CancelAllNotifications();

    EXPECT_TRUE(pMgr->GetScheduledNotifications().empty());
    EXPECT_EQ(pMgr->GetApplicationBadgeNumber(), 0);
    // A third manager shows that the empty list and the zero badge were written, not just cleared
    // in memory.
    auto pLater = CKeloNotificationsMgr_linux::Create();
    EXPECT_TRUE(pLater->GetScheduledNotifications().empty());
    EXPECT_EQ(pLater->GetApplicationBadgeNumber(), 0);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{
                  "INFO: CKeloNotificationsMgr_linux::CancelAllNotifications(): cancelled 2 notification(s)"});
}

TEST_F(NotificationsTest, CancellingOneKeepsTheOthersAndNeverReusesItsId)
{
    {
        auto pMgr = CKeloNotificationsMgr_linux::Create();
        for (const char* szText : {"one", "two", "three"})
            pMgr->ScheduleNotification(szText, 100);
    }
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    CLogCapture log;

    EXPECT_TRUE(pMgr->CancelNotification(2));
    // The entry is already gone, so this returns false and logs a warning instead of an error.
    EXPECT_FALSE(pMgr->CancelNotification(2));
    // Removes the highest id on purpose: only then do the saved counter and the ids still in the
    // list disagree about what comes next.
    EXPECT_TRUE(pMgr->CancelNotification(3));
    // Only id 1 is left, so counting on from the list would give 2. The saved counter stands at 4,
    // and that is what the new entry gets.
    pMgr->ScheduleNotification("four", 100);

    EXPECT_EQ(Ids(CKeloNotificationsMgr_linux::Create()->GetScheduledNotifications()), (std::vector<uint64_t>{1, 4}));
    const std::vector<std::string> expected = {
        "INFO: CKeloNotificationsMgr_linux::CancelNotification(): cancelled notification 2",
        "WARN: CKeloNotificationsMgr_linux::CancelNotification(): no notification 2",
        "INFO: CKeloNotificationsMgr_linux::CancelNotification(): cancelled notification 3",
        "INFO: CKeloNotificationsMgr_linux::ScheduleNotification(): notification 4 at 100 (Europe/Madrid), badge 1: "
        "four"};
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(NotificationsTest, EachSchedulingIsLoggedAndPastTimesAreKept)
{
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    CLogCapture log;

    // Negative times, before 1970, are stored as given and neither rejected nor moved to the
    // present.
    pMgr->ScheduleNotification("Long ago", -5);
    // An empty text is accepted too. The time is 2147483647, the last second that fits in 32
    // signed bits.
    pMgr->ScheduleNotification("", INT32_MAX);
    // Past 2038 a time keeps its 64 bits.
    pMgr->ScheduleNotification("In 2100", 4102444800);

    const std::vector<SScheduled> entries = pMgr->GetScheduledNotifications();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].nFireTime, -5);
    EXPECT_EQ(entries[1].nFireTime, INT32_MAX);
    // Cut to 32 bits, this value would read back as -192522496.
    EXPECT_EQ(entries[2].nFireTime, 4102444800);
    const std::vector<std::string> expected = {
        "INFO: CKeloNotificationsMgr_linux::ScheduleNotification(): notification 1 at -5 (Europe/Madrid), badge 1: "
        "Long ago",
        "INFO: CKeloNotificationsMgr_linux::ScheduleNotification(): notification 2 at 2147483647 (Europe/Madrid), "
        "badge 1: ",
        "INFO: CKeloNotificationsMgr_linux::ScheduleNotification(): notification 3 at 4102444800 (Europe/Madrid), "
        "badge 1: In 2100"};
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(NotificationsTest, FileIsPrivateAndWrittenWithoutLeftovers)
{
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    pMgr->ScheduleNotification("a", 1);
    pMgr->ScheduleNotification("b", 2);

    // Only the owner may read or write the file, and only the owner may enter its folder.
    EXPECT_EQ(TestFiles::ModeOf(StoreFile()), 0600u);
    EXPECT_EQ(TestFiles::ModeOf(StoreFile().parent_path()), 0700u);
    // Saving goes through a temporary file in this same folder, so one left behind by either of
    // the two writes would show up in this set.
    EXPECT_EQ(TestFiles::Names(StoreFile().parent_path()), std::set<std::string>{"notifications.json"});
}

TEST_F(NotificationsTest, FileIsTabIndentedJson)
{
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    pMgr->ScheduleNotification("Tu \"equipo\"\n", 1700000000);
    ASSERT_TRUE(pMgr->SetApplicationBadgeNumber(-2));

    // Compared byte for byte, so key order, tabs and the final newline all count. The entry's
    // badge was fixed at 1 when it was scheduled; setting the badge to -2 afterwards changes only
    // the top-level value. The counter is 2 because id 1 has been given out.
    EXPECT_EQ(TestFiles::ReadBytes(StoreFile()), "{\n"
                                                 "\t\"nextId\":\t2,\n"
                                                 "\t\"badge\":\t-2,\n"
                                                 "\t\"notifications\":\t[{\n"
                                                 "\t\t\t\"id\":\t1,\n"
                                                 "\t\t\t\"text\":\t\"Tu \\\"equipo\\\"\\n\",\n"
                                                 "\t\t\t\"fireTime\":\t1700000000,\n"
                                                 "\t\t\t\"timeZone\":\t\"Europe/Madrid\",\n"
                                                 "\t\t\t\"badge\":\t1,\n"
                                                 "\t\t\t\"sound\":\t\"default\"\n"
                                                 "\t\t}]\n"
                                                 "}\n");
}

TEST_F(NotificationsTest, DamagedFileIsReportedAndReplacedByTheNextChange)
{
    // The JSON breaks off inside the list, so nothing in it can be used, including the counter of
    // 3.
    WriteStore("{\"nextId\": 3, \"badge\": 0, \"notifications\": [");
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    CLogCapture log;

    EXPECT_TRUE(pMgr->GetScheduledNotifications().empty());
    pMgr->ScheduleNotification("fresh", 10);

    // The counter was lost with the damaged text, so numbering starts again at 1.
    EXPECT_EQ(Ids(pMgr->GetScheduledNotifications()), std::vector<uint64_t>{1});
    const std::string strNotAFile =
        "ERROR: CKeloNotificationsMgr_linux::Load(): not a notification file: " + StoreFile().string();
    // The file is read by the listing and again by the scheduling, and each read reports the
    // damage. Only then does the save replace it. The lines after these two are left open.
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], strNotAFile);
    EXPECT_EQ(log.Lines()[1], strNotAFile);
}

// Entries a hand or a bug could leave behind: each bad one is skipped, the good one kept.
TEST_F(NotificationsTest, MalformedEntriesAreSkipped)
{
    // The bad entries fail for different reasons: a number as text, a time far beyond 64 bits, a
    // time with a fraction, a negative id, no id, and a string where an object belongs. One bad
    // entry does not cost the good one or the badge.
    WriteStore(R"({"nextId": 2, "badge": 2, "notifications": [
        {"id": 7, "text": "good", "fireTime": 50, "timeZone": "UTC", "badge": 3, "sound": "default"},
        {"id": 8, "text": 5, "fireTime": 50, "timeZone": "UTC", "badge": 1, "sound": "default"},
        {"id": 9, "text": "t", "fireTime": 1e300, "timeZone": "UTC", "badge": 1, "sound": "default"},
        {"id": 10, "text": "t", "fireTime": 1.5, "timeZone": "UTC", "badge": 1, "sound": "default"},
        {"id": -1, "text": "t", "fireTime": 1, "timeZone": "UTC", "badge": 1, "sound": "default"},
        {"text": "t", "fireTime": 1, "timeZone": "UTC", "badge": 1, "sound": "default"},
        "not an entry"]})");
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    CLogCapture log;

    const std::vector<SScheduled> entries = pMgr->GetScheduledNotifications();
    // The file's counter says 2 but the kept entry has id 7, so this one gets 8. That the skipped
    // entry also carried an 8 does not matter.
    pMgr->ScheduleNotification("next", 60);

    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].strText, "good");
    EXPECT_EQ(entries[0].nBadgeNumber, 3);
    EXPECT_EQ(pMgr->GetApplicationBadgeNumber(), 2);
    // The next id follows the highest one kept, whatever the file's counter says.
    EXPECT_EQ(Ids(pMgr->GetScheduledNotifications()), (std::vector<uint64_t>{7, 8}));
    const std::string strSkipped =
        "ERROR: CKeloNotificationsMgr_linux::Load(): skipped a malformed entry in " + StoreFile().string();
    // Six bad entries times two reads, the listing and the scheduling. The save that follows
    // writes only the good entries, so later reads have nothing left to skip.
    EXPECT_EQ(log.Count(strSkipped), 6u * 2u);
}

TEST_F(NotificationsTest, UnwritableFolderIsReportedAndNothingIsKept)
{
    fs::create_directories(m_dataHome);
    // A plain file in place of the folder makes both reading and writing fail. Unlike permission
    // bits, this also holds when the tests run as root.
    TestFiles::WriteBytes(m_dataHome / "KeloFootball", "a file where the folder should be");
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    CLogCapture log;

    pMgr->ScheduleNotification("lost", 1);

    const fs::path folder = m_dataHome / "KeloFootball";
    // The order follows the one call: finding the folder, reading the old entries, then writing
    // the new list. Each failing layer logs its own line, and the manager adds what it meant for
    // the change.
    const std::vector<std::string> expected = {
        "ERROR: CKeloPlatformPaths::GetUserDataDir(): not a folder: " + folder.string(),
        "ERROR: CKeloSafeFile::Read(): cannot open: " + StoreFile().string() + ": Not a directory",
        "ERROR: CKeloNotificationsMgr_linux::Load(): cannot read " + StoreFile().string(),
        "ERROR: CKeloSafeFile::WriteAtomically(): cannot create a temporary file in: " + folder.string() +
            ": Not a directory",
        "ERROR: CKeloNotificationsMgr_linux::ScheduleNotification(): change not kept: cannot write " +
            StoreFile().string()};
    EXPECT_EQ(log.Lines(), expected);
    // A notification that could not be saved is not kept in memory either, so the manager does not
    // list something that would vanish with it.
    EXPECT_TRUE(pMgr->GetScheduledNotifications().empty());
}

struct SFolderCase
{
    const char* name;
    // Null: unset; otherwise relative to the test's folder when it starts with "/", else as given.
    const char* szDataHome;
    // Placed by the same rule as szDataHome; a value without a leading slash is handed over as a
    // relative path.
    const char* szHome;
    // Under the test's folder.
    const char* szExpected;
};

void PrintTo(const SFolderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Without either variable the folder is under the passwd home folder; that case is not run here, since it would
// write into the real home of whoever runs the tests.
const SFolderCase kFolderCases[] = {
    {"DataHomeWins", "/data", "/home", "data/KeloFootball/notifications.json"},
    {"HomeWhenDataHomeIsUnset", nullptr, "/home", "home/.local/share/KeloFootball/notifications.json"},
    {"HomeWhenDataHomeIsRelative", "relative/data", "/home", "home/.local/share/KeloFootball/notifications.json"},
    {"HomeWhenDataHomeIsEmpty", "", "/home", "home/.local/share/KeloFootball/notifications.json"},
    {"DataHomeWithoutHome", "/data", nullptr, "data/KeloFootball/notifications.json"},
    {"DataHomeWithRelativeHome", "/data", "home", "data/KeloFootball/notifications.json"},
};

class NotificationsFolderTest : public testing::TestWithParam<SFolderCase>
{
};

TEST_P(NotificationsFolderTest, FolderFollowsTheUserDataRules)
{
    const SFolderCase& c = GetParam();
    // This suite does not use the fixture above, since it sets the folder variables itself and
    // keeps everything under its own root.
    const fs::path root = TestSupport::MakeTempDir("folders");
    auto Place = [&](const char* szValue) -> std::optional<std::string>
    {
        if (szValue == nullptr)
            return std::nullopt;
        // The leading slash is skipped because joining a path with an absolute one drops the left
        // side: root / "/data" would be "/data" itself, outside the test's folder.
        return szValue[0] == '/' ? (root / (szValue + 1)).string() : std::string(szValue);
    };
    // Kept in named variables so that the c_str() pointers passed below stay valid for the rest of
    // the test.
    const std::optional<std::string> dataHome = Place(c.szDataHome);
    const std::optional<std::string> home = Place(c.szHome);
    CScopedEnv dataHomeEnv("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
    CScopedEnv homeEnv("HOME", home ? home->c_str() : nullptr);
    // Started before the manager is created, so a message logged while choosing the folder would
    // count as well.
    CLogCapture log;

    auto pMgr = CKeloNotificationsMgr_linux::Create();
    pMgr->ScheduleNotification("x", 1);

    EXPECT_TRUE(pMgr->IsOk());
    EXPECT_EQ(pMgr->GetStoreFile(), root / c.szExpected);
    EXPECT_TRUE(fs::exists(root / c.szExpected));
    // A relative or empty data home is passed over silently, without a warning.
    EXPECT_EQ(log.Lines().size(), 1u) << "only the scheduling is logged";
}

INSTANTIATE_TEST_SUITE_P(Environments, NotificationsFolderTest, testing::ValuesIn(kFolderCases),
                         [](const testing::TestParamInfo<SFolderCase>& info) { return info.param.name; });
} // namespace

namespace
{
// Notifications scheduled inside a batch are seen at once and written together when it ends; a withdrawal, which
// tells whether it was kept, is written at once with what the batch held.
TEST_F(NotificationsTest, ABatchWritesItsNotificationsOnceAtItsEnd)
{
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    {
        const CKeloSaveBatch batch;
        for (const char* szText : {"first", "second", "third"})
            pMgr->ScheduleNotification(szText, 1700000000);
        // The data folder was reset for this test, so a missing file proves that none of the three
        // has been written yet.
        EXPECT_FALSE(fs::exists(StoreFile()));
        EXPECT_EQ(Ids(pMgr->GetScheduledNotifications()), (std::vector<uint64_t>{1, 2, 3}));
        // The cancel cannot wait for the end of the batch, as its result says whether the change
        // was kept. It saves the pending entries as well, so a second manager already finds 1 and
        // 3 while the batch is open.
        EXPECT_TRUE(pMgr->CancelNotification(2));
        EXPECT_EQ(Ids(CKeloNotificationsMgr_linux::Create()->GetScheduledNotifications()),
                  (std::vector<uint64_t>{1, 3}));
        // The batch goes on after that write: this entry is held back again until the closing
        // brace.
        pMgr->ScheduleNotification("fourth", 1700000000);
    }
    EXPECT_EQ(Ids(CKeloNotificationsMgr_linux::Create()->GetScheduledNotifications()),
              (std::vector<uint64_t>{1, 3, 4}));
}

// Withdrawing everything rewrites the file only when something was there to withdraw (or the file was damaged);
// a file in a form of its own shows whether it was written again.
struct SCancelAllCase
{
    const char* name;
    // Null means that no file is planted.
    const char* szFile;
    // Looked at only when a file was planted; without one the test checks that none appears.
    bool bRewritten;
};

class NotificationsCancelAllTest : public NotificationsTest, public testing::WithParamInterface<SCancelAllCase>
{
};

TEST_P(NotificationsCancelAllTest, RewritesTheFileOnlyForAChange)
{
    if (GetParam().szFile != nullptr)
        WriteStore(GetParam().szFile);
    auto pMgr = CKeloNotificationsMgr_linux::Create();
    CLogCapture log;
    pMgr->CancelAllNotifications();
    // Cancelling with nothing stored must not create a file just to say that it is empty.
    if (GetParam().szFile == nullptr)
        EXPECT_FALSE(fs::exists(StoreFile()));
    else if (GetParam().bRewritten)
        EXPECT_NE(TestFiles::ReadBytes(StoreFile()), GetParam().szFile);
    else
        EXPECT_EQ(TestFiles::ReadBytes(StoreFile()), GetParam().szFile);
    EXPECT_TRUE(pMgr->GetScheduledNotifications().empty());
    EXPECT_EQ(pMgr->GetApplicationBadgeNumber(), 0);
}

// A leftover badge counts as a change even with no entries, because cancelling also sets it to 0.
// The planted JSON is compact, without the tabs and final newline the manager writes, so a rewrite
// would alter the bytes even if the values stayed the same.
INSTANTIATE_TEST_SUITE_P(
    Files, NotificationsCancelAllTest,
    testing::Values(SCancelAllCase{"Missing", nullptr, false},
                    SCancelAllCase{"Empty", R"({"nextId":3,"badge":0,"notifications":[]})", false},
                    SCancelAllCase{"BadgeLeft", R"({"nextId":3,"badge":2,"notifications":[]})", true},
                    SCancelAllCase{"Scheduled",
                                   R"({"nextId":3,"badge":0,"notifications":[{"id":2,"text":"t","fireTime":5,)"
                                   R"("timeZone":"UTC","badge":1,"sound":"default"}]})",
                                   true},
                    SCancelAllCase{"Damaged", "not a notification file", true}),
    [](const testing::TestParamInfo<SCancelAllCase>& info) { return info.param.name; });
} // namespace
