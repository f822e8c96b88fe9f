#pragma once

#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"

// A square of one colour that follows the touch it claims and prints where each touch goes, so scripted input
// shows in the demonstration's output and pictures.
class CDemoTouchMarker : public sg2d::SGLayerColor
{
public:
    // An autoreleased, hidden marker of the side in points and the colour (0-255 each, opaque), centred on its
    // position; null when it cannot be made.
    static CDemoTouchMarker* Create(float fSide, int nRed, int nGreen, int nBlue);

    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

private:
    void Follow(const char* szWhat, sg2d::SGTouch* pTouch);
};
