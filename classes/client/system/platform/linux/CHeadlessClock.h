#pragma once

#include <cstdint>

namespace sg2d
{
class SGHeadlessFrameLoopDriver;
}

// A headless run's local clock while it lives: the wall time at its start plus the frame driver's time, so that the
// server interface's timers follow the frames (60 a second) as the game's ticks do.
class CHeadlessClock
{
public:
    // Null leaves the server interface's clock as it is.
    explicit CHeadlessClock(const sg2d::SGHeadlessFrameLoopDriver* pDriver);
    ~CHeadlessClock();
    CHeadlessClock(const CHeadlessClock&) = delete;
    CHeadlessClock& operator=(const CHeadlessClock&) = delete;

    // Whole seconds since 1970: the start's wall time plus the driver's whole seconds.
    static int64_t Read();

private:
    bool m_bSet = false;
};
