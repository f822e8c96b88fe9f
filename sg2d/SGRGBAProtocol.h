#pragma once

#include "sg2d/sgTypes.h"

namespace sg2d
{
// The colour side of nodes that can be tinted and faded; fade and tint actions find it with a run-time type test.
class SGRGBAProtocol
{
public:
    virtual void setColor(const sgColor3B& color) = 0;
    virtual const sgColor3B& getColor() = 0;
    virtual uint8_t getOpacity() = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    virtual void setOpacityModifyRGB(bool bValue) = 0;
    virtual bool isOpacityModifyRGB() = 0;

protected:
    ~SGRGBAProtocol() = default;
};
} // namespace sg2d
