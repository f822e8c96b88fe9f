/*
 * Checks what the game controller finds on disk at a start and what it leaves there. The first
 * group writes user defaults as an older client would and checks that Init moves the login keys
 * into the key-value store only when it should. The second saves a new account to both files in
 * one batch, takes copies of the folder before each save and starts a new controller on every
 * copy, to see that the two files agree. A last test covers the time manager's reset and its saved
 * value.
 */
#include "classes/client/system/CGameControllerBase.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/CKeloWriteFault.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "KeloFramework/platform/linux/CKeloSaveHook.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/client/system/CGameTimeMgr.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

namespace
{
struct SKeyMoveCase
{
    const char* szName;
    const char* szAuthType;
    // Whether a store file, though an empty one, exists before the controller starts.
    bool bStoreFileFirst;
    bool bMoved;
};

class CKeyMoveTest : public testing::TestWithParam<SKeyMoveCase>
{
};

// The keys move only when the user defaults hold an auth type and there is no store file yet; an
// existing file means the move is not made again.
const SKeyMoveCase kKeyMoveCases[] = {
    {"old install", "email", false, true},
    {"no auth type", "", false, false},
    {"store already there", "email", true, false},
};
} // namespace

TEST_P(CKeyMoveTest, MovesAnOlderClientsKeysOnce)
{
    const SKeyMoveCase& c = GetParam();
    {
        auto pDefaults = CKeloUserDefaults_linux::Create();
        // The cases do not reset the folder, so what an earlier case left in the user defaults and
        // in the store is cleared here.
        pDefaults->RemoveAll();
        // An empty type means the key is not written at all.
        if (*c.szAuthType)
            pDefaults->SetString("authType", c.szAuthType);
        pDefaults->SetString("authID", "player@example.com");
        pDefaults->SetBool("alwaysLoginPopup", true);
        ASSERT_TRUE(pDefaults->Synchronize());
        auto pStore = CKeloKeyValueStore_linux::Create(CGameControllerBase::kStoreFile);
        pStore->Clear();
        // Saving the cleared store makes sure its file exists; it is then removed again unless the
        // case wants it there.
        ASSERT_TRUE(pStore->SaveToFile());
        if (!c.bStoreFileFirst)
            std::remove((pStore->GetStorageDirectory() + "/" + CGameControllerBase::kStoreFile).c_str());
    }
    // Created after the block above has closed its own user defaults and store, so the controller
    // reads only what is on disk.
    CGameControllerBase controller;
    ASSERT_TRUE(controller.Init()) << c.szName;
    CKeloKeyValueStore* pStore = controller.GetKeyValueStore();
    EXPECT_EQ(pStore->HasKey("authType"), c.bMoved) << c.szName;
    if (c.bMoved)
    {
        // Each key of the list must exist in the store, even those the old user defaults never
        // had. The session token is such a key: it reads as empty text, not as the default "x".
        // The boolean arrives as the text "true".
        for (const char* szKey : CGameControllerBase::kMovedKeys)
            EXPECT_TRUE(pStore->HasKey(szKey)) << szKey;
        EXPECT_EQ(pStore->GetString("authID", ""), "player@example.com");
        EXPECT_EQ(pStore->GetString("alwaysLoginPopup", ""), "true");
        EXPECT_EQ(pStore->GetString("sessionToken", "x"), "");
        // Moved means taken away from the user defaults, not copied.
        EXPECT_FALSE(controller.GetUserDefaults()->HasKey("authID"));
    }
    else
    {
        EXPECT_TRUE(controller.GetUserDefaults()->HasKey("authID")) << c.szName;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CKeyMoveTest, testing::ValuesIn(kKeyMoveCases),
                         [](const testing::TestParamInfo<SKeyMoveCase>& info)
                         {
                             std::string strName = info.param.szName;
                             // Test names may hold only letters, digits and underscores, so "old
                             // install" becomes "old_install".
                             for (char& ch : strName)
                                 ch = ch == ' ' ? '_' : ch;
                             return strName;
                         });

namespace
{
// A batch that names a new account in the store and gives it to the offline back end's user defaults, as a first
// start does, and what may go wrong with its writes.
struct SPairedWriteCase
{
    const char* szName;
    // The file whose writes fail as on a full disk, or none.
    const char* szFullDisk;
};

class CPairedWriteTest : public testing::TestWithParam<SPairedWriteCase>
{
protected:
    // The hook and the write fault apply to the whole process, so they are cleared here even if
    // the test body ends early.
    void TearDown() override
    {
        CKeloSaveHook::CopyBeforeEachSave(nullptr);
        CKeloWriteFault::Set({});
    }
};

const SPairedWriteCase kPairedWriteCases[] = {
    {"both written", nullptr},
    {"the store cannot be written", "GameData.dat"},
    {"the user defaults cannot be written", "UserDefaults.json"},
};

// A start on the folder: whether its store names the account and whether its user defaults hold it.
std::pair<bool, bool> StartOn(const std::filesystem::path& folder)
{
    const std::filesystem::path home = TestSupport::ResetUserDataHome();
    // The folder is copied with its subfolders, so the controller starts on the state that a
    // stopped process left behind.
    std::filesystem::copy(folder, home / "KeloFootball", std::filesystem::copy_options::recursive);
    CGameControllerBase controller;
    EXPECT_TRUE(controller.Init());
    // Before the batch the answer is false and false, after a complete one true and true. A mixed
    // pair means that only one file was written.
    return {controller.GetKeyValueStore()->GetString("lastUserID", "") == "u-new",
            controller.GetUserDefaults()->GetString("USERS", "") == "[\"u-new\"]"};
}
} // namespace

// Whatever moment the process stops at, and whichever write fails, a start finds both or neither.
TEST_P(CPairedWriteTest, AStartFindsTheStoreAndTheUserDefaultsBothWrittenOrNeither)
{
    const SPairedWriteCase& c = GetParam();
    const std::filesystem::path folder = TestSupport::ResetUserDataHome() / "KeloFootball";
    const std::filesystem::path copies = TestSupport::MakeTempDir("paired-copies");
    {
        CGameControllerBase controller;
        ASSERT_TRUE(controller.Init());
        controller.GetUserDefaults()->SetString("USERS", "[]");
        // The starting state is saved before the hook and the fault are set, so it is complete on
        // disk and belongs to no copy.
        ASSERT_TRUE(controller.GetUserDefaults()->Synchronize());
        // From here on the folder is copied before each save. Each copy shows what a process
        // stopped at that moment would leave.
        CKeloSaveHook::CopyBeforeEachSave(copies.c_str());
        // Returns an error only for the file named by the case; 0 lets the write go on. The null
        // check comes first because a path cannot be compared with a null name.
        CKeloWriteFault::Set([&c](const std::filesystem::path& path)
                             { return c.szFullDisk != nullptr && path.filename() == c.szFullDisk ? ENOSPC : 0; });
        {
            // The batch ends with this block, while the fault is still set. The results of both
            // saves are ignored because in two cases a write is meant to fail.
            const CKeloSaveBatch batch;
            controller.GetUserDefaults()->SetString("USERS", "[\"u-new\"]");
            (void)controller.GetUserDefaults()->Synchronize();
            controller.GetKeyValueStore()->SetString("lastUserID", "u-new");
            (void)controller.GetKeyValueStore()->SaveToFile();
        }
        // The disk works again for one more save of the user defaults alone. After a failed batch
        // this save must not put the new account on disk without the store.
        CKeloWriteFault::Set({});
        (void)controller.GetUserDefaults()->Synchronize();
    }
    // Switched off before the starts below, so that their own saves add no copies.
    CKeloSaveHook::CopyBeforeEachSave(nullptr);
    // The folder as it stands at the end is checked too, along with the copies.
    std::vector<std::filesystem::path> folders = {folder};
    for (const auto& entry : std::filesystem::directory_iterator(copies))
        folders.push_back(entry.path());
    for (const std::filesystem::path& stopped : folders)
    {
        const auto [bStore, bDefaults] = StartOn(stopped);
        // Only agreement is asked for; whether the old or the new state won depends on the moment
        // and on the failing write.
        EXPECT_EQ(bStore, bDefaults) << c.szName << ": " << stopped.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CPairedWriteTest, testing::ValuesIn(kPairedWriteCases),
                         [](const testing::TestParamInfo<SPairedWriteCase>& info)
                         {
                             std::string strName = info.param.szName;
                             for (char& ch : strName)
                                 ch = ch == ' ' ? '_' : ch;
                             return strName;
                         });

TEST(CGameTimeMgrTest, InitResetsTimeForwardAndASavedValueComesBack)
{
    CGameTimeMgr timeMgr;
    timeMgr.SetTimeForward(4.0f);
    // Init must drop the 4 seconds set just before.
    ASSERT_TRUE(timeMgr.Init(CKeloTimeMgr::SInitInfo{1}));
    EXPECT_EQ(timeMgr.GetTimeForward(), 0.0f);

    // 12.5 is exact in a float, so the value must come back without rounding. It is loaded into a
    // second manager that was never initialised.
    timeMgr.SetTimeForward(12.5f);
    CDataSnapshot::CObjectItemHandler saved(timeMgr);
    CGameTimeMgr loaded;
    ASSERT_TRUE(loaded.Load(saved));
    EXPECT_EQ(loaded.GetTimeForward(), 12.5f);
}
