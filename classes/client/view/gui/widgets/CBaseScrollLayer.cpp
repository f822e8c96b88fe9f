/*
 * Adds damped dragging, a glide after release and a pull back from beyond the ends to the scroll
 * view. setContentSize() works out the insets, the furthest positions the container may take. A
 * drag is weakened by GetDragFactor() once it goes past an end, and a release schedules
 * ScrollStep(), which moves the container, works out the next distance and clamps the position
 * until the movement is small enough to stop. m_tScrollDistance carries the speed from one step to
 * the next.
 */
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"

#include "classes/common/data/GameUtils.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/support/SGPointExtension.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <algorithm>
#include <cmath>

using sg2d::SGPoint;

namespace
{
constexpr float kDeadZone = 0.5f;
constexpr float kStepLimit = 10.0f;
constexpr float kDamping = 0.95f;
constexpr float kEdgeSpeed = 30.0f;
constexpr float kPullBack = 8.0f;
constexpr float kStopLength = 0.6f;

float Clamp(float f, float lo, float hi)
{
    // The lower bound wins if the two are crossed: Clamp(5, 10, 0) gives 10.
    return std::max(lo, std::min(hi, f));
}

float OverscrollOn(float p, float lo, float hi, float margin)
{
    // Also keeps the divisions below from dividing by zero.
    if (margin <= 0.0f)
        return 0.0f;
    // The result is the share of the margin that was passed, and its sign points back inside: with
    // lo -200 and margin 20, p at -205 gives 0.25. The 0.01 floor keeps the tiniest overshoot from
    // counting as none.
    if (p < lo)
        return std::max(0.01f, (lo - p) / margin);
    if (p > hi)
        return std::min(-0.01f, (hi - p) / margin);
    return 0.0f;
}

// Near an end the glide is capped so that it slows into the end instead of hitting it.
float SlowNearEdge(float distance, float p, float lo, float hi, float slowdown)
{
    // With hi 0 and slowdown 60, a distance of 15 at p -20 is capped to 30 * 20 / 60 = 10, and at
    // the end itself to 0. The slowdown must be above 0, which UpdateScrollDistance() checks.
    if (distance > 0.0f && p >= hi - slowdown)
        return std::min(distance, kEdgeSpeed * std::max(0.0f, hi - p) / slowdown);
    if (distance < 0.0f && p <= lo + slowdown)
        return std::max(distance, -kEdgeSpeed * std::max(0.0f, p - lo) / slowdown);
    return distance;
}
} // namespace

CBaseScrollLayer::CBaseScrollLayer()
    : m_bInitialised(false), m_bBounce(false), m_bBouncingBack(false), m_bExactBounds(false), m_bInertia(false),
      m_fEdgeSlowdown(0.0f)
{
}

bool CBaseScrollLayer::Init(const TScrollInitInfo& info)
{
    Release();
    // Release() has just cleared m_bInitialised, so a failure returns false.
    if (!initWithViewSize(info.viewSize, info.container))
        return m_bInitialised;
    m_bBounceable = true;
    m_bBounce = info.bounce;
    m_bExactBounds = info.exactBounds;
    m_bounceMargin = info.bounceMargin;
    m_bInertia = info.inertia;
    m_fEdgeSlowdown = info.edgeSlowdown;
    setDirection(info.direction);
    // Must come after the bounce settings above, because setContentSize() reads them to work out
    // the insets.
    setContentSize(info.contentSize);
    SGScrollView::setTouchEnabled(true);
    setTouchPriority(info.touchPriority);
    setDelegate(this);
    m_bBouncingBack = false;
    m_bInitialised = true;
    return true;
}

void CBaseScrollLayer::Release()
{
    m_bInitialised = false;
}

void CBaseScrollLayer::setContentSize(const sg2d::SGSize& size)
{
    SGScrollView::setContentSize(size);
    if (m_pContainer == nullptr)
        return;
    SGPoint max = maxContainerOffset();
    SGPoint min = minContainerOffset();
    if (!m_bBounce || m_bExactBounds)
    {
        m_fMaxInset = max;
        m_fMinInset = min;
        return;
    }
    // Content shorter than the view rests at the top, narrower content at the left.
    const SGPoint d = sg2d::sgpSub(max, min);
    if (d.y < 0)
        max.y = min.y;
    if (d.x < 0)
        min.x = max.x;
    // With ends at -200 and 0 and a margin of 20, the container may travel from -220 to 20.
    m_fMaxInset = sg2d::sgpAdd(max, m_bounceMargin);
    m_fMinInset = sg2d::sgpSub(min, m_bounceMargin);
}

void CBaseScrollLayer::registerWithTouchDispatcher()
{
    // A priority of -1 keeps the layer from being registered for touches at all.
    if (getTouchPriority() == -1)
        return;
    sg2d::SGDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool CBaseScrollLayer::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    return isVisible(true) && SGScrollView::sgTouchBegan(pTouch, pEvent);
}

bool CBaseScrollLayer::IsTracking(sg2d::SGTouch* pTouch)
{
    return m_pTouches != nullptr && m_pTouches->containsObject(pTouch);
}

void CBaseScrollLayer::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (IsTracking(pTouch))
    {
        const SGPoint factor = GetDragFactor();
        const SGPoint p = convertToNodeSpace(static_cast<sg2d::SGTouch*>(m_pTouches->objectAtIndex(0))->getLocation());
        const SGPoint delta = sg2d::sgpSub(p, m_tTouchPoint);
        // Small moves add up until they pass the dead zone.
        if (std::fabs(delta.x) > kDeadZone || std::fabs(delta.y) > kDeadZone)
        {
            // The touch point is set so that only the weakened move lies between it and the
            // finger: with a factor of 0.75 and a move of 10, the base handler finds a gap of 7.5.
            m_tTouchPoint = sg2d::sgpSub(p, SGPoint(factor.x * delta.x, factor.y * delta.y));
            SGScrollView::sgTouchMoved(pTouch, pEvent);
        }
    }
    else
        SGScrollView::sgTouchMoved(pTouch, pEvent);
    SnapContainer();
}

void CBaseScrollLayer::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (IsTracking(pTouch))
    {
        if (m_pTouches->count() == 1 && m_bTouchMoved && isVisible())
        {
            if (m_bInertia)
                schedule(SG_SCHEDULE_SELECTOR(CBaseScrollLayer::ScrollStep));
            else if (m_bBounce)
            {
                // Without inertia the last drag speed is dropped, so the steps only pull the
                // content back from beyond an end.
                m_tScrollDistance = SGPoint(0, 0);
                schedule(SG_SCHEDULE_SELECTOR(CBaseScrollLayer::ScrollStep));
            }
        }
        m_pTouches->removeObject(pTouch);
        if (m_pTouches->count() == 0)
        {
            m_bDragging = false;
            m_bTouchMoved = false;
        }
    }
    SnapContainer();
}

void CBaseScrollLayer::SnapContainer()
{
    if (m_pContainer == nullptr)
        return;
    const SGPoint p = m_pContainer->getPosition();
    // Applied after each move and release, but not in ScrollStep(), where rounding would distort
    // the small steps of a glide.
    m_pContainer->setPosition(SGPoint(GameUtils::Round(p.x), GameUtils::Round(p.y)));
}

SGPoint CBaseScrollLayer::GetDragFactor()
{
    SGPoint factor(1, 1);
    if (!m_bBounce)
        return factor;
    const SGPoint o = GetOverscroll();
    // Overscroll points inwards, so a negative product means the content is still moving outwards.
    // An overscroll of 0.25 then leaves 0.75 of the drag, while dragging back is not weakened.
    if (o.x * m_tScrollDistance.x < 0)
        factor.x = 1 - std::fabs(o.x);
    if (o.y * m_tScrollDistance.y < 0)
        factor.y = 1 - std::fabs(o.y);
    return factor;
}

SGPoint CBaseScrollLayer::GetOverscroll()
{
    if (m_pContainer == nullptr)
        return SGPoint(0, 0);
    // The content's own ends: the insets reach past them by the margin only when the bounds are not exact.
    const SGPoint pad = m_bExactBounds ? SGPoint(0, 0) : m_bounceMargin;
    const SGPoint lo = sg2d::sgpAdd(m_fMinInset, pad);
    const SGPoint hi = sg2d::sgpSub(m_fMaxInset, pad);
    const SGPoint p = m_pContainer->getPosition();
    return SGPoint(OverscrollOn(p.x, lo.x, hi.x, m_bounceMargin.x), OverscrollOn(p.y, lo.y, hi.y, m_bounceMargin.y));
}

void CBaseScrollLayer::ScrollStep(float)
{
    // A new drag stops a running glide, but a pull back under way goes on.
    if (m_bDragging && !m_bBouncingBack)
    {
        StopScrolling();
        return;
    }
    // The clamp comes last and still runs when UpdateScrollDistance() has just stopped the
    // schedule, so the final position lies within the insets too.
    ApplyScrollDistance();
    UpdateScrollDistance();
    ClampToInsets();
}

void CBaseScrollLayer::StopScrolling()
{
    unschedule(SG_SCHEDULE_SELECTOR(CBaseScrollLayer::ScrollStep));
}

void CBaseScrollLayer::ApplyScrollDistance()
{
    if (m_pContainer == nullptr)
        return;
    // Only the step is limited, not the stored distance: away from the ends, a distance of 40
    // moves the content by 10 for about 28 steps before the damping shows.
    const SGPoint step(Clamp(m_tScrollDistance.x, -kStepLimit, kStepLimit),
                       Clamp(m_tScrollDistance.y, -kStepLimit, kStepLimit));
    m_pContainer->setPosition(sg2d::sgpAdd(m_pContainer->getPosition(), step));
}

void CBaseScrollLayer::UpdateScrollDistance()
{
    if (m_pContainer == nullptr)
        return;
    m_tScrollDistance = sg2d::sgpMult(m_tScrollDistance, kDamping);
    if (m_fEdgeSlowdown > 0.0f)
    {
        const SGPoint max = maxContainerOffset();
        const SGPoint min = minContainerOffset();
        const SGPoint p = m_pContainer->getPosition();
        m_tScrollDistance.x = SlowNearEdge(m_tScrollDistance.x, p.x, min.x, max.x, m_fEdgeSlowdown);
        m_tScrollDistance.y = SlowNearEdge(m_tScrollDistance.y, p.y, min.y, max.y, m_fEdgeSlowdown);
    }
    m_bBouncingBack = false;
    if (m_bBounce)
    {
        const SGPoint o = GetOverscroll();
        if (sg2d::sgpLength(o) > 0.1f)
        {
            m_bBouncingBack = true;
            float* const distances[] = {&m_tScrollDistance.x, &m_tScrollDistance.y};
            const float overs[] = {o.x, o.y};
            for (int i = 0; i < 2; ++i)
            {
                if (overs[i] == 0.0f)
                    continue;
                // Still moving outwards: the speed is cut by the overscroll, so -6 at 0.5 becomes
                // -3. Otherwise the content is sent back at a speed that falls as it nears the
                // end, 2 units a step at 0.25.
                if (overs[i] * *distances[i] < -0.01f)
                    *distances[i] *= 1 - std::fabs(overs[i]);
                else
                    *distances[i] = overs[i] * kPullBack;
            }
            // Skips the stop test: the speed can be close to zero while the content turns round,
            // and stopping there would leave it beyond its end.
            return;
        }
    }
    // Damping alone never brings the distance to zero, so the schedule is ended once a step is
    // this small.
    if (sg2d::sgpLength(m_tScrollDistance) < kStopLength)
        StopScrolling();
}

void CBaseScrollLayer::ClampToInsets()
{
    if (m_pContainer == nullptr)
        return;
    const SGPoint p = m_pContainer->getPosition();
    setContentOffset(SGPoint(Clamp(p.x, m_fMinInset.x, m_fMaxInset.x), Clamp(p.y, m_fMinInset.y, m_fMaxInset.y)),
                     false);
}
