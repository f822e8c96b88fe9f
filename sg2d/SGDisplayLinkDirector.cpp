#include "sg2d/SGDisplayLinkDirector.h"

#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGApplication.h"
#include "sg2d/platform/SGTime.h"

namespace sg2d
{
void SGDisplayLinkDirector::mainLoop()
{
    if (m_bPurgeDirecotorInNextLoop)
    {
        m_bPurgeDirecotorInNextLoop = false;
        purgeDirector();
    }
    else if (!m_bInvalid)
    {
        // Every object autoreleased since the previous frame loses the pool's reference at the frame's end, also
        // when the frame ends by an exception.
        struct SFrameEnd
        {
            ~SFrameEnd() { SGPoolManager::sharedPoolManager()->pop(); }
        } frameEnd;
        drawScene();
    }
}

void SGDisplayLinkDirector::stopAnimation()
{
    m_bInvalid = true;
}

void SGDisplayLinkDirector::startAnimation()
{
    SGTime::gettimeofdaySG2D(&m_lastUpdate, nullptr);
    m_bInvalid = false;
    // The application object hands the interval to the platform's frame-loop driver.
    if (SGApplication::hasSharedApplication())
        SGApplication::sharedApplication()->setAnimationInterval(m_dAnimationInterval);
}

void SGDisplayLinkDirector::setAnimationInterval(double dValue)
{
    m_dAnimationInterval = dValue;
    if (!m_bInvalid)
    {
        stopAnimation();
        startAnimation();
    }
}
} // namespace sg2d
