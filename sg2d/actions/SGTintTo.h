#pragma once

#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
// Tints a target with a colour interface to a colour; other targets are left alone.
class SGTintTo : public SGActionInterval
{
public:
    SGTintTo();

    static SGTintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void update(float time) override;

private:
    sgColor3B m_to;
    sgColor3B m_from;
};
} // namespace sg2d
