#pragma once

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/keypad_dispatcher/SGKeypadDelegate.h"
#include "sg2d/platform/SGAccelerometerDelegate.h"
#include "sg2d/touch_dispatcher/SGTouchDelegate.h"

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
class SGLayer : public SGNode, public SGTouchDelegate, public SGAccelerometerDelegate, public SGKeypadDelegate
{
public:
    SGLayer();
    ~SGLayer() override;

    static SGLayer* create();
    // Window-sized; false only without a director.
    bool init() override;

    // A layer that registers one by one must override this: the default asserts.
    bool sgTouchBegan(SGTouch* pTouch, SGEvent* pEvent) override;
    void sgTouchMoved(SGTouch* pTouch, SGEvent* pEvent) override;
    void sgTouchEnded(SGTouch* pTouch, SGEvent* pEvent) override;
    void sgTouchCancelled(SGTouch* pTouch, SGEvent* pEvent) override;
    void sgTouchesBegan(SGSet* pTouches, SGEvent* pEvent) override;
    void sgTouchesMoved(SGSet* pTouches, SGEvent* pEvent) override;
    void sgTouchesEnded(SGSet* pTouches, SGEvent* pEvent) override;
    void sgTouchesCancelled(SGSet* pTouches, SGEvent* pEvent) override;

    void didAccelerate(SGAcceleration* pAccelerationValue) override;
    // Joins the director's touch dispatcher: targeted and swallowing with the layer's priority in one-by-one
    // mode, standard at priority 0 otherwise. Called while running with touch enabled.
    virtual void registerWithTouchDispatcher();
    // Leaves the director's touch dispatcher.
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
    bool isKeypadEnabled() const { return m_bKeypadEnabled; }
    // Joins (on) or leaves (off) the director's keypad dispatcher at once while running, else at the next onEnter.
    void setKeypadEnabled(bool enabled);

protected:
    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;
    int m_nTouchPriority;
    int m_nTouchMode;
};
} // namespace sg2d
