/*
 * Turns a handle's position along a track into the home side's effort, from -1 (full defence) to 1
 * (full attack), and back again. Touches go through SetHandleX, which moves the handle, recomputes
 * the value and writes it to the team; update runs the other way each frame, picking up outside
 * changes and recolouring glows and fill. WaitForDirection adds a pause and an animated hint,
 * which sgTouchEnded ends once the handle is released far enough on the side asked for, or Release
 * ends by failing the request.
 */
#include "classes/client/view/gui/match/CMatchEffortSlider.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchTeam.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

using WidgetBinding::Slot;

namespace
{
const sg2d::sgColor3B kFresh{7, 155, 251};
const sg2d::sgColor3B kSpent{250, 7, 7};
// The handle must be released beyond this distance from the centre to meet a request: with
// kAttack, 0.05 does not count and 0.2 does.
constexpr float kReached = 0.1f;
constexpr float kHintOffset = 50.0f;
constexpr const char* kHintFrame = "grpEsp_animOpenCardSlideframe02@2x.png";

} // namespace

CMatchEffortSlider::~CMatchEffortSlider()
{
    CMatchEffortSlider::Release();
}

bool CMatchEffortSlider::Init(const CSliderInitInfo& slider)
{
    if (!CBaseSGBLayer::Init(slider) || !IsInitialised())
        return IsInitialised();
    // The match and the travel limits have to be in place before SetValue below, which maps the
    // value through them and writes the effort to the side.
    m_pMatch = slider.match;
    m_bDragging = false;
    m_fMinValue = -1.0f;
    m_fMaxValue = 1.0f;
    // The track is hidden further down, but its position and width still set how far the handle
    // travels. Without a track both limits are 0 and the value cannot be changed by dragging.
    m_fMinX = m_pTrack != nullptr ? m_pTrack->getPositionX() : 0.0f;
    m_fMaxX = m_pTrack != nullptr ? m_fMinX + m_pTrack->getContentSize().width : 0.0f;
    m_nHintDirection = kNone;
    RemoveHint();
    WidgetBinding::SetText(m_pCaption, GameUtils::Localize("##IDS_EFFORT_BAR##"));
    WidgetBinding::SetText(m_pAttackLabel, GameUtils::Localize("##IDS_CARD_SKILL_ATACK##"));
    WidgetBinding::SetText(m_pDefenceLabel, GameUtils::Localize("##IDS_CARD_SKILL_DEFENSE##"));
    if (m_pTrack != nullptr)
        m_pTrack->setVisible(false);
    for (sg2d::SGNode* pNode : {static_cast<sg2d::SGNode*>(m_pFillBar), static_cast<sg2d::SGNode*>(m_pAttackGlow),
                                static_cast<sg2d::SGNode*>(m_pDefenceGlow), static_cast<sg2d::SGNode*>(m_pAttackLabel),
                                static_cast<sg2d::SGNode*>(m_pDefenceLabel)})
        if (pNode != nullptr)
            pNode->setVisible(true);
    if (m_pFillBar != nullptr)
    {
        m_pFillBar->setStartColor(sg2d::sgColor3B{0, 0, 0});
        m_pFillBar->setEndColor(kFresh);
    }
    // Flat at both ends: up to 0.1 spent stays fully blue, from 0.9 on is fully red, and only the
    // stretch between them blends.
    m_colourScale = {{0.0f, kFresh}, {0.1f, kFresh}, {0.9f, kSpent}, {1.0f, kSpent}};
    // Every start centres the handle and also resets the side's effort to 0 if it was something
    // else.
    SetValue(0.0f, true);
    scheduleUpdate();
    return true;
}

void CMatchEffortSlider::Release()
{
    // Makes a second call harmless, such as the destructor's after an explicit Release.
    if (!IsInitialised())
        return;
    RemoveHint();
    unscheduleUpdate();
    // A request nobody can meet any more fails, and the match it paused plays on.
    if (m_directionResult.GetState() == CKeloLatentObject::STATE_PENDING)
        m_directionResult.Complete(false, -1);
    if (m_bHoldsPause && m_pMatch != nullptr)
        m_pMatch->Resume();
    m_bHoldsPause = false;
    m_nHintDirection = kNone;
    m_bDragging = false;
    m_pMatch = nullptr;
    CBaseSGBLayer::Release();
}

bool CMatchEffortSlider::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The node named ataqueBar serves as the fill for both directions; SetHandleX mirrors it for
    // defence.
    return WidgetBinding::Bind(pName, pNode,
                               {{"controlEsfLabel", Slot(m_pCaption)},
                                {"controlEsfBarra", Slot(m_pTrack)},
                                {"ataqueBar", Slot(m_pFillBar)},
                                {"defenseBar", Slot(m_pDefenceBar)},
                                {"controlEsfMarca", Slot(m_pHandle)},
                                {"ataqueGlow", Slot(m_pAttackGlow)},
                                {"defensaGlow", Slot(m_pDefenceGlow)},
                                {"ataqueLbl", Slot(m_pAttackLabel)},
                                {"defensaLbl", Slot(m_pDefenceLabel)}});
}

CMatchTeam* CMatchEffortSlider::Side() const
{
    return m_pMatch != nullptr ? &m_pMatch->GetHome() : nullptr;
}

void CMatchEffortSlider::SetValue(float fValue, bool bApply)
{
    const float fClamped = GameUtils::ClampFloat(fValue, m_fMinValue, m_fMaxValue);
    // Maps the value range onto the track: with limits 20 and 220, a value of 0.5 lands at 20 +
    // 200 * 1.5 / 2 = 170. SetHandleX then derives m_fValue back from that position, so both entry
    // points share one path.
    SetHandleX(m_fMinX + (m_fMaxX - m_fMinX) * (fClamped - m_fMinValue) / (m_fMaxValue - m_fMinValue), bApply);
}

// Everything that changes the value ends here, which keeps handle, m_fValue, fill and team in
// step. bApply is false when the value came from the team itself, so that it is not written back.
void CMatchEffortSlider::SetHandleX(float fX, bool bApply)
{
    const float fClamped = GameUtils::ClampFloat(fX, m_fMinX, m_fMaxX);
    if (m_pHandle != nullptr)
        m_pHandle->setPositionX(fClamped);
    // A track of no width keeps the value where it is rather than dividing by zero.
    if (m_fMaxX > m_fMinX)
        m_fValue = m_fMinValue + (fClamped - m_fMinX) / (m_fMaxX - m_fMinX) * (m_fMaxValue - m_fMinValue);
    // The signed value is the scale: 0 flattens the bar, 1 shows it in full and negative values
    // mirror it towards defence.
    if (m_pFillBar != nullptr)
        m_pFillBar->setScaleY(m_fValue);
    CMatchTeam* pSide = Side();
    if (bApply && pSide != nullptr && pSide->GetEffort() != m_fValue)
        pSide->SetEffort(m_fValue);
}

sg2d::sgColor3B CMatchEffortSlider::ColourAt(float fSpent) const
{
    if (m_colourScale.empty())
        return kFresh;
    auto previous = m_colourScale.begin();
    // Finds the first stop at or above fSpent and blends from the stop before it: 0.5 falls
    // between 0.1 and 0.9, so fT is 0.4 / 0.8 = 0.5, halfway from blue to red. The clamp keeps
    // values below 0 at the first colour, and values above the last stop fall through to the last
    // one.
    for (auto it = std::next(m_colourScale.begin()); it != m_colourScale.end(); previous = it, ++it)
        if (it->first >= fSpent)
        {
            const float fT = (fSpent - previous->first) / (it->first - previous->first);
            return GameUtils::LerpColor(previous->second, it->second, GameUtils::ClampFloat(fT, 0.0f, 1.0f));
        }
    return m_colourScale.rbegin()->second;
}

void CMatchEffortSlider::update(float)
{
    CMatchTeam* pSide = Side();
    if (pSide == nullptr)
        return;
    // A drag has already written its value to the side, so a difference here means that something
    // else set the effort.
    if (pSide->GetEffort() != m_fValue)
        SetValue(pSide->GetEffort(), false);
    const sg2d::sgColor3B defence = ColourAt(pSide->GetDefenceEffort());
    const sg2d::sgColor3B attack = ColourAt(pSide->GetAttackEffort());
    if (m_pDefenceGlow != nullptr)
        m_pDefenceGlow->setColor(defence);
    if (m_pAttackGlow != nullptr)
        m_pAttackGlow->setColor(attack);
    // The fill takes the colour of the direction it points in; the centre counts as attack.
    if (m_pFillBar != nullptr)
        m_pFillBar->setEndColor(m_fValue < 0.0f ? defence : attack);
}

float CMatchEffortSlider::PointX(sg2d::SGTouch* pTouch)
{
    // SetHandleX sets a position in the handle's parent, so the touch has to be converted into
    // that same space.
    sg2d::SGNode* pSpace = m_pHandle != nullptr && m_pHandle->getParent() != nullptr ? m_pHandle->getParent() : this;
    return pSpace->convertToNodeSpace(pTouch->getLocation()).x;
}

bool CMatchEffortSlider::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (pTouch == nullptr || !IsTouchInside(pTouch))
        return false;
    // The hint is only hidden during the drag, not removed, so that sgTouchEnded can start it
    // again if the request is still unmet.
    if (m_pHintArrow != nullptr)
    {
        m_pHintArrow->stopAllActions();
        m_pHintArrow->setVisible(false);
    }
    SetHandleX(PointX(pTouch), true);
    m_bDragging = true;
    return true;
}

void CMatchEffortSlider::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // Once a drag has begun it goes on outside the control; SetHandleX stops the handle at the
    // track's ends.
    if (pTouch != nullptr && (m_bDragging || IsTouchInside(pTouch)))
        SetHandleX(PointX(pTouch), true);
}

void CMatchEffortSlider::sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    // With no direction requested neither half can hold, so an ordinary drag just ends here.
    const bool bMet =
        (m_nHintDirection == kDefence && m_fValue < -kReached) || (m_nHintDirection == kAttack && m_fValue > kReached);
    if (bMet)
    {
        // Hint, direction and pause are cleared before Complete, so whatever runs on completion
        // finds the slider idle again.
        RemoveHint();
        m_nHintDirection = kNone;
        if (m_bHoldsPause && m_pMatch != nullptr)
            m_pMatch->Resume();
        m_bHoldsPause = false;
        m_directionResult.Complete(true, 0);
        return;
    }
    // The arrow exists only while a request waits, so the player let go too early or on the wrong
    // side and is shown the hint again.
    if (m_pHintArrow != nullptr)
        StartHint();
}

CKeloLatentResult* CMatchEffortSlider::WaitForDirection(int nDirection)
{
    // The request already waiting keeps its direction, hint and pause.
    if (m_directionResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return CKeloLatentResult::FailShared(-1);
    m_directionResult.Reset();
    (void)m_directionResult.Start();
    m_nHintDirection = nDirection;
    StartHint();
    // m_bHoldsPause pairs one Pause with one Resume, given back either by sgTouchEnded or by
    // Release.
    if (m_pMatch != nullptr && !m_bHoldsPause)
    {
        m_pMatch->Pause();
        m_bHoldsPause = true;
    }
    // The result is a member, so the pointer lasts no longer than the slider, and the next
    // accepted request resets it.
    return &m_directionResult;
}

void CMatchEffortSlider::StartHint()
{
    if (m_pHandle == nullptr)
        return;
    if (m_pHintArrow == nullptr)
    {
        m_pHintArrow = sg2d::SGSprite::createWithSpriteFrameName(kHintFrame);
        if (m_pHintArrow == nullptr)
            return;
        m_pHandle->addChild(m_pHintArrow);
    }
    const float fOffset = m_nHintDirection == kDefence  ? -kHintOffset
                          : m_nHintDirection == kAttack ? kHintOffset
                                                        : 0.0f;
    // The moves are relative, so an interrupted run leaves the arrow off centre; stopping it and
    // recentring keeps a restart from drifting.
    m_pHintArrow->stopAllActions();
    m_pHintArrow->setPosition(
        sg2d::SGPoint(m_pHandle->getContentSize().width / 2, m_pHandle->getContentSize().height / 2));
    m_pHintArrow->setOpacity(0);
    m_pHintArrow->setVisible(true);
    // One cycle lasts 2.4 seconds: fade in, slide 50 units towards the side asked for, fade out,
    // then travel back unseen. The two moves cancel out, so each repeat starts from the handle's
    // centre.
    m_pHintArrow->runAction(sg2d::SGRepeatForever::create(static_cast<sg2d::SGActionInterval*>(sg2d::SGSequence::create(
        sg2d::SGFadeTo::create(0.3f, 255),
        sg2d::SGEaseSineInOut::create(sg2d::SGMoveBy::create(0.8f, sg2d::SGPoint(fOffset, 0))),
        sg2d::SGFadeTo::create(0.3f, 0), sg2d::SGMoveBy::create(1.0f, sg2d::SGPoint(-fOffset, 0)), nullptr))));
}

void CMatchEffortSlider::RemoveHint()
{
    if (m_pHintArrow == nullptr)
        return;
    m_pHintArrow->stopAllActions();
    m_pHintArrow->removeFromParentAndCleanup(true);
    // Cleared because the handle may have held the last reference; StartHint creates a new arrow
    // when it finds none.
    m_pHintArrow = nullptr;
}
