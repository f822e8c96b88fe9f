/*
 * Maps between design points, screen pixels and touches for a GL view, and clips what is drawn.
 * setDesignResolutionSize derives scales and a centred view port from the frame size, and the
 * viewport, scissor and touch conversions then read those values. Touches live in process-wide
 * slots shared by the views: begin claims a slot, move updates it, end or cancel frees it, and
 * each handler passes a set to the delegate. Scissor entries form a stack whose top is reapplied
 * after a push, a pop or a change of the frame clip, so pushes and pops must pair.
 */
#include "sg2d/platform/SGEGLViewProtocol.h"

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGInteger.h"
#include "sg2d/cocoa/SGRetainScope.h"
#include "sg2d/cocoa/SGSet.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/touch_dispatcher/EGLTouchDelegate.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sg2d
{
namespace
{
// Touch bookkeeping is process-wide: platform identifier to slot, the touch in each slot, the slots in use.
struct STouchSlots
{
    // Maps a platform identifier to an SGInteger holding its slot. It stays null until indexOfId()
    // is first called, and again after resetTouches().
    SGDictionary* pIndexOfId = nullptr;
    SGTouch* touches[kSGMaxTouches] = {};
    // Bit i is set while touches[i] is taken. The mask, the array and the map must change
    // together.
    unsigned int uIndexMask = 0;

    SGDictionary* indexOfId()
    {
        if (pIndexOfId == nullptr)
            pIndexOfId = new SGDictionary();
        return pIndexOfId;
    }
};

STouchSlots& Slots()
{
    static STouchSlots s_slots;
    return s_slots;
}

int LowestFreeIndex()
{
    // Picks the first clear bit: with slots 0 and 2 taken the mask is 5 (binary 101), so the
    // result is 1. With every slot taken it is -1.
    for (int i = 0; i < kSGMaxTouches; ++i)
        if ((Slots().uIndexMask & (1u << i)) == 0)
            return i;
    return -1;
}

// The slot of a tracked identifier, or -1.
int IndexOfId(int nId)
{
    SGInteger* pIndex = static_cast<SGInteger*>(Slots().indexOfId()->objectForKey(nId));
    return pIndex ? pIndex->getValue() : -1;
}

float Clamp(float v, float a, float b)
{
    // The bounds may come in either order, which happens when a clip has a negative size: Clamp(5,
    // 10, 0) still gives 5.
    return std::min(std::max(v, std::min(a, b)), std::max(a, b));
}

// A rectangle in design points in pixels of the view port, as GL rectangle calls (glViewport, glScissor) take it.
sgPixelBox InPixels(float x, float y, float w, float h, float fScaleX, float fScaleY, const SGPoint& origin)
{
    sgPixelBox box;
    // Position and size are truncated separately, so the far edge is not rounded by itself: at
    // scale 1 and origin 0, x 1.5 with width 1.5 becomes x 1 with width 1.
    box.x = static_cast<GLint>(x * fScaleX + origin.x);
    box.y = static_cast<GLint>(y * fScaleY + origin.y);
    box.nWidth = static_cast<GLsizei>(w * fScaleX);
    box.nHeight = static_cast<GLsizei>(h * fScaleY);
    return box;
}

// Hands a rectangle in design points to a GL rectangle call in pixels of the view port.
template <class GLRectCall>
void CallInPixels(GLRectCall call, float x, float y, float w, float h, float fScaleX, float fScaleY,
                  const SGPoint& origin)
{
    const sgPixelBox box = InPixels(x, y, w, h, fScaleX, fScaleY, origin);
    call(box.x, box.y, box.nWidth, box.nHeight);
}

sgPixelBox Intersection(const sgPixelBox& a, const sgPixelBox& b)
{
    sgPixelBox box;
    box.x = std::max(a.x, b.x);
    box.y = std::max(a.y, b.y);
    // Boxes that do not meet would give a negative size, which glScissor rejects: x 0 width 100
    // against x 150 width 50 gives 100 - 150 = -50, held at 0.
    box.nWidth = std::max(0, std::min(a.x + a.nWidth, b.x + b.nWidth) - box.x);
    box.nHeight = std::max(0, std::min(a.y + a.nHeight, b.y + b.nHeight) - box.y);
    return box;
}
} // namespace

// Scales of 1 make a point equal a pixel and keep the divisions by scale valid until a design
// resolution is chosen. The view name starts as an empty string.
SGEGLViewProtocol::SGEGLViewProtocol()
    : m_pDelegate(nullptr), m_szViewName(), m_fScaleX(1.0f), m_fScaleY(1.0f), m_eResolutionPolicy(kResolutionUnKnown)
{
}

SGEGLViewProtocol::~SGEGLViewProtocol() = default;

const SGSize& SGEGLViewProtocol::getFrameSize() const
{
    return m_obScreenSize;
}

void SGEGLViewProtocol::setFrameSize(float width, float height)
{
    // The scales and the view port are not recomputed here. setDesignResolutionSize derives them
    // from this size, so it has to run afterwards for a new frame size to reach them.
    m_obScreenSize = SGSize(width, height);
    m_obDesignResolutionSize = m_obScreenSize;
}

SGSize SGEGLViewProtocol::getVisibleSize() const
{
    // Only this policy lets the design area overflow the screen. A 1200x600 frame with a 400x300
    // design has scale 3, so 400x200 points are visible.
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return SGSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    return m_obDesignResolutionSize;
}

SGPoint SGEGLViewProtocol::getVisibleOrigin() const
{
    // Half of the overflow is cut from each side. In the 1200x600 frame with a 400x300 design, 100
    // of the 300 points of height are hidden, so the visible area starts at (0, 50).
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return SGPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    return SGPointZero;
}

void SGEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy)
{
    SGAssert(resolutionPolicy != kResolutionUnKnown);
    if (width == 0.0f || height == 0.0f)
        return;
    m_obDesignResolutionSize = SGSize(width, height);
    // Exact fit keeps these two independent scales; the other two policies replace both with the
    // larger or the smaller one.
    m_fScaleX = m_obScreenSize.width / width;
    m_fScaleY = m_obScreenSize.height / height;
    if (resolutionPolicy == kResolutionNoBorder)
        m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
    else if (resolutionPolicy == kResolutionShowAll)
        m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
    const float fViewPortW = width * m_fScaleX;
    const float fViewPortH = height * m_fScaleY;
    // The view port is centred, so its origin is negative on an overflowing axis. For a 1200x600
    // frame and a 400x300 design, no-border scales by 3 to 1200x900 at (0, -150), while show-all
    // scales by 2 to 800x600 at (200, 0).
    m_obViewPortRect = SGRect((m_obScreenSize.width - fViewPortW) / 2, (m_obScreenSize.height - fViewPortH) / 2,
                              fViewPortW, fViewPortH);
    // Stored before the director is told, because getVisibleSize and getVisibleOrigin depend on
    // the policy and would otherwise answer for the previous one during the reshape.
    m_eResolutionPolicy = resolutionPolicy;
    updateDirectorForDesignSize();
}

void SGEGLViewProtocol::updateDirectorForDesignSize()
{
    // Only the director's own view sets its window size; a view the director does not draw through leaves it.
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    if (pDirector != nullptr && pDirector->getOpenGLView() == this)
        pDirector->reshapeFromView();
}

const SGSize& SGEGLViewProtocol::getDesignResolutionSize() const
{
    return m_obDesignResolutionSize;
}

void SGEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    // GL applies the view port to draws issued after the call, so quads still queued have to go
    // out under the old one first.
    sgFlushQueuedQuads();
    CallInPixels(glViewport, x, y, w, h, m_fScaleX, m_fScaleY, m_obViewPortRect.origin);
}

void SGEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    sgFlushQueuedQuads();
    CallInPixels(glScissor, x, y, w, h, m_fScaleX, m_fScaleY, m_obViewPortRect.origin);
}

void SGEGLViewProtocol::setViewName(const char* pszViewName)
{
    if (pszViewName == nullptr || pszViewName[0] == '\0')
        return;
    // strncpy adds no terminator when the name fills the space, hence the explicit one below.
    // Names are cut to 50 bytes.
    std::strncpy(m_szViewName, pszViewName, sizeof(m_szViewName) - 1);
    m_szViewName[sizeof(m_szViewName) - 1] = '\0';
}

void SGEGLViewProtocol::setTouchPosition(SGTouch* pTouch, int nIndex, float x, float y) const
{
    // Undoes the design-to-pixel mapping. The view port's bottom-left origin also serves these
    // top-left positions because centring leaves equal margins above and below.
    pTouch->setTouchInfo(nIndex, (x - m_obViewPortRect.origin.x) / m_fScaleX,
                         (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

void SGEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* pDelegate)
{
    m_pDelegate = pDelegate;
}

unsigned int SGEGLViewProtocol::getTouchIndexMask()
{
    return Slots().uIndexMask;
}

void SGEGLViewProtocol::resetTouches()
{
    STouchSlots& slots = Slots();
    for (SGTouch*& pTouch : slots.touches)
    {
        SG_SAFE_RELEASE(pTouch);
        pTouch = nullptr;
    }
    // The map is dropped with the touches, since a leftover identifier would point to an empty
    // slot. The next lookup makes a new one.
    SG_SAFE_RELEASE(slots.pIndexOfId);
    slots.pIndexOfId = nullptr;
    slots.uIndexMask = 0;
}

void SGEGLViewProtocol::handleTouchesBegin(int num, int ids[], float xs[], float ys[], bool bKeyboardShown)
{
    STouchSlots& slots = Slots();
    SGSet* pSet = new SGSet();
    // Released also when a delegate throws (so in every handler below).
    const SGRetainScope ownSet(pSet, SGRetainScope::kAdopt);
    for (int i = 0; i < num; ++i)
    {
        // Registration happens inside the loop, so an identifier repeated within the same call is
        // skipped too.
        if (IndexOfId(ids[i]) >= 0)
            continue;
        const int nIndex = LowestFreeIndex();
        if (nIndex < 0)
            continue;
        slots.uIndexMask |= 1u << nIndex;
        SGTouch* pTouch = new SGTouch();
        // The slot keeps the reference from new; collectEndedTouches or resetTouches releases it
        // later.
        slots.touches[nIndex] = pTouch;
        setTouchPosition(pTouch, nIndex, xs[i], ys[i]);
        SGInteger* pIndex = new SGInteger(nIndex);
        slots.indexOfId()->setObject(pIndex, ids[i]);
        pIndex->release();
        pSet->addObject(pTouch);
    }
    // A report in which every finger was skipped does not reach the delegate.
    if (pSet->count() > 0 && m_pDelegate != nullptr)
    {
        if (bKeyboardShown)
            m_pDelegate->touchesBeganWhileKeyboardShown(pSet, nullptr);
        else
            m_pDelegate->touchesBegan(pSet, nullptr);
    }
}

void SGEGLViewProtocol::handleTouchesMove(int num, int ids[], float xs[], float ys[])
{
    SGSet* pSet = new SGSet();
    const SGRetainScope ownSet(pSet, SGRetainScope::kAdopt);
    for (int i = 0; i < num; ++i)
    {
        const int nIndex = IndexOfId(ids[i]);
        if (nIndex < 0)
            continue;
        // The same SGTouch object stays with a finger from begin to end, so delegates can
        // recognise it by its pointer.
        SGTouch* pTouch = Slots().touches[nIndex];
        if (pTouch == nullptr)
        {
            // The whole move is abandoned.
            return;
        }
        setTouchPosition(pTouch, nIndex, xs[i], ys[i]);
        pSet->addObject(pTouch);
    }
    if (pSet->count() > 0 && m_pDelegate != nullptr)
        m_pDelegate->touchesMoved(pSet, nullptr);
}

void SGEGLViewProtocol::collectEndedTouches(SGSet* pSet, int num, int ids[], float xs[], float ys[])
{
    STouchSlots& slots = Slots();
    for (int i = 0; i < num; ++i)
    {
        const int nIndex = IndexOfId(ids[i]);
        if (nIndex < 0)
            continue;
        SGTouch* pTouch = slots.touches[nIndex];
        if (pTouch == nullptr)
            return;
        setTouchPosition(pTouch, nIndex, xs[i], ys[i]);
        // The touch joins the set before the slot's reference is released. Reversing the two could
        // destroy it before the delegate sees it.
        pSet->addObject(pTouch);
        pTouch->release();
        slots.touches[nIndex] = nullptr;
        // The slot is free before the delegate is called, so getTouchIndexMask() no longer counts
        // these fingers during touchesEnded or touchesCancelled.
        slots.uIndexMask &= ~(1u << nIndex);
        slots.indexOfId()->removeObjectForKey(ids[i]);
    }
}

void SGEGLViewProtocol::handleTouchesEnd(int num, int ids[], float xs[], float ys[])
{
    SGSet* pSet = new SGSet();
    const SGRetainScope ownSet(pSet, SGRetainScope::kAdopt);
    collectEndedTouches(pSet, num, ids, xs, ys);
    if (m_pDelegate)
        m_pDelegate->touchesEnded(pSet, nullptr);
}

void SGEGLViewProtocol::handleTouchesCancel(int num, int ids[], float xs[], float ys[])
{
    SGSet* pSet = new SGSet();
    const SGRetainScope ownSet(pSet, SGRetainScope::kAdopt);
    collectEndedTouches(pSet, num, ids, xs, ys);
    if (m_pDelegate)
        m_pDelegate->touchesCancelled(pSet, nullptr);
}

bool SGEGLViewProtocol::pushScissor(const sgScissorState& state)
{
    sgScissorState clipped = state;
    // Comparing with the top alone is enough, because it was itself clipped when pushed. A
    // switched-off top breaks the chain, and the new entry is taken as given.
    if (!m_scissorStack.empty() && m_scissorStack.back().bEnabled)
    {
        const sgScissorState& top = m_scissorStack.back();
        const float fTopRight = top.obOrigin.x + top.obSize.width;
        const float fTopUpper = top.obOrigin.y + top.obSize.height;
        const float x = Clamp(state.obOrigin.x, top.obOrigin.x, fTopRight);
        const float y = Clamp(state.obOrigin.y, top.obOrigin.y, fTopUpper);
        // Both edges are clamped, then subtracted. With the top spanning x 10 to 60, an entry from
        // 40 to 80 becomes 40 to 60, width 20; one from 100 to 120 collapses to 60 and 60, width
        // 0, and the push returns false.
        const float fRight = Clamp(state.obOrigin.x + state.obSize.width, top.obOrigin.x, fTopRight);
        const float fUpper = Clamp(state.obOrigin.y + state.obSize.height, top.obOrigin.y, fTopUpper);
        clipped.obOrigin = SGPoint(x, y);
        clipped.obSize = SGSize(fRight - x, fUpper - y);
    }
    // Pushed before it is applied, because applyScissor searches the whole stack for switched-off
    // entries, and pushed even when empty so that the matching pop stays valid.
    m_scissorStack.push_back(clipped);
    applyScissor(clipped);
    return clipped.obSize.width > 0 && clipped.obSize.height > 0;
}

void SGEGLViewProtocol::applyScissor(const sgScissorState& state)
{
    sgFlushQueuedQuads();
    // A frame's clip holds unless the stack switched clipping off (drawing into a texture). It is met in pixels, so
    // that an entry clips exactly as it does in a frame of the whole screen.
    const bool bFrameClip = m_bFrameClip && std::none_of(m_scissorStack.begin(), m_scissorStack.end(),
                                                         [](const sgScissorState& entry) { return !entry.bEnabled; });
    if (!state.bEnabled && !bFrameClip)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Without an enabled entry the frame clip alone is the box, since the early return has handled
    // the case with neither.
    sgPixelBox box = m_frameClip;
    if (state.bEnabled)
    {
        const sgPixelBox own = InPixels(state.obOrigin.x, state.obOrigin.y, state.obSize.width, state.obSize.height,
                                        m_fScaleX, m_fScaleY, m_obViewPortRect.origin);
        box = bFrameClip ? Intersection(own, m_frameClip) : own;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.nWidth, box.nHeight);
}

sgPixelBox SGEGLViewProtocol::beginFrameClip(const SGRect& rect)
{
    const SGPoint& origin = m_obViewPortRect.origin;
    const float fLeft = std::floor(rect.getMinX() * m_fScaleX + origin.x);
    const float fBottom = std::floor(rect.getMinY() * m_fScaleY + origin.y);
    m_frameClip.x = static_cast<int>(fLeft);
    m_frameClip.y = static_cast<int>(fBottom);
    // The width is measured from the rounded left edge, so the right edge lands on its own rounded
    // pixel. At scale 2 and origin 0, x from 10.2 to 20.4 is 20.4 to 40.8 in pixels, giving left
    // 20 and width 21.
    m_frameClip.nWidth = static_cast<int>(std::ceil(rect.getMaxX() * m_fScaleX + origin.x) - fLeft);
    m_frameClip.nHeight = static_cast<int>(std::ceil(rect.getMaxY() * m_fScaleY + origin.y) - fBottom);
    m_bFrameClip = true;
    // The flag and box must be set first, as applyScissor reads them. An empty stack passes a
    // switched-off state, which leaves just the frame clip.
    applyScissor(m_scissorStack.empty() ? sgScissorState() : m_scissorStack.back());
    return m_frameClip;
}

void SGEGLViewProtocol::endFrameClip()
{
    m_bFrameClip = false;
    applyScissor(m_scissorStack.empty() ? sgScissorState() : m_scissorStack.back());
}

void SGEGLViewProtocol::popScissor()
{
    SGAssert(!m_scissorStack.empty());
    m_scissorStack.pop_back();
    // The entry underneath was stored already clipped, so it can be reapplied without working out
    // the intersection again.
    applyScissor(m_scissorStack.empty() ? sgScissorState() : m_scissorStack.back());
}
} // namespace sg2d
