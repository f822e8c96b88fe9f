/*
 * Keeps start, end and difference for each axis: the end comes from creation, the others from the
 * target at start.
 */
#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Scales the target to a scale (x and y).
class SGScaleTo : public SGActionInterval
{
public:
    SGScaleTo();

    static SGScaleTo* create(float duration, float s);
    static SGScaleTo* create(float duration, float sx, float sy);
    static SGScaleTo* createXY(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void update(float time) override;

private:
    float m_fStartScaleX;
    float m_fStartScaleY;
    float m_fEndScaleX;
    float m_fEndScaleY;
    // End minus start, so update needs one multiplication and one addition per axis.
    float m_fDeltaX;
    float m_fDeltaY;
};
} // namespace sg2d
