/*
 * Scrolls a container node under a fixed window by changing the container's position. Touches
 * drive it: one finger drags, two zoom, and lifting the last finger after a drag schedules a
 * per-frame glide that finishes in relocateContainer. Immediate moves meet in setContentOffset,
 * which tells the delegate; animated ones run as an action beside a scheduled callback that tells
 * it. The resting limits are computed on demand from the sizes, but the wider drag limits are
 * stored and change only in updateInset. initWithViewSize must succeed before the touch, offset or
 * zoom methods are used.
 */
#include "extensions/GUI/SGScrollView.h"

#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/effects/SGGrid.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/sgMacros.h"
#include "sg2d/support/SGPointExtension.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <algorithm>
#include <cmath>

using namespace sg2d;

namespace sg2d::extension
{
namespace
{
// Share of the view size by which content may be pulled past its resting range: a view 200 wide
// allows 40.
constexpr float kInsetRatio = 0.2f;
// Factor applied to the glide's step on each call: a step of 10 falls below 1 after 45 calls.
constexpr float kDeaccelerateRate = 0.95f;
constexpr float kDeaccelerateDistance = 1.0f;
constexpr float kAnimationDuration = 0.15f;

// Into [lo, hi], the upper bound first: when the range is inverted the lower bound wins.
float clampValue(float value, float lo, float hi)
{
    return std::max(std::min(value, hi), lo);
}

SGPoint clampPoint(const SGPoint& point, const SGPoint& lo, const SGPoint& hi)
{
    return SGPoint(clampValue(point.x, lo.x, hi.x), clampValue(point.y, lo.y, hi.y));
}

SGTouch* touchAt(SGArray* pTouches, unsigned int index)
{
    return static_cast<SGTouch*>(pTouches->objectAtIndex(index));
}
} // namespace

SGScrollView::SGScrollView()
    : m_pDelegate(nullptr), m_eDirection(kSGScrollViewDirectionBoth), m_bDragging(false), m_pContainer(nullptr),
      m_bTouchMoved(false), m_bBounceable(false), m_bClippingToBounds(false), m_fTouchLength(0.0f), m_pTouches(nullptr),
      m_fMinScale(0.0f), m_fMaxScale(0.0f)
{
}

SGScrollView::~SGScrollView()
{
    SG_SAFE_RELEASE(m_pTouches);
}

SGScrollView* SGScrollView::create()
{
    SGScrollView* pView = new SGScrollView();
    if (pView->init())
        return static_cast<SGScrollView*>(pView->autorelease());
    delete pView;
    return nullptr;
}

SGScrollView* SGScrollView::create(const SGSize& viewSize, SGNode* pContainer)
{
    SGScrollView* pView = new SGScrollView();
    if (pView->initWithViewSize(viewSize, pContainer))
        return static_cast<SGScrollView*>(pView->autorelease());
    delete pView;
    return nullptr;
}

bool SGScrollView::init()
{
    return initWithViewSize(SGSize(200, 200), nullptr);
}

bool SGScrollView::initWithViewSize(const SGSize& viewSize, SGNode* pContainer)
{
    if (!SGLayer::init())
        return false;
    m_pContainer = pContainer;
    if (m_pContainer == nullptr)
    {
        m_pContainer = SGLayer::create();
        m_pContainer->ignoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(SGPointZero);
    }
    setViewSize(viewSize);
    setTouchEnabled(true);
    // Lets go of the list from an earlier init, which would otherwise leak.
    SG_SAFE_RELEASE(m_pTouches);
    m_pTouches = new SGArray();
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kSGScrollViewDirectionBoth;
    m_pContainer->setPosition(SGPointZero);
    m_fTouchLength = 0.0f;
    // m_pContainer must be set by now: addChild sends a child that is not the container into the
    // container, and only the match puts this one under the view itself.
    addChild(m_pContainer);
    // Equal limits pin setZoomScale to 1 whatever scale is asked for, unless a subclass widens
    // them.
    m_fMinScale = m_fMaxScale = 1.0f;
    return true;
}

void SGScrollView::registerWithTouchDispatcher()
{
    SGDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void SGScrollView::setTouchEnabled(bool enabled)
{
    SGLayer::setTouchEnabled(enabled);
    if (!enabled)
    {
        // Touches dropped here are no longer tracked, so their later end or cancel is ignored and
        // would not clear the flags. A leftover m_bTouchMoved would make sgTouchBegan refuse every
        // new touch.
        m_bDragging = false;
        m_bTouchMoved = false;
        // The list does not exist until initWithViewSize has made it.
        if (m_pTouches != nullptr)
            m_pTouches->removeAllObjects();
    }
}

unsigned int SGScrollView::getTrackedTouchCount() const
{
    return m_pTouches != nullptr ? m_pTouches->count() : 0;
}

void SGScrollView::setViewSize(const SGSize& size)
{
    m_tViewSize = size;
    // The base version is named outright because this class's own setContentSize resizes the
    // container, not the view.
    SGNode::setContentSize(size);
}

void SGScrollView::setContainer(SGNode* pContainer)
{
    if (pContainer == nullptr)
        return;
    // Takes out the old container with what was added to it. m_pContainer has to change before the
    // addChild below, which recognises the container by comparison.
    removeAllChildrenWithCleanup(true);
    m_pContainer = pContainer;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(SGPointZero);
    addChild(m_pContainer);
    setViewSize(m_tViewSize);
}

const SGSize& SGScrollView::getContentSize()
{
    return m_pContainer != nullptr ? m_pContainer->getContentSize() : SGNode::getContentSize();
}

void SGScrollView::setContentSize(const SGSize& size)
{
    if (m_pContainer == nullptr)
        return;
    m_pContainer->setContentSize(size);
    updateInset();
}

void SGScrollView::addChild(SGNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void SGScrollView::addChild(SGNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void SGScrollView::addChild(SGNode* child, int zOrder, int tag)
{
    // With the anchor at the lower left, a position means that corner; the offset limits rely on
    // this for the container.
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(SGPointZero);
    if (child == m_pContainer)
        SGLayer::addChild(child, zOrder, tag);
    else
        m_pContainer->addChild(child, zOrder, tag);
}

SGPoint SGScrollView::maxContainerOffset()
{
    return SGPointZero;
}

// Offset that brings the content's far edge to the view's far edge: a view 200 wide over content
// 500 wide at scale 1 gives -300. Content only 100 wide gives 100, above the maximum of 0;
// clampValue then settles on 100, so small content rests against the right and top edges.
SGPoint SGScrollView::minContainerOffset()
{
    const SGSize& size = m_pContainer->getContentSize();
    return SGPoint(m_tViewSize.width - size.width * m_pContainer->getScaleX(),
                   m_tViewSize.height - size.height * m_pContainer->getScaleY());
}

// With a view 200 wide and content 500 wide the margin is 40, so a drag may range from -340 to 40.
// The stored limits reflect the sizes and scale at the time of the call.
void SGScrollView::updateInset()
{
    if (m_pContainer == nullptr)
        return;
    const SGPoint margin(m_tViewSize.width * kInsetRatio, m_tViewSize.height * kInsetRatio);
    m_fMaxInset = sgpAdd(maxContainerOffset(), margin);
    m_fMinInset = sgpSub(minContainerOffset(), margin);
}

const SGPoint& SGScrollView::getContentOffset()
{
    return m_pContainer->getPosition();
}

void SGScrollView::setContentOffset(SGPoint offset, bool animated)
{
    if (animated)
    {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // A bouncing view takes the offset as given, which is what lets an overshoot show.
    if (!m_bBounceable)
        offset = clampPoint(offset, minContainerOffset(), maxContainerOffset());
    m_pContainer->setPosition(offset);
    if (m_pDelegate != nullptr)
        m_pDelegate->scrollViewDidScroll(this);
}

// The action moves the container without going through setContentOffset, so a scheduled callback
// reports the movement to the delegate until the sequence ends in stoppedAnimatedScroll.
void SGScrollView::setContentOffsetInDuration(SGPoint offset, float dt)
{
    SGFiniteTimeAction* pScroll = SGMoveTo::create(dt, offset);
    SGFiniteTimeAction* pExpire = SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(SGScrollView::stoppedAnimatedScroll));
    m_pContainer->runAction(SGSequence::createWithTwoActions(pScroll, pExpire));
    schedule(SG_SCHEDULE_SELECTOR(SGScrollView::performedAnimatedScroll));
}

void SGScrollView::stoppedAnimatedScroll()
{
    unschedule(SG_SCHEDULE_SELECTOR(SGScrollView::performedAnimatedScroll));
}

void SGScrollView::performedAnimatedScroll(float)
{
    // Once a finger drags, sgTouchMoved reports through setContentOffset, so this callback
    // retires.
    if (m_bDragging)
    {
        unschedule(SG_SCHEDULE_SELECTOR(SGScrollView::performedAnimatedScroll));
        return;
    }
    if (m_pDelegate != nullptr)
        m_pDelegate->scrollViewDidScroll(this);
}

float SGScrollView::getZoomScale()
{
    return m_pContainer->getScaleX();
}

// Keeps the content under a focus point still while the scale changes: the point is noted in
// container space, the scale applied, and the container shifted back by how far the point strayed.
// For an unscaled view at the origin, 200 wide, going from 1 to 2 with limits that allow it, the
// centre at 100 lands on 200, so the container moves by -100.
void SGScrollView::setZoomScale(float s)
{
    if (m_pContainer->getScaleX() == s)
        return;
    const SGPoint centre =
        m_fTouchLength != 0.0f ? m_tTouchPoint : SGPoint(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f);
    const SGPoint worldCentre = convertToWorldSpace(centre);
    // Has to be taken before setScale; afterwards the same call would give a different point of
    // the content.
    const SGPoint oldCentre = m_pContainer->convertToNodeSpace(worldCentre);
    m_pContainer->setScale(std::max(m_fMinScale, std::min(m_fMaxScale, s)));
    if (m_pDelegate != nullptr)
        m_pDelegate->scrollViewDidZoom(this);
    const SGPoint newCentre = m_pContainer->convertToWorldSpace(oldCentre);
    setContentOffset(sgpAdd(m_pContainer->getPosition(), sgpSub(worldCentre, newCentre)), false);
}

// Clamps just the axes the direction allows, and does nothing when the container is already in
// range, so the delegate hears of no empty move. With a minimum of -300, a container at 30 returns
// to 0 and one at -320 to -300.
void SGScrollView::relocateContainer(bool animated)
{
    const SGPoint oldPoint = m_pContainer->getPosition();
    const SGPoint min = minContainerOffset();
    const SGPoint max = maxContainerOffset();
    SGPoint newPoint = oldPoint;
    if (m_eDirection == kSGScrollViewDirectionBoth || m_eDirection == kSGScrollViewDirectionHorizontal)
        newPoint.x = clampValue(newPoint.x, min.x, max.x);
    if (m_eDirection == kSGScrollViewDirectionBoth || m_eDirection == kSGScrollViewDirectionVertical)
        newPoint.y = clampValue(newPoint.y, min.y, max.y);
    if (newPoint.y != oldPoint.y || newPoint.x != oldPoint.x)
        setContentOffset(newPoint, animated);
}

// Moves the container by the last drag step, which shrinks on each call. From -100 with a step of
// -20 it reaches -120 and the step becomes -19. Overshoot is taken off the step first: at 30 with
// a step of 20 and a limit of 40, the move to 50 is cut to 40 and the step becomes (20 - 10) *
// 0.95 = 9.5.
void SGScrollView::deaccelerateScrolling(float)
{
    if (m_bDragging)
    {
        unschedule(SG_SCHEDULE_SELECTOR(SGScrollView::deaccelerateScrolling));
        return;
    }
    const SGPoint moved = sgpAdd(m_pContainer->getPosition(), m_tScrollDistance);
    m_pContainer->setPosition(moved);
    const SGPoint lo = m_bBounceable ? m_fMinInset : minContainerOffset();
    const SGPoint hi = m_bBounceable ? m_fMaxInset : maxContainerOffset();
    const SGPoint clamped = clampPoint(moved, lo, hi);
    m_tScrollDistance = sgpMult(sgpSub(m_tScrollDistance, sgpSub(moved, clamped)), kDeaccelerateRate);
    setContentOffset(clamped, false);
    // Reaching a limit on one axis ends the glide on both; relocateContainer then eases the
    // container back into its resting range.
    if ((std::fabs(m_tScrollDistance.x) <= kDeaccelerateDistance &&
         std::fabs(m_tScrollDistance.y) <= kDeaccelerateDistance) ||
        clamped.x == lo.x || clamped.x == hi.x || clamped.y == lo.y || clamped.y == hi.y)
    {
        unschedule(SG_SCHEDULE_SELECTOR(SGScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

SGRect SGScrollView::getViewRect()
{
    // A position is in the parent's space, so the parent converts it; without a parent it is used
    // as world space.
    const SGPoint screenPos = getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return SGRect(screenPos.x, screenPos.y, m_tViewSize.width, m_tViewSize.height);
}

SGPoint SGScrollView::trackedMidpoint()
{
    const SGPoint a = convertToNodeSpace(touchAt(m_pTouches, 0)->getLocation());
    const SGPoint b = convertToNodeSpace(touchAt(m_pTouches, 1)->getLocation());
    return sgpMult(sgpAdd(a, b), 0.5f);
}

float SGScrollView::trackedLength()
{
    return sgpDistance(m_pContainer->convertToNodeSpace(touchAt(m_pTouches, 0)->getLocation()),
                       m_pContainer->convertToNodeSpace(touchAt(m_pTouches, 1)->getLocation()));
}

bool SGScrollView::sgTouchBegan(SGTouch* touch, SGEvent*)
{
    if (!isVisible(true))
        return false;
    const SGRect frame = getViewRect();
    const SGPoint location = m_pContainer->convertToWorldSpace(m_pContainer->convertToNodeSpace(touch->getLocation()));
    // Once a drag has moved, a second finger is refused, so a drag cannot turn into a pinch
    // midway.
    if (m_pTouches->count() > 2 || m_bTouchMoved || !frame.containsPoint(location))
        return false;
    if (!m_pTouches->containsObject(touch))
        m_pTouches->addObject(touch);
    if (m_pTouches->count() == 1)
    {
        m_tTouchPoint = convertToNodeSpace(touch->getLocation());
        m_bTouchMoved = false;
        // Also stops a running glide, which checks this flag on its next call.
        m_bDragging = true;
        m_tScrollDistance = SGPointZero;
        m_fTouchLength = 0.0f;
    }
    else if (m_pTouches->count() == 2)
    {
        m_tTouchPoint = trackedMidpoint();
        m_fTouchLength = trackedLength();
        // Two tracked touches with this flag down are what sgTouchMoved treats as a pinch.
        m_bDragging = false;
    }
    return true;
}

void SGScrollView::sgTouchMoved(SGTouch* touch, SGEvent*)
{
    if (!isVisible(true) || !m_pTouches->containsObject(touch))
        return;
    if (m_pTouches->count() == 1 && m_bDragging)
    {
        m_bTouchMoved = true;
        const SGRect frame = getViewRect();
        const SGPoint newPoint = convertToNodeSpace(touchAt(m_pTouches, 0)->getLocation());
        SGPoint moveDistance = sgpSub(newPoint, m_tTouchPoint);
        // Stored before the bounds check, so a finger that leaves the window and returns does not
        // make the content jump by the distance covered outside.
        m_tTouchPoint = newPoint;
        if (!frame.containsPoint(convertToWorldSpace(newPoint)))
            return;
        if (m_eDirection == kSGScrollViewDirectionVertical)
            moveDistance.x = 0;
        else if (m_eDirection == kSGScrollViewDirectionHorizontal)
            moveDistance.y = 0;
        const SGPoint unclamped = sgpAdd(m_pContainer->getPosition(), moveDistance);
        m_pContainer->setPosition(unclamped);
        // The drag is held to the wider stored limits; setContentOffset then pulls a view that
        // does not bounce back to the resting range.
        const SGPoint clamped = clampPoint(unclamped, m_fMinInset, m_fMaxInset);
        m_tScrollDistance = sgpSub(moveDistance, sgpSub(clamped, unclamped));
        setContentOffset(clamped, false);
    }
    else if (m_pTouches->count() == 2 && !m_bDragging)
    {
        // Two fingers that began at one point give no length to scale by.
        if (m_fTouchLength == 0.0f)
            return;
        // The length is measured in container space, which already shrinks as the scale grows, so
        // events do not compound. Fingers 100 apart at scale 1 and then 150 apart ask for 1.5; at
        // 200 apart the length reads 133.3, and 1.5 * 133.3 / 100 asks for 2.
        setZoomScale(m_pContainer->getScaleX() * trackedLength() / m_fTouchLength);
    }
}

// An end always lets its touch go, so a touch ended under a hidden ancestor never blocks later ones; only the
// glide needs the view on screen.
void SGScrollView::sgTouchEnded(SGTouch* touch, SGEvent*)
{
    if (!m_pTouches->containsObject(touch))
        return;
    // Tested before the touch is removed and the flags fall: a count of 1 means this is the last
    // finger, and m_bTouchMoved tells a drag from a tap.
    if (m_pTouches->count() == 1 && m_bTouchMoved && isVisible(true))
        schedule(SG_SCHEDULE_SELECTOR(SGScrollView::deaccelerateScrolling));
    m_pTouches->removeObject(touch);
    // A finger left over from a pinch keeps m_bDragging false, so it moves nothing by itself.
    if (m_pTouches->count() == 0)
    {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

// Like an end, a cancel always lets its touch go, whatever the view's visibility.
void SGScrollView::sgTouchCancelled(SGTouch* touch, SGEvent*)
{
    if (!m_pTouches->containsObject(touch))
        return;
    // Unlike an end, a cancel schedules no glide.
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0)
    {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void SGScrollView::beforeDraw()
{
    if (!m_bClippingToBounds)
        return;
    const SGPoint screenPos = getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const float s = getScaleX();
    // On the view the frame is drawn with, whose clip (a frame drawn in part) this one keeps within.
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    // Remembered so that afterDraw pops the clip from the view it was pushed on, even if the
    // director's view or the clipping flag changes during the visit.
    m_pClipView = pDirector != nullptr ? pDirector->getOpenGLView() : nullptr;
    if (m_pClipView == nullptr)
        m_pClipView = SGEGLView::sharedOpenGLView();
    m_pClipView->pushScissor(sgScissorState(true, SGPoint(screenPos.x * s, screenPos.y * s),
                                            SGSize(m_tViewSize.width * s, m_tViewSize.height * s)));
}

void SGScrollView::afterDraw()
{
    if (m_pClipView != nullptr)
        m_pClipView->popScissor();
    m_pClipView = nullptr;
}

// Draws children with a negative z order, then the view, then the rest, all inside the clip. The
// clip lies inside the grid's begin and end, and those inside the matrix push and pop, so each is
// undone in reverse order.
void SGScrollView::visit()
{
    if (!isVisible())
        return;
    vmGLPushMatrix();
    SGGridBase* pGrid = getGrid();
    if (pGrid != nullptr && pGrid->isActive())
        pGrid->beforeDraw(this);
    transform();
    beforeDraw();
    SGArray* pChildren = getChildren();
    if (pChildren != nullptr && pChildren->count() > 0)
    {
        // The loop below stops at the first child with z order 0 or more, which splits the
        // children correctly only when they are sorted; the second loop carries on from the same
        // index.
        sortAllChildren();
        unsigned int i = 0;
        for (; i < pChildren->count(); ++i)
        {
            SGNode* pChild = static_cast<SGNode*>(pChildren->objectAtIndex(i));
            if (pChild->getZOrder() >= 0)
                break;
            pChild->visit();
        }
        draw();
        for (; i < pChildren->count(); ++i)
            static_cast<SGNode*>(pChildren->objectAtIndex(i))->visit();
    }
    else
        draw();
    afterDraw();
    if (pGrid != nullptr && pGrid->isActive())
        pGrid->afterDraw(this);
    vmGLPopMatrix();
}
} // namespace sg2d::extension
