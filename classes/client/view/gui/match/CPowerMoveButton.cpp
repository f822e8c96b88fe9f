/*
 * Polls the team's power-move charge every frame and turns it into a ring, glows, particles and a
 * tappable button. SetSGBName swaps the layout's fill sprite for a radial timer, Init resets the
 * display and starts the updates, and Release stops them and lets the team go. Two values are
 * tracked apart: the shown charge drives ring, glows and sparkles, while the enabled flag follows
 * what the team allows and gates taps. Glows and enabling wait kChargeSeconds, the time the ring
 * takes to sweep.
 */
#include "classes/client/view/gui/match/CPowerMoveButton.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/game/CMatchTeam.h"
#include "sg2d/actions/SGProgressTo.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/particle_nodes/SGParticleSystem.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using WidgetBinding::Slot;

namespace
{
constexpr int kFullCharge = 100;
constexpr int kGlowCharge = 50;
constexpr int kInProgress = 2;
// The ring shows from 12 percent (empty) to 88 percent (full).
constexpr float kRingStart = 12.0f;
constexpr float kRingSpan = 76.0f;
constexpr int kGroupedParticles = 2;

} // namespace

CPowerMoveButton::~CPowerMoveButton()
{
    CPowerMoveButton::Release();
}

void CPowerMoveButton::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    // The check on m_pRadialFill makes the swap happen once, even if the name is set again.
    if (m_pFillSprite == nullptr || m_pRadialFill != nullptr || m_pFillSprite->getParent() == nullptr)
        return;
    // The ring is drawn radially from the layout's sprite, which leaves the tree.
    sg2d::SGNode* pParent = m_pFillSprite->getParent();
    m_pFillSprite->setFlipX(true);
    m_pFillSprite->setFlipY(true);
    m_pRadialFill = sg2d::SGProgressTimer::create(m_pFillSprite);
    m_pRadialFill->setType(sg2d::kSGProgressTimerTypeRadial);
    m_pRadialFill->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    m_pRadialFill->setMidpoint(sg2d::SGPoint(0.5f, 0.6f));
    m_pRadialFill->setPosition(m_pFillSprite->getPosition());
    m_pRadialFill->setPercentage(0);
    // Taking over the sprite's z-order keeps the ring at the same depth among its siblings.
    pParent->addChild(m_pRadialFill, m_pFillSprite->getZOrder());
    pParent->sortAllChildren();
    m_pRadialFill->setRotation(180.0f);
    // The sprite leaves last, once the timer has been built from it and has copied its position
    // and z-order.
    m_pFillSprite->removeFromParentAndCleanup(false);
}

bool CPowerMoveButton::Init(const TButtonInitInfo& button)
{
    if (!CBaseSGBLayer::Init(button) || !IsInitialised())
        return IsInitialised();
    m_pTeam = button.team;
    m_nShownCharge = 0;
    m_bEnabled = false;
    if (m_pButton != nullptr)
    {
        (void)m_pButton->Init(CCustomButton::TCustomButtonInitInfo(
            "", true, sgcontrol_selector(CPowerMoveButton::OnTapped), this, nullptr));
        // Starts disabled to agree with m_bEnabled; update() turns it on once the team allows the
        // move.
        m_pButton->SetEnabled(false);
    }
    if (m_pParticles != nullptr)
    {
        m_pParticles->setPositionType(kGroupedParticles);
        m_pParticles->setEndRadiusVar(0.0f);
        m_pParticles->stopSystem();
    }
    if (m_pRadialFill != nullptr)
    {
        m_pRadialFill->stopAllActions();
        m_pRadialFill->setPercentage(kRingStart);
    }
    // Called directly so that the glows match the zero charge at once. RefreshCharge then starts a
    // sweep only if the team already holds some charge; at zero the ring stays at kRingStart.
    OnChargeShown();
    RefreshCharge();
    scheduleUpdate();
    return true;
}

void CPowerMoveButton::Release()
{
    if (!IsInitialised())
        return;
    // Stops update() as well as any pending OnChargeShown or OnEnabled, so none of them fires on a
    // released button.
    unscheduleAllSelectors();
    m_pTeam = nullptr;
    CBaseSGBLayer::Release();
}

bool CPowerMoveButton::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"balonGlow", Slot(m_pBallGlow)},
                                {"balonParticles", Slot(m_pParticles)},
                                {"balonBtn", Slot(m_pButton)},
                                {"flechaGlow1", Slot(m_pArrowGlow1)},
                                {"flechaGlow2", Slot(m_pArrowGlow2)},
                                {"barraRelleno", Slot(m_pFillSprite)}});
}

void CPowerMoveButton::RefreshCharge()
{
    if (m_pTeam == nullptr)
        return;
    // The cast drops any fraction, so a charge of 99.9 would count as 99 and not yet as full.
    const int nCharge = std::max(0, std::min(kFullCharge, static_cast<int>(m_pTeam->GetPowerMoveCharge())));
    // Without this return the per-frame call would restart the sweep and the glow delay every
    // frame.
    if (nCharge == m_nShownCharge)
        return;
    m_nShownCharge = nCharge;
    if (m_pParticles != nullptr)
    {
        if (nCharge < kFullCharge && m_pParticles->isActive())
            m_pParticles->stopSystem();
        else if (nCharge >= kFullCharge && !m_pParticles->isActive())
            m_pParticles->resetSystem();
    }
    scheduleOnce(SG_SCHEDULE_SELECTOR(CPowerMoveButton::OnChargeShown), kChargeSeconds);
    if (m_pRadialFill != nullptr)
    {
        // The previous sweep must end first, or two actions would drive the same percentage. A
        // charge of 25 sweeps to 0.25 * 76 + 12 = 31 percent, and 100 to 88.
        m_pRadialFill->stopAllActions();
        m_pRadialFill->runAction(sg2d::SGProgressTo::create(
            kChargeSeconds, static_cast<float>(nCharge) / kFullCharge * kRingSpan + kRingStart));
    }
}

void CPowerMoveButton::OnChargeShown(float)
{
    // Reads the charge at the time it fires, so a change during the delay is shown with its latest
    // value.
    GameUtils::SetVisible(m_pBallGlow, m_nShownCharge >= kGlowCharge);
    GameUtils::SetVisible(m_pArrowGlow1, m_nShownCharge >= kGlowCharge);
    GameUtils::SetVisible(m_pArrowGlow2, m_nShownCharge > kFullCharge - 1);
}

void CPowerMoveButton::update(float)
{
    RefreshCharge();
    if (m_pTeam == nullptr)
        return;
    // A move in progress counts as usable, so the button is not switched off while it runs.
    const bool bUsable = m_pTeam->CanUsePowerMove() || m_pTeam->GetPowerMoveState() == kInProgress;
    // Only a change gets past here; otherwise OnEnabled would be rescheduled, or the idle timeline
    // restarted, on every frame.
    if (bUsable == m_bEnabled)
        return;
    m_bEnabled = bUsable;
    if (bUsable)
    {
        scheduleOnce(SG_SCHEDULE_SELECTOR(CPowerMoveButton::OnEnabled), kChargeSeconds);
        SetParticleColor(20.0f / 255, 75.0f / 255, 200.0f / 255);
        return;
    }
    // Cancels an enabling still waiting: a side that loses the move within kChargeSeconds would
    // otherwise see the button light up after being disabled.
    unschedule(SG_SCHEDULE_SELECTOR(CPowerMoveButton::OnEnabled));
    if (m_pButton != nullptr)
    {
        m_pButton->SetEnabled(false);
        m_pButton->SetBackgroundColor(sg2d::sgColor3B{100, 100, 100});
    }
    SetParticleColor(6.0f / 255, 30.0f / 255, 120.0f / 255);
    PlayAnimation("Default Timeline", nullptr, nullptr);
}

void CPowerMoveButton::OnEnabled(float)
{
    if (m_pButton != nullptr)
    {
        m_pButton->SetEnabled(true);
        m_pButton->SetBackgroundColor(sg2d::sgColor3B{255, 255, 255});
    }
    // The button may be usable below full charge, as during a move in progress; it is then enabled
    // without the full-charge animation.
    if (m_nShownCharge >= kFullCharge)
        PlayAnimation("anim", nullptr, nullptr);
}

void CPowerMoveButton::OnTapped(sg2d::SGObject*, unsigned int)
{
    if (m_pTeam == nullptr || !m_bEnabled)
        return;
    (void)m_pTeam->TryPowerMove();
    // White stays until update() next sees usability change and sets another colour.
    SetParticleColor(1.0f, 1.0f, 1.0f);
}

void CPowerMoveButton::SetParticleColor(float fRed, float fGreen, float fBlue)
{
    if (m_pParticles != nullptr)
        m_pParticles->setStartColor(sg2d::sgColor4F{fRed, fGreen, fBlue, 1.0f});
}
