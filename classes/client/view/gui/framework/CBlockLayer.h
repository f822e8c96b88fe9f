#pragma once

#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

// A window-sized layer that swallows every touch while it is in the running scene: at priority 0 it comes before
// every stacked layer.
class CBlockLayer : public sg2d::SGLayer
{
public:
    static CBlockLayer* create();
    bool init() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
};
