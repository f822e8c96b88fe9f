#pragma once

#include "sg2d/actions/SGGrid3DAction.h"

// A grid action that runs a vertical wave across its target's mesh.
class CDemoWave : public sg2d::SGGrid3DAction
{
public:
    static CDemoWave* Create(float fDuration, const sg2d::sgGridSize& gridSize, float fAmplitude);

    void update(float fTime) override;
    sg2d::SGObject* copyWithZone(sg2d::SGZone* pZone) override;

private:
    float m_fAmplitude = 0;
};
