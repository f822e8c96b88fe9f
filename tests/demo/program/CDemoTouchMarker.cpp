/*
 * Shows a coloured square at the latest touch and prints each step of that touch. Create registers
 * the marker, still hidden, for single touches; the three touch handlers then share Follow, which
 * moves the square and prints.
 */
#include "tests/demo/program/CDemoTouchMarker.h"

#include "sg2d/touch_dispatcher/SGTouch.h"

#include <cstdio>

CDemoTouchMarker* CDemoTouchMarker::Create(float fSide, int nRed, int nGreen, int nBlue)
{
    CDemoTouchMarker* pMarker = new CDemoTouchMarker();
    // The casts wrap values outside 0 to 255, so 256 would become 0.
    const sg2d::sgColor4B colour{static_cast<uint8_t>(nRed), static_cast<uint8_t>(nGreen), static_cast<uint8_t>(nBlue),
                                 255};
    if (!pMarker->initWithColor(colour, fSide, fSide))
    {
        delete pMarker;
        return nullptr;
    }
    // A layer is otherwise placed by its bottom-left corner; this centres the square on the touch.
    pMarker->ignoreAnchorPointForPosition(false);
    pMarker->setVisible(false);
    // Claims each touch on its own, ahead of the scene's other handlers.
    pMarker->setTouchMode(sg2d::kSGTouchesOneByOne);
    pMarker->setTouchPriority(0);
    pMarker->setTouchEnabled(true);
    pMarker->autorelease();
    return pMarker;
}

bool CDemoTouchMarker::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    setVisible(true);
    Follow("down", pTouch);
    // Every touch is claimed wherever it lands, so anything else that needs touches must come
    // earlier in the order.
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
