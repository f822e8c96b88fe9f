/*
 * Moves a ball along the progress bar toward a target that SetProgress merely stores; update does
 * the moving, frame by frame. The bar's scale and the ball's rotation both derive from the ball's
 * position, so the picture trails the stored progress. The label, ball and bar pointers are filled
 * by name through onAssignSGBMemberVariable and may stay null, which the methods here allow for.
 * Frame updates run between onEnter and onExit.
 */
#include "classes/client/view/gui/scenes/CSplashScreen.h"

#include "KeloFramework/classes/core/CRandom.h"
#include "classes/common/IGameLocalization.h"
#include "sg2d/SGLabelProtocol.h"
#include "sg2d/cocoa/SGString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace sg2d;

namespace
{
const float kMinSpeed = 5.0f;
const float kTurnsDegrees = 3600.0f;
} // namespace

CSplashScreen::~CSplashScreen()
{
    if (IsInitialised())
        CSplashScreen::Release();
}

std::string CSplashScreen::TipKey(int nRandom)
{
    char szKey[32];
    // The remainder plus one maps the draw to 1 to kTipCount: 7 gives 7 % 5 + 1 = 3 and the key
    // ##IDS_LOADING_TIP_003##. The draw must not be negative.
    std::snprintf(szKey, sizeof szKey, "##IDS_LOADING_TIP_%03d##", nRandom % kTipCount + 1);
    return szKey;
}

float CSplashScreen::StepBall(float fBallX, float fProgress, float fDt)
{
    // The speed grows with the gap. At progress 0.5 the target is 47 + 227 * 0.5 = 160.5; from x
    // 47 the gap is 113.5 and the speed 572.5, so a frame of 0.016 moves the ball 9.16. The clamps
    // below stop it exactly on the target.
    const float fTarget = kStartX + kBarWidth * fProgress;
    const float fGap = fTarget - fBallX;
    const float fSpeed = std::max(kMinSpeed, kMinSpeed + kMinSpeed * std::fabs(fGap));
    const float fStep = fSpeed * fDt;
    if (fGap > 0)
        return std::min(fBallX + fStep, fTarget);
    return std::max(fBallX - fStep, fTarget);
}

bool CSplashScreen::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    // With the anchor at the left edge, scaling x makes the bar grow to the right instead of from
    // its middle.
    if (m_pBar)
        m_pBar->setAnchorPoint(SGPoint(0, 0));
    uint32_t uSeed = static_cast<uint32_t>(std::time(nullptr));
    const int nRandom = CRandom::getRand(uSeed);
    SetLabelText(m_pTipLabel, IGameLocalization::Get().Localize(TipKey(nRandom)).c_str());
    return IsInitialised();
}

void CSplashScreen::Release()
{
    if (IsInitialised())
        unscheduleUpdate();
    CBaseSGBLayer::Release();
}

void CSplashScreen::onEnter()
{
    CBaseSGBLayer::onEnter();
    scheduleUpdate();
}

void CSplashScreen::onExit()
{
    CBaseSGBLayer::onExit();
    unscheduleUpdate();
}

void CSplashScreen::Reset()
{
    m_fProgress = 0.0f;
    m_fStartX = kStartX;
    if (m_pBall)
        m_pBall->setPositionX(kStartX);
    if (m_pBar)
        m_pBar->setScaleX(0.0f);
}

void CSplashScreen::SetProgress(float fValue, const char* szText)
{
    m_fProgress = fValue;
    if (szText != nullptr)
        SetLabelText(m_pStatusLabel, szText);
}

void CSplashScreen::update(float fDt)
{
    if (m_pBall == nullptr)
        return;
    const float fX = StepBall(m_pBall->getPositionX(), m_fProgress, fDt);
    m_pBall->setPositionX(fX);
    // At x 160.5 the fraction is 0.5: half the bar, and 1800 degrees, which is five turns of the
    // ball.
    const float fFraction = (fX - kStartX) / kBarWidth;
    if (m_pBar)
        m_pBar->setScaleX(fFraction);
    m_pBall->setRotation(fFraction * kTurnsDegrees);
}

void CSplashScreen::SetLabelText(SGNode* pLabel, const char* szText)
{
    if (auto* pProtocol = dynamic_cast<SGLabelProtocol*>(pLabel))
        pProtocol->setString(szText);
}

bool CSplashScreen::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    const char* szName = pName ? pName->getCString() : "";
    SGNode** ppSlot = std::strcmp(szName, "lbl_status") == 0 ? &m_pStatusLabel
                      : std::strcmp(szName, "lbl_tip") == 0  ? &m_pTipLabel
                      : std::strcmp(szName, "ball") == 0     ? &m_pBall
                      : std::strcmp(szName, "bar") == 0      ? &m_pBar
                                                             : nullptr;
    // Names this class does not know go to the base.
    if (ppSlot == nullptr)
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    *ppSlot = pNode;
    return true;
}
