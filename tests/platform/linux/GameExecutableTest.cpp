#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TestSupport.h"

namespace
{
struct SRunResult
{
    int nExit = -1;
    std::string strOutput;
};

// Runs the game executable with a private user data folder; arguments are fixed texts, never outside input.
SRunResult RunGame(const std::string& strDataHome, const std::string& strArgs)
{
    const char* szExe = std::getenv("GAME_EXECUTABLE");
    SRunResult result;
    if (szExe == nullptr)
        return result;
    const std::string strCommand = "XDG_DATA_HOME='" + strDataHome + "' '" + szExe + "' --data '" +
                                   TestSupport::BundleDir().string() + "' " + strArgs + " 2>&1";
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (pPipe == nullptr)
        return result;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pPipe) != nullptr)
        result.strOutput += buffer.data();
    const int nStatus = pclose(pPipe);
    result.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return result;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(GameExecutableTest, HelpListsOptions)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--help");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "--frames N")) << run.strOutput;
}

TEST(GameExecutableTest, BadOptionExitsWithUsage)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--frames x");
    EXPECT_EQ(run.nExit, 2);
    EXPECT_TRUE(Has(run.strOutput, "--frames takes a whole number, not 'x'")) << run.strOutput;
}

TEST(GameExecutableTest, StartsTheFrameworkAndKeepsItsStoreAcrossRuns)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult first = RunGame(home, "--frames 60");
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "key-value store \"GameData.dat\": new")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "time manager: 60 frames, 3.000 simulated seconds, 3 ticks")) << first.strOutput;

    SRunResult second = RunGame(home, "--frames 20");
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "key-value store \"GameData.dat\": read from its file")) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "1 ticks")) << second.strOutput;
}

TEST(GameExecutableTest, LogsInAsTheSameGuestAndFindsTheEntityOfTheFirstRun)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult first = RunGame(home, "--backend offline --frames 1");
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "server interface: offline back end started\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "guest user created: 8001\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "logged in as user 8001\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "entity saved: mainData 8002 (saved on the first run)\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "stores saved\n")) << first.strOutput;

    SRunResult second = RunGame(home, "--frames 1");
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_FALSE(Has(second.strOutput, "guest user created")) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "logged in as user 8001\n")) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "entity found: mainData 8002 (saved on the first run)\n")) << second.strOutput;
}

TEST(GameExecutableTest, RefusesTheRestBackEndUntilItExists)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--backend rest");
    EXPECT_EQ(run.nExit, 2);
    EXPECT_TRUE(Has(run.strOutput, "--backend rest is not available yet: the game runs on the offline back end"))
        << run.strOutput;
}
