#include "classes/client/view/gui/cards/CCardSlideHint.h"

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"

CCardSlideHint* CCardSlideHint::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CCardSlideHint>(pDirector, kName, pParent);
}

CCardSlideHint::~CCardSlideHint()
{
    CCardSlideHint::Release();
}

const char* CCardSlideHint::GetSGBFile()
{
    return "common/resources/layout/components/cardComps/slideHandUp.sgbi";
}

bool CCardSlideHint::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_bArmed = false;
    m_bShown = false;
    m_pTarget = nullptr;
    m_pPendingTarget = nullptr;
    return true;
}

void CCardSlideHint::Release()
{
    if (!IsInitialised())
        return;
    unschedule(SG_SCHEDULE_SELECTOR(CCardSlideHint::OnDelay));
    m_bArmed = false;
    m_pTarget = nullptr;
    m_pPendingTarget = nullptr;
    CBaseSGBLayer::Release();
}

void CCardSlideHint::ShowDelayed(sg2d::SGNode* pTarget, float fDelay)
{
    if (m_bArmed)
        return;
    m_bArmed = true;
    m_bShown = false;
    m_pPendingTarget = pTarget;
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardSlideHint::OnDelay), fDelay);
}

void CCardSlideHint::OnDelay(float)
{
    if (!m_bArmed)
        return;
    m_bShown = true;
    m_pTarget = m_pPendingTarget;
    PlayAnimation("anim", nullptr, nullptr);
}

void CCardSlideHint::Hide()
{
    if (m_bArmed && m_bShown)
    {
        StopAnimation();
        GameUtils::SetSpritesOpacity(this, 0, 0.2f);
    }
    if (m_bArmed)
    {
        m_bArmed = false;
        m_bShown = false;
        unschedule(SG_SCHEDULE_SELECTOR(CCardSlideHint::OnDelay));
    }
    m_pTarget = nullptr;
    m_pPendingTarget = nullptr;
}
