#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
// A GL shader program (nodes retain the one they draw with). Its GL side comes with the shader code.
class SGGLProgram : public SGObject
{
};
} // namespace sg2d
