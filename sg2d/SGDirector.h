#pragma once

#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"
#include "sg2d/support/TypeInfo.h"

#include <sys/time.h>

namespace sg2d
{
class SGAccelerometer;
class SGActionManager;
class SGArray;
class SGDirectorDelegate;
class SGEGLViewProtocol;
class SGKeypadDispatcher;
class SGLabelTTF;
class SGNode;
class SGScene;
class SGScheduler;
class SGTouchDispatcher;

enum sgDirectorProjection
{
    kSGDirectorProjection2D = 0,
    kSGDirectorProjection3D,
    kSGDirectorProjectionCustom,
    kSGDirectorProjectionDefault = kSGDirectorProjection3D
};

// The engine's singleton: it owns the scene stack, the scheduler and the action manager every node takes at
// construction, and the touch and keypad dispatchers; it draws through the GL view and defines one frame (time step,
// scheduler step, scene switch, drawing, autorelease drain), the projection, the window size and the statistics
// overlay.
class SGDirector : public SGObject, public TypeInfo
{
public:
    // Created on first call as the display-link director and initialised.
    static SGDirector* sharedDirector();
    // The director when one exists, without making one.
    static SGDirector* sharedDirectorIfAny();

    SGDirector();
    ~SGDirector() override;

    virtual bool init();
    int getClassTypeInfo() override;

    virtual void setAnimationInterval(double dValue) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;

    virtual SGScheduler* getScheduler();
    virtual void setScheduler(SGScheduler* pScheduler);
    virtual SGActionManager* getActionManager();
    virtual void setActionManager(SGActionManager* pActionManager);
    virtual SGTouchDispatcher* getTouchDispatcher();
    virtual void setTouchDispatcher(SGTouchDispatcher* pTouchDispatcher);
    // Keeps the keypad-enabled layers on stage.
    virtual SGKeypadDispatcher* getKeypadDispatcher();
    virtual void setKeypadDispatcher(SGKeypadDispatcher* pKeypadDispatcher);
    // The process-wide accelerometer (a desktop has none; layers still register with it).
    virtual SGAccelerometer* getAccelerometer();

    // The view the director draws through (not owned: the platform start-up keeps it). Takes the window size from
    // its design resolution, applies the GL defaults and makes the touch dispatcher its touch delegate.
    void setOpenGLView(SGEGLViewProtocol* pobOpenGLView);
    SGEGLViewProtocol* getOpenGLView() const { return m_pobOpenGLView; }
    // The view's design resolution changed: the window size follows, the statistics and GL defaults are redone.
    void reshapeFromView();
    // Blending (one, one minus source alpha), no depth test, the current projection, a black clear colour.
    void setGLDefaultValues();
    void setProjection(sgDirectorProjection kProjection);
    // Called for the custom projection (not owned).
    void setDelegate(SGDirectorDelegate* pDelegate) { m_pProjectionDelegate = pDelegate; }

    // Scenes: the first one, then pushed over it, popped back or replaced; each change takes effect at the next
    // frame. Popping the last scene ends the director at the next frame.
    void runWithScene(SGScene* pScene);
    void pushScene(SGScene* pScene);
    void replaceScene(SGScene* pScene);
    void popScene();
    // Ends the director at the next frame.
    void end();
    SGScene* getRunningScene() const { return m_pRunningScene; }
    SGScene* getNextScene() const { return m_pNextScene; }
    unsigned int getSceneCount() const;
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
    // A node drawn over every scene (retained; null for none).
    void setNotificationNode(SGNode* pNode);
    SGNode* getNotificationNode() const { return m_pNotificationNode; }

    // The statistics overlay (frame rate, seconds per frame, draw calls), off by default.
    bool isDisplayStats() const { return m_bDisplayStats; }
    void setDisplayStats(bool bDisplayStats) { m_bDisplayStats = bDisplayStats; }
    float getFrameRate() const { return m_fFrameRate; }
    float getSecondsPerFrame() const { return m_fSecondsPerFrame; }
    // The statistics labels' font size for the current window size.
    int getStatsFontSize() const { return m_nStatsFontSize; }
    bool isButtonSoundEnabled() const { return m_bButtonSound; }
    void setButtonSoundEnabled(bool bEnabled) { m_bButtonSound = bEnabled; }

    // A window draws only the frames whose stage changed (see SGStageChanges); a frame left undrawn runs its
    // scheduler step as any other. How long the window may then wait for input before the next frame: 0 when the
    // next frame is due at the animation interval (a change waits to be drawn, an action or a per-frame update
    // runs), else the seconds until the next timer is due (infinity for none).
    double getIdleSeconds();
    // The frames drawn (getTotalFrames counts every frame run, drawn or not).
    unsigned int getDrawnFrames() const { return m_uDrawnFrames; }

    double getAnimationInterval() const { return m_dAnimationInterval; }
    bool isPaused() const { return m_bPaused; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    float getDeltaTime() const { return m_fDeltaTime; }
    sgDirectorProjection getProjection() const { return m_eProjection; }

    // The window size in points (from the GL view's design resolution once a view is set).
    SGSize getWinSize() const;
    SGSize getWinSizeInPixels() const;
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setContentScaleFactor(float scaleFactor);
    // From the view's top-left origin to the engine's bottom-left origin.
    SGPoint convertToGL(const SGPoint& obPoint) const;

    // Slows frames to four a second and freezes the scheduler; the scene is still drawn.
    void pause();
    void resume();

    // Stops everything the director runs and destroys it; the next sharedDirector makes a new one.
    void purgeDirector();

protected:
    // The frame's work before the autorelease drain.
    virtual void drawScene();
    // Whether the frame after the scheduler step shows anything new.
    bool frameNeedsDrawing();
    // Whether the frame may draw only the part of the screen that changed (a view that keeps its pixels), and which.
    bool findPartToDraw(SGRect& part);
    // Rebuilds the statistics labels for the window size.
    void createStatsLabel();
    void showStats();
    void calculateMPF();
    void setNextScene();
    void releaseStatsLabels();
    void calculateDeltaTime();

    SGScheduler* m_pScheduler;
    SGActionManager* m_pActionManager;
    bool m_bPurgeDirecotorInNextLoop;
    double m_dAnimationInterval;
    double m_dOldAnimationInterval;
    bool m_bPaused;
    unsigned int m_uTotalFrames;
    unsigned int m_uDrawnFrames = 0;
    SGArray* m_pobScenesStack;
    struct timeval m_lastUpdate;
    float m_fDeltaTime;
    sgDirectorProjection m_eProjection;
    SGSize m_obWinSizeInPoints;
    float m_fContentScaleFactor;

    SGTouchDispatcher* m_pTouchDispatcher;
    SGKeypadDispatcher* m_pKeypadDispatcher;
    SGEGLViewProtocol* m_pobOpenGLView;
    bool m_bDisplayStats;
    float m_fAccumDt;
    float m_fFrameRate;
    bool m_bButtonSound;
    SGLabelTTF* m_pFPSLabel;
    SGLabelTTF* m_pSPFLabel;
    SGLabelTTF* m_pDrawsLabel;
    int m_nStatsFontSize;
    unsigned int m_uFrames;
    float m_fSecondsPerFrame;
    SGScene* m_pRunningScene;
    SGScene* m_pNextScene;
    bool m_bSendCleanupToScene;
    SGNode* m_pNotificationNode;
    SGDirectorDelegate* m_pProjectionDelegate;
};
} // namespace sg2d
