#include "sg2d/SGDirector.h"

#include "sg2d/SGConfiguration.h"
#include "sg2d/SGDisplayLinkDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/actions/SGActionManager.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGTime.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/support/SGNotificationCenter.h"
#include "sg2d/textures/SGTextureCache.h"

#include <typeinfo>

namespace sg2d
{
unsigned int g_uNumberOfDraws = 0;

namespace
{
SGDirector* s_pSharedDirector = nullptr;
}

SGDirector* SGDirector::sharedDirector()
{
    if (s_pSharedDirector == nullptr)
    {
        s_pSharedDirector = new SGDisplayLinkDirector();
        s_pSharedDirector->init();
    }
    return s_pSharedDirector;
}

SGDirector::SGDirector()
    : m_pScheduler(nullptr), m_pActionManager(nullptr), m_bPurgeDirecotorInNextLoop(false),
      m_dAnimationInterval(1.0 / 60), m_dOldAnimationInterval(1.0 / 60), m_bPaused(false), m_uTotalFrames(0),
      m_pobScenesStack(nullptr), m_lastUpdate(), m_fDeltaTime(0.0f), m_eProjection(kSGDirectorProjectionDefault),
      m_fContentScaleFactor(1.0f)
{
}

bool SGDirector::init()
{
    m_bPurgeDirecotorInNextLoop = false;
    m_dAnimationInterval = m_dOldAnimationInterval = 1.0 / 60;
    m_bPaused = false;
    m_uTotalFrames = 0;
    m_fDeltaTime = 0.0f;
    m_eProjection = kSGDirectorProjectionDefault;
    m_obWinSizeInPoints = SGSizeZero;
    m_fContentScaleFactor = 1.0f;

    m_pobScenesStack = new SGArray(10);
    m_pScheduler = new SGScheduler();
    m_pActionManager = new SGActionManager();
    // Actions run before every other per-frame update.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kSGPrioritySystem, false);

    SGPoolManager::sharedPoolManager()->push();
    return true;
}

SGDirector::~SGDirector()
{
    SG_SAFE_RELEASE(m_pobScenesStack);
    SG_SAFE_RELEASE(m_pScheduler);
    SG_SAFE_RELEASE(m_pActionManager);

    SGPoolManager::sharedPoolManager()->pop();
    SGPoolManager::purgePoolManager();
    if (s_pSharedDirector == this)
        s_pSharedDirector = nullptr;
}

int SGDirector::getClassTypeInfo()
{
    static const int nId = static_cast<int>(getHashCodeByString(typeid(SGDirector).name()));
    return nId;
}

SGScheduler* SGDirector::getScheduler()
{
    return m_pScheduler;
}

void SGDirector::setScheduler(SGScheduler* pScheduler)
{
    if (m_pScheduler != pScheduler)
        sgAssignRetained(m_pScheduler, pScheduler);
}

SGActionManager* SGDirector::getActionManager()
{
    return m_pActionManager;
}

void SGDirector::setActionManager(SGActionManager* pActionManager)
{
    if (m_pActionManager != pActionManager)
        sgAssignRetained(m_pActionManager, pActionManager);
}

SGSize SGDirector::getWinSize() const
{
    return m_obWinSizeInPoints;
}

SGSize SGDirector::getWinSizeInPixels() const
{
    return SGSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                  m_obWinSizeInPoints.height * m_fContentScaleFactor);
}

void SGDirector::setContentScaleFactor(float scaleFactor)
{
    if (scaleFactor == m_fContentScaleFactor)
        return;
    m_fContentScaleFactor = scaleFactor;
    createStatsLabel();
}

SGPoint SGDirector::convertToGL(const SGPoint& obPoint) const
{
    return SGPoint(obPoint.x, m_obWinSizeInPoints.height - obPoint.y);
}

void SGDirector::pause()
{
    if (m_bPaused)
        return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(1 / 4.0);
    m_bPaused = true;
}

void SGDirector::resume()
{
    if (!m_bPaused)
        return;
    setAnimationInterval(m_dOldAnimationInterval);
    SGTime::gettimeofdaySG2D(&m_lastUpdate, nullptr);
    m_bPaused = false;
    m_fDeltaTime = 0.0f;
}

void SGDirector::calculateDeltaTime()
{
    struct timeval now;
    SGTime::gettimeofdaySG2D(&now, nullptr);
    m_fDeltaTime =
        static_cast<float>((now.tv_sec - m_lastUpdate.tv_sec) + (now.tv_usec - m_lastUpdate.tv_usec) / 1000000.0f);
    if (!(m_fDeltaTime > 0.0f))
        m_fDeltaTime = 0.0f;
    m_lastUpdate = now;
}

void SGDirector::drawScene()
{
    calculateDeltaTime();
    if (!m_bPaused)
        m_pScheduler->update(m_fDeltaTime);
    // The scene switch, the visit of the running scene and the buffer swap come with scenes and the GL view.
    m_uTotalFrames++;
}

void SGDirector::purgeDirector()
{
    m_pScheduler->unscheduleAll();
    // Touch delegates, scenes, statistics labels and the view are dropped here once they exist.
    m_pobScenesStack->removeAllObjects();
    stopAnimation();
    SGTextureCache::purgeSharedTextureCache();
    SGShaderCache::purgeSharedShaderCache();
    SGFileUtils::purgeFileUtils();
    SGConfiguration::purgeConfiguration();
    SGNotificationCenter::purgeNotificationCenter();
    // Also frees the matrix stacks.
    sgGLInvalidateStateCache();
    release();
}
} // namespace sg2d
