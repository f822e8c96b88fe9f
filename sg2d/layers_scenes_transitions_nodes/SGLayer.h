#pragma once

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/platform/SGAccelerometerDelegate.h"

namespace sg2d
{
// Touch modes of a layer.
enum
{
    kSGTouchesAllAtOnce = 0,
    kSGTouchesOneByOne = 1
};

// The node that receives input while it is on stage, and the base of every screen. It is window-sized and
// positioned by its corner (the anchor point is ignored for position).
class SGLayer : public SGNode, public SGAccelerometerDelegate
{
public:
    SGLayer();
    ~SGLayer() override;

    static SGLayer* create();
    // Window-sized; false only without a director.
    bool init() override;

    void didAccelerate(SGAcceleration* pAccelerationValue) override;
    // Joins the touch dispatcher in the layer's mode and priority; called while running with touch enabled.
    virtual void registerWithTouchDispatcher();
    // Leaves the touch dispatcher.
    virtual void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool isTouchEnabled() const { return m_bTouchEnabled; }
    void setTouchEnabled(bool enabled);
    int getTouchMode() const { return m_nTouchMode; }
    void setTouchMode(int mode);
    int getTouchPriority() const { return m_nTouchPriority; }
    void setTouchPriority(int priority);
    bool isAccelerometerEnabled() const { return m_bAccelerometerEnabled; }
    void setAccelerometerEnabled(bool enabled);

protected:
    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;
    int m_nTouchPriority;
    int m_nTouchMode;
};
} // namespace sg2d
