#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"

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

class KeyValueStoreLinuxTest : public testing::Test
{
protected:
    void SetUp() override { m_dir = TestSupport::ResetUserDataHome() / "KeloFootball"; }

    std::filesystem::path File() const { return m_dir / "GameData.dat"; }

    std::filesystem::path m_dir;
    CFixedEncryptClock m_clock{1700000000};
};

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
        const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
        for (const auto& [strKey, strValue] : values)
            pStore->SetString(strKey, strValue);
        pStore->SetInt("int", -7);
        pStore->SetUInt("uint", 4000000000u);
        pStore->SetBool("bool", true);
        ASSERT_TRUE(pStore->SaveToFile());
    }
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_TRUE(pStore->HasData());
    for (const auto& [strKey, strValue] : values)
        EXPECT_EQ(pStore->GetString(strKey, "missing"), strValue) << strKey;
    EXPECT_EQ(pStore->GetInt("int", 0), -7);
    EXPECT_EQ(pStore->GetUInt("uint", 0), 4000000000u);
    EXPECT_TRUE(pStore->GetBool("bool", false));
    EXPECT_EQ(pStore->GetValues().size(), values.size() + 3);
}

TEST_F(KeyValueStoreLinuxTest, FileHoldsOnlyTheScrambledTextAndNoSecret)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    pStore->SetString("password", "hunter2hunter2");
    ASSERT_TRUE(pStore->SaveToFile());
    const std::string strFile = ReadBytes(File());
    EXPECT_EQ(strFile.find("hunter2"), std::string::npos);
    EXPECT_EQ(Plain(strFile), R"({"password":"hunter2hunter2"})");
}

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

    for (const std::string& strBytes : {strFirst, strSecond})
    {
        WriteBytes(File(), strBytes);
        const auto pFresh = CKeloKeyValueStore_linux::Create("GameData.dat");
        EXPECT_EQ(pFresh->GetValues(), pStore->GetValues());
    }
}

TEST_F(KeyValueStoreLinuxTest, FileIsOwnerOnlyEvenWhenTheOldOneWasNot)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    WriteBytes(File(), "{}");
    std::filesystem::permissions(File(), std::filesystem::perms(0644));
    pStore->SetString("token", "secret");
    ASSERT_TRUE(pStore->SaveToFile());
    EXPECT_EQ(ModeOf(File()), 0600u);
    EXPECT_EQ(ModeOf(m_dir), 0700u);
}

TEST_F(KeyValueStoreLinuxTest, SaveReplacesTheFileInsteadOfWritingIntoIt)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    pStore->SetString("v", "1");
    ASSERT_TRUE(pStore->SaveToFile());
    const std::string strOld = ReadBytes(File());
    // A second name for the old file: an in-place write would change it too.
    const std::filesystem::path link = m_dir / "old-link";
    std::filesystem::create_hard_link(File(), link);

    pStore->SetString("v", "2");
    ASSERT_TRUE(pStore->SaveToFile());
    EXPECT_EQ(ReadBytes(link), strOld);
    EXPECT_NE(ReadBytes(File()), strOld);
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"GameData.dat", "old-link"}));
}

TEST_F(KeyValueStoreLinuxTest, FailedWriteReportsLogsAndLeavesNothingBehind)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    // A folder that is not empty cannot be replaced by a file.
    std::filesystem::create_directories(File() / "inside");
    CLogCapture capture;
    EXPECT_FALSE(pStore->SaveToFile());
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"ERROR: CKeloSafeFile::WriteAtomically(): cannot replace: " +
                                                        File().string() + ": Is a directory"});
    EXPECT_EQ(Names(m_dir), std::set<std::string>{"GameData.dat"});
}

TEST_F(KeyValueStoreLinuxTest, MissingFolderThatCannotBeMadeFailsTheSave)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    std::filesystem::remove(m_dir);
    WriteBytes(m_dir, "a file where the folder should be");
    CLogCapture capture;
    EXPECT_FALSE(pStore->SaveToFile());
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{"ERROR: CKeloPlatformPaths::GetUserDataDir(): not a folder: " + m_dir.string(),
                                        "ERROR: CKeloSafeFile::WriteAtomically(): cannot create a temporary file in: " +
                                            m_dir.string() + ": Not a directory"}));
}

struct UnreadableCase
{
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    // The line logged before the file is kept aside; "%s" stands for the file's full path.
    const char* szReason;
};

void PrintTo(const UnreadableCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

class KeyValueStoreUnreadableTest : public testing::TestWithParam<UnreadableCase>
{
};

TEST_P(KeyValueStoreUnreadableTest, IsKeptAsideAndSurvivesTheNextSave)
{
    CFixedEncryptClock clock(1700000000);
    const std::filesystem::path dir = TestSupport::ResetUserDataHome() / "KeloFootball";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "GameData.dat";
    GetParam().make(file);
    const std::set<std::string> before = Names(file.parent_path());

    CLogCapture capture;
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_TRUE(pStore->IsInitialized());
    EXPECT_FALSE(pStore->HasData());
    EXPECT_TRUE(pStore->GetValues().empty());

    const std::string strAside = TestFiles::OnlyNameStartingWith(dir, "GameData.dat.unreadable-");
    ASSERT_NE(strAside, "");
    std::string strReason = GetParam().szReason;
    if (strReason.find("%s") != std::string::npos)
        strReason.replace(strReason.find("%s"), 2, file.string());
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{strReason, "WARN: CKeloSafeFile::KeepAside(): unreadable file kept aside: " +
                                                       file.string() + " -> " + strAside}));

    // What the kept file holds: its bytes, or the names in it for a folder.
    const auto content = [&]
    {
        const std::filesystem::path kept = dir / strAside;
        std::string strNames;
        if (std::filesystem::is_directory(kept))
            for (const std::string& strName : Names(kept))
                strNames += strName + "/";
        return std::filesystem::is_directory(kept) ? strNames : ReadBytes(kept);
    };
    const std::string strKeptBefore = content();
    EXPECT_FALSE(strKeptBefore.empty());
    pStore->SetString("a", "1");
    ASSERT_TRUE(pStore->SaveToFile());
    EXPECT_EQ(Names(dir), (std::set<std::string>{"GameData.dat", strAside}));
    EXPECT_EQ(content(), strKeptBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreUnreadableTest,
    testing::Values(UnreadableCase{"Garbage", [](const std::filesystem::path& f) { WriteBytes(f, "\x89garbage\x01"); },
                                   "ERROR: CKeloKeyValueStore::Load(): file holds no JSON object: GameData.dat"},
                    UnreadableCase{"CutShort",
                                   [](const std::filesystem::path& f)
                                   {
                                       const std::string strScrambled = Scrambled(R"({"user":"ana","coins":"1500"})");
                                       WriteBytes(f, strScrambled.substr(0, strScrambled.size() / 2));
                                   },
                                   "ERROR: CKeloKeyValueStore::Load(): file holds no JSON object: GameData.dat"},
                    UnreadableCase{"JsonArray", [](const std::filesystem::path& f) { WriteBytes(f, "[\"a\"]"); },
                                   "ERROR: CKeloKeyValueStore::Load(): file holds no JSON object: GameData.dat"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

class KeyValueStoreRefusedTest : public testing::TestWithParam<UnreadableCase>
{
};

// A file that may not be taken is not damaged: the store does not start and the file stays as it is.
TEST_P(KeyValueStoreRefusedTest, DoesNotStartAndLeavesTheFileAlone)
{
    if (std::string(GetParam().name) == "NoPermission" && geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::filesystem::path dir = TestSupport::ResetUserDataHome() / "KeloFootball";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "GameData.dat";
    GetParam().make(file);
    const std::set<std::string> before = Names(dir);

    CLogCapture capture;
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_FALSE(pStore->IsInitialized());
    std::string strReason = GetParam().szReason;
    strReason.replace(strReason.find("%s"), 2, file.string());
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{strReason}));
    EXPECT_EQ(Names(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreRefusedTest,
    testing::Values(UnreadableCase{"FolderInItsPlace",
                                   [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "x"); },
                                   "ERROR: CKeloSafeFile::Read(): not a regular file: %s"},
                    UnreadableCase{"Fifo", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
                                   "ERROR: CKeloSafeFile::Read(): not a regular file: %s"},
                    UnreadableCase{"Huge", [](const std::filesystem::path& f)
                                   {
                                       WriteBytes(f, "");
                                       std::filesystem::resize_file(f, CKeloSafeFile::kMaxReadBytes + 1);
                                   },
                                   "ERROR: CKeloSafeFile::Read(): file larger than 33554432 bytes: %s"},
                    UnreadableCase{"NoPermission",
                                   [](const std::filesystem::path& f)
                                   {
                                       WriteBytes(f, "{}");
                                       std::filesystem::permissions(f, std::filesystem::perms::none);
                                   },
                                   "ERROR: CKeloSafeFile::Read(): cannot open: %s: Permission denied"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

TEST(KeyValueStoreLeftoverTest, TemporaryFilesOfAnInterruptedWriteGoAtTheNextStart)
{
    const std::filesystem::path dir = TestSupport::ResetUserDataHome() / "KeloFootball";
    std::filesystem::create_directories(dir);
    WriteBytes(dir / ".GameData.dat.tmp-a1B2c3", "half a wri");
    WriteBytes(dir / ".Other.dat.tmp-a1B2c3", "another file's");
    CLogCapture capture;
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    EXPECT_TRUE(pStore->IsInitialized());
    EXPECT_EQ(Names(dir), (std::set<std::string>{".Other.dat.tmp-a1B2c3"}));
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{
                  "WARN: CKeloSafeFile::RemoveLeftovers(): removed a temporary file an interrupted write left: " +
                  (dir / ".GameData.dat.tmp-a1B2c3").string()}));
}
} // namespace
