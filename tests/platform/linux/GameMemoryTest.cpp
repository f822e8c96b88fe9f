#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/MeasuredRun.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;
using GameRun::RunMeasured;
using GameRun::SMeasuredRun;

// Runs of the game over the test bundle with a private data folder. The address sanitizer holds freed memory back
// from reuse until its quarantine (256 MB) is full, which would look like growth: these runs reuse it at once.
class GameMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* szExe = std::getenv("GAME_EXECUTABLE");
        ASSERT_NE(nullptr, szExe) << "GAME_EXECUTABLE names the game";
        m_strExe = szExe;
        const char* szSanitizer = std::getenv("ASAN_OPTIONS");
        m_environment = {"XDG_DATA_HOME=" + TestSupport::MakeTempDir("home").string(),
                         "ASAN_OPTIONS=" + std::string(szSanitizer ? szSanitizer : "") + ":quarantine_size_mb=0"};
    }

    SMeasuredRun Run(const std::vector<std::string>& extraArgs) const
    {
        // Headless whatever the display; a fresh game that would keep its first tutorial running saves nothing.
        std::vector<std::string> args{"--data", TestSupport::BundleDir().string(), "--headless", "--skip-first-run"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        return RunMeasured(m_strExe, args, m_environment);
    }

    std::string m_strExe;
    std::vector<std::string> m_environment;
};

TEST_F(GameMemoryTest, ALongHeadlessRunOnTheCityHoldsNoMoreMemoryThanAShortOne)
{
    // The first run makes the game; the measured ones load it, so both take the same road to the city.
    const SMeasuredRun first = Run({});
    ASSERT_EQ(0, first.nExit) << first.strOutput;

    const SMeasuredRun shortRun = Run({"--frames", "2000"});
    ASSERT_EQ(0, shortRun.nExit) << shortRun.strOutput;
    EXPECT_TRUE(Has(shortRun.strOutput, "city scene reached\n")) << shortRun.strOutput;
    const SMeasuredRun longRun = Run({"--frames", "20000"});
    ASSERT_EQ(0, longRun.nExit) << longRun.strOutput;
    EXPECT_TRUE(Has(longRun.strOutput, "frames: 20000\n")) << longRun.strOutput;

    // Under 1 KB a frame over the 18,000 frames between the runs: a frame's work kept by the driver grew tens of KB a
    // frame, while two runs of the same road differ by a few MB on a busy machine (threads' heaps, shader variants).
    constexpr long kAllowedGrowthKB = 16 * 1024;
    EXPECT_LT(longRun.nPeakResidentKB - shortRun.nPeakResidentKB, kAllowedGrowthKB)
        << "peak resident memory: " << shortRun.nPeakResidentKB << " KB after 2,000 frames, " << longRun.nPeakResidentKB
        << " KB after 20,000";
}
} // namespace
