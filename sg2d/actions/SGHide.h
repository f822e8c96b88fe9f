#pragma once

#include "sg2d/actions/SGActionInstant.h"

namespace sg2d
{
// Hides the target (through its virtual setVisible, so the visibility hook runs).
class SGHide : public SGActionInstant
{
public:
    static SGHide* create();

    SGObject* copyWithZone(SGZone* pZone) override;
    void update(float time) override;
    SGFiniteTimeAction* reverse() override;
};
} // namespace sg2d
