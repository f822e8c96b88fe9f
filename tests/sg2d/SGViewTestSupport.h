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
    void swapBuffers() override { ++uWholeFrames; }
    bool keepsPixels() const override { return bKeepsPixels; }
    void presentPart(int x, int y, int nWidth, int nHeight) override
    {
        ++uPartFrames;
        lastPart = {x, y, nWidth, nHeight};
    }
    void setIMEKeyboardState(bool) override {}

    // As a window whose drawable keeps its pixels: with tracking on, the director draws frames in part.
    bool bKeepsPixels = false;
    // The frames presented whole and in part, and the last part (in pixels).
    unsigned int uWholeFrames = 0;
    unsigned int uPartFrames = 0;
    sg2d::sgPixelBox lastPart;
};
} // namespace sg2d_test
