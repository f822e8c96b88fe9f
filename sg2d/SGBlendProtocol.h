#pragma once

#include "sg2d/sgTypes.h"

namespace sg2d
{
// The blend side of nodes that choose how they mix with what is drawn under them.
class SGBlendProtocol
{
public:
    virtual void setBlendFunc(sgBlendFunc blendFunc) = 0;
    virtual sgBlendFunc getBlendFunc() = 0;

protected:
    ~SGBlendProtocol() = default;
};
} // namespace sg2d
