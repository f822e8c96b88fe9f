#pragma once

#include "sg2d/actions/SGActionInterval.h"

namespace sg2d
{
// Fades a target with a colour interface to an opacity; other targets are left alone.
class SGFadeTo : public SGActionInterval
{
public:
    SGFadeTo();

    static SGFadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    SGObject* copyWithZone(SGZone* pZone) override;
    void startWithTarget(SGNode* pTarget) override;
    void update(float time) override;

private:
    uint8_t m_toOpacity;
    uint8_t m_fromOpacity;
};
} // namespace sg2d
