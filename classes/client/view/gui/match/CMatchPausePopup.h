#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CCustomButton;
class CKeloLatentResult;
class CMatch;
class CShadowLabel;

// Stops a live match and offers to resume it or to simulate the rest. The player's pause shows both buttons;
// the time-up form has none usable. In both a countdown runs, and at zero the popup simulates by itself. The
// popup holds one pause of the match, given back once: by resuming, by simulating or when it goes.
class CMatchPausePopup : public TTypedInit<CMatchPausePopup, CBaseSGBLayer, EOtherInfo::kBaseInitForOthers>
{
public:
    static constexpr int kTimeUpSeconds = 5;

    struct TMPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CMatch* match = nullptr;
        // True for the pause control, false when the time for the match ran out.
        bool playerPaused = true;
    };
    using TInfo = TMPInitInfo;

    // Gets or creates the popup, initialises it and pushes it on the current city scene; null when it cannot.
    static CMatchPausePopup* Show(const TMPInitInfo& info);

    ~CMatchPausePopup() override;

    [[nodiscard]] virtual bool Init(const TMPInitInfo& info);
    // Gives back the pause unless it resumed or simulated, and closes an open confirmation.
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void update(float fDt) override;

    void OnResume(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSkip(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSkipConfirmed(CKeloLatentResult* pResult);
    // Once only: resumes the match in fast, shown play and disables the buttons; the popup stays.
    void Simulate();
    // Removes the popup from the scene by reference (giving its pause back when still held).
    void Close();

    bool IsSimulating() const { return m_bSimulating; }
    bool IsPlayerPaused() const { return m_bPlayerPaused; }
    bool HoldsPause() const { return m_bHoldsPause; }
    CMatch* GetMatch() const { return m_pMatch; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetTime() const { return m_pTime; }
    CShadowLabel* GetSimulatingLabel() const { return m_pSimulating; }
    CCustomButton* GetResumeButton() const { return m_pResume; }
    CCustomButton* GetSimulateButton() const { return m_pSimulate; }

    // Fired with the popup when the player resumes (the popup is leaving the scene).
    TEvent<CMatchPausePopup*> OnResumed;
    // Fired with the popup when it starts the simulation.
    TEvent<CMatchPausePopup*> OnSimulated;

private:
    void GivePauseBack();
    void CloseConfirmation();
    int SecondsLeft() const;

    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pDescription2 = nullptr;
    CShadowLabel* m_pTime = nullptr;
    CShadowLabel* m_pSimulating = nullptr;
    CCustomButton* m_pResume = nullptr;
    CCustomButton* m_pSimulate = nullptr;
    sg2d::SGNode* m_pBallPause = nullptr;
    sg2d::SGNode* m_pBallRotation = nullptr;
    sg2d::SGNode* m_pTimeBackground = nullptr;
    sg2d::SGNode* m_pShine = nullptr;
    CMatch* m_pMatch = nullptr;
    bool m_bSimulating = false;
    bool m_bPlayerPaused = true;
    bool m_bHoldsPause = false;
    int m_nDeadline = 0;
    // The confirmation this popup opened is still open.
    bool m_bConfirming = false;
};
