#pragma once

#include "sg2d/platform/SGFrameLoopDriver.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace sg2d
{
// Runs frames in an SDL2 window at the display's rate (or the animation interval when it is longer), turning the
// window's mouse and touch events into the GL view's touches. Closing the window stops the loop. The window's
// focus and minimising are handed to the application's handler; events keep coming while the director's animation
// is stopped.
class SGWindowFrameLoopDriver : public SGFrameLoopDriver
{
public:
    enum class EWindowEvent
    {
        FocusLost,
        FocusGained,
        Minimised,
        Restored
    };
    using WindowEventHandler = std::function<void(EWindowEvent)>;

    void setWindowEventHandler(WindowEventHandler handler);
    SGWindowFrameLoopDriver();
    ~SGWindowFrameLoopDriver() override;

    void startMainLoop() override;
    void setAnimationInterval(double dSeconds) override;

private:
    // After a frame: while the director has nothing to draw and nothing due before the next frame, waits for input
    // or the next timer. False once the loop should stop.
    bool waitForNextFrame(uint64_t uFrameStart, uint64_t& uNextFrame, double dFrequency);

    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
} // namespace sg2d
