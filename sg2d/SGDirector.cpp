/*
 * Holds the engine's shared state and runs it one frame at a time. drawScene measures the time
 * step, steps the scheduler and, if something changed, switches to the pending scene, visits it
 * and presents the result. Scene calls edit the stack and note a next scene, which setNextScene
 * puts on stage inside a later drawn frame. Window size, projection and statistics labels follow
 * the GL view and are rebuilt together when it changes. Ending is deferred through a flag, so that
 * purgeDirector tears everything down between frames.
 */
#include "sg2d/SGDirector.h"

#include "sg2d/SGConfiguration.h"
#include "sg2d/SGDirectorDelegate.h"
#include "sg2d/SGDisplayLinkDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/actions/SGActionManager.h"
#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/keypad_dispatcher/SGKeypadDispatcher.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/label_nodes/SGLabelTextureCache.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGAccelerometer.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/platform/SGTime.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/sprite_nodes/SGAnimationCache.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/support/SGNotificationCenter.h"
#include "sg2d/textures/SGTextureCache.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <typeinfo>

namespace sg2d
{
// showStats prints this count and sets it back to zero, so with the overlay off nothing here
// resets it.
unsigned int g_uNumberOfDraws = 0;

namespace
{
// Holds no reference of its own: the object lives on its creation reference, which purgeDirector
// gives up, and the destructor clears the pointer.
SGDirector* s_pSharedDirector = nullptr;

// The statistics refresh their texts at most every tenth of a second.
constexpr float kStatsRefreshSeconds = 0.1f;

float SecondsBetween(const struct timeval& from, const struct timeval& to)
{
    // Seconds are subtracted as integers before the conversion to float, which keeps the small
    // difference exact. From 10 s 900000 us to 11 s 100000 us gives 1 - 0.8 = 0.2. The result is
    // negative when the clock was set back, so callers clamp it.
    return static_cast<float>((to.tv_sec - from.tv_sec) + (to.tv_usec - from.tv_usec) / 1000000.0f);
}

// A retained statistics label.
SGLabelTTF* MakeStatsLabel(const char* szText, int nFontSize)
{
    SGLabelTTF* pLabel = SGLabelTTF::create(szText, "Arial", static_cast<float>(nFontSize));
    if (pLabel)
        pLabel->retain();
    // May be null; showStats then draws no label at all, since it asks for all three.
    return pLabel;
}
} // namespace

SGDirector* SGDirector::sharedDirector()
{
    if (s_pSharedDirector == nullptr)
    {
        s_pSharedDirector = new SGDisplayLinkDirector();
        // The pointer is set before init runs, so code reached from init that asks for the shared
        // director gets this object and does not create a second one.
        s_pSharedDirector->init();
    }
    return s_pSharedDirector;
}

SGDirector* SGDirector::sharedDirectorIfAny()
{
    return s_pSharedDirector;
}

SGDirector::SGDirector()
    : m_pScheduler(nullptr), m_pActionManager(nullptr), m_bPurgeDirecotorInNextLoop(false),
      m_dAnimationInterval(1.0 / 60), m_dOldAnimationInterval(1.0 / 60), m_bPaused(false), m_uTotalFrames(0),
      m_pobScenesStack(nullptr), m_lastUpdate(), m_fDeltaTime(0.0f), m_eProjection(kSGDirectorProjectionDefault),
      m_fContentScaleFactor(1.0f), m_pTouchDispatcher(nullptr), m_pKeypadDispatcher(nullptr), m_pobOpenGLView(nullptr),
      m_bDisplayStats(false), m_fAccumDt(0.0f), m_fFrameRate(0.0f), m_bButtonSound(true), m_pFPSLabel(nullptr),
      m_pSPFLabel(nullptr), m_pDrawsLabel(nullptr), m_nStatsFontSize(0), m_uFrames(0), m_fSecondsPerFrame(0.0f),
      m_pRunningScene(nullptr), m_pNextScene(nullptr), m_bSendCleanupToScene(false), m_pNotificationNode(nullptr),
      m_pProjectionDelegate(nullptr)
{
}

// Runs once per director: the objects created below are stored without releasing earlier ones.
bool SGDirector::init()
{
    m_bPurgeDirecotorInNextLoop = false;
    m_dAnimationInterval = m_dOldAnimationInterval = 1.0 / 60;
    m_bPaused = false;
    m_uTotalFrames = m_uFrames = m_uDrawnFrames = 0;
    m_fDeltaTime = m_fAccumDt = m_fFrameRate = 0.0f;
    m_eProjection = kSGDirectorProjectionDefault;
    m_obWinSizeInPoints = SGSizeZero;
    m_fContentScaleFactor = 1.0f;
    m_bDisplayStats = false;
    m_bButtonSound = true;
    m_pRunningScene = m_pNextScene = nullptr;
    m_pNotificationNode = nullptr;
    m_pobOpenGLView = nullptr;

    m_pobScenesStack = new SGArray(10);
    m_pScheduler = new SGScheduler();
    m_pActionManager = new SGActionManager();
    // Actions run before every other per-frame update.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kSGPrioritySystem, false);
    m_pTouchDispatcher = new SGTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new SGKeypadDispatcher();

    // This pool is the counterpart of the pop in the destructor.
    SGPoolManager::sharedPoolManager()->push();
    return true;
}

SGDirector::~SGDirector()
{
    releaseStatsLabels();
    SG_SAFE_RELEASE(m_pRunningScene);
    SG_SAFE_RELEASE(m_pNotificationNode);
    SG_SAFE_RELEASE(m_pobScenesStack);
    SG_SAFE_RELEASE(m_pScheduler);
    SG_SAFE_RELEASE(m_pActionManager);
    SG_SAFE_RELEASE(m_pTouchDispatcher);
    SG_SAFE_RELEASE(m_pKeypadDispatcher);

    // The pool goes after the members, so objects autoreleased while those are torn down still
    // have a pool to go to.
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
    // init scheduled the action manager on the first scheduler; that registration is not moved to
    // the new one.
    sgAssignRetained(m_pScheduler, pScheduler);
}

SGActionManager* SGDirector::getActionManager()
{
    return m_pActionManager;
}

void SGDirector::setActionManager(SGActionManager* pActionManager)
{
    sgAssignRetained(m_pActionManager, pActionManager);
}

SGTouchDispatcher* SGDirector::getTouchDispatcher()
{
    return m_pTouchDispatcher;
}

void SGDirector::setTouchDispatcher(SGTouchDispatcher* pTouchDispatcher)
{
    sgAssignRetained(m_pTouchDispatcher, pTouchDispatcher);
}

SGKeypadDispatcher* SGDirector::getKeypadDispatcher()
{
    return m_pKeypadDispatcher;
}

void SGDirector::setKeypadDispatcher(SGKeypadDispatcher* pKeypadDispatcher)
{
    sgAssignRetained(m_pKeypadDispatcher, pKeypadDispatcher);
}

SGAccelerometer* SGDirector::getAccelerometer()
{
    return SGAccelerometer::sharedAccelerometer();
}

void SGDirector::setOpenGLView(SGEGLViewProtocol* pobOpenGLView)
{
    SGAssert(pobOpenGLView);
    // Setting the same view again does nothing; a changed design resolution has to come through
    // reshapeFromView.
    if (m_pobOpenGLView == pobOpenGLView)
        return;
    // Stored first, because reshapeFromView returns at once without a view.
    m_pobOpenGLView = pobOpenGLView;
    reshapeFromView();
    m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
    m_pTouchDispatcher->setDispatchEvents(true);
}

void SGDirector::reshapeFromView()
{
    if (m_pobOpenGLView == nullptr)
        return;
    // The size has to be current before the next two calls: the labels take their font size from
    // it and the projection its extents.
    m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();
    createStatsLabel();
    setGLDefaultValues();
}

void SGDirector::setGLDefaultValues()
{
    SGAssert(m_pobOpenGLView);
    sgGLEnable(SG_GL_BLEND);
    // The source colour is added unscaled, so colours are expected to be already multiplied by
    // their alpha.
    sgGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    setProjection(m_eProjection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void SGDirector::setProjection(sgDirectorProjection kProjection)
{
    // Both built-in projections leave the modelview matrix current, so later matrix calls from the
    // nodes do not touch the projection.
    const SGSize size = m_obWinSizeInPoints;
    if (m_pobOpenGLView)
        m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);
    vmMat4 matrix;
    switch (kProjection)
    {
    case kSGDirectorProjection2D:
        vmGLMatrixMode(VM_GL_PROJECTION);
        vmGLLoadIdentity();
        // A window without a size keeps the identity rather than a matrix of infinities.
        if (size.width > 0 && size.height > 0)
        {
            // One unit is one point, with the origin at the bottom left.
            vmMat4OrthographicProjection(&matrix, 0, size.width, 0, size.height, -1024, 1024);
            vmGLMultMatrix(&matrix);
        }
        vmGLMatrixMode(VM_GL_MODELVIEW);
        vmGLLoadIdentity();
        break;
    case kSGDirectorProjection3D:
    {
        // With the 60 degree field of view below, the plane z = 0 just about fills the view at one
        // unit per point. For a height of 320 the eye stands about 276.7 away and sees about 319.5
        // units, and the far plane lies at twice that distance.
        const float fZEye = size.height / 1.1566f;
        vmGLMatrixMode(VM_GL_PROJECTION);
        vmGLLoadIdentity();
        // The height is tested first because the aspect ratio divides by it; when the test or the
        // matrix fails, the identity stays.
        if (size.height > 0 && vmMat4PerspectiveProjection(&matrix, 60, size.width / size.height, 0.1f, fZEye * 2))
            vmGLMultMatrix(&matrix);
        vmGLMatrixMode(VM_GL_MODELVIEW);
        vmGLLoadIdentity();
        vmVec3 eye, center, up;
        vmVec3Fill(&eye, size.width / 2, size.height / 2, fZEye);
        vmVec3Fill(&center, size.width / 2, size.height / 2, 0.0f);
        vmVec3Fill(&up, 0.0f, 1.0f, 0.0f);
        // Without a height the eye would coincide with the centre and there would be no direction
        // to look in.
        if (size.height > 0)
        {
            vmMat4LookAt(&matrix, &eye, &center, &up);
            vmGLMultMatrix(&matrix);
        }
        break;
    }
    case kSGDirectorProjectionCustom:
        // Without a delegate the matrices stay as they are. The delegate still sees the previous
        // mode in getProjection, as the new one is stored after the switch.
        if (m_pProjectionDelegate)
            m_pProjectionDelegate->updateProjection();
        break;
    }
    m_eProjection = kProjection;
    // Everything on screen moves with the projection, so cached matrices are renewed and the whole
    // stage is marked for drawing.
    sgSetProjectionMatrixDirty();
    SGStageChanges::markAll();
}

SGSize SGDirector::getWinSize() const
{
    return m_obWinSizeInPoints;
}

SGSize SGDirector::getWinSizeInPixels() const
{
    // A window of 480 by 320 points at scale 2 gives 960 by 640.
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
    // Flips y only: in a window 320 high, 10 from the top becomes 310 from the bottom. Applying it
    // twice gives the first point back.
    return SGPoint(obPoint.x, m_obWinSizeInPoints.height - obPoint.y);
}

void SGDirector::runWithScene(SGScene* pScene)
{
    SGAssert(pScene != NULL);
    // Starts the first scene; later ones go through pushScene or replaceScene, which need no
    // restart of the loop.
    SGAssert(m_pRunningScene == NULL);
    pushScene(pScene);
    startAnimation();
}

void SGDirector::pushScene(SGScene* pScene)
{
    SGAssert(pScene);
    // The covered scene gets onExit but no cleanup, because popScene can bring it back.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(pScene);
    // No reference is taken here; setNextScene takes one at the switch. A second change before
    // that frame overwrites this one.
    m_pNextScene = pScene;
}

void SGDirector::replaceScene(SGScene* pScene)
{
    SGAssert(pScene != NULL);
    // An empty stack would make the unsigned index below wrap around.
    SGAssert(m_pobScenesStack->count() > 0);
    // The replaced scene does not return, so it is cleaned up after its onExit.
    m_bSendCleanupToScene = true;
    m_pobScenesStack->replaceObjectAtIndex(m_pobScenesStack->count() - 1, pScene);
    m_pNextScene = pScene;
}

void SGDirector::popScene()
{
    SGAssert(m_pRunningScene != NULL);
    // The running scene survives its removal from the stack through the reference setNextScene
    // took, and can finish the current frame.
    m_pobScenesStack->removeLastObject();
    if (m_pobScenesStack->count() == 0)
    {
        // Nothing is switched to: the director ends at the next frame.
        m_pNextScene = nullptr;
        end();
        return;
    }
    m_bSendCleanupToScene = true;
    m_pNextScene = static_cast<SGScene*>(m_pobScenesStack->lastObject());
}

void SGDirector::end()
{
    // Only sets a flag: mainLoop purges at its next call, so a callback may end the director
    // without destroying it under the running frame.
    m_bPurgeDirecotorInNextLoop = true;
}

unsigned int SGDirector::getSceneCount() const
{
    return m_pobScenesStack->count();
}

void SGDirector::setNotificationNode(SGNode* pNode)
{
    sgAssignRetained(m_pNotificationNode, pNode);
}

// Expects a next scene, which drawScene checks. The old scene leaves completely before the new one
// enters.
void SGDirector::setNextScene()
{
    if (m_pRunningScene)
    {
        m_pRunningScene->onExit();
        if (m_bSendCleanupToScene)
            m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    m_pRunningScene = m_pNextScene;
    m_pNextScene->retain();
    // Cleared before onEnter, so a scene change requested from there is kept for the next frame.
    m_pNextScene = nullptr;
    m_pRunningScene->onEnter();
    m_pRunningScene->onEnterTransitionDidFinish();
}

void SGDirector::pause()
{
    // A second pause would save the slow interval as the one to return to.
    if (m_bPaused)
        return;
    // Saved first, since setAnimationInterval overwrites the member.
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(1 / 4.0);
    m_bPaused = true;
}

void SGDirector::resume()
{
    if (!m_bPaused)
        return;
    setAnimationInterval(m_dOldAnimationInterval);
    // Restarts the clock so that time spent waiting while paused is not handed to the scheduler as
    // one large step. setAnimationInterval does this too, but only while the loop runs.
    SGTime::gettimeofdaySG2D(&m_lastUpdate, nullptr);
    m_bPaused = false;
    m_fDeltaTime = 0.0f;
}

void SGDirector::calculateDeltaTime()
{
    struct timeval now;
    SGTime::gettimeofdaySG2D(&now, nullptr);
    m_fDeltaTime = SecondsBetween(m_lastUpdate, now);
    // A clock set back gives a step of zero. Long steps are not shortened: a stall of 5 seconds is
    // passed on as 5 seconds.
    if (!(m_fDeltaTime > 0.0f))
        m_fDeltaTime = 0.0f;
    m_lastUpdate = now;
}

bool SGDirector::frameNeedsDrawing()
{
    // The overlays have no tracked nodes: they draw every frame.
    return m_pNextScene != nullptr || m_bDisplayStats || m_pNotificationNode != nullptr || SGStageChanges::needsDraw();
}

// The rectangle is meaningful only when the result is true. The damaged area is asked for last,
// after the conditions that force a full frame.
bool SGDirector::findPartToDraw(SGRect& part)
{
    // The overlays and a new scene have no tracked nodes.
    return m_pobOpenGLView != nullptr && m_pobOpenGLView->keepsPixels() && m_pNextScene == nullptr &&
           !m_bDisplayStats && m_pNotificationNode == nullptr && SGStageChanges::getDamagedRect(part);
}

double SGDirector::getIdleSeconds()
{
    // A pending end counts as due at once, because it takes another mainLoop call to carry it out.
    if (m_bPurgeDirecotorInNextLoop || frameNeedsDrawing())
        return 0.0;
    // The scheduler is not stepped while paused, so no timer can come due.
    if (m_bPaused)
        return std::numeric_limits<double>::infinity();
    // The action manager stays scheduled as a per-frame update even without actions, so its
    // actions are asked for separately.
    if (m_pActionManager->hasRunningActions())
        return 0.0;
    return m_pScheduler->getSecondsToNextCall(m_pActionManager);
}

void SGDirector::drawScene()
{
    // Measured on paused and undrawn frames as well, so the next step covers one frame and not the
    // whole gap.
    calculateDeltaTime();
    if (!m_bPaused)
        m_pScheduler->update(m_fDeltaTime);
    // Quads queued during the step are drawn before this frame's clip and clear, even if the frame
    // itself is then left out.
    sgFlushQueuedQuads();
    if (!frameNeedsDrawing())
    {
        // No clear and no swap happen here, so the window goes on showing the last drawn frame.
        m_uTotalFrames++;
        return;
    }
    // Under the frame's clip, everything drawn keeps to the part.
    SGRect part;
    // Decided before setNextScene clears the pending scene, so a scene switch draws the full
    // screen.
    const bool bPart = findPartToDraw(part);
    const sgPixelBox partInPixels = bPart ? m_pobOpenGLView->beginFrameClip(part) : sgPixelBox();
    // Comes after the clip has begun, so in a partial frame the pixels outside the part are kept.
    if (m_pobOpenGLView)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // After the scheduler step, so a scene replaced from an update is drawn in this frame.
    if (m_pNextScene)
        setNextScene();

    // What the drawing sets for itself is no change of the stage; the frame shows everything noted so far.
    struct SDrawing
    {
        SDrawing() { SGStageChanges::setDrawing(true); }
        // Runs when the function is left, after presenting, and also when a visit throws, so the
        // drawing flag cannot stay set.
        ~SDrawing()
        {
            SGStageChanges::setDrawing(false);
            SGStageChanges::didDraw();
        }
    } drawing;
    vmGLPushMatrix();
    if (m_pRunningScene)
        m_pRunningScene->visit();
    if (m_pNotificationNode)
        m_pNotificationNode->visit();
    // Pushes out the last batched quads, so that they lie beneath the statistics.
    sgFlushQueuedQuads();
    if (m_bDisplayStats)
        showStats();
    vmGLPopMatrix();

    m_uTotalFrames++;
    m_uDrawnFrames++;
    if (bPart)
    {
        // The clip is lifted before presenting; the pixel box was kept from beginFrameClip for
        // this call.
        m_pobOpenGLView->endFrameClip();
        m_pobOpenGLView->presentPart(partInPixels.x, partInPixels.y, partInPixels.nWidth, partInPixels.nHeight);
    }
    else if (m_pobOpenGLView)
        m_pobOpenGLView->swapBuffers();
    // Taken after presenting, so the figure includes the time spent there; showStats prints it in
    // a later frame.
    if (m_bDisplayStats)
        calculateMPF();
}

void SGDirector::calculateMPF()
{
    struct timeval now;
    SGTime::gettimeofdaySG2D(&now, nullptr);
    m_fSecondsPerFrame = std::max(0.0f, SecondsBetween(m_lastUpdate, now));
}

void SGDirector::showStats()
{
    m_uFrames++;
    m_fAccumDt += m_fDeltaTime;
    if (m_pFPSLabel && m_pSPFLabel && m_pDrawsLabel)
    {
        // At 25 frames a second the third frame brings the sum to 0.12, over the limit, and the
        // rate is 3 / 0.12 = 25. The test also keeps the divisor above zero.
        if (m_fAccumDt > kStatsRefreshSeconds)
        {
            char szText[16];
            std::snprintf(szText, sizeof(szText), "%.3f", m_fSecondsPerFrame);
            m_pSPFLabel->setString(szText);
            m_fFrameRate = m_uFrames / m_fAccumDt;
            m_uFrames = 0;
            m_fAccumDt = 0;
            std::snprintf(szText, sizeof(szText), "%.1f", m_fFrameRate);
            m_pFPSLabel->setString(szText);
            std::snprintf(szText, sizeof(szText), "%4lu", static_cast<unsigned long>(g_uNumberOfDraws));
            m_pDrawsLabel->setString(szText);
        }
        m_pDrawsLabel->visit();
        m_pFPSLabel->visit();
        m_pSPFLabel->visit();
    }
    // The overlay's own quads go out before the counter is cleared, so they are not counted in the
    // next frame.
    sgFlushQueuedQuads();
    g_uNumberOfDraws = 0;
}

void SGDirector::releaseStatsLabels()
{
    SG_SAFE_RELEASE(m_pFPSLabel);
    SG_SAFE_RELEASE(m_pSPFLabel);
    SG_SAFE_RELEASE(m_pDrawsLabel);
    m_pFPSLabel = m_pSPFLabel = m_pDrawsLabel = nullptr;
}

void SGDirector::createStatsLabel()
{
    releaseStatsLabels();
    const float fSmaller = std::min(m_obWinSizeInPoints.width, m_obWinSizeInPoints.height);
    // The font grows with the shorter side: 320 gives 24, 640 gives 48, and 768 gives 57.6, cut to
    // 57.
    m_nStatsFontSize = static_cast<int>(fSmaller / 320 * 24);
    m_pFPSLabel = MakeStatsLabel("00.0", m_nStatsFontSize);
    m_pSPFLabel = MakeStatsLabel("0.000", m_nStatsFontSize);
    m_pDrawsLabel = MakeStatsLabel("000", m_nStatsFontSize);
    const SGPoint origin = m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : SGPointZero;
    // k counts half label heights from the bottom to the label's centre. With labels 20 high the
    // centres lie at 10, 30 and 50, so the three rows stack without overlapping.
    const struct
    {
        SGNode* pLabel;
        float k;
    } kPlaces[] = {{m_pDrawsLabel, 5}, {m_pSPFLabel, 3}, {m_pFPSLabel, 1}};
    for (const auto& place : kPlaces)
    {
        if (place.pLabel == nullptr)
            continue;
        const SGSize size = place.pLabel->getContentSize();
        place.pLabel->setPosition(SGPoint(size.width / 2 + origin.x, size.height * place.k / 2 + origin.y));
    }
}

// Order matters: updates and touches stop first, then the scenes go, then the caches their nodes
// draw from, and the view last.
void SGDirector::purgeDirector()
{
    m_pScheduler->unscheduleAll();
    m_pTouchDispatcher->removeAllDelegates();
    if (m_pRunningScene)
    {
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    // Cleared because the destructor releases this member too.
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_pobScenesStack->removeAllObjects();
    // From here mainLoop draws no frame until startAnimation is called.
    stopAnimation();
    releaseStatsLabels();
    m_pProjectionDelegate = nullptr;
    SGStageChanges::reset();

    SGLabelBMFont::purgeCachedData();
    SGLabelTextureCache::purgeSharedCache();
    SGAnimationCache::purgeSharedAnimationCache();
    SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    SGTextureCache::purgeSharedTextureCache();
    SGShaderCache::purgeSharedShaderCache();
    SGFileUtils::purgeFileUtils();
    SGConfiguration::purgeConfiguration();
    SGNotificationCenter::purgeNotificationCenter();
    // Also frees the matrix stacks.
    sgGLInvalidateStateCache();
    if (m_pobOpenGLView)
    {
        m_pobOpenGLView->setTouchDelegate(nullptr);
        m_pobOpenGLView->end();
        m_pobOpenGLView = nullptr;
    }
    // Gives up the creation reference, which normally destroys this object, so nothing may touch a
    // member after it.
    release();
}
} // namespace sg2d
