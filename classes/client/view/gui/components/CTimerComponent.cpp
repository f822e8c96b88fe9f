/*
 * Counts whole seconds down and writes the result to a label. Init or SetTime sets the remaining
 * time, update gathers frame time while the timer runs, and Refresh turns the remaining time into
 * text and also settles the running flag. Updates are scheduled only between onEnter and onExit,
 * so the countdown stands still off the stage.
 */
#include "classes/client/view/gui/components/CTimerComponent.h"

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cstring>

using namespace sg2d;

CTimerComponent::~CTimerComponent()
{
    if (IsInitialised())
        CBaseSGBLayer::Release();
}

bool CTimerComponent::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    const STCInitInfo defaults;
    const auto* pInfo = dynamic_cast<const STCInitInfo*>(&info);
    // Any other kind of init info falls back to the defaults: no time, not running, inactive mode.
    if (pInfo == nullptr)
        pInfo = &defaults;
    m_fAccumulator = 0.0f;
    m_nRemainingSeconds = pInfo->nSeconds;
    m_bRunning = m_bRunWhenSet = pInfo->bRun;
    m_nMode = pInfo->nMode;
    // Refresh reads the time, the mode and m_bRunWhenSet, so it comes after all of them.
    Refresh();
    return IsInitialised();
}

void CTimerComponent::SetTime(int nSeconds)
{
    m_nRemainingSeconds = nSeconds;
    m_bRunning = true;
    Refresh();
}

void CTimerComponent::onEnter()
{
    CBaseSGBLayer::onEnter();
    scheduleUpdate();
}

void CTimerComponent::onExit()
{
    CBaseSGBLayer::onExit();
    unscheduleUpdate();
}

void CTimerComponent::update(float fDt)
{
    if (!m_bRunning)
        return;
    m_fAccumulator += fDt;
    const int nWhole = static_cast<int>(m_fAccumulator);
    if (nWhole < 1)
        return;
    // The fraction is carried over so that no time is lost: 0.6 + 0.6 gives 1.2, which takes one
    // second and keeps 0.2. A long frame of 3.4 takes three at once.
    m_fAccumulator -= static_cast<float>(nWhole);
    m_nRemainingSeconds -= nWhole;
    // A long frame can overshoot: 2 seconds left minus 3 would be -1.
    if (m_nRemainingSeconds < 0)
        m_nRemainingSeconds = 0;
    Refresh();
}

void CTimerComponent::Refresh()
{
    if (m_nRemainingSeconds >= 1)
    {
        if (m_pTimeLabel)
        {
            m_pTimeLabel->setString(FormatSecondsDHMS(m_nRemainingSeconds).c_str());
            m_pTimeLabel->setColor(GameUtils::ColorBrightGreen());
        }
        // With time left, running follows the bRun given to Init, whatever the flag was before.
        m_bRunning = m_bRunWhenSet;
        return;
    }
    // A mode outside the two known ones leaves the label's last text in place.
    if (m_pTimeLabel && (m_nMode == kCompletableTask || m_nMode == kInactiveTask))
    {
        const bool bDone = m_nMode == kCompletableTask;
        const std::string strText =
            IGameLocalization::Get().Localize(bDone ? "##IDS_GEN_LAB_COMPLETED##" : "##IDS_TRAINING_LAB_INACTIVO##");
        m_pTimeLabel->setString(strText.c_str());
        m_pTimeLabel->setColor(bDone ? GameUtils::ColorBrightGreen() : GameUtils::ColorBrightRed());
    }
    m_bRunning = false;
}

bool CTimerComponent::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    if (pName == nullptr || std::strcmp(pName->getCString(), "tiempo_lbl") != 0)
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    // A node of another type leaves the pointer null, which Refresh checks, yet the name still
    // counts as taken.
    m_pTimeLabel = dynamic_cast<SGLabelTTF*>(pNode);
    return true;
}
