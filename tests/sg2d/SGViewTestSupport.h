#pragma once

#include "sg2d/platform/SGEGLViewProtocol.h"

namespace sg2d_test
{
// A GL view without a surface of its own: it draws into whatever context is current (none, or the shared test
// drawable) and leaves it alone when the director ends.
class NoSurfaceView : public sg2d::SGEGLViewProtocol
{
public:
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};
} // namespace sg2d_test
