#pragma once

#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"
#include "sg2d/support/TypeInfo.h"

#include <sys/time.h>

namespace sg2d
{
class SGActionManager;
class SGArray;
class SGScheduler;

enum sgDirectorProjection
{
    kSGDirectorProjection2D = 0,
    kSGDirectorProjection3D,
    kSGDirectorProjectionCustom,
    kSGDirectorProjectionDefault = kSGDirectorProjection3D
};

// The engine's singleton: it owns the scheduler and the action manager every node takes at construction, the
// window size and content scale, and defines one frame (time step, scheduler step, autorelease drain).
// Scenes, the GL view, dispatchers, drawing and statistics join it with their own classes.
class SGDirector : public SGObject, public TypeInfo
{
public:
    // Created on first call as the display-link director and initialised.
    static SGDirector* sharedDirector();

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
    // Rebuilds the statistics overlay; the overlay comes with the TTF label.
    virtual void createStatsLabel() {}
    void calculateDeltaTime();

    SGScheduler* m_pScheduler;
    SGActionManager* m_pActionManager;
    bool m_bPurgeDirecotorInNextLoop;
    double m_dAnimationInterval;
    double m_dOldAnimationInterval;
    bool m_bPaused;
    unsigned int m_uTotalFrames;
    SGArray* m_pobScenesStack;
    struct timeval m_lastUpdate;
    float m_fDeltaTime;
    sgDirectorProjection m_eProjection;
    SGSize m_obWinSizeInPoints;
    float m_fContentScaleFactor;
};
} // namespace sg2d
