#pragma once

#include "sg2d/SGBlendProtocol.h"

namespace sg2d
{
class SGTexture2D;

// The texture side of nodes that draw from one texture.
class SGTextureProtocol : public SGBlendProtocol
{
public:
    virtual SGTexture2D* getTexture() = 0;
    virtual void setTexture(SGTexture2D* texture) = 0;

protected:
    ~SGTextureProtocol() = default;
};
} // namespace sg2d
