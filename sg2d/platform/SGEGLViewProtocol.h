#pragma once

#include "sg2d/cocoa/SGGeometry.h"

#include <cstddef>
#include <deque>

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

class EGLTouchDelegate;
class SGSet;
class SGTouch;

// One entry of the view's scissor stack, in design points.
struct sgScissorState
{
    sgScissorState() : bEnabled(false) {}
    sgScissorState(bool enabled, const SGPoint& origin, const SGSize& size)
        : bEnabled(enabled), obOrigin(origin), obSize(size)
    {
    }

    bool bEnabled;
    SGPoint obOrigin;
    SGSize obSize;
};

// A box of whole pixels, origin bottom-left.
struct sgPixelBox
{
    int x = 0;
    int y = 0;
    int nWidth = 0;
    int nHeight = 0;
};

// The most fingers tracked at once; further fingers are ignored until one lifts.
constexpr int kSGMaxTouches = 5;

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
    // Whether the drawable keeps its pixels between frames (see SGGLSurface); a view without one does not.
    virtual bool keepsPixels() const { return false; }
    // Presents the part of the frame, in pixels (origin bottom-left).
    virtual void presentPart(int, int, int, int) { swapBuffers(); }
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
    // The receiver of touch sets (the director's touch dispatcher; not owned).
    virtual void setTouchDelegate(EGLTouchDelegate* pDelegate);
    // The platform's touches: identifiers it chose (one per finger) and positions in pixels of the view, origin
    // at the top left. A finger already down, a sixth finger and unknown identifiers are skipped.
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[], bool bKeyboardShown = false);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);
    virtual void setScissorInPoints(float x, float y, float w, float h);

    // Clips to the entry intersected with the enclosing enabled clip; false when nothing is left to draw (the
    // caller still pops).
    bool pushScissor(const sgScissorState& state);
    void applyScissor(const sgScissorState& state);
    // Restores the enclosing clip, or switches clipping off after the outermost one. Pairs with a push.
    void popScissor();

    // A frame that draws only part of the screen: until the end, everything drawn is clipped to the rectangle (in
    // design points, rounded out to whole pixels) as well, except what is drawn while a switched-off entry is on
    // the stack (drawing into a texture). Returns the box in pixels: x, y, width, height.
    sgPixelBox beginFrameClip(const SGRect& rect);
    void endFrameClip();
    size_t getScissorDepth() const { return m_scissorStack.size(); }
    const sgScissorState& getScissorTop() const { return m_scissorStack.back(); }

    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }
    // The slots in use, one bit each (process-wide, shared by every view).
    static unsigned int getTouchIndexMask();
    // Forgets every tracked touch (process-wide) without telling anyone.
    static void resetTouches();

    const char* getViewName() const { return m_szViewName; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    const SGRect& getViewPortRect() const { return m_obViewPortRect; }
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }

protected:
    void updateDirectorForDesignSize();
    // Ends the tracking of the reported touches that are known, until one without a touch object.
    // The pixel position in design points, origin still at the top left.
    void setTouchPosition(SGTouch* pTouch, int nIndex, float x, float y) const;
    void collectEndedTouches(SGSet* pSet, int num, int ids[], float xs[], float ys[]);

    std::deque<sgScissorState> m_scissorStack;
    bool m_bFrameClip = false;
    sgPixelBox m_frameClip;
    EGLTouchDelegate* m_pDelegate;
    SGSize m_obScreenSize;
    SGSize m_obDesignResolutionSize;
    SGRect m_obViewPortRect;
    char m_szViewName[51];
    float m_fScaleX;
    float m_fScaleY;
    ResolutionPolicy m_eResolutionPolicy;
};
} // namespace sg2d
