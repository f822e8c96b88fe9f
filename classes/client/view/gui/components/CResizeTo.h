/*
 * An interval action that holds the wanted size from creation but measures the start size on
 * starting, so it can be made before the node has its final size.
 */
#pragma once

#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/cocoa/SGGeometry.h"

// Animates a node's content size to a given size.
class CResizeTo : public sg2d::SGActionInterval
{
public:
    static CResizeTo* create(float fDuration, const sg2d::SGSize& size);
    bool InitWithSize(float fDuration, const sg2d::SGSize& size);

    sg2d::SGObject* copyWithZone(sg2d::SGZone* pZone) override;
    void startWithTarget(sg2d::SGNode* pTarget) override;
    void update(float fTime) override;

private:
    sg2d::SGSize m_endSize;
    sg2d::SGSize m_startSize;
    float m_fDeltaWidth = 0.0f;
    float m_fDeltaHeight = 0.0f;
};
