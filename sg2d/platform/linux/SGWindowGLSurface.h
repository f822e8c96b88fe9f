#pragma once

#include "sg2d/platform/SGGLSurface.h"

#include <memory>

namespace sg2d
{
// An SDL2 window with an OpenGL ES 2.0 context. While it lives, engine message boxes open as the window's
// message boxes.
class SGWindowGLSurface : public SGGLSurface
{
public:
    ~SGWindowGLSurface() override;

    // Null (logged) when SDL cannot open the window or its context.
    static std::unique_ptr<SGWindowGLSurface> create(const char* szTitle, int nWidth, int nHeight);

    bool makeCurrent() override;
    // Where the platform can copy the back buffer to the window in part, frames are presented that way and the
    // back buffer keeps its pixels; otherwise buffers are swapped.
    void swapBuffers() override;
    bool keepsPixels() const override;
    void presentPart(int x, int y, int nWidth, int nHeight) override;
    int getPixelWidth() const override;
    int getPixelHeight() const override;
    void setKeyboardFocus(bool bFocus) override;

private:
    struct Impl;
    explicit SGWindowGLSurface(std::unique_ptr<Impl> pImpl);

    std::unique_ptr<Impl> m_pImpl;
};
} // namespace sg2d
