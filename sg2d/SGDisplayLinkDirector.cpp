#include "sg2d/SGDisplayLinkDirector.h"

#include "sg2d/cocoa/SGAutoreleasePool.h"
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
        drawScene();
        // Every object autoreleased since the previous frame loses the pool's reference here.
        SGPoolManager::sharedPoolManager()->pop();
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
    // The application object hands the interval to the platform's frame-loop driver once it exists.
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
