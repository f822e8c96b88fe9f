/*
 * Runs a countdown clock built from an SGB layout. Binding supplies the nodes, SetSGBName turns
 * the circle into a radial ring, Init stacks the icon and leaves the clock paused, and Start sets
 * the time and schedules update. From there update follows two tracks: m_fTimeLeft drives the
 * out-of-time effect and m_evExpired, while the end of the ring's first action switches to the
 * urgent sound. Both sounds share m_nSoundId, so StopSound comes before each new one.
 */
#include "classes/client/view/gui/match/CMatchEventTimer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/match/CCardClashTimer.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CMatchEventDef.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/actions/SGProgressFromTo.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using WidgetBinding::Slot;

namespace
{
constexpr const char* kMaskFrame = "grpEsp_iconGameMaskColorDefault01@2x.png";
constexpr const char* kCircleFrame = "grpEsp_iconGameCircleFrame@2x.png";
constexpr const char* kTickSound = "FX_MATCH_TIMEOUT_1";
constexpr const char* kUrgentSound = "FX_MATCH_TIMEOUT_2";
const sg2d::sgColor3B kBlack{0, 0, 0};
const sg2d::sgColor3B kMaskTint{32, 125, 252};
const sg2d::sgColor3B kHomeTint{100, 160, 39};
const sg2d::sgColor3B kAwayTint{180, 40, 0};
} // namespace

CMatchEventTimer::CMatchEventTimer() = default;

CMatchEventTimer::~CMatchEventTimer()
{
    CMatchEventTimer::Release();
    // Release skips its own clean-up on a clock that is not initialised, so the held action is
    // dropped here as well.
    ForgetFirstPhase();
}

bool CMatchEventTimer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"noTiempo", Slot(m_pNoTime)},
                                {"haloBack", Slot(m_pHalo)},
                                {"circleClock", Slot(m_pCircle)},
                                {"iconContainer", Slot(m_pIconContainer)}});
}

void CMatchEventTimer::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    // The ring is a radial progress drawn with the layout's circle, standing where the circle stood.
    if (m_pRing != nullptr || m_pCircle == nullptr || m_pCircle->getParent() == nullptr)
        return;
    sg2d::SGNode* pParent = m_pCircle->getParent();
    m_pRing = sg2d::SGProgressTimer::create(m_pCircle);
    m_pRing->setType(sg2d::kSGProgressTimerTypeRadial);
    m_pRing->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    m_pRing->setPosition(m_pCircle->getPosition());
    m_pRing->setPercentage(0.0f);
    pParent->addChild(m_pRing, m_pCircle->getZOrder());
    pParent->sortAllChildren();
    // Detached without cleanup because the ring goes on drawing with this sprite; left in place,
    // the full circle would show beneath the ring. Its position and order were read above, while
    // it still had its parent.
    m_pCircle->removeFromParentAndCleanup(false);
}

bool CMatchEventTimer::Init(const TTimerInitInfo& timer)
{
    if (!CBaseSGBLayer::Init(timer))
        return false;
    setTouchEnabled(false);
    m_pDefinition = timer.definition;
    m_fTimeLeft = 0.0f;
    m_fWarnAt = 0.0f;
    m_bSecondPhase = false;
    if (m_pRing != nullptr)
    {
        m_pRing->stopAllActions();
        m_pRing->setPercentage(0.0f);
        m_pRing->setVisible(true);
    }
    if (m_pIconContainer != nullptr)
    {
        m_pIconContainer->removeAllChildrenWithCleanup(true);
        // The order of adding is the order of drawing: black backing, tinted mask, event icon,
        // circle frame. Only the second mask is remembered, as SetSide recolours it.
        if (sg2d::SGSprite* pBack = AddIcon(kMaskFrame))
            pBack->setColor(kBlack);
        m_pColouredMask = AddIcon(kMaskFrame);
        if (m_pColouredMask != nullptr)
            m_pColouredMask->setColor(kMaskTint);
        if (m_pDefinition != nullptr)
            (void)AddIcon(m_pDefinition->GetIcon());
        (void)AddIcon(kCircleFrame);
    }
    m_bHidden = timer.hidden;
    if (m_bHidden)
        PlayTimeline("interrogante");
    m_bPaused = true;
    return IsInitialised();
}

sg2d::SGSprite* CMatchEventTimer::AddIcon(const std::string& strFrame)
{
    sg2d::SGSprite* pSprite = strFrame.empty() ? nullptr : sg2d::SGSprite::createWithSpriteFrameName(strFrame.c_str());
    if (pSprite == nullptr)
    {
        g_pLogFunc("WARN", "CMatchEventTimer: no icon frame \"%s\"", strFrame.c_str());
        return nullptr;
    }
    pSprite->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    m_pIconContainer->addChild(pSprite);
    return pSprite;
}

void CMatchEventTimer::Release()
{
    if (IsInitialised())
    {
        // A clock let go while it ticks must not leave its looped sound playing.
        StopSound();
        unscheduleUpdate();
        ForgetFirstPhase();
        if (m_pRing != nullptr)
            m_pRing->stopAllActions();
        stopAllActions();
        if (m_pIconContainer != nullptr)
            m_pIconContainer->removeAllChildrenWithCleanup(true);
        m_pColouredMask = nullptr;
        m_pDefinition = nullptr;
        m_bPaused = true;
    }
    CBaseSGBLayer::Release();
}

void CMatchEventTimer::onEnter()
{
    CBaseSGBLayer::onEnter();
}

void CMatchEventTimer::SetSide(bool bHome)
{
    PlayTimeline("jugador");
    if (m_pColouredMask != nullptr)
        m_pColouredMask->setColor(bHome ? kHomeTint : kAwayTint);
}

void CMatchEventTimer::Start(float fDuration)
{
    m_fTimeLeft = fDuration;
    // With a duration of 20 seconds the warning falls at 5 left. The first phase fills the ring
    // from 0 to 75 percent in 15 seconds, and the second covers the last 25 percent in the
    // remaining 5, at the same pace.
    m_fWarnAt = fDuration * kWarnShare;
    m_bSecondPhase = false;
    ForgetFirstPhase();
    if (m_pRing != nullptr)
    {
        m_pRing->stopAllActions();
        m_pRing->setVisible(true);
        // Held in m_pFirstPhase as well as run on the ring, so that update can still ask whether
        // it is done after the ring has dropped it.
        m_pFirstPhase.reset(sg2d::SGProgressFromTo::create(fDuration * (1.0f - kWarnShare), 0.0f, kFirstPhasePercent));
        m_pRing->runAction(m_pFirstPhase);
    }
    StopSound();
    m_nSoundId = IGameSound::Get().PlayEffect(kTickSound, true);
    m_bPaused = false;
    if (m_bHidden)
    {
        PlayTimeline("interroganteADefault");
        m_bHidden = false;
    }
    scheduleUpdate();
}

void CMatchEventTimer::update(float fDt)
{
    if (!m_bPaused)
    {
        // A long frame costs at most kLongestFrame: after a stall of half a second the player
        // loses only 0.1.
        m_fTimeLeft -= std::min(fDt, kLongestFrame);
        const bool bEffectIdle = m_pNoTime == nullptr || m_pNoTime->GetAnimationManager() == nullptr ||
                                 m_pNoTime->GetAnimationManager()->getRunningSequenceId() == -1;
        // Within the warning time the effect is started again whenever it falls idle. Expiry sits
        // in the other branch, so it is signalled on a frame that does not start the effect.
        if (m_fTimeLeft <= m_fWarnAt && m_pNoTime != nullptr && bEffectIdle)
            m_pNoTime->PlayTimeline("escalado");
        else if (m_fTimeLeft <= 0.0f)
        {
            // Unscheduled before the signal so that it fires once per Start. Nothing is touched
            // after Fire, since a handler may release the clock.
            unscheduleUpdate();
            m_evExpired.Fire(this);
            return;
        }
    }
    // The urgent phase follows the ring's action, not m_fWarnAt. Forgetting the action makes this
    // block run once per Start, and the second action takes whatever time is left, held at zero or
    // above.
    if (m_pFirstPhase != nullptr && m_pFirstPhase->isDone())
    {
        StopSound();
        m_nSoundId = IGameSound::Get().PlayEffect(kUrgentSound, true);
        ForgetFirstPhase();
        m_bSecondPhase = true;
        if (m_pRing != nullptr)
            m_pRing->runAction(sg2d::SGProgressFromTo::create(std::max(m_fTimeLeft, 0.0f), kFirstPhasePercent, 100.0f));
    }
}

void CMatchEventTimer::ShowPerks(bool bOn)
{
    if (bOn)
        PlayTimeline("perks");
    else
        stopAllActions();
}

void CMatchEventTimer::Stop()
{
    StopSound();
    if (m_pRing != nullptr)
        m_pRing->setVisible(false);
    if (m_pNoTime != nullptr)
        m_pNoTime->PlayTimeline("noAnim");
    unscheduleUpdate();
}

void CMatchEventTimer::StopSound()
{
    // An id of -1 means no sound is playing, which makes repeated calls harmless and is what
    // IsTicking reads.
    if (m_nSoundId == -1)
        return;
    IGameSound::Get().StopEffect(m_nSoundId);
    m_nSoundId = -1;
}

void CMatchEventTimer::ForgetFirstPhase()
{
    m_pFirstPhase.reset();
}
