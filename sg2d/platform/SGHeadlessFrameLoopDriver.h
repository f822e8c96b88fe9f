#pragma once

#include "sg2d/platform/SGFrameLoopDriver.h"

#include <cstdint>

namespace sg2d
{
// Runs frames back to back without a display, each one a fixed step (the animation interval) later on a clock
// the driver owns; while it lives the director reads its time from that clock, so runs repeat exactly.
class SGHeadlessFrameLoopDriver : public SGFrameLoopDriver
{
public:
    explicit SGHeadlessFrameLoopDriver(double dStepSeconds = 1.0 / 60);
    ~SGHeadlessFrameLoopDriver() override;
    SGHeadlessFrameLoopDriver(const SGHeadlessFrameLoopDriver&) = delete;
    SGHeadlessFrameLoopDriver& operator=(const SGHeadlessFrameLoopDriver&) = delete;

    // Runs until stopped, the frame limit or the director's end; without a limit the caller must stop it.
    void startMainLoop() override;
    void setAnimationInterval(double dSeconds) override;

    // How a step plays its time: as a frame (the observer told around the director's main loop, which draws), or
    // undrawn (the director's scheduler alone, unless the director is paused; no frame is counted).
    enum class EStep
    {
        Frame,
        Undrawn
    };
    // Advances the clock by the seconds and plays them as the step says; false once the loop would stop.
    bool step(double dSeconds, EStep eStep);
    // One step of the loop's own length, as a frame.
    bool stepFrame() { return step(m_dStep, EStep::Frame); }
    double getStep() const { return m_dStep; }
    // The driver's clock, in microseconds since its start.
    int64_t getNowMicroseconds() const { return m_nNowMicroseconds; }
    void advanceClock(double dSeconds);

private:
    double m_dStep;
    int64_t m_nNowMicroseconds;
};
} // namespace sg2d
