#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <cstdint>

// The loading screen of the start-up: a status text, a random tip, and a ball rolling along the progress bar
// toward the current progress.
class CSplashScreen : public CBaseSGBLayer
{
public:
    static constexpr float kStartX = 47.0f;
    static constexpr float kBarWidth = 227.0f;
    static constexpr int kTipCount = 5;

    ~CSplashScreen() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Reset();
    // A null text leaves the status as it is.
    void SetProgress(float fValue, const char* szText);

    // The tip key for one step of the random generator (tips 001 to 005).
    static std::string TipKey(int nRandom);
    // The ball's next x for a frame of fDt toward the target progress.
    static float StepBall(float fBallX, float fProgress, float fDt);

    float GetProgress() const { return m_fProgress; }
    sg2d::SGNode* GetStatusLabel() const { return m_pStatusLabel; }
    sg2d::SGNode* GetTipLabel() const { return m_pTipLabel; }
    sg2d::SGNode* GetBall() const { return m_pBall; }
    sg2d::SGNode* GetBar() const { return m_pBar; }

private:
    static void SetLabelText(sg2d::SGNode* pLabel, const char* szText);

    float m_fProgress = 0.0f;
    float m_fStartX = kStartX;
    sg2d::SGNode* m_pStatusLabel = nullptr;
    sg2d::SGNode* m_pTipLabel = nullptr;
    sg2d::SGNode* m_pBall = nullptr;
    sg2d::SGNode* m_pBar = nullptr;
};
