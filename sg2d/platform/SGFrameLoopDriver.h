#pragma once

namespace sg2d
{
// Told around every frame the driver runs (scripted input before, screenshots after).
class SGFrameObserver
{
public:
    virtual ~SGFrameObserver() = default;
    // uFrame counts from 1.
    virtual void willDrawFrame(unsigned int uFrame) = 0;
    virtual void didDrawFrame(unsigned int uFrame) = 0;
};

// Calls the director's main loop once per frame: at the display's rate in a window, by a fixed step when headless.
// The platform start-up chooses one and hands it to the application.
class SGFrameLoopDriver
{
public:
    virtual ~SGFrameLoopDriver() = default;

    // Runs frames until stopMainLoop, the frame limit, or the director's end.
    virtual void startMainLoop() = 0;
    virtual void stopMainLoop() { m_bRunning = false; }
    virtual void setAnimationInterval(double dSeconds) = 0;

    // Stops after this many frames in all (0: no limit).
    void setFrameLimit(unsigned int uFrames) { m_uFrameLimit = uFrames; }
    // Not owned; null for none.
    void setFrameObserver(SGFrameObserver* pObserver) { m_pObserver = pObserver; }
    unsigned int getFramesRun() const { return m_uFramesRun; }
    bool isRunning() const { return m_bRunning; }

protected:
    // One frame: the observer, the director's main loop, the observer again. False once the loop should stop.
    bool runOneFrame();
    bool reachedFrameLimit() const { return m_uFrameLimit != 0 && m_uFramesRun >= m_uFrameLimit; }

    bool m_bRunning = false;

private:
    unsigned int m_uFrameLimit = 0;
    unsigned int m_uFramesRun = 0;
    SGFrameObserver* m_pObserver = nullptr;
};
} // namespace sg2d
