#pragma once

#include "sg2d/platform/SGEGLViewProtocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sg2d
{
class SGGLSurface;

// The GL view the director draws through: the protocol's sizes over the platform's surface (a window, or an
// offscreen buffer when headless), which the start-up hands over once.
class SGEGLView : public SGEGLViewProtocol
{
public:
    // The one instance, made on first call (without a surface until the start-up gives one).
    static SGEGLView* sharedOpenGLView();

    ~SGEGLView() override;

    // Stops the frame-loop driver and closes the surface.
    void end() override;
    bool isOpenGLReady() override;
    void swapBuffers() override;
    bool keepsPixels() const override;
    void presentPart(int x, int y, int nWidth, int nHeight) override;
    // Starts or stops the surface's text input and tells the keyboard delegates: a desktop keyboard covers
    // nothing, so its frames have no height and nothing is animated.
    void setIMEKeyboardState(bool bOpen) override;
    // Touches that begin while the keyboard is shown are offered as such.
    void handleTouchesBegin(int num, int ids[], float xs[], float ys[], bool bKeyboardShown = false) override;
    bool isKeyboardShown() const { return m_bKeyboardShown; }
    // Sets both scales; only while no design-resolution policy has been chosen (asserted).
    virtual bool setContentScaleFactor(float contentScaleFactor);

    // Takes the surface: its context becomes current, its pixel size becomes the frame and design size, and the
    // configuration reads its limits and extensions from it from now on.
    void setSurface(std::unique_ptr<SGGLSurface> pSurface);
    SGGLSurface* getSurface() const { return m_pSurface.get(); }
    // Makes the surface's context current again (after another context was used), and the configuration's source
    // of GL limits; false without a surface.
    [[nodiscard]] bool makeCurrent();
    // The pixels of a rectangle of the drawable (origin bottom-left, in pixels) as RGBA bytes, rows from top to
    // bottom; false (and nothing read) without a surface or for a rectangle outside the drawable.
    [[nodiscard]] bool readPixels(int x, int y, int nWidth, int nHeight, std::vector<uint8_t>& pixels);

    // Called with each finished frame just before it is presented, while its pixels can still be read (empty for
    // none).
    void setBeforeSwapHook(std::function<void()> hook) { m_beforeSwap = std::move(hook); }

private:
    SGEGLView();

    std::function<void()> m_beforeSwap;
    std::unique_ptr<SGGLSurface> m_pSurface;
    bool m_bKeyboardShown = false;
};
} // namespace sg2d
