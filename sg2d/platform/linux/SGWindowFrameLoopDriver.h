#pragma once

#include "sg2d/platform/SGFrameLoopDriver.h"

#include <memory>

namespace sg2d
{
// Runs frames in an SDL2 window at the display's rate (or the animation interval when it is longer), turning the
// window's mouse and touch events into the GL view's touches. Closing the window stops the loop.
class SGWindowFrameLoopDriver : public SGFrameLoopDriver
{
public:
    SGWindowFrameLoopDriver();
    ~SGWindowFrameLoopDriver() override;

    void startMainLoop() override;
    void setAnimationInterval(double dSeconds) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
} // namespace sg2d
