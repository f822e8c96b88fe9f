/*
 * Checks user defaults that are kept in memory as texts and stored as one JSON object in
 * UserDefaults.json. Create loads the file, the setters change only the memory, and Synchronize
 * writes the file if something changed; the bulk removals, Release and destruction write as well.
 * An open CKeloSaveBatch holds such writes back until it ends or the held writes are asked for. A
 * failed write leaves the change pending for the next attempt. Each test begins with a new data
 * home, and a second object made over the same folder plays the part of a restart.
 */
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"

#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/CKeloWriteFailures.h"
#include "KeloFramework/classes/core/CKeloWriteFault.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/platform/linux/TestFiles.h"
#include "tests/support/TestSupport.h"

namespace
{
using TestFiles::ModeOf;
using TestFiles::Names;
using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

class UserDefaultsLinuxTest : public testing::Test
{
protected:
    // Only the path is formed here; a test that needs the file before the defaults exist has to
    // create the folder itself.
    void SetUp() override { m_dir = TestSupport::ResetUserDataHome() / "KeloFootball"; }

    std::filesystem::path File() const { return m_dir / "UserDefaults.json"; }

    std::filesystem::path m_dir;
};

TEST_F(UserDefaultsLinuxTest, TypedValuesReadAsStoredTexts)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    EXPECT_TRUE(pDefaults->IsInitialized());
    EXPECT_TRUE(pDefaults->GetBool("asked", true));
    pDefaults->SetBool("asked", false);
    EXPECT_FALSE(pDefaults->GetBool("asked", true));
    EXPECT_EQ(pDefaults->GetString("asked", "x"), "false");
    pDefaults->SetString("one", "1");
    pDefaults->SetString("upper", "TRUE");
    EXPECT_TRUE(pDefaults->GetBool("one", false));
    // The default serves a missing key only. A stored text that does not count as true, such as
    // "TRUE" in capitals, reads as false even though the default here is true.
    EXPECT_FALSE(pDefaults->GetBool("upper", true));
    pDefaults->SetString("count", "42x");
    // The number is read from the leading digits and the rest of the text is ignored.
    EXPECT_EQ(pDefaults->GetInt("count", 0), 42);
    pDefaults->SetInt("neg", -3);
    EXPECT_EQ(pDefaults->GetString("neg", ""), "-3");
    // The stored "-3" wraps around to the unsigned range: 4294967296 - 3 = 4294967293.
    EXPECT_EQ(pDefaults->GetUInt("neg", 0), 4294967293u);
    pDefaults->SetUInt("big", 4294967295u);
    EXPECT_EQ(pDefaults->GetString("big", ""), "4294967295");
    EXPECT_EQ(pDefaults->GetInt("missing", -8), -8);
    EXPECT_EQ(pDefaults->GetUInt("missing", 8u), 8u);
    EXPECT_EQ(pDefaults->GetString("missing", "def"), "def");
    EXPECT_EQ(pDefaults->GetString("missing", nullptr), "");
}

TEST_F(UserDefaultsLinuxTest, RemoveWithPrefixKeepsOtherKeysAndSynchronizes)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    // Two keys match the prefix. "USERS" and "USER" lack the underscore, and "AUSER_1" contains
    // the prefix but does not start with it.
    for (const char* szKey : {"USER_1", "USER_2", "USERS", "USER", "AUSER_1"})
        pDefaults->SetString(szKey, "v");
    pDefaults->RemoveWithPrefix("USER_");
    EXPECT_FALSE(pDefaults->HasKey("USER_1"));
    EXPECT_FALSE(pDefaults->HasKey("USER_2"));
    EXPECT_TRUE(pDefaults->HasKey("USERS"));
    EXPECT_TRUE(pDefaults->HasKey("USER"));
    EXPECT_TRUE(pDefaults->HasKey("AUSER_1"));
    // No Synchronize was called, so this text shows that the removal wrote the file itself. The
    // keys come out sorted, not in the order they were set, which is what lets the tests compare
    // whole texts.
    EXPECT_EQ(ReadBytes(File()), R"({"AUSER_1":"v","USER":"v","USERS":"v"})");
}

TEST_F(UserDefaultsLinuxTest, RemoveAllClearsAndSynchronizes)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    pDefaults->SetString("a", "1");
    pDefaults->SetInt("b", 2);
    // Removing a key that does not exist must do no harm.
    pDefaults->Remove("never there");
    pDefaults->RemoveAll();
    EXPECT_FALSE(pDefaults->HasKey("a"));
    EXPECT_FALSE(pDefaults->HasKey("b"));
    EXPECT_EQ(ReadBytes(File()), "{}");
}

TEST_F(UserDefaultsLinuxTest, SetDoesNotWriteUntilSynchronize)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    pDefaults->SetString("name", "say \"hi\"\n");
    // Until Synchronize runs, a change lives only in memory.
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_TRUE(pDefaults->Synchronize());
    EXPECT_EQ(ReadBytes(File()), R"({"name":"say \"hi\"\n"})");
    EXPECT_EQ(ModeOf(File()), 0600u);
    EXPECT_EQ(ModeOf(m_dir), 0700u);

    pDefaults->Remove("name");
    ASSERT_TRUE(pDefaults->Synchronize());
    EXPECT_EQ(ReadBytes(File()), "{}");
}

// Only a change is written: a value set again as it stands leaves the file alone (a stand-in text in the file shows
// whether it was written again); a new key, even with an empty text, and a changed value are written.
TEST_F(UserDefaultsLinuxTest, OnlyAChangedValueIsWrittenAgain)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    pDefaults->SetString("name", "Kelo");
    pDefaults->SetInt("count", 3);
    ASSERT_TRUE(pDefaults->Synchronize());
    const std::string strStandIn = "{\"stand\":\"in\"}";
    // Changes the file behind the object's back: the values in memory stay as they were, and any
    // write would replace this text.
    WriteBytes(File(), strStandIn);
    pDefaults->SetString("name", "Kelo");
    pDefaults->SetInt("count", 3);
    // SetInt stored the text "3", so setting the same text as a string is no change either.
    pDefaults->SetString("count", "3");
    ASSERT_TRUE(pDefaults->Synchronize());
    EXPECT_EQ(ReadBytes(File()), strStandIn);

    struct SChange
    {
        const char* szKey;
        const char* szValue;
        const char* szFile;
    };
    // The order matters: the second case is no change only because the first has already stored
    // "empty", and the third expects that key in the file.
    const SChange changes[] = {
        {"empty", "", R"({"count":"3","empty":"","name":"Kelo"})"},
        {"empty", nullptr, nullptr}, // null reads as the empty text it holds: no change
        {"name", "Kelo FC", R"({"count":"3","empty":"","name":"Kelo FC"})"},
    };
    for (const SChange& change : changes)
    {
        WriteBytes(File(), strStandIn);
        pDefaults->SetString(change.szKey, change.szValue);
        ASSERT_TRUE(pDefaults->Synchronize());
        EXPECT_EQ(ReadBytes(File()), change.szFile ? change.szFile : strStandIn) << change.szKey;
    }
}

TEST_F(UserDefaultsLinuxTest, ValuesSurviveARestartThroughReleaseOrDestruction)
{
    {
        const auto pDefaults = CKeloUserDefaults_linux::Create();
        pDefaults->SetString("released", "r");
        // Nothing has been synchronized, so Release must write the value itself for the next
        // object to find it.
        pDefaults->Release();
        EXPECT_FALSE(pDefaults->IsInitialized());
    }
    {
        const auto pDefaults = CKeloUserDefaults_linux::Create();
        EXPECT_EQ(pDefaults->GetString("released", ""), "r");
        // Left unsaved on purpose: the destructor at the end of this block has to write it.
        pDefaults->SetString("destroyed", "d");
    }
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    EXPECT_EQ(pDefaults->GetString("released", ""), "r");
    EXPECT_EQ(pDefaults->GetString("destroyed", ""), "d");
}

TEST_F(UserDefaultsLinuxTest, InitAgainKeepsChangesMadeBefore)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    pDefaults->SetString("a", "1");
    // The change is not in the file yet, so an Init that simply loaded the file again would lose
    // it.
    EXPECT_TRUE(pDefaults->Init());
    EXPECT_EQ(pDefaults->GetString("a", ""), "1");
}

TEST_F(UserDefaultsLinuxTest, PlainJsonFileWithOtherValuesLoads)
{
    std::filesystem::create_directories(m_dir);
    // The number and the boolean are not strings in the JSON, yet the typed getters must read them
    // as if a setter had stored them.
    WriteBytes(File(), R"({"authType":"guest","launches":3,"sound":true})");
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    EXPECT_EQ(pDefaults->GetString("authType", ""), "guest");
    EXPECT_EQ(pDefaults->GetInt("launches", 0), 3);
    EXPECT_TRUE(pDefaults->GetBool("sound", false));
}

TEST_F(UserDefaultsLinuxTest, UnreadableFileIsKeptAsideAndSurvivesTheNextSynchronize)
{
    std::filesystem::create_directories(m_dir);
    WriteBytes(File(), "{\"cut\":");
    // Has to be in place before Create, because loading the file is what logs the two lines.
    CLogCapture capture;
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    EXPECT_TRUE(pDefaults->IsInitialized());
    EXPECT_FALSE(pDefaults->HasKey("cut"));

    // The end of the name is not known beforehand, so the file is looked up by its prefix.
    const std::string strAside = TestFiles::OnlyNameStartingWith(m_dir, "UserDefaults.json.unreadable-");
    ASSERT_NE(strAside, "");
    EXPECT_EQ(
        capture.Lines(),
        (std::vector<std::string>{
            "ERROR: CKeloUserDefaults_linux::Init(): file holds no JSON object: UserDefaults.json",
            "WARN: CKeloSafeFile::KeepAside(): unreadable file kept aside: " + File().string() + " -> " + strAside}));
    pDefaults->SetString("a", "1");
    ASSERT_TRUE(pDefaults->Synchronize());
    // The write makes a new UserDefaults.json beside the damaged file, whose bytes remain
    // available for recovery.
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"UserDefaults.json", strAside}));
    EXPECT_EQ(ReadBytes(m_dir / strAside), "{\"cut\":");
}

TEST_F(UserDefaultsLinuxTest, FailedSynchronizeReportsAndTriesAgainLater)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    // A folder with the file's name makes the final rename fail. It is made after Create, so
    // loading never meets it.
    std::filesystem::create_directories(File() / "inside");
    pDefaults->SetString("a", "1");
    CLogCapture capture;
    EXPECT_FALSE(pDefaults->Synchronize());
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"ERROR: CKeloSafeFile::WriteAtomically(): cannot replace: " +
                                                        File().string() + ": Is a directory"});
    // Only the obstructing folder is there, so the temporary file was removed after the failure.
    EXPECT_EQ(Names(m_dir), std::set<std::string>{"UserDefaults.json"});

    std::filesystem::remove_all(File());
    // No value was set since the failure; that this call writes shows the change was still
    // pending.
    EXPECT_TRUE(pDefaults->Synchronize());
    EXPECT_EQ(ReadBytes(File()), R"({"a":"1"})");
}

// A full disk: the write fails with the device's words, the file keeps what it held and nothing is left beside it;
// the failure stands for the exit's account until a later write holds every value.
TEST_F(UserDefaultsLinuxTest, AFullDiskKeepsTheFileAndStandsUntilALaterWriteHoldsEveryValue)
{
    // The record of failures is shared by the process, so one left by an earlier test would be
    // returned by GetFirst below.
    CKeloWriteFailures::Clear();
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    pDefaults->SetString("gems", "50");
    ASSERT_TRUE(pDefaults->Synchronize());
    // Makes writes to this file fail as on a full disk. It comes after the first Synchronize, so
    // the file already holds "50" and can be seen to keep it.
    CKeloWriteFault::SetFullDisk("UserDefaults.json");
    pDefaults->SetString("gems", "430");
    CLogCapture capture;
    EXPECT_FALSE(pDefaults->Synchronize());
    const std::string strWhy = "cannot write: " + File().string() + ": No space left on device";
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"ERROR: CKeloSafeFile::WriteAtomically(): " + strWhy});
    EXPECT_EQ(ReadBytes(File()), R"({"gems":"50"})");
    EXPECT_EQ(Names(m_dir), std::set<std::string>{"UserDefaults.json"});
    EXPECT_EQ(CKeloWriteFailures::GetFirst(), strWhy);

    CKeloWriteFault::Set({});
    pDefaults->SetString("purchase", "done");
    EXPECT_TRUE(pDefaults->Synchronize());
    // The write carries the 430 that failed before as well as the new purchase, and so the
    // recorded failure can be dropped.
    EXPECT_EQ(ReadBytes(File()), R"({"gems":"430","purchase":"done"})");
    EXPECT_EQ(CKeloWriteFailures::GetFirst(), "");
}

// How a write held by a save batch reaches the file: the last batch closing, the trip to the background writing all
// that is held, the defaults going away or loading again.
struct SHeldWriteEnd
{
    const char* szName;
    // Both arguments are references to their owners, so that a case can end the batch or destroy
    // the defaults by resetting them.
    std::function<void(std::optional<CKeloSaveBatch>&, std::unique_ptr<CKeloUserDefaults_linux>&)> end;
};

TEST_F(UserDefaultsLinuxTest, SynchronizeInsideASaveBatchWritesOnceWithEveryChangeWhenTheHeldWriteEnds)
{
    const std::vector<SHeldWriteEnd> ends = {
        {"last batch closes", [](auto& batch, auto&) { batch.reset(); }},
        {"held writes written", [](auto&, auto&) { EXPECT_TRUE(CKeloSaveBatch::WriteHeld()); }},
        {"destroyed", [](auto&, auto& pDefaults) { pDefaults.reset(); }},
        {"loaded again", [](auto&, auto& pDefaults) { EXPECT_TRUE(pDefaults->Init()); }},
    };
    for (const SHeldWriteEnd& end : ends)
    {
        SCOPED_TRACE(end.szName);
        // Starts each case without a file; values left by the case before would otherwise be
        // loaded again.
        std::filesystem::remove_all(m_dir);
        auto pDefaults = CKeloUserDefaults_linux::Create();
        pDefaults->SetString("kept", "0");
        ASSERT_TRUE(pDefaults->Synchronize());

        // Held in an optional so that a case can close the batch before the scope ends.
        std::optional<CKeloSaveBatch> batch(std::in_place);
        pDefaults->SetString("a", "1");
        // True here means that the write was accepted and held, not that the file has changed.
        EXPECT_TRUE(pDefaults->Synchronize());
        {
            // Closing this nested batch must not write anything, because the outer one is still
            // open.
            const CKeloSaveBatch inner;
            pDefaults->SetInt("b", 2);
            EXPECT_TRUE(pDefaults->Synchronize());
            // Synchronizes on its own, and that write has to be held like the others.
            pDefaults->RemoveWithPrefix("kept");
        }
        // Three synchronizes later the file still has its old text: "a" and "b" are missing and
        // "kept" has not gone yet.
        EXPECT_EQ(ReadBytes(File()), R"({"kept":"0"})");
        EXPECT_TRUE(pDefaults->HasHeldWrite());

        end.end(batch, pDefaults);
        EXPECT_EQ(ReadBytes(File()), R"({"a":"1","b":"2"})");
        EXPECT_EQ(Names(m_dir), std::set<std::string>{"UserDefaults.json"});
        // Null in the "destroyed" case, where the destructor has done the write.
        if (pDefaults)
        {
            EXPECT_FALSE(pDefaults->HasHeldWrite());
            // Written once: what ends the batch later finds nothing to write.
            std::filesystem::remove(File());
            batch.reset();
            EXPECT_FALSE(std::filesystem::exists(File()));
        }
        // Closes the batch in the "destroyed" case, which skips the block above; for the others
        // the optional is already empty and nothing happens.
        batch.reset();
    }
}

// A synchronize that changes nothing, inside a batch or not, holds nothing and leaves the file alone.
TEST_F(UserDefaultsLinuxTest, SynchronizeWithoutChangesInsideASaveBatchHoldsNothing)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    pDefaults->SetString("a", "1");
    ASSERT_TRUE(pDefaults->Synchronize());
    // With the file gone, any write would show by creating it again.
    std::filesystem::remove(File());
    const CKeloSaveBatch batch;
    pDefaults->SetString("a", "1");
    pDefaults->Remove("never there");
    EXPECT_TRUE(pDefaults->Synchronize());
    EXPECT_FALSE(pDefaults->HasHeldWrite());
    EXPECT_TRUE(CKeloSaveBatch::WriteHeld());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// A held write that fails at the batch's end is logged and kept dirty: the next synchronize writes it.
TEST_F(UserDefaultsLinuxTest, AHeldWriteThatFailsIsTriedAgainByTheNextSynchronize)
{
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    std::filesystem::create_directories(File() / "inside");
    {
        const CKeloSaveBatch batch;
        pDefaults->SetString("a", "1");
        // Succeeds although the file cannot be replaced, since the write is only held; the failure
        // shows when WriteHeld tries it.
        EXPECT_TRUE(pDefaults->Synchronize());
        CLogCapture capture;
        EXPECT_FALSE(CKeloSaveBatch::WriteHeld());
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    // Clears the way. No value is set after this, so the text that follows can only come from the
    // change kept since the failure.
    std::filesystem::remove_all(File());
    EXPECT_TRUE(pDefaults->Synchronize());
    EXPECT_EQ(ReadBytes(File()), R"({"a":"1"})");
}
} // namespace

namespace
{
// What the store may hold as the copy of the user defaults when they are attached to it.
struct SCopyCase
{
    const char* szName;
    // The copy's text, or null for none.
    const char* szCopy;
    // The value of "USERS" the user defaults then hold, and whether the file was written again.
    const char* szUsers;
    // Expected true only when a readable copy holds other values than the file does.
    bool bRewritten;
};

class UserDefaultsCopyTest : public testing::TestWithParam<SCopyCase>
{
};

// The file holds "u-old" in every case. A copy that cannot be parsed, or that is an array and not
// an object, counts as no copy.
const SCopyCase kCopyCases[] = {
    {"no copy", nullptr, "[\"u-old\"]", false},
    {"the same values", R"({"USERS":"[\"u-old\"]"})", "[\"u-old\"]", false},
    {"a later write", R"({"USERS":"[\"u-new\"]"})", "[\"u-new\"]", true},
    {"a damaged copy", R"({"USERS":)", "[\"u-old\"]", false},
    {"not an object", R"(["USERS"])", "[\"u-old\"]", false},
};

TEST_P(UserDefaultsCopyTest, AttachingTakesOnlyAReadableCopyThatDiffersFromTheFile)
{
    const SCopyCase& c = GetParam();
    const std::filesystem::path file = TestSupport::ResetUserDataHome() / "KeloFootball" / "UserDefaults.json";
    {
        // Writes the file and goes away, so that the object made later starts from what is on
        // disk.
        const auto pDefaults = CKeloUserDefaults_linux::Create();
        pDefaults->SetString("USERS", "[\"u-old\"]");
        ASSERT_TRUE(pDefaults->Synchronize());
    }
    const std::string strBefore = ReadBytes(file);
    // Declared before the defaults that are given a plain pointer to it, so it is destroyed after
    // them.
    const auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    if (c.szCopy != nullptr)
        pStore->SetString(CKeloUserDefaults_linux::kCopyKey, c.szCopy);
    const auto pDefaults = CKeloUserDefaults_linux::Create();
    // The file's values are loaded by now. A readable copy that differs replaces them and is
    // written to the file at once, with no Synchronize here.
    pDefaults->KeepCopyIn(pStore.get());
    EXPECT_EQ(pDefaults->GetString("USERS", ""), c.szUsers) << c.szName;
    EXPECT_EQ(ReadBytes(file) != strBefore, c.bRewritten) << c.szName;
}

INSTANTIATE_TEST_SUITE_P(Cases, UserDefaultsCopyTest, testing::ValuesIn(kCopyCases),
                         [](const testing::TestParamInfo<SCopyCase>& info)
                         {
                             std::string strName = info.param.szName;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "no copy" becomes "no_copy".
                             for (char& ch : strName)
                                 ch = ch == ' ' ? '_' : ch;
                             return strName;
                         });
} // namespace
