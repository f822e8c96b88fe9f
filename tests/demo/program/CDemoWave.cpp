/*
 * Moves each vertex of a grid up or down by a sine of time and horizontal position, measured from
 * the original mesh so that offsets never pile up from frame to frame.
 */
#include "tests/demo/program/CDemoWave.h"

#include "sg2d/cocoa/SGZone.h"

#include <cmath>

CDemoWave* CDemoWave::Create(float fDuration, const sg2d::sgGridSize& gridSize, float fAmplitude)
{
    CDemoWave* pAction = new CDemoWave();
    pAction->initWithSize(gridSize, fDuration);
    pAction->m_fAmplitude = fAmplitude;
    pAction->autorelease();
    return pAction;
}

sg2d::SGObject* CDemoWave::copyWithZone(sg2d::SGZone* pZone)
{
    CDemoWave* pCopy = sg2d::sgBeginCopy<CDemoWave, sg2d::SGGrid3DAction>(this, pZone);
    pCopy->m_fAmplitude = m_fAmplitude;
    return pCopy;
}

void CDemoWave::update(float fTime)
{
    // Both bounds are inclusive: a grid 10 cells wide has 11 columns of vertices.
    for (int x = 0; x <= m_sGridSize.x; ++x)
        for (int y = 0; y <= m_sGridSize.y; ++y)
        {
            const sg2d::sgGridSize pos{x, y};
            sg2d::sgVertex3F v = originalVertex(pos);
            // At x 0 and fTime 0.25 the sine is about 1, the full amplitude.
            v.y += std::sin(fTime * 6.2831855f + v.x * 0.05f) * m_fAmplitude;
            setVertex(pos, v);
        }
}
