#pragma once

namespace sg2d
{
// Calls the director's main loop once per frame: at the display's rate in a window, by a fixed step when headless.
// The platform start-up chooses one and hands it to the application.
class SGFrameLoopDriver
{
public:
    virtual ~SGFrameLoopDriver() = default;

    virtual void startMainLoop() = 0;
    virtual void stopMainLoop() = 0;
    virtual void setAnimationInterval(double dSeconds) = 0;
};
} // namespace sg2d
