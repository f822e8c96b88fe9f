#pragma once

#include "sg2d/platform/SGGLSurface.h"

#include <memory>

namespace sg2d
{
// An OpenGL ES 2.0 context on Mesa's surfaceless EGL platform with a pbuffer of the requested size as its
// drawable: renders without a display or a GPU.
class SGHeadlessGLSurface : public SGGLSurface
{
public:
    ~SGHeadlessGLSurface() override;

    // Null (logged) when EGL offers no such context.
    static std::unique_ptr<SGHeadlessGLSurface> create(int nWidth, int nHeight);

    bool makeCurrent() override;
    // Offscreen: nothing is presented and the frame stays readable, but the frame ends as a window's swap ends it:
    // the renderer finishes its queued work, which it keeps (and holds memory for) until a frame is ended.
    void swapBuffers() override;
    // A pbuffer is drawn in place: its pixels stay.
    bool keepsPixels() const override { return true; }
    int getPixelWidth() const override { return m_nWidth; }
    int getPixelHeight() const override { return m_nHeight; }
    void setKeyboardFocus(bool) override {}

private:
    struct Impl;
    SGHeadlessGLSurface(std::unique_ptr<Impl> pImpl, int nWidth, int nHeight);

    std::unique_ptr<Impl> m_pImpl;
    int m_nWidth;
    int m_nHeight;
};
} // namespace sg2d
