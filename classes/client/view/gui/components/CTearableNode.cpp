/*
 * Lets a finger rip a node's content in two along a jagged line that starts at its left or right
 * edge. Init moves the children into a container; StartTear photographs the container, hides it
 * and shows two polygons cut from the picture, one above the tear and one below. MoveTear follows
 * the finger, Extend lengthens the shared edge, and Finish, reached at the far side or through
 * FinishTear, fires the torn event. The state runs from idle to tearing to torn, and Init or
 * Release sets it back to idle, Release also returning the children.
 */
#include "classes/client/view/gui/components/CTearableNode.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/3rd/polygon/FilledPolygon.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/components/CBendAction.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/game/CGameRandomizer.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cmath>

using namespace sg2d;

namespace
{
constexpr float kDisplacement = 0.5f;
constexpr float kDisplacementScale = 10.0f;
constexpr float kReferenceStep = 20.0f;
constexpr float kBendStrength = 10.0f;
constexpr float kBendDuration = 3.0f;
constexpr int kBendColumns = 20;
constexpr int kBendRows = 2;
constexpr float kSoundThreshold = 1.5f;
constexpr const char* kTearLoop = "FX_OPENCARDS";
constexpr const char* kTearEnd = "FX_OPENCARDS_END";

// Low bound first: a node lower than both clearances keeps its points at the low bound.
float Clamp(float v, float fLow, float fHigh)
{
    return std::max(fLow, std::min(v, fHigh));
}

// Without a randomizer the result is 0, so the tear comes out straight instead of jagged.
float RandomBetween(float a, float b)
{
    CGameRandomizer* pRandomizer = CGameRandomizer::GetInstance();
    return pRandomizer != nullptr ? pRandomizer->GetRandomFloat(a, b) : 0.0f;
}

// The list is a copy, because MoveChildren changes the node's own child array while walking
// through it.
std::vector<SGNode*> ChildrenOf(SGNode* pNode)
{
    std::vector<SGNode*> children;
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    children.push_back(static_cast<SGNode*>(pChild));
    return children;
}

// Moves every child (in order, keeping z-order and tag) from one node to another without cleaning it up.
void MoveChildren(SGNode* pFrom, SGNode* pTo)
{
    for (SGNode* pChild : ChildrenOf(pFrom))
    {
        GameUtils::ReparentNode(pChild, pTo, pChild->getZOrder(), false);
    }
}
} // namespace

CTearableNode::CTearableNode() = default;

CTearableNode::~CTearableNode()
{
    if (IsInitialised())
        CTearableNode::Release();
}

bool CTearableNode::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    m_nState = kIdle;
    m_nDirection = kNone;
    // -1 means that no loop sound is held; update and StopLoop test for it.
    m_nEffectId = -1;
    setTouchEnabled(false);
    m_pContainer = SGNode::create();
    m_pContainer->setContentSize(getContentSize());
    // The children move before the container is added, otherwise the container would be among the
    // children moved into itself.
    MoveChildren(this, m_pContainer);
    addChild(m_pContainer);
    m_fLeft = 0.0f;
    m_fBottom = 0.0f;
    m_fWidth = m_pContainer->getContentSize().width;
    m_fHeight = m_pContainer->getContentSize().height;
    // The two extremes start reversed so that the first Extend replaces both: with a height of 200
    // and a tear at 120, min and max each give 120.
    m_fLowestTear = m_fHeight - m_fBottom;
    m_fHighestTear = 0.0f;
    scheduleUpdate();
    return IsInitialised();
}

void CTearableNode::Release()
{
    if (!IsInitialised())
        return;
    DropTear();
    if (m_pContainer != nullptr)
    {
        // The children have to leave the container before it is removed with cleanup, or they
        // would go with it.
        MoveChildren(m_pContainer, this);
        removeChild(m_pContainer, true);
        m_pContainer = nullptr;
    }
    unscheduleUpdate();
    m_nState = kIdle;
    m_nDirection = kNone;
    CBaseSGBLayer::Release();
}

void CTearableNode::DropTear()
{
    StopLoop();
    // The bend goes before the halves its actions work on, and the picture goes after the halves
    // that draw from it.
    m_pBend.reset();
    for (FilledPolygon** ppHalf : {&m_pUpperHalf, &m_pLowerHalf})
    {
        if (*ppHalf != nullptr)
            (*ppHalf)->removeFromParentAndCleanup(true);
        *ppHalf = nullptr;
    }
    m_pSnapshot.reset();
    m_upperPoints.clear();
    m_lowerPoints.clear();
}

// Begins a tear from the idle state only. Every false return comes before the direction, the sound
// and the halves are touched, so a later touch can try again.
bool CTearableNode::StartTear(const SGPoint& point)
{
    if (!IsInitialised() || m_pContainer == nullptr || m_nState != kIdle)
        return false;
    int nDirection = kNone;
    // The left edge is tested first, so it wins on a node so narrow that a point lies near both.
    if (std::fabs(m_fLeft - point.x) < kEdgeCapture)
        nDirection = kFromLeft;
    else if (std::fabs(m_fWidth - point.x) < kEdgeCapture)
        nDirection = kFromRight;
    if (nDirection == kNone)
        return false;
    if (m_fWidth <= 0.0f || m_fHeight <= 0.0f)
    {
        g_pLogFunc("ERROR", "CTearableNode::StartTear(): nothing to tear (%.1f x %.1f)", m_fWidth, m_fHeight);
        return false;
    }
    // The container is set to the origin at scale 1 and made visible before it is drawn, so the
    // picture lines up with outline points measured from this node's corner.
    m_pContainer->setPosition(SGPoint(0, 0));
    m_pContainer->setAnchorPoint(SGPoint(0, 0));
    m_pContainer->setScale(1.0f);
    m_pContainer->setVisible(true);
    SGSprite* pSnapshot = GameUtils::ConvertNodeToSprite(m_pContainer);
    if (pSnapshot == nullptr)
    {
        g_pLogFunc("ERROR", "CTearableNode::StartTear(): the content could not be photographed");
        return false;
    }
    m_pSnapshot.reset(pSnapshot);
    m_pContainer->setVisible(false);

    m_nDirection = nDirection;
    const bool bFromLeft = nDirection == kFromLeft;
    // The tear begins as a level line at the touch's height, from the grabbed edge to the opposite
    // one.
    m_start = SGPoint(bFromLeft ? m_fLeft : m_fWidth, point.y);
    m_far = SGPoint(bFromLeft ? m_fWidth : m_fLeft, point.y);
    m_finger = SGPoint(point.x + (bFromLeft ? kFingerStep : -kFingerStep),
                       Clamp(point.y, m_fBottom + kClearance, m_fHeight - kClearance));
    m_last = m_start;
    m_fSoundX = m_start.x;
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        m_nEffectId = pSound->PlayEffect(kTearLoop, true);

    // Both outlines run from the far end of the tear over the far and near corners to its near
    // end. Extend can therefore append new points at the back, and the closing edge always leads
    // to front(), the far end.
    const float fLow = m_fBottom + kLowerOffset;
    m_upperPoints = {m_far, SGPoint(m_far.x, m_fHeight), SGPoint(m_start.x, m_fHeight), m_start};
    m_lowerPoints = {SGPoint(m_far.x, m_far.y + kLowerOffset), SGPoint(m_far.x, fLow), SGPoint(m_start.x, fLow),
                     SGPoint(m_start.x, m_start.y + kLowerOffset)};
    m_pUpperHalf = AddHalf(m_upperPoints);
    m_pLowerHalf = AddHalf(m_lowerPoints);
    StartBend();
    m_nState = kTearing;
    Extend();
    return true;
}

FilledPolygon* CTearableNode::AddHalf(const std::vector<SGPoint>& outline)
{
    FilledPolygon* pHalf = FilledPolygon::create(outline, m_pSnapshot);
    pHalf->setPosition(m_pContainer->getPosition());
    addChild(pHalf);
    return pHalf;
}

void CTearableNode::StartBend()
{
    const bool bFromRight = m_nDirection == kFromRight;
    // The nearer the tear starts to the top, the more the upper half bends and the less the lower.
    // At three quarters of the height the strengths are 10 * 0.75 = 7.5 and -10 * 0.25 * 0.25 =
    // -0.625.
    const float fRatio = m_start.y / m_fHeight;
    CBendAction* pUpper = CBendAction::create(
        CBendAction::SBendParams{kBendDuration, kBendColumns, kBendRows, kBendStrength * fRatio, bFromRight ? 1 : 0});
    CBendAction* pLower = CBendAction::create(
        CBendAction::SBendParams{kBendDuration, kBendColumns, kBendRows,
                                 -kBendStrength * (1.0f - fRatio) * (1.0f - fRatio), bFromRight ? 1 : 0});
    pUpper->startWithTarget(m_pUpperHalf);
    pLower->startWithTarget(m_pLowerHalf);
    m_pBend = std::make_unique<CActionController>();
    m_pBend->SetActions({CActionController::SEntry{pUpper, 0.0f, -1}, CActionController::SEntry{pLower, 0.0f, -1}});
    m_pBend->Reset(false);
}

void CTearableNode::MoveTear(const SGPoint& delta)
{
    if (m_nState != kTearing || m_nDirection == kNone)
        return;
    m_finger.x += delta.x;
    m_finger.y = Clamp(m_finger.y + delta.y, m_fBottom + kClearance, m_fHeight - kClearance);
    // The move is turned into a share of the tear's width: 10 units on a span of 200 give 0.05.
    // The sign is flipped below for a tear from the right, so progress counts as positive in both
    // directions.
    const float fSpan = std::fabs(m_start.x - m_far.x);
    const float e = fSpan > 0.0f ? delta.x / fSpan : 0.0f;
    const bool bFromLeft = m_nDirection == kFromLeft;
    const bool bFinished = bFromLeft ? m_finger.x >= m_far.x : m_finger.x <= m_far.x;
    // The line grows only once the finger is more than kFingerStep past the last point in the
    // tear's direction; moving back adds nothing.
    if (!bFinished && (bFromLeft ? m_finger.x > m_last.x + kFingerStep : m_finger.x < m_last.x - kFingerStep))
        Extend();
    // Before finishing: the torn event's listeners may release the node.
    if (m_pBend)
        m_pBend->AdvanceFraction(bFromLeft ? e : -e);
    if (bFinished)
        Finish();
}

void CTearableNode::FinishTear()
{
    // Outside a running tear this does nothing, so the torn event cannot fire twice for one tear.
    if (m_nState == kTearing)
        Finish();
}

void CTearableNode::Finish()
{
    // Putting the finger exactly on the far edge, even after an overshoot, makes Extend take its
    // closing branch.
    m_finger.x = m_far.x;
    Extend();
    if (m_pBend)
        m_pBend->PlayForward(1.0f);
    m_nState = kTorn;
    StopLoop();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayEffect(kTearEnd, false);
    // Fired last: the state is already torn, the loop is stopped, and no member is used
    // afterwards.
    m_tornEvent.Fire(this);
}

void CTearableNode::Extend()
{
    // One step may rise or fall by kMaxRise at most, so a sudden vertical jump of the finger is
    // spread over several steps.
    const SGPoint target(m_finger.x, Clamp(m_finger.y, m_last.y - kMaxRise, m_last.y + kMaxRise));
    // The jags grow with the square root of the step: 20 units give 0.5 * 10 * 1 = 5, and 80 units
    // give 10.
    const float fAmplitude =
        kDisplacement * kDisplacementScale * std::sqrt(std::fabs(target.x - m_last.x) / kReferenceStep);
    std::vector<SGPoint> points;
    AppendJagged(m_last, target, fAmplitude, points);
    // Within kSegment of the far edge no end point is appended; the far end of both outlines moves
    // to the finger instead and closes the line.
    if (std::fabs(target.x - m_far.x) > kSegment)
    {
        points.push_back(target);
    }
    else
    {
        m_far = m_finger;
        m_upperPoints.front() = m_finger;
        m_lowerPoints.front() = SGPoint(m_finger.x, m_finger.y + kLowerOffset);
    }
    for (const SGPoint& p : points)
    {
        // Both halves receive the same points, the lower ones shifted by kLowerOffset, so the
        // ripped edges match.
        m_upperPoints.push_back(p);
        m_lowerPoints.push_back(SGPoint(p.x, p.y + kLowerOffset));
    }
    m_pUpperHalf->setPoints(m_upperPoints);
    m_pLowerHalf->setPoints(m_lowerPoints);
    m_last = target;
    // Heights are measured from the bottom and taken from the step's end points; the jags between
    // them do not count.
    m_fLowestTear = std::min(m_fLowestTear, target.y - m_fBottom);
    m_fHighestTear = std::max(m_fHighestTear, target.y - m_fBottom);
}

// Midpoint displacement: the midpoint first, then each half with half the amplitude; short segments get nothing.
void CTearableNode::AppendJagged(const SGPoint& from, const SGPoint& to, float fAmplitude, std::vector<SGPoint>& out)
{
    // This ends the recursion, as each level halves the distance. A step of four kSegment gets
    // three points: one middle, then one in each half.
    if (std::fabs(to.x - from.x) <= kSegment)
        return;
    const float r = RandomBetween(-fAmplitude, fAmplitude);
    const SGPoint middle((from.x + to.x) / 2.0f,
                         Clamp((from.y + to.y) / 2.0f + r, m_fBottom + kClearance, m_fHeight + kClearance));
    // First half, middle, second half: the points come out in order along the tear. Neither end is
    // included, so the caller adds the target itself.
    AppendJagged(from, middle, fAmplitude / 2.0f, out);
    out.push_back(middle);
    AppendJagged(middle, to, fAmplitude / 2.0f, out);
}

void CTearableNode::update(float)
{
    if (m_nEffectId == -1)
        return;
    CSoundMgr* pSound = CSoundMgr::GetInstance();
    if (pSound == nullptr)
        return;
    if (m_finger.x > m_fSoundX + kSoundThreshold)
    {
        m_fSoundX = m_finger.x;
        pSound->ResumeEffect(m_nEffectId);
    }
    else
    {
        pSound->PauseEffect(m_nEffectId);
    }
}

void CTearableNode::StopLoop()
{
    if (m_nEffectId == -1)
        return;
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->StopEffect(m_nEffectId);
    // Forgetting the id makes a second call harmless, as when DropTear follows Finish.
    m_nEffectId = -1;
}
