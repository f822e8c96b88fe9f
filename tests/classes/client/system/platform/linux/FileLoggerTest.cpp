/*
 * Checks the log file's creation, permissions and content, and the logger's behaviour when the
 * file cannot be opened. The first two tests pass their own path in a temporary folder, while the
 * last one uses the shared logger in the user data folder.
 */
#include "classes/client/system/platform/linux/FileLogger.h"

#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"

namespace
{
// A file that cannot be opened also reads as an empty text, so existence has to be checked
// separately.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(FileLoggerTest, CreatesThePrivateFileAtOnceAndLaterRunsAppend)
{
    const std::filesystem::path path = TestSupport::MakeTempDir("logger") / FileLogger::kFileName;
    {
        // The inner scope ends the first logger before the second opens the same file, as two runs
        // in a row would.
        FileLogger logger(path);
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(ReadAll(path), "");
        struct stat info = {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        logger.log("first %d", 1);
    }
    FileLogger again(path);
    const std::string strPercent = "100% of %s and %n";
    // Passed as an argument, the percent signs are plain text and must come out unchanged.
    again.log("%s", strPercent.c_str());
    EXPECT_EQ(ReadAll(path), "first 1\n100% of %s and %n\n");
}

TEST(FileLoggerTest, AFileThatCannotBeOpenedLeavesTheSystemLogOnly)
{
    // The "missing" folder is not created, so opening the file fails.
    FileLogger logger(TestSupport::MakeTempDir("logger") / "missing" / FileLogger::kFileName);
    EXPECT_FALSE(logger.hasFile());
    logger.log("still %s", "logged");
}

TEST(FileLoggerTest, TheSharedLoggerWritesInTheUserDataFolder)
{
    TestSupport::ResetUserDataHome();
    FileLogger* pLogger = FileLogger::sharedInstance();
    ASSERT_EQ(pLogger, FileLogger::sharedInstance());
    EXPECT_TRUE(pLogger->hasFile());
    EXPECT_TRUE(std::filesystem::exists(CKeloPlatformPaths::GetUserDataDir() / FileLogger::kFileName));
}
} // namespace
