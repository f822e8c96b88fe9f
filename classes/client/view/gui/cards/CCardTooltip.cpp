/*
 * Moves a tooltip between idle, armed while its timer runs, and armed and shown once OnDelay has
 * fired; Hide and Release both lead back to idle.
 */
#include "classes/client/view/gui/cards/CCardTooltip.h"

#include "classes/client/view/gui/components/CShadowLabel.h"

CCardTooltip::~CCardTooltip()
{
    CCardTooltip::Release();
}

bool CCardTooltip::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_bArmed = false;
    m_bShown = false;
    m_pTarget = nullptr;
    m_pPendingTarget = nullptr;
    return true;
}

void CCardTooltip::Release()
{
    if (!IsInitialised())
        return;
    // The timer has to go before the layer is released, or OnDelay could still be called
    // afterwards.
    unschedule(SG_SCHEDULE_SELECTOR(CCardTooltip::OnDelay));
    m_bArmed = false;
    m_bShown = false;
    m_pTarget = nullptr;
    m_pPendingTarget = nullptr;
    CBaseSGBLayer::Release();
}

void CCardTooltip::ShowDelayed(sg2d::SGNode* pTarget, const std::string& strText, float fDelay)
{
    // Stored ahead of the armed check, so a second call during the delay changes the text OnDelay
    // will write.
    m_strText = strText;
    if (m_bArmed)
        return;
    m_bArmed = true;
    m_bShown = false;
    m_pPendingTarget = pTarget;
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardTooltip::OnDelay), fDelay);
}

void CCardTooltip::OnDelay(float)
{
    if (!m_bArmed)
        return;
    if (m_pLabel != nullptr)
        m_pLabel->SetText(m_strText);
    m_bShown = true;
    m_pTarget = m_pPendingTarget;
    PlayAnimation("show", nullptr, nullptr);
}

void CCardTooltip::Hide()
{
    if (m_bArmed)
    {
        // Hidden before the delay is over, the tooltip never played "show" and needs no "hide".
        if (m_bShown)
            PlayAnimation("hide", nullptr, nullptr);
        m_bArmed = false;
        m_bShown = false;
        unschedule(SG_SCHEDULE_SELECTOR(CCardTooltip::OnDelay));
    }
    m_pTarget = nullptr;
    m_pPendingTarget = nullptr;
}
