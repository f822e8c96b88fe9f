#pragma once

#include "sg2d/actions/SGActionInstant.h"

namespace sg2d
{
// Makes the target visible (through its virtual setVisible, so the visibility hook runs).
class SGShow : public SGActionInstant
{
public:
    static SGShow* create();

    SGObject* copyWithZone(SGZone* pZone) override;
    void update(float time) override;
    SGFiniteTimeAction* reverse() override;
};
} // namespace sg2d
