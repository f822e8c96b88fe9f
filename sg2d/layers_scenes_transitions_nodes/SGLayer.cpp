/*
 * Ties the touch, accelerometer and keypad input of a window-sized node to its time on stage. The
 * setters record the wish in a flag and reach the dispatchers at once only while the node is
 * running. onEnter registers for whatever is flagged, and onExit undoes that without clearing the
 * flags, so a layer that comes back gets its input again. The input callbacks do nothing until a
 * subclass overrides them, except for the asserting sgTouchBegan.
 */
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

#include "sg2d/SGDirector.h"
#include "sg2d/keypad_dispatcher/SGKeypadDispatcher.h"
#include "sg2d/platform/SGAccelerometer.h"
#include "sg2d/sgMacros.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

namespace sg2d
{
SGLayer::SGLayer()
    : m_bTouchEnabled(false), m_bAccelerometerEnabled(false), m_bKeypadEnabled(false), m_nTouchPriority(0),
      m_nTouchMode(kSGTouchesAllAtOnce)
{
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    ignoreAnchorPointForPosition(true);
}

SGLayer::~SGLayer() = default;

SGLayer* SGLayer::create()
{
    SGLayer* pLayer = new SGLayer();
    if (!pLayer->init())
    {
        delete pLayer;
        return nullptr;
    }
    // The caller gets no retain of its own and must retain the layer or add it to a parent to keep
    // it.
    pLayer->autorelease();
    return pLayer;
}

bool SGLayer::init()
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    if (pDirector == nullptr)
        return false;
    // The call is virtual: in a colour layer it also writes the corner positions.
    setContentSize(pDirector->getWinSize());
    // Written directly, so no dispatcher is told. The keypad flag, touch mode and priority keep
    // their values.
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

bool SGLayer::sgTouchBegan(SGTouch*, SGEvent*)
{
    SGAssert(false);
    return true;
}

void SGLayer::sgTouchMoved(SGTouch*, SGEvent*)
{
}

void SGLayer::sgTouchEnded(SGTouch*, SGEvent*)
{
}

void SGLayer::sgTouchCancelled(SGTouch*, SGEvent*)
{
}

void SGLayer::sgTouchesBegan(SGSet*, SGEvent*)
{
}

void SGLayer::sgTouchesMoved(SGSet*, SGEvent*)
{
}

void SGLayer::sgTouchesEnded(SGSet*, SGEvent*)
{
}

void SGLayer::sgTouchesCancelled(SGSet*, SGEvent*)
{
}

void SGLayer::didAccelerate(SGAcceleration* /*pAccelerationValue*/)
{
}

void SGLayer::registerWithTouchDispatcher()
{
    SGTouchDispatcher* pDispatcher = SGDirector::sharedDirector()->getTouchDispatcher();
    if (m_nTouchMode == kSGTouchesOneByOne)
        pDispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    else
        pDispatcher->addStandardDelegate(this, 0);
}

void SGLayer::unregisterWithTouchDispatcher()
{
    SGDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void SGLayer::setTouchEnabled(bool enabled)
{
    // An unchanged value stops here, which keeps a running layer from registering twice.
    if (m_bTouchEnabled == enabled)
        return;
    m_bTouchEnabled = enabled;
    if (!m_bRunning)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void SGLayer::setTouchMode(int mode)
{
    if (m_nTouchMode == mode)
        return;
    m_nTouchMode = mode;
    if (m_bTouchEnabled)
    {
        // The mode is read only at registration, so a running layer has to leave and join again.
        // Off stage the two calls just flip the flag and restore it.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void SGLayer::setTouchPriority(int priority)
{
    if (m_nTouchPriority == priority)
        return;
    m_nTouchPriority = priority;
    if (m_bTouchEnabled)
    {
        // Joins again with the new priority, which matters only in one-by-one mode.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void SGLayer::setAccelerometerEnabled(bool enabled)
{
    if (m_bAccelerometerEnabled == enabled)
        return;
    m_bAccelerometerEnabled = enabled;
    if (m_bRunning)
        SGAccelerometer::sharedAccelerometer()->setDelegate(enabled ? this : nullptr);
}

void SGLayer::setKeypadEnabled(bool enabled)
{
    if (m_bKeypadEnabled == enabled)
        return;
    m_bKeypadEnabled = enabled;
    if (!m_bRunning)
        return;
    SGKeypadDispatcher* pDispatcher = SGDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled)
        pDispatcher->addDelegate(this);
    else
        pDispatcher->removeDelegate(this);
}

void SGLayer::onEnter()
{
    // Registers directly, because setTouchEnabled(true) would return early on a flag that is
    // already set.
    if (m_bTouchEnabled)
        registerWithTouchDispatcher();
    SGNode::onEnter();
    if (m_bAccelerometerEnabled)
        SGAccelerometer::sharedAccelerometer()->setDelegate(this);
    if (m_bKeypadEnabled)
        SGDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(this);
}

void SGLayer::onEnterTransitionDidFinish()
{
    // Set again because a layer that leaves after this one's onEnter passes null to the
    // accelerometer in its onExit.
    if (m_bAccelerometerEnabled)
        SGAccelerometer::sharedAccelerometer()->setDelegate(this);
    SGNode::onEnterTransitionDidFinish();
}

void SGLayer::onExit()
{
    if (m_bTouchEnabled)
        unregisterWithTouchDispatcher();
    if (m_bAccelerometerEnabled)
        SGAccelerometer::sharedAccelerometer()->setDelegate(nullptr);
    if (m_bKeypadEnabled)
        SGDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(this);
    SGNode::onExit();
}
} // namespace sg2d
