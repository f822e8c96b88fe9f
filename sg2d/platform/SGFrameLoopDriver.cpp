#include "sg2d/platform/SGFrameLoopDriver.h"

#include "sg2d/SGDirector.h"

namespace sg2d
{
bool SGFrameLoopDriver::runOneFrame()
{
    // The director purges itself after its last scene; a new one must not be made by asking for it.
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    if (pDirector == nullptr || reachedFrameLimit())
    {
        m_bRunning = false;
        return false;
    }
    const unsigned int uFrame = m_uFramesRun + 1;
    if (m_pObserver)
        m_pObserver->willDrawFrame(uFrame);
    pDirector->mainLoop();
    m_uFramesRun = uFrame;
    if (m_pObserver)
        m_pObserver->didDrawFrame(uFrame);
    if (reachedFrameLimit() || SGDirector::sharedDirectorIfAny() == nullptr)
        m_bRunning = false;
    return m_bRunning;
}
} // namespace sg2d
