#include "sg2d/base_nodes/SGStageChanges.h"

#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/effects/SGGrid.h"
#include "sg2d/platform/SGEGLViewProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <vector>

namespace sg2d
{
bool SGStageChanges::s_bTracking = false;
bool SGStageChanges::s_bDrawing = false;

namespace
{
// Linear filtering and rounding may colour pixels a little outside a quad's edges.
constexpr float kMarginPoints = 2.0f;

struct SScreen
{
    float fMinX = 0.0f, fMinY = 0.0f, fMaxX = 0.0f, fMaxY = 0.0f;
};

// A box on the screen, in points; empty until something is added.
struct SBounds
{
    float fMinX = std::numeric_limits<float>::max();
    float fMinY = std::numeric_limits<float>::max();
    float fMaxX = std::numeric_limits<float>::lowest();
    float fMaxY = std::numeric_limits<float>::lowest();

    // A tree that cannot tell where it draws: the whole screen.
    bool bUnknown = false;

    bool isEmpty() const { return !bUnknown && (fMinX > fMaxX || fMinY > fMaxY); }
    void add(float fLeft, float fBottom, float fRight, float fTop)
    {
        fMinX = std::min(fMinX, fLeft);
        fMinY = std::min(fMinY, fBottom);
        fMaxX = std::max(fMaxX, fRight);
        fMaxY = std::max(fMaxY, fTop);
    }
    void add(const SBounds& other)
    {
        bUnknown = bUnknown || other.bUnknown;
        if (other.fMinX <= other.fMaxX && other.fMinY <= other.fMaxY)
            add(other.fMinX, other.fMinY, other.fMaxX, other.fMaxY);
    }
    bool touches(const SScreen& screen) const
    {
        return bUnknown || (!isEmpty() && fMaxX >= screen.fMinX && fMinX <= screen.fMaxX && fMaxY >= screen.fMinY &&
                            fMinY <= screen.fMaxY);
    }
    // Covers the screen itself, not just its margin.
    bool covers(const SScreen& screen) const
    {
        return bUnknown || (fMinX <= screen.fMinX + kMarginPoints && fMinY <= screen.fMinY + kMarginPoints &&
                            fMaxX >= screen.fMaxX - kMarginPoints && fMaxY >= screen.fMaxY - kMarginPoints);
    }
};

// The nodes noted while they were off the screen, retained; each carries its noted flag until the next drawn frame.
std::vector<SGNode*>& Kept()
{
    static std::vector<SGNode*> s_kept;
    return s_kept;
}

// A node moved on the screen since the last drawn frame, retained, with its position in its parent there and the
// frame of its latest move.
struct SMoved
{
    SGNode* pNode;
    float fDrawnX;
    float fDrawnY;
    unsigned int uMovedInFrame;
    // Where its tree was drawn.
    SBounds drawn;
};

unsigned int CurrentFrame()
{
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    return pDirector ? pDirector->getTotalFrames() : 0;
}

// A shift on the screen, in pixels of the view.
struct SShift
{
    float x = 0.0f;
    float y = 0.0f;
};

std::vector<SMoved>& Moved()
{
    static std::vector<SMoved> s_moved;
    return s_moved;
}

// Where each moved node stands in Moved(), so that a frame of many moves stays linear.
std::unordered_map<const SGNode*, size_t>& MovedIndex()
{
    static std::unordered_map<const SGNode*, size_t> s_index;
    return s_index;
}

// The view's pixels in a point of the design area (1 without a view).
SShift PixelsPerPoint()
{
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    SGEGLViewProtocol* pView = pDirector ? pDirector->getOpenGLView() : nullptr;
    return pView ? SShift{pView->getScaleX(), pView->getScaleY()} : SShift{1.0f, 1.0f};
}

// How far the node's own move since the last drawn frame carries it on the screen.
SShift ScreenShift(const SMoved& moved, const SShift& pixelsPerPoint)
{
    const float fDeltaX = moved.pNode->getPosition().x - moved.fDrawnX;
    const float fDeltaY = moved.pNode->getPosition().y - moved.fDrawnY;
    SGNode* pParent = moved.pNode->getParent();
    const SGAffineTransform toWorld = pParent ? pParent->nodeToWorldTransform() : SGAffineTransformIdentity;
    return {(toWorld.a * fDeltaX + toWorld.c * fDeltaY) * pixelsPerPoint.x,
            (toWorld.b * fDeltaX + toWorld.d * fDeltaY) * pixelsPerPoint.y};
}

// Until a frame is drawn, every pixel counts as changed.
bool s_bAll = true;

// Where the trees noted on the screen were drawn by the last drawn frame.
SBounds s_drawnBefore;

// The design area and the visible area together, in points.
SScreen CurrentScreen()
{
    SScreen screen;
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    if (pDirector == nullptr)
        return screen;
    const SGSize win = pDirector->getWinSize();
    screen.fMaxX = win.width;
    screen.fMaxY = win.height;
    if (SGEGLViewProtocol* pView = pDirector->getOpenGLView())
    {
        const SGPoint origin = pView->getVisibleOrigin();
        const SGSize size = pView->getVisibleSize();
        screen.fMinX = std::min(screen.fMinX, origin.x);
        screen.fMinY = std::min(screen.fMinY, origin.y);
        screen.fMaxX = std::max(screen.fMaxX, origin.x + size.width);
        screen.fMaxY = std::max(screen.fMaxY, origin.y + size.height);
    }
    screen.fMinX -= kMarginPoints;
    screen.fMinY -= kMarginPoints;
    screen.fMaxX += kMarginPoints;
    screen.fMaxY += kMarginPoints;
    return screen;
}

bool RectTouches(const SGRect& rect, const SGAffineTransform& toScreen, const SScreen& screen)
{
    if (!(rect.size.width > 0.0f && rect.size.height > 0.0f))
        return false;
    const SGRect box = SGRectApplyAffineTransform(rect, toScreen);
    return box.getMaxX() >= screen.fMinX && box.getMinX() <= screen.fMaxX && box.getMaxY() >= screen.fMinY &&
           box.getMinY() <= screen.fMaxY;
}

bool TreeTouches(SGNode* pNode, const SGAffineTransform& parent, const SScreen& screen)
{
    if (!pNode->isVisible())
        return false;
    if (pNode->drawsOutsideItsPlane())
        return true;
    const SGAffineTransform toScreen = SGAffineTransformConcat(pNode->nodeToParentTransform(), parent);
    SGRect own;
    if (!pNode->getDrawnRect(own) || RectTouches(own, toScreen, screen))
        return true;
    SGArray* pChildren = pNode->getChildren();
    SGARRAY_FOREACH(pChildren, pObject)
    {
        if (TreeTouches(static_cast<SGNode*>(pObject), toScreen, screen))
            return true;
    }
    return false;
}

// Adds the boxes the tree draws on the screen as it stands now. Stops (false) once the boxes cover the whole screen
// or a node cannot tell where it draws (a tree drawing off its plane, particles): either way the whole screen.
bool AddTree(SGNode* pNode, const SGAffineTransform& parent, const SScreen& screen, SBounds& bounds)
{
    if (!pNode->isVisible())
        return true;
    SGRect own;
    if (pNode->drawsOutsideItsPlane() || !pNode->getDrawnRect(own))
    {
        bounds.bUnknown = true;
        return false;
    }
    const SGAffineTransform toScreen = SGAffineTransformConcat(pNode->nodeToParentTransform(), parent);
    if (own.size.width > 0.0f && own.size.height > 0.0f)
    {
        const SGRect box = SGRectApplyAffineTransform(own, toScreen);
        bounds.add(box.getMinX(), box.getMinY(), box.getMaxX(), box.getMaxY());
        if (bounds.covers(screen))
            return false;
    }
    SGArray* pChildren = pNode->getChildren();
    SGARRAY_FOREACH(pChildren, pObject)
    {
        if (!AddTree(static_cast<SGNode*>(pObject), toScreen, screen, bounds))
            return false;
    }
    return true;
}

// The box of what the node's tree draws on the stage now: empty under a hidden ancestor, unknown under one drawing
// off its plane.
SBounds TreeBounds(SGNode* pNode, const SScreen& screen)
{
    SBounds bounds;
    for (SGNode* pAncestor = pNode->getParent(); pAncestor != nullptr; pAncestor = pAncestor->getParent())
    {
        if (!pAncestor->isVisible())
            return bounds;
        if (pAncestor->drawsOutsideItsPlane())
        {
            bounds.bUnknown = true;
            return bounds;
        }
    }
    const SGAffineTransform parent =
        pNode->getParent() != nullptr ? pNode->getParent()->nodeToWorldTransform() : SGAffineTransformIdentity;
    AddTree(pNode, parent, screen, bounds);
    return bounds;
}

} // namespace

void SGStageChanges::forgetKept()
{
    std::vector<SGNode*> kept;
    kept.swap(Kept());
    for (SGNode* pNode : kept)
    {
        pNode->setDrawingChangeNoted(false);
        pNode->release();
    }
    std::vector<SMoved> moved;
    moved.swap(Moved());
    MovedIndex().clear();
    for (const SMoved& entry : moved)
        entry.pNode->release();
}

void SGStageChanges::setTracking(bool bTracking)
{
    s_bTracking = bTracking;
    reset();
}

void SGStageChanges::markAll()
{
    if (!s_bDrawing)
        s_bAll = true;
}

bool SGStageChanges::touchesScreen(SGNode* pNode)
{
    for (SGNode* pAncestor = pNode->getParent(); pAncestor != nullptr; pAncestor = pAncestor->getParent())
    {
        if (!pAncestor->isVisible())
            return false;
        if (pAncestor->drawsOutsideItsPlane())
            return true;
    }
    const SGAffineTransform parent =
        pNode->getParent() != nullptr ? pNode->getParent()->nodeToWorldTransform() : SGAffineTransformIdentity;
    return TreeTouches(pNode, parent, CurrentScreen());
}

bool SGStageChanges::heldByNoted(SGNode* pNode)
{
    for (SGNode* pNoted = pNode; pNoted != nullptr; pNoted = pNoted->getParent())
        if (pNoted->isDrawingChangeNoted())
            return true;
    return false;
}

void SGStageChanges::keep(SGNode* pNode)
{
    pNode->setDrawingChangeNoted(true);
    pNode->retain();
    Kept().push_back(pNode);
}

void SGStageChanges::noteNode(SGNode* pNode)
{
    if (!s_bTracking || s_bDrawing || s_bAll || !pNode->isRunning() || heldByNoted(pNode))
        return;
    const SScreen screen = CurrentScreen();
    const SBounds drawn = TreeBounds(pNode, screen);
    if (drawn.bUnknown)
    {
        s_bAll = true;
        return;
    }
    // Where it was drawn is drawn again; where it will be is taken when the frame is drawn. A tree off the screen
    // matters again only if it comes onto the screen before the next frame.
    if (drawn.touches(screen))
        s_drawnBefore.add(drawn);
    if (s_drawnBefore.covers(screen))
    {
        s_bAll = true;
        return;
    }
    keep(pNode);
}

void SGStageChanges::noteMove(SGNode* pNode)
{
    if (!s_bTracking || s_bDrawing || s_bAll || !pNode->isRunning())
        return;
    std::vector<SMoved>& moved = Moved();
    // Moved before since the last frame: its place then is the one drawn.
    const auto found = MovedIndex().find(pNode);
    if (found != MovedIndex().end())
    {
        moved[found->second].uMovedInFrame = CurrentFrame();
        return;
    }
    if (heldByNoted(pNode))
        return;
    const SScreen screen = CurrentScreen();
    const SBounds drawn = TreeBounds(pNode, screen);
    if (!drawn.touches(screen))
    {
        keep(pNode);
        return;
    }
    pNode->retain();
    MovedIndex().emplace(pNode, moved.size());
    moved.push_back({pNode, pNode->getPosition().x, pNode->getPosition().y, CurrentFrame(), drawn});
}

bool SGStageChanges::movedAPixel()
{
    std::vector<SMoved>& moved = Moved();
    std::unordered_map<const SGNode*, size_t>& index = MovedIndex();
    // Off the stage a node draws nothing; its leaving was noted with its parent.
    size_t uKept = 0;
    for (const SMoved& entry : moved)
    {
        if (entry.pNode->isRunning())
            moved[uKept++] = entry;
        else
            entry.pNode->release();
    }
    if (uKept != moved.size())
    {
        moved.resize(uKept);
        index.clear();
        for (size_t i = 0; i < moved.size(); ++i)
            index.emplace(moved[i].pNode, i);
    }
    const SShift pixelsPerPoint = PixelsPerPoint();
    const unsigned int uFrame = CurrentFrame();
    std::vector<SShift> shifts;
    shifts.reserve(moved.size());
    for (const SMoved& entry : moved)
        shifts.push_back(ScreenShift(entry, pixelsPerPoint));
    // A node is carried by its own move and by those of its moved ancestors.
    for (size_t i = 0; i < moved.size(); ++i)
    {
        SShift shift = shifts[i];
        for (SGNode* pAncestor = moved[i].pNode->getParent(); pAncestor != nullptr; pAncestor = pAncestor->getParent())
            if (const auto found = index.find(pAncestor); found != index.end())
            {
                shift.x += shifts[found->second].x;
                shift.y += shifts[found->second].y;
            }
        // A move that has come to rest is drawn where it ended, however short.
        const bool bResting = moved[i].uMovedInFrame != uFrame && (shift.x != 0.0f || shift.y != 0.0f);
        if (bResting || std::fabs(shift.x) >= 1.0f || std::fabs(shift.y) >= 1.0f)
            return true;
    }
    return false;
}

bool SGStageChanges::needsDraw()
{
    if (!s_bTracking || s_bAll || !s_drawnBefore.isEmpty())
        return true;
    // Only trees noted off the screen are kept now: each matters if it has come onto the screen.
    std::vector<SGNode*>& kept = Kept();
    for (size_t i = 0; i < kept.size();)
    {
        SGNode* pNode = kept[i];
        if (pNode->isRunning())
        {
            if (touchesScreen(pNode))
                return true;
            ++i;
            continue;
        }
        // Off the stage it draws nothing, and its old place was off the screen.
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        pNode->setDrawingChangeNoted(false);
        pNode->release();
    }
    return movedAPixel();
}

bool SGStageChanges::getDamagedRect(SGRect& rect)
{
    if (!s_bTracking || s_bAll)
        return false;
    const SScreen screen = CurrentScreen();
    SBounds damage = s_drawnBefore;
    const auto addNow = [&screen, &damage](SGNode* pNode)
    {
        if (!pNode->isRunning())
            return;
        const SBounds now = TreeBounds(pNode, screen);
        if (now.touches(screen))
            damage.add(now);
    };
    for (SGNode* pNode : Kept())
        addNow(pNode);
    for (const SMoved& entry : Moved())
    {
        damage.add(entry.drawn);
        addNow(entry.pNode);
    }
    if (damage.isEmpty() || damage.covers(screen))
        return false;
    // Filtering and the pixel grid may colour a pixel or two around a box.
    const SShift pixelsPerPoint = PixelsPerPoint();
    const float fMarginX = kMarginPoints + 1.0f / std::max(pixelsPerPoint.x, 0.01f);
    const float fMarginY = kMarginPoints + 1.0f / std::max(pixelsPerPoint.y, 0.01f);
    const float fMinX = std::max(damage.fMinX - fMarginX, screen.fMinX);
    const float fMinY = std::max(damage.fMinY - fMarginY, screen.fMinY);
    const float fMaxX = std::min(damage.fMaxX + fMarginX, screen.fMaxX);
    const float fMaxY = std::min(damage.fMaxY + fMarginY, screen.fMaxY);
    if (!(fMinX < fMaxX && fMinY < fMaxY))
        return false;
    rect.setRect(fMinX, fMinY, fMaxX - fMinX, fMaxY - fMinY);
    return true;
}

void SGStageChanges::didDraw()
{
    s_bAll = false;
    s_drawnBefore = SBounds();
    forgetKept();
}

void SGStageChanges::reset()
{
    forgetKept();
    s_drawnBefore = SBounds();
    s_bAll = true;
    s_bDrawing = false;
}
} // namespace sg2d
