/*
 * Puts a one-shot timer between Arm and OnShow: the target waits as pending until OnDelay makes it
 * current, and Hide, Init and Release clear everything through Disarm.
 */
#include "classes/client/view/gui/kit/CDelayedCardOverlay.h"

CDelayedCardOverlay::~CDelayedCardOverlay()
{
    CDelayedCardOverlay::Release();
}

bool CDelayedCardOverlay::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    Disarm();
    return true;
}

void CDelayedCardOverlay::Release()
{
    if (!IsInitialised())
        return;
    // Disarms without calling OnHide, so a release starts no hide animation.
    Disarm();
    CBaseSGBLayer::Release();
}

void CDelayedCardOverlay::Disarm()
{
    unschedule(SG_SCHEDULE_SELECTOR(CDelayedCardOverlay::OnDelay));
    m_bArmed = false;
    m_bShown = false;
    m_pTarget = nullptr;
    m_pPendingTarget = nullptr;
}

bool CDelayedCardOverlay::Arm(sg2d::SGNode* pTarget, float fDelay)
{
    if (m_bArmed)
        return false;
    m_bArmed = true;
    m_bShown = false;
    m_pPendingTarget = pTarget;
    scheduleOnce(SG_SCHEDULE_SELECTOR(CDelayedCardOverlay::OnDelay), fDelay);
    return true;
}

void CDelayedCardOverlay::OnDelay(float)
{
    if (!m_bArmed)
        return;
    m_bShown = true;
    m_pTarget = m_pPendingTarget;
    OnShow();
}

void CDelayedCardOverlay::Hide()
{
    // The hook runs before Disarm, while the target and the shown state still hold for the
    // subclass to read.
    if (m_bArmed)
        OnHide(m_bShown);
    Disarm();
}
