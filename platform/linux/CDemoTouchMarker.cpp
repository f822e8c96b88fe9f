/*
 * Shows a square where the scene is touched and logs each step of the touch. The marker is
 * registered with the touch dispatcher only between onEnter and onExit; began, moved and ended all
 * go through Follow, which moves it and prints the point.
 */
#include "platform/linux/CDemoTouchMarker.h"

#include "sg2d/SGDirector.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <cstdio>

CDemoTouchMarker* CDemoTouchMarker::Create(float fSide, int nRed, int nGreen, int nBlue)
{
    CDemoTouchMarker* pMarker = new CDemoTouchMarker();
    pMarker->setContentSize(sg2d::SGSize(fSide, fSide));
    pMarker->SetColour(nRed, nGreen, nBlue);
    pMarker->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    // Hidden until the first touch; sgTouchEnded does not hide it again, so it stays at the last
    // point.
    pMarker->setVisible(false);
    pMarker->autorelease();
    return pMarker;
}

void CDemoTouchMarker::onEnter()
{
    sg2d::SGDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    CDemoRect::onEnter();
}

void CDemoTouchMarker::onExit()
{
    // Undoes the registration of onEnter, so that the dispatcher does not call a marker that has
    // left the scene.
    sg2d::SGDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CDemoRect::onExit();
}

bool CDemoTouchMarker::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    setVisible(true);
    Follow("down", pTouch);
    // No bounds are tested: a touch anywhere is claimed, and the claim is what brings its moves
    // and its end here.
    return true;
}

void CDemoTouchMarker::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    Follow("move", pTouch);
}

void CDemoTouchMarker::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    Follow("up", pTouch);
}

void CDemoTouchMarker::Follow(const char* szWhat, sg2d::SGTouch* pTouch)
{
    const sg2d::SGPoint location = pTouch->getLocation();
    setPosition(location);
    std::printf("engine scene: touch %s at (%.0f, %.0f)\n", szWhat, location.x, location.y);
}
