#include "classes/client/system/platform/linux/CHeadlessClock.h"

#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{
// Steps the driver's clock a frame at a time (60 a second), as its frames do.
void Step(sg2d::SGHeadlessFrameLoopDriver& driver, int nFrames)
{
    for (int i = 0; i < nFrames; ++i)
        driver.advanceClock(driver.getStep());
}
} // namespace

TEST(CHeadlessClockTest, ReadsTheStartsWallTimePlusTheFramesTime)
{
    sg2d::SGHeadlessFrameLoopDriver driver;
    const int64_t nBefore = std::time(nullptr);
    const CHeadlessClock clock(&driver);
    const int64_t nStart = CHeadlessClock::Read();
    EXPECT_GE(nStart, nBefore);
    EXPECT_LE(nStart, std::time(nullptr));
    Step(driver, 59);
    EXPECT_EQ(nStart, CHeadlessClock::Read());
    Step(driver, 1);
    EXPECT_EQ(nStart + 1, CHeadlessClock::Read());
    Step(driver, 600);
    EXPECT_EQ(nStart + 11, CHeadlessClock::Read());
}

// A task started with premium currency finishes 2 seconds of local time after it starts: whatever the frame it
// starts on, that is 60 to 120 frames later.
TEST(CHeadlessClockTest, ATwoSecondTaskEndsSixtyToOneHundredTwentyFramesOn)
{
    for (int nOffset : {0, 1, 30, 59})
    {
        sg2d::SGHeadlessFrameLoopDriver driver;
        const CHeadlessClock clock(&driver);
        Step(driver, nOffset);
        const int64_t nFinish = CHeadlessClock::Read() + 2;
        int nFrames = 0;
        while (CHeadlessClock::Read() < nFinish && nFrames < 1000)
        {
            Step(driver, 1);
            ++nFrames;
        }
        EXPECT_GE(nFrames, 60) << nOffset;
        EXPECT_LE(nFrames, 120) << nOffset;
    }
}
