#include "sg2d/base_nodes/SGStageChanges.h"

#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/effects/SGGrid.h"
#include "sg2d/platform/SGEGLViewProtocol.h"

#include <algorithm>
#include <cstddef>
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

// The nodes noted while they were off the screen, retained; each carries its noted flag until the next drawn frame.
std::vector<SGNode*>& Kept()
{
    static std::vector<SGNode*> s_kept;
    return s_kept;
}

// Until a frame is drawn, every pixel counts as changed.
bool s_bAll = true;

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

void SGStageChanges::noteNode(SGNode* pNode)
{
    if (!s_bTracking || s_bDrawing || s_bAll || !pNode->isRunning())
        return;
    // A noted ancestor's tree holds the node: what the node drew is off the screen, and where it goes is checked
    // with the ancestor.
    for (SGNode* pNoted = pNode; pNoted != nullptr; pNoted = pNoted->getParent())
        if (pNoted->isDrawingChangeNoted())
            return;
    if (touchesScreen(pNode))
    {
        s_bAll = true;
        return;
    }
    // Off the screen as drawn: the node matters again only if it comes onto the screen before the next frame.
    pNode->setDrawingChangeNoted(true);
    pNode->retain();
    Kept().push_back(pNode);
}

bool SGStageChanges::needsDraw()
{
    if (!s_bTracking || s_bAll)
        return true;
    std::vector<SGNode*>& kept = Kept();
    for (size_t i = 0; i < kept.size();)
    {
        SGNode* pNode = kept[i];
        if (pNode->isRunning())
        {
            if (touchesScreen(pNode))
            {
                s_bAll = true;
                return true;
            }
            ++i;
            continue;
        }
        // Off the stage it draws nothing, and its old place was off the screen.
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        pNode->setDrawingChangeNoted(false);
        pNode->release();
    }
    return false;
}

void SGStageChanges::didDraw()
{
    s_bAll = false;
    forgetKept();
}

void SGStageChanges::reset()
{
    forgetKept();
    s_bAll = true;
    s_bDrawing = false;
}
} // namespace sg2d
