#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/sgTypes.h"

namespace sg2d::extension
{
// A boxed colour of a layout (the keyframe and base value of a "color" property).
class sgColor3BWapper : public sg2d::SGObject
{
public:
    static sgColor3BWapper* create(const sg2d::sgColor3B& color);
    const sg2d::sgColor3B& getColor() const { return m_color; }

private:
    sgColor3BWapper() = default;
    sg2d::sgColor3B m_color{0, 0, 0};
};
} // namespace sg2d::extension
