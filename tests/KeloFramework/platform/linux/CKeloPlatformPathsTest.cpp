/*
 * Exercises how CKeloPlatformPaths picks and creates the user data folder, accepts or refuses an
 * application name, and finds the bundle folder. The folder comes from the environment at the time
 * of the call, so a test sets a variable first and asks for the path afterwards. The application
 * name and the bundle folder are set through static calls and outlive a test, so whatever a test
 * changes it must put back before it ends.
 */
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/platform/linux/ScopedEnv.h"
#include "tests/KeloFramework/platform/linux/TestFiles.h"
#include "tests/support/TestSupport.h"

namespace
{
// Restores HOME and gives the next test a fresh XDG_DATA_HOME.
class PlatformPathsTest : public testing::Test
{
protected:
    void TearDown() override { TestSupport::ResetUserDataHome(); }

    // Starts by giving HOME the value it already has. It matters only at the end, when it undoes
    // the setenv a test made; it goes after TearDown, since the fixture's members are destroyed
    // later.
    CScopedEnv m_home{"HOME", std::getenv("HOME")};
};

TEST_F(PlatformPathsTest, DataFolderIsTheApplicationFolderUnderXdgDataHome)
{
    // Neither "deep" nor "data" exists yet, so the one call below has to make three levels: deep,
    // deep/data and deep/data/KeloFootball.
    const std::filesystem::path home = TestSupport::MakeTempDir("paths") / "deep" / "data";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::filesystem::path dir = CKeloPlatformPaths::GetUserDataDir();
    EXPECT_EQ(dir, home / "KeloFootball");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // Every folder it had to make is private to the user.
    EXPECT_EQ(TestFiles::ModeOf(dir), 0700u);
    EXPECT_EQ(TestFiles::ModeOf(home), 0700u);
    EXPECT_EQ(TestFiles::ModeOf(home.parent_path()), 0700u);
}

TEST_F(PlatformPathsTest, WithoutAnAbsoluteXdgDataHomeTheFolderIsUnderHome)
{
    const std::filesystem::path home = TestSupport::MakeTempDir("home");
    setenv("HOME", home.c_str(), 1);
    // Unset, empty and relative all have to lead to the same folder. The cast gives the list a
    // single element type; a bare nullptr beside string literals would not compile.
    for (const char* szDataHome : {static_cast<const char*>(nullptr), "", "relative/data"})
    {
        if (szDataHome == nullptr)
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", szDataHome, 1);
        EXPECT_EQ(CKeloPlatformPaths::GetUserDataDir(), home / ".local/share/KeloFootball");
    }
    EXPECT_EQ(TestFiles::ModeOf(home / ".local"), 0700u);
    // A relative value taken at its word would have made this folder in the working directory.
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

TEST_F(PlatformPathsTest, AFileInThePlaceOfTheFolderIsLogged)
{
    const std::filesystem::path home = TestSupport::ResetUserDataHome();
    TestFiles::WriteBytes(home / "KeloFootball", "x");
    CLogCapture capture;
    // The path is returned even though no folder can be there; the log line is the only sign of
    // the failure.
    EXPECT_EQ(CKeloPlatformPaths::GetUserDataDir(), home / "KeloFootball");
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"ERROR: CKeloPlatformPaths::GetUserDataDir(): not a folder: " +
                                                        (home / "KeloFootball").string()});
}

struct NameCase
{
    const char* name;
    const char* szName;
    bool bAccepted;
};

class PlatformPathsNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(PlatformPathsNameTest, ApplicationNameMustBeOneFolderName)
{
    const std::string strBefore = CKeloPlatformPaths::GetApplicationName();
    CLogCapture capture;
    EXPECT_EQ(CKeloPlatformPaths::SetApplicationName(GetParam().szName), GetParam().bAccepted);
    if (GetParam().bAccepted)
    {
        EXPECT_EQ(CKeloPlatformPaths::GetApplicationName(), GetParam().szName);
        EXPECT_EQ(CKeloPlatformPaths::GetUserDataDir().filename(), GetParam().szName);
        EXPECT_TRUE(capture.Lines().empty());
    }
    else
    {
        EXPECT_EQ(CKeloPlatformPaths::GetApplicationName(), strBefore);
        EXPECT_EQ(capture.Lines(),
                  std::vector<std::string>{std::string("ERROR: CKeloPlatformPaths::SetApplicationName(): not a folder "
                                                       "name: \"") +
                                           GetParam().szName + "\""});
    }
    // The name is shared by the whole process, so a name left behind would move the data folder of
    // later tests.
    ASSERT_TRUE(CKeloPlatformPaths::SetApplicationName(strBefore));
}

INSTANTIATE_TEST_SUITE_P(Names, PlatformPathsNameTest,
                         testing::Values(NameCase{"Plain", "OtherGame", true}, NameCase{"Empty", "", false},
                                         NameCase{"Dot", ".", false}, NameCase{"DotDot", "..", false},
                                         NameCase{"Slash", "a/b", false}),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST_F(PlatformPathsTest, BundleIsBesideTheExecutableUnlessSet)
{
    char szExe[4096] = {};
    // readlink adds no terminator: the zeroed buffer and the one byte held back provide it.
    ASSERT_GT(readlink("/proc/self/exe", szExe, sizeof(szExe) - 1), 0);
    EXPECT_EQ(CKeloPlatformPaths::GetBundleDir(), std::filesystem::path(szExe).parent_path() / "bundle");
    CKeloPlatformPaths::SetBundleDir("/somewhere/data");
    EXPECT_EQ(CKeloPlatformPaths::GetBundleDir(), "/somewhere/data");
    CKeloPlatformPaths::SetBundleDir({});
}
} // namespace
