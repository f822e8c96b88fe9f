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
    void swapBuffers() override;
    int getPixelWidth() const override;
    int getPixelHeight() const override;
    void setKeyboardFocus(bool bFocus) override;

private:
    struct Impl;
    explicit SGWindowGLSurface(std::unique_ptr<Impl> pImpl);

    std::unique_ptr<Impl> m_pImpl;
};
} // namespace sg2d
