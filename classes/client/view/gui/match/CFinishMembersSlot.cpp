/*
 * Shows the supporters' anger as a marker on a four-colour bar and moves it from the old value to
 * the new one. Init works out the target and lays out the bar; onEnter draws the old value and
 * schedules StartBarAnimation, which sets the speed, starts the sound and turns on update. Each
 * update then moves m_fShown, from which both the marker and the mood text are derived.
 * m_nEffectId holds the playing sound, with -1 for none; onExit and Release both cancel the
 * schedules and stop it.
 */
#include "classes/client/view/gui/match/CFinishMembersSlot.h"

#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cmath>

using sg2d::SGPoint;
using sg2d::SGSize;
using WidgetBinding::Slot;

namespace
{
const CGamePlayerData* PlayerData()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pData != nullptr ? pData->GetWorldData() : nullptr;
    return pWorld != nullptr ? pWorld->GetPlayerData() : nullptr;
}

// The mood level of an anger value against the league's members-lost size.
int MoodLevel(float fValue, int nSize)
{
    // The bounds are strict: for a size of 100, 24 is level 0, 25 is level 1, 50 is level 2 and 75
    // or more is level 3.
    const float fSize = static_cast<float>(nSize);
    if (fValue < 0.25f * fSize)
        return 0;
    if (fValue < 0.5f * fSize)
        return 1;
    if (fValue < 0.75f * fSize)
        return 2;
    return 3;
}
} // namespace

CFinishMembersSlot::~CFinishMembersSlot()
{
    CFinishMembersSlot::Release();
}

bool CFinishMembersSlot::Init(const TSlotInitInfo& row)
{
    if (!CBaseSGBSlot::Init(row))
        return false;
    const CGamePlayerData* pPlayer = PlayerData();
    const int nAnger = pPlayer != nullptr ? pPlayer->GetMembersAnger() : 0;
    m_nMinimum = 0;
    m_nMaximum = pPlayer != nullptr ? pPlayer->GetAngerMax() : 0;
    // The inner max keeps clamp's upper bound from falling below its lower one, which would be
    // undefined behaviour. With anger 40, a change of 20 and a maximum of 100 the target is 60; a
    // change of 80 stops at 100.
    m_nTarget = std::clamp(row.angerChange + nAnger, 0, std::max(m_nMaximum, 0));
    m_fShown = static_cast<float>(nAnger);
    m_fSpeed = 0.0f;
    m_nEffectId = -1;
    WidgetBinding::SetText(m_pTitle, IGameLocalization::Get().Localize("##IDS_SUPPORTERS_STATE_LABEL##"));
    LayOutBar();
    return true;
}

void CFinishMembersSlot::LayOutBar()
{
    if (m_bars[0] == nullptr || m_bars[3] == nullptr)
        return;
    m_fOriginX = m_bars[0]->getPositionX();
    // Runs from the first part's position to the last part's right edge, taking that part's
    // position as its left edge. With both at x 10 and a last width of 200, the bar is 200 wide
    // and the ticks land at 60, 110 and 160.
    m_fBarWidth = m_bars[3]->getPositionX() + m_bars[3]->getContentSize().width - m_fOriginX;
    const float fHeight = m_bars[0]->getContentSize().height;
    // The angry end is on the left: the shorter parts lie over the longer ones, each in its level's colour.
    if (m_pCap1 != nullptr)
        m_pCap1->setColor(GameUtils::GetSupportersMoodColor(3));
    for (int i = 0; i < 3; ++i)
    {
        const float fShare = 0.25f * static_cast<float>(i + 1);
        if (sg2d::extension::SGScale9Sprite* pBar = m_bars[i])
        {
            pBar->setAnchorPoint(SGPoint(0.0f, 0.5f));
            pBar->setContentSize(SGSize(fShare * m_fBarWidth, fHeight));
            pBar->setColor(GameUtils::GetSupportersMoodColor(3 - i));
        }
        if (m_ticks[i] != nullptr)
            m_ticks[i]->setPositionX(m_fOriginX + fShare * m_fBarWidth);
    }
    m_bars[3]->setColor(GameUtils::GetSupportersMoodColor(0));
    if (m_pCap4 != nullptr)
        m_pCap4->setColor(GameUtils::GetSupportersMoodColor(0));
}

float CFinishMembersSlot::GetFraction() const
{
    // A league without a members-lost size has nothing to show along the bar.
    if (m_nMaximum <= m_nMinimum)
        return 0.0f;
    const float fFraction = (m_fShown - static_cast<float>(m_nMinimum)) / static_cast<float>(m_nMaximum - m_nMinimum);
    return std::clamp(fFraction, 0.0f, 1.0f);
}

void CFinishMembersSlot::UpdateMarker()
{
    // The axis is mirrored because anger grows to the left: a fraction of 0.4 puts the marker at
    // 60% of the width.
    if (m_pMarker != nullptr)
        m_pMarker->setPositionX(m_fOriginX + m_fBarWidth * (1.0f - GetFraction()));
}

void CFinishMembersSlot::UpdateMoodLabel()
{
    if (m_pMood == nullptr)
        return;
    // The fraction is cut off first, so the level follows whole anger points: with a maximum of
    // 10, 2.9 counts as 2 and stays level 0, although 2.9 is past the 2.5 bound.
    const int nLevel = MoodLevel(static_cast<float>(static_cast<int>(m_fShown)), m_nMaximum);
    m_pMood->SetText(IGameLocalization::Get().Localize(GameUtils::GetSupportersMoodText(nLevel)));
    m_pMood->setColor(GameUtils::GetSupportersMoodColor(nLevel));
}

void CFinishMembersSlot::onEnter()
{
    CBaseSGBSlot::onEnter();
    UpdateMarker();
    UpdateMoodLabel();
    scheduleOnce(SG_SCHEDULE_SELECTOR(CFinishMembersSlot::StartBarAnimation), kRestSeconds);
}

void CFinishMembersSlot::StartBarAnimation(float)
{
    const float fTarget = static_cast<float>(m_nTarget);
    // The speed is signed and set so that the distance left takes kTravelSeconds, whatever its
    // length: from 40 to 60 it is about 13.3 points a second.
    m_fSpeed = (fTarget - m_fShown) / kTravelSeconds;
    StopSound();
    if (m_fShown > fTarget)
        m_nEffectId = IGameSound::Get().PlayEffect("FX_LEAGUE_POINTS_POS", true);
    else if (m_fShown < fTarget)
        m_nEffectId = IGameSound::Get().PlayEffect("FX_LEAGUE_POINTS_NEG", true);
    scheduleUpdate();
}

void CFinishMembersSlot::update(float fDt)
{
    if (m_fSpeed == 0.0f)
        return;
    const float fRemaining = static_cast<float>(m_nTarget) - m_fShown;
    // Clamping to the distance left stops a long frame from overshooting: with 1 point to go at
    // 13.3 a second, a 0.1 second frame moves 1, not 1.33.
    const float fStep = std::clamp(fDt * m_fSpeed, -std::fabs(fRemaining), std::fabs(fRemaining));
    if (fStep != 0.0f)
    {
        m_fShown += fStep;
        UpdateMarker();
        UpdateMoodLabel();
    }
    // fRemaining was taken before the step, so the sound ends on an update after the marker
    // arrives, not on the same one.
    if (fRemaining == 0.0f && m_nEffectId != -1)
    {
        StopSound();
        if (CSoundMgr* pSound = CSoundMgr::GetInstance())
            pSound->StopAllEffects();
    }
}

void CFinishMembersSlot::StopSound()
{
    if (m_nEffectId == -1)
        return;
    IGameSound::Get().StopEffect(m_nEffectId);
    m_nEffectId = -1;
}

void CFinishMembersSlot::onExit()
{
    CBaseSGBSlot::onExit();
    unscheduleUpdate();
    unschedule(SG_SCHEDULE_SELECTOR(CFinishMembersSlot::StartBarAnimation));
    StopSound();
}

void CFinishMembersSlot::Release()
{
    if (!IsInitialised())
        return;
    unscheduleUpdate();
    unschedule(SG_SCHEDULE_SELECTOR(CFinishMembersSlot::StartBarAnimation));
    StopSound();
    m_fSpeed = 0.0f;
    CBaseSGBSlot::Release();
}

bool CFinishMembersSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGSpriteMarcador", Slot(m_pMarker)},
                                {"bar01", Slot(m_bars[0])},
                                {"bar01A", Slot(m_pCap1)},
                                {"marca01", Slot(m_ticks[0])},
                                {"bar02", Slot(m_bars[1])},
                                {"marca02", Slot(m_ticks[1])},
                                {"bar03", Slot(m_bars[2])},
                                {"marca03", Slot(m_ticks[2])},
                                {"bar04", Slot(m_bars[3])},
                                {"bar04A", Slot(m_pCap4)},
                                {"estadoTituloLbl", Slot(m_pTitle)},
                                {"estadoLbl", Slot(m_pMood)}});
}
