/*
 * Checks the copies CKeloSaveHook takes of a data folder while CKeloSafeFile saves into it. The
 * path of the copies is handed over once; from then on each atomic write leaves a numbered copy of
 * the folder, taken after the temporary file is written and before it is renamed over the target.
 * The setting is static and lasts until null is passed.
 */
#include "KeloFramework/platform/linux/CKeloSaveHook.h"

#include "KeloFramework/platform/linux/CKeloSafeFile.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/platform/linux/TestFiles.h"
#include "tests/support/TestSupport.h"

namespace
{
using TestFiles::Names;
using TestFiles::OnlyNameStartingWith;
using TestFiles::ReadBytes;

class CKeloSaveHookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_data = TestSupport::MakeTempDir("hook-data");
        m_copies = TestSupport::MakeTempDir("hook-copies");
    }
    // Without this, saves made by later tests would go on being copied into this test's folder.
    void TearDown() override { CKeloSaveHook::CopyBeforeEachSave(nullptr); }

    std::filesystem::path m_data;
    std::filesystem::path m_copies;
};

// Each copy is the folder as a kill in place of that rename leaves it: the saves before it made, its own text only in
// its temporary file.
TEST_F(CKeloSaveHookTest, EachSavesCopyHoldsTheFolderAsAKillInPlaceOfItsRenameLeavesIt)
{
    CKeloSaveHook::CopyBeforeEachSave(m_copies.c_str());
    ASSERT_TRUE(CKeloSafeFile::WriteAtomically(m_data / "A.dat", "a1"));
    ASSERT_TRUE(CKeloSafeFile::WriteAtomically(m_data / "B.json", "b1"));
    ASSERT_TRUE(CKeloSafeFile::WriteAtomically(m_data / "A.dat", "a2"));
    EXPECT_EQ(Names(m_copies), (std::set<std::string>{"1", "2", "3"}));

    // One expected copy: the texts of A.dat and B.json, null where the file must not exist yet,
    // then the prefix and the text of the temporary file.
    struct Case
    {
        const char* copy;
        const char* a;
        const char* b;
        const char* tempOf;
        const char* temp;
    };
    // The third save replaces "a1" with "a2", yet copy 3 still has "a1" in A.dat, because the new
    // text has only reached the temporary file by then.
    const Case cases[] = {{"1", nullptr, nullptr, ".A.dat.tmp-", "a1"},
                          {"2", "a1", nullptr, ".B.json.tmp-", "b1"},
                          {"3", "a1", "b1", ".A.dat.tmp-", "a2"}};
    for (const Case& c : cases)
    {
        const std::filesystem::path copy = m_copies / c.copy;
        EXPECT_EQ(std::filesystem::exists(copy / "A.dat"), c.a != nullptr) << c.copy;
        EXPECT_EQ(std::filesystem::exists(copy / "B.json"), c.b != nullptr) << c.copy;
        if (c.a != nullptr)
        {
            EXPECT_EQ(ReadBytes(copy / "A.dat"), c.a) << c.copy;
        }
        if (c.b != nullptr)
        {
            EXPECT_EQ(ReadBytes(copy / "B.json"), c.b) << c.copy;
        }
        const std::string temp = OnlyNameStartingWith(copy, c.tempOf);
        ASSERT_FALSE(temp.empty()) << c.copy;
        EXPECT_EQ(ReadBytes(copy / temp), c.temp) << c.copy;
    }
    EXPECT_EQ(ReadBytes(m_data / "A.dat"), "a2");
    // The names are compared as a whole set, so a temporary file left behind in the data folder
    // would fail here.
    EXPECT_EQ(Names(m_data), (std::set<std::string>{"A.dat", "B.json"}));
}

TEST_F(CKeloSaveHookTest, NoCopyIsMadeOnceTheCopiesAreTurnedOff)
{
    CKeloSaveHook::CopyBeforeEachSave(m_copies.c_str());
    ASSERT_TRUE(CKeloSafeFile::WriteAtomically(m_data / "A.dat", "a1"));
    CKeloSaveHook::CopyBeforeEachSave(nullptr);
    ASSERT_TRUE(CKeloSafeFile::WriteAtomically(m_data / "A.dat", "a2"));
    EXPECT_EQ(Names(m_copies), (std::set<std::string>{"1"}));
}
} // namespace
