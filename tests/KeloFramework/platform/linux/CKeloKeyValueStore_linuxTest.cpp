/*
 * Checks the Linux key-value store against real files: what it creates, how a save replaces the
 * file, and what it does with a file it cannot use. The usual path is to create a store, set
 * values, save, and then look at the folder's bytes, names and modes or load the file with a
 * second store. Tests that expect warnings or errors start a log capture just before the step that
 * logs and compare its lines exactly. The data home is reset for each test, and most fix the clock
 * that the scrambling uses.
 */
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"

#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/platform/linux/CKeloDataFolderLock.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/ScramblingHelpers.h"
#include "tests/KeloFramework/platform/linux/TestFiles.h"
#include "tests/support/TestSupport.h"

namespace
{
using TestFiles::ModeOf;
using TestFiles::Names;
using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

// Gives each test a reset data home and a fixed clock. The tests below that use plain TEST or
// TEST_P do this setup themselves.
class KeyValueStoreLinuxTest : public testing::Test
{
protected:
    // Only names the store's folder and does not create it, since making it is part of what Create
    // is tested for. A test that needs the folder earlier makes it itself.
    void SetUp() override { m_dir = TestSupport::ResetUserDataHome() / "KeloFootball"; }

    std::filesystem::path File() const { return m_dir / "GameData.dat"; }

    std::filesystem::path m_dir;
    // The scrambled bytes depend on this time, so it stays fixed unless a test moves it.
    CFixedEncryptClock m_clock{1700000000};
};

// Having no file is a normal start, not an error: the store is initialized but has no data. The
// file appears only with a save, while the folder is there at once, open to its owner alone.
TEST_F(KeyValueStoreLinuxTest, FreshInstallMakesThePrivateFolderButNoFile)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_TRUE(pStore->IsInitialized());
    EXPECT_FALSE(pStore->HasData());
    EXPECT_TRUE(pStore->GetValues().empty());
    EXPECT_EQ(pStore->GetStorageDirectory(), m_dir.string());
    EXPECT_EQ(ModeOf(m_dir), 0700u);
    EXPECT_TRUE(Names(m_dir).empty());
}

// The values are chosen to break a careless writer or reader: quotes, backslashes, line ends and
// control characters need escaping in JSON, and one value is JSON text itself.
TEST_F(KeyValueStoreLinuxTest, ValuesSurviveARestart)
{
    const KeloStringMap values = {{"quotes", "say \"hi\""},
                                  {"backslashes", "C:\\dir\\file \\\\"},
                                  {"newlines", "one\ntwo\r\nthree\n"},
                                  {"controls", "\x01\t\x1f"},
                                  {"utf8", "Peñarol ⚽"},
                                  {"empty", ""},
                                  {"json", R"({"a":[1,2],"b":"c"})"},
                                  {"key with \"quote\"", "v"}};
    {
        // The first store lives in a scope of its own, so the one created after it can have its
        // values only from the file.
        const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
        for (const auto& [strKey, strValue] : values)
            pStore->SetString(strKey, strValue);
        pStore->SetInt("int", -7);
        // Larger than 2147483647, the highest 32-bit signed value, so a path through a signed int
        // would damage it.
        pStore->SetUInt("uint", 4000000000u);
        pStore->SetBool("bool", true);
        ASSERT_TRUE(pStore->SaveToFile());
    }
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_TRUE(pStore->HasData());
    // The default "missing" tells a stored empty string from a lost key: the entry "empty" must
    // come back as "", not as the default.
    for (const auto& [strKey, strValue] : values)
        EXPECT_EQ(pStore->GetString(strKey, "missing"), strValue) << strKey;
    EXPECT_EQ(pStore->GetInt("int", 0), -7);
    EXPECT_EQ(pStore->GetUInt("uint", 0), 4000000000u);
    EXPECT_TRUE(pStore->GetBool("bool", false));
    // Eight strings plus the int, the uint and the bool make 11 entries, so no key was lost or
    // added on the way.
    EXPECT_EQ(pStore->GetValues().size(), values.size() + 3);
}

// Looks at the raw bytes first, then undoes the scrambling, to show that the value is in the file
// but cannot be found there as plain text.
TEST_F(KeyValueStoreLinuxTest, FileHoldsOnlyTheScrambledTextAndNoSecret)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    pStore->SetString("password", "hunter2hunter2");
    ASSERT_TRUE(pStore->SaveToFile());
    const std::string strFile = ReadBytes(File());
    EXPECT_EQ(strFile.find("hunter2"), std::string::npos);
    EXPECT_EQ(Plain(strFile), R"({"password":"hunter2hunter2"})");
}

// Covers both ways a store can end, an explicit Release and plain destruction. Neither writes
// changes that nobody asked to save, so no file may exist afterwards.
TEST_F(KeyValueStoreLinuxTest, DestructionAndReleaseDoNotSave)
{
    {
        const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
        pStore->SetString("a", "1");
        pStore->Release();
        EXPECT_FALSE(pStore->IsInitialized());
    }
    {
        const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
        pStore->SetString("a", "1");
    }
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// A save asked for inside a batch that is still open when the store goes reaches the file then: the game's last
// changes are not lost with the store.
TEST_F(KeyValueStoreLinuxTest, AHeldSaveIsWrittenWhenTheStoreGoesBeforeTheBatchEnds)
{
    // Declared before the stores, so it is still open when the first one is destroyed and the
    // second one loads.
    const CKeloSaveBatch batch;
    {
        const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
        pStore->SetString("user", "ana");
        // Inside a batch, true does not mean the file was written: the next check finds none yet.
        ASSERT_TRUE(pStore->SaveToFile());
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    const auto pLater = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_EQ(pLater->GetString("user", ""), "ana");
}

// The same map saved at two times gives different bytes, so files cannot be compared to see
// whether the data changed; only the loaded values can.
TEST_F(KeyValueStoreLinuxTest, TwoSecondsGiveTwoFilesThatLoadToTheSameMap)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    pStore->SetString("user", "ana");
    pStore->SetInt("coins", 1500);
    ASSERT_TRUE(pStore->SaveToFile());
    const std::string strFirst = ReadBytes(File());
    m_clock.Set(1700000001);
    ASSERT_TRUE(pStore->SaveToFile());
    const std::string strSecond = ReadBytes(File());
    EXPECT_NE(strFirst, strSecond);

    // The clock still stands at the second save here, so the first file is loaded one second after
    // its own time. Loading must not need the time at which the file was written.
    for (const std::string& strBytes : {strFirst, strSecond})
    {
        WriteBytes(File(), strBytes);
        const auto pFresh = CKeloKeyValueStore_linux::Create("GameData.dat");
        EXPECT_EQ(pFresh->GetValues(), pStore->GetValues());
    }
}

// The mode must come from the new file and not be taken over from the one it replaces.
TEST_F(KeyValueStoreLinuxTest, FileIsOwnerOnlyEvenWhenTheOldOneWasNot)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    WriteBytes(File(), "{}");
    // Readable by group and others, as a file copied in by hand might be; the save has to bring it
    // to 0600.
    std::filesystem::permissions(File(), std::filesystem::perms(0644));
    pStore->SetString("token", "secret");
    ASSERT_TRUE(pStore->SaveToFile());
    EXPECT_EQ(ModeOf(File()), 0600u);
    EXPECT_EQ(ModeOf(m_dir), 0700u);
}

// Shows that a save puts a new file under the name. Writing in place could leave half a file if it
// were interrupted.
TEST_F(KeyValueStoreLinuxTest, SaveReplacesTheFileInsteadOfWritingIntoIt)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    pStore->SetString("v", "1");
    ASSERT_TRUE(pStore->SaveToFile());
    const std::string strOld = ReadBytes(File());
    // A second name for the old file: an in-place write would change it too.
    const std::filesystem::path link = m_dir / "old-link";
    // Both names now lead to the same file. After the save, the link must still show the bytes of
    // value 1, while GameData.dat has new ones.
    std::filesystem::create_hard_link(File(), link);

    pStore->SetString("v", "2");
    ASSERT_TRUE(pStore->SaveToFile());
    EXPECT_EQ(ReadBytes(link), strOld);
    EXPECT_NE(ReadBytes(File()), strOld);
    // The list is exact, so it also proves that the save left no temporary file in the folder.
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"GameData.dat", "old-link"}));
}

// The save must return false, log the reason and remove its temporary file. GetLastError gives the
// same text as the log line without its level and function name.
TEST_F(KeyValueStoreLinuxTest, FailedWriteReportsLogsAndLeavesNothingBehind)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    // A folder that is not empty cannot be replaced by a file.
    std::filesystem::create_directories(File() / "inside");
    // Started after Create, so only the lines of the failed save are compared.
    CLogCapture capture;
    EXPECT_FALSE(pStore->SaveToFile());
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"ERROR: CKeloSafeFile::WriteAtomically(): cannot replace: " +
                                                        File().string() + ": Is a directory"});
    EXPECT_EQ(pStore->GetLastError(), "cannot replace: " + File().string() + ": Is a directory");
    EXPECT_EQ(Names(m_dir), std::set<std::string>{"GameData.dat"});
}

// Covers a folder that disappears while the store is in use and cannot be made again.
TEST_F(KeyValueStoreLinuxTest, MissingFolderThatCannotBeMadeFailsTheSave)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    // Works because the folder is still empty: nothing was saved, and remove() does not delete a
    // folder that has entries.
    std::filesystem::remove(m_dir);
    WriteBytes(m_dir, "a file where the folder should be");
    CLogCapture capture;
    EXPECT_FALSE(pStore->SaveToFile());
    // Two lines, as the write is still tried after the folder was refused. GetLastError then holds
    // the second one, from the write.
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{"ERROR: CKeloPlatformPaths::GetUserDataDir(): not a folder: " + m_dir.string(),
                                        "ERROR: CKeloSafeFile::WriteAtomically(): cannot create a temporary file in: " +
                                            m_dir.string() + ": Not a directory"}));
    EXPECT_EQ(pStore->GetLastError(), "cannot create a temporary file in: " + m_dir.string() + ": Not a directory");
}

struct UnreadableCase
{
    // Also becomes the end of the test's name, so it may hold only letters, digits and underscores
    // and must differ from case to case.
    const char* name;
    // Puts the unreadable entry at the given path, whose folder already exists. It returns
    // nothing, which lets a case use ASSERT macros.
    std::function<void(const std::filesystem::path&)> make;
    // The line logged before the file is kept aside ("" for none); "%s" stands for the file's full path.
    const char* szReason;
};

// GoogleTest finds this by its argument's type and prints the case's name; without it, failures
// would show the raw bytes of the struct. It must stay in the same namespace as UnreadableCase.
void PrintTo(const UnreadableCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

// What an entry of the folder holds: the target of a link, the names in a folder, else its bytes.
std::string Content(const std::filesystem::path& entry)
{
    // Links are tested first because the checks below follow them and would describe the target,
    // or fail on a loop. The target is compared as text, so it need not exist.
    if (std::filesystem::is_symlink(entry))
        return "link to " + std::filesystem::read_symlink(entry).string();
    if (std::filesystem::is_directory(entry))
    {
        // Each name gets a slash, so a folder holding only x gives "x/".
        std::string strNames;
        for (const std::string& strName : Names(entry))
            strNames += strName + "/";
        return strNames;
    }
    // Must come before the read: opening a FIFO for reading would wait for a writer and hang the
    // test.
    if (!std::filesystem::is_regular_file(entry))
        return "special file";
    return ReadBytes(entry);
}

// Needs no members: each case comes in through GetParam(), and the test prepares the folder and
// clock itself.
class KeyValueStoreUnreadableTest : public testing::TestWithParam<UnreadableCase>
{
};

// Whatever stands in the store's place and cannot be read (damaged, too large, no regular file, a link that leads
// nowhere or in a loop) is renamed, never deleted (it may hold the account's secret): the store starts empty, says
// under which name it kept the file, and the next save neither touches it nor writes through it.
TEST_P(KeyValueStoreUnreadableTest, IsKeptAsideAndSurvivesTheNextSave)
{
    CFixedEncryptClock clock(1700000000);
    const std::filesystem::path dir = TestSupport::ResetUserDataHome() / "KeloFootball";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "GameData.dat";
    GetParam().make(file);
    // Taken before the store is created, because Create moves the entry away.
    const std::string strBefore = Content(file);

    // Has to start before Create, which does the loading and logs the lines checked below.
    CLogCapture capture;
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_TRUE(pStore->IsInitialized());
    EXPECT_FALSE(pStore->HasData());
    EXPECT_TRUE(pStore->GetValues().empty());

    // The end of the name is not known beforehand, so the entry is found by its prefix and then
    // compared with the name the store reports.
    const std::string strAside = TestFiles::OnlyNameStartingWith(dir, "GameData.dat.unreadable-");
    ASSERT_NE(strAside, "");
    EXPECT_EQ(pStore->GetKeptAsideName(), strAside);
    std::vector<std::string> expected;
    std::string strReason = GetParam().szReason;
    // Only some reasons contain the full path, which is known only at run time; the others name
    // just GameData.dat and stay as they are.
    if (strReason.find("%s") != std::string::npos)
        strReason.replace(strReason.find("%s"), 2, file.string());
    // A dangling link has no reason line, so for it only the warning about keeping the entry aside
    // is expected.
    if (!strReason.empty())
        expected.push_back(strReason);
    expected.push_back("WARN: CKeloSafeFile::KeepAside(): unreadable file kept aside: " + file.string() + " -> " +
                       strAside);
    EXPECT_EQ(capture.Lines(), expected);
    EXPECT_EQ(Content(dir / strAside), strBefore);

    // The save must create a new regular file beside the kept entry. Had the link been left in
    // place, writing through it would have changed or created its target.
    pStore->SetString("a", "1");
    ASSERT_TRUE(pStore->SaveToFile());
    EXPECT_EQ(Names(dir), (std::set<std::string>{"GameData.dat", strAside}));
    EXPECT_EQ(Content(dir / strAside), strBefore);
    EXPECT_FALSE(std::filesystem::is_symlink(file));
}

// Each case gives the entry to create and the reason to expect. Content problems are reported by
// CKeloKeyValueStore::Load(), while entries that cannot be opened, are too large or are no regular
// file are reported by CKeloSafeFile::Read().
INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreUnreadableTest,
    testing::Values(
        UnreadableCase{"Garbage", [](const std::filesystem::path& f) { WriteBytes(f, "\x89garbage\x01"); },
                       "ERROR: CKeloKeyValueStore::Load(): file holds no JSON object: GameData.dat"},
        UnreadableCase{"CutShort",
                       [](const std::filesystem::path& f)
                       {
                           // Starts from text that is properly scrambled, so the only damage is
                           // the missing second half, as after a write that broke off.
                           const std::string strScrambled = Scrambled(R"({"user":"ana","coins":"1500"})");
                           WriteBytes(f, strScrambled.substr(0, strScrambled.size() / 2));
                       },
                       "ERROR: CKeloKeyValueStore::Load(): file holds no JSON object: GameData.dat"},
        UnreadableCase{"JsonArray", [](const std::filesystem::path& f) { WriteBytes(f, "[\"a\"]"); },
                       "ERROR: CKeloKeyValueStore::Load(): file holds no JSON object: GameData.dat"},
        UnreadableCase{"FolderInItsPlace",
                       [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "x"); },
                       "ERROR: CKeloSafeFile::Read(): not a regular file: %s"},
        UnreadableCase{"Fifo", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
                       "ERROR: CKeloSafeFile::Read(): not a regular file: %s"},
        UnreadableCase{"LargerThanALoadReads",
                       [](const std::filesystem::path& f)
                       {
                           WriteBytes(f, "{}");
                           // One byte over the limit, 33554433 against 33554432, so the case fails
                           // if the check lets even one extra byte through. Resizing saves the
                           // test from writing all those bytes.
                           std::filesystem::resize_file(f, CKeloKeyValueStore::kMaxFileBytes + 1);
                       },
                       "ERROR: CKeloSafeFile::Read(): file larger than 33554432 bytes: %s"},
        UnreadableCase{"LinkToAnotherFile",
                       [](const std::filesystem::path& f)
                       {
                           // Lies one level above the store's folder, where the relative target
                           // "../notes.txt" leads from the link. The target can be read but holds
                           // no store, so it is the link that gets put aside.
                           WriteBytes(f.parent_path().parent_path() / "notes.txt", "not a store");
                           std::filesystem::create_symlink("../notes.txt", f);
                       },
                       "ERROR: CKeloKeyValueStore::Load(): file holds no JSON object: GameData.dat"},
        UnreadableCase{"DanglingLink",
                       [](const std::filesystem::path& f) { std::filesystem::create_symlink("gone", f); }, ""},
        UnreadableCase{"LoopingLink",
                       [](const std::filesystem::path& f) { std::filesystem::create_symlink(f.filename(), f); },
                       "ERROR: CKeloSafeFile::Read(): cannot open: %s: Too many levels of symbolic links"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// A store behind a link is read through it; the next save replaces the link (saves never write through one), says
// so once, and leaves the file the link pointed to as it was.
TEST_F(KeyValueStoreLinuxTest, AStoreBehindALinkLoadsAndTheSaveReplacesTheLinkOnce)
{
    // Outside the store's folder, so the save has no reason to touch it.
    const std::filesystem::path target = m_dir.parent_path() / "elsewhere.dat";
    WriteBytes(target, Scrambled(R"({"user":"ana"})"));
    std::filesystem::create_directories(m_dir);
    std::filesystem::create_symlink(target, File());
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_EQ(pStore->GetString("user", ""), "ana");
    // A link alone does not make a store unreadable: nothing is put aside as long as its target
    // loads.
    EXPECT_EQ(pStore->GetKeptAsideName(), "");
    const std::string strTarget = ReadBytes(target);
    CLogCapture capture;
    ASSERT_TRUE(pStore->SaveToFile());
    // The second save finds a regular file, so the warning must appear once and not twice.
    ASSERT_TRUE(pStore->SaveToFile());
    EXPECT_EQ(capture.Lines(),
              std::vector<std::string>{"WARN: CKeloSafeFile::WriteAtomically(): " + File().string() +
                                       " was a symbolic link: the saved file replaced it, and what it pointed to is "
                                       "left as it was"});
    EXPECT_FALSE(std::filesystem::is_symlink(File()));
    EXPECT_EQ(ReadBytes(target), strTarget);
    EXPECT_EQ(ModeOf(File()), 0600u);
}

// A file this user may not read is not damaged: the store does not start and the file stays as it is.
TEST(KeyValueStoreRefusedTest, AFileThatMayNotBeReadStopsTheStoreAndStaysAsItIs)
{
    // File modes do not stop root from reading, so the refusal could not be produced.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::filesystem::path dir = TestSupport::ResetUserDataHome() / "KeloFootball";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "GameData.dat";
    WriteBytes(file, "{}");
    // With no mode bits left, opening fails with "Permission denied" even for the owner.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    CLogCapture capture;
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    // Unlike the damaged files above, which give an empty store that works, this leaves the store
    // uninitialized. Starting empty would let the next save replace data that is probably intact.
    EXPECT_FALSE(pStore->IsInitialized());
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"ERROR: CKeloSafeFile::Read(): cannot open: " + file.string() +
                                                         ": Permission denied"}));
    // The original name alone: the file was neither put aside nor joined by a new one.
    EXPECT_EQ(Names(dir), std::set<std::string>{"GameData.dat"});
}

// Temporary files of an interrupted write go at the next start, but only in the process that holds the folder's
// lock: in another, they may be writes still running.
TEST(KeyValueStoreLeftoverTest, TemporaryFilesOfAnInterruptedWriteGoOnlyForTheLocksHolder)
{
    const std::filesystem::path dir = TestSupport::ResetUserDataHome() / "KeloFootball";
    std::filesystem::create_directories(dir);
    // A leftover is named after the file it was meant for: a dot, the file name, ".tmp-" and an
    // ending. The second one belongs to Other.dat and must survive both starts.
    WriteBytes(dir / ".GameData.dat.tmp-a1B2c3", "half a wri");
    WriteBytes(dir / ".Other.dat.tmp-a1B2c3", "another file's");
    {
        // First start, without the lock: both files stay and nothing is logged.
        CLogCapture capture;
        const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
        EXPECT_TRUE(pStore->IsInitialized());
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_EQ(Names(dir), (std::set<std::string>{".GameData.dat.tmp-a1B2c3", ".Other.dat.tmp-a1B2c3"}));
    }
    // From here this process holds the folder, so the second start may clean up.
    ASSERT_EQ(CKeloDataFolderLock::Acquire(dir), CKeloDataFolderLock::EResult::Held);
    CLogCapture capture;
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    // The lock belongs to the process, not to the store, so it is given back here and does not
    // reach into later tests.
    CKeloDataFolderLock::Release();
    EXPECT_TRUE(pStore->IsInitialized());
    // Releasing the lock leaves its file in the folder, so that name is expected beside the other
    // store's temporary file.
    EXPECT_EQ(Names(dir), (std::set<std::string>{".Other.dat.tmp-a1B2c3", CKeloDataFolderLock::kFileName}));
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{
                  "WARN: CKeloSafeFile::RemoveLeftovers(): removed a temporary file an interrupted write left: " +
                  (dir / ".GameData.dat.tmp-a1B2c3").string()}));
}
} // namespace
