#pragma once

#include <memory>

namespace sg2d
{
// The platform's drawable with its OpenGL ES 2.0 context: a window, or an offscreen buffer when headless.
// The start-up picks one of the two implementations once; the engine only sees this interface.
class SGGLSurface
{
public:
    virtual ~SGGLSurface() = default;

    // Makes the surface's context current on the calling thread; false when the platform refuses.
    [[nodiscard]] virtual bool makeCurrent() = 0;
    // Presents the frame (nothing to present offscreen).
    virtual void swapBuffers() = 0;
    // Whether the drawable keeps its pixels from one presented frame to the next, so that a frame may draw again
    // only the part that changed.
    virtual bool keepsPixels() const { return false; }
    // Presents the part of the frame (in pixels, origin bottom-left); the rest shows what was there.
    virtual void presentPart(int, int, int, int) { swapBuffers(); }
    // The drawable's size in pixels.
    virtual int getPixelWidth() const = 0;
    virtual int getPixelHeight() const = 0;
    // Takes (true) or gives up (false) the keyboard's text input.
    virtual void setKeyboardFocus(bool bFocus) = 0;

    // A window of the size in pixels with a current context and the window's message boxes; null when the platform
    // cannot make one (logged).
    static std::unique_ptr<SGGLSurface> createWindow(const char* szTitle, int nWidth, int nHeight);
    // An offscreen drawable of the size in pixels with a current context, needing no display; null when the
    // platform cannot make one (logged).
    static std::unique_ptr<SGGLSurface> createHeadless(int nWidth, int nHeight);
};
} // namespace sg2d
