#pragma once

#include "sg2d/base_nodes/SGNode.h"

// A filled rectangle of one colour over its content size: what the engine demonstration scene is drawn with.
class CDemoRect : public sg2d::SGNode
{
public:
    // An autoreleased rectangle of the size in points and the colour (0-255 each, opaque).
    static CDemoRect* Create(const sg2d::SGSize& size, int nRed, int nGreen, int nBlue);

    CDemoRect();
    void SetColour(int nRed, int nGreen, int nBlue);

    void draw() override;

private:
    float m_afColour[4] = {0, 0, 0, 1};
};
