#pragma once

#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d
{
enum ResolutionPolicy
{
    // Independent horizontal and vertical scales.
    kResolutionExactFit = 0,
    // One scale, the larger: the design area overflows the screen.
    kResolutionNoBorder = 1,
    // One scale, the smaller: the design area is letter-boxed.
    kResolutionShowAll = 2,
    // No design resolution set yet.
    kResolutionUnKnown = 3
};

// The platform-neutral half of the GL view: the screen size in pixels, the design resolution the game lays its
// screens out in, and the scale and viewport that map one onto the other.
class SGEGLViewProtocol
{
public:
    SGEGLViewProtocol();
    virtual ~SGEGLViewProtocol();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool bOpen) = 0;

    virtual const SGSize& getFrameSize() const;
    // Sets the screen size and copies it into the design resolution size.
    virtual void setFrameSize(float width, float height);
    virtual SGSize getVisibleSize() const;
    virtual SGPoint getVisibleOrigin() const;
    // Asserts a known policy; a zero width or height changes nothing.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    virtual const SGSize& getDesignResolutionSize() const;
    // glViewport and glScissor of a rectangle in design points, mapped to pixels (truncated toward zero).
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setViewName(const char* pszViewName);
    virtual void setScissorInPoints(float x, float y, float w, float h);

    const char* getViewName() const { return m_szViewName; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    const SGRect& getViewPortRect() const { return m_obViewPortRect; }
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }

protected:
    SGSize m_obScreenSize;
    SGSize m_obDesignResolutionSize;
    SGRect m_obViewPortRect;
    char m_szViewName[51];
    float m_fScaleX;
    float m_fScaleY;
    ResolutionPolicy m_eResolutionPolicy;
};
} // namespace sg2d
