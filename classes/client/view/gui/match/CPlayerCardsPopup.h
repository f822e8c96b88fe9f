#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <memory>
#include <vector>

class CAnimableNode;
class CCard;
class CCardFlow;
class CCardFlowCard;
class CCustomBMFontLabel;
class CGameService;
class CMatchEvent;
class CMatchEventDef;
class CMatchEventTimer;
class CMatchEventTimers;
class CMatchPowerMove;

namespace sg2d
{
class SGLabelTTF;
}

// The live match's card picker: the player pulls up, against the clock, the card that plays a clash (or the
// current step of a power move). It shows the clash's title, the skills it asks for, one clock per step on a strip
// of pitch and the eligible cards. The card goes to the event (or the power move) and is the shared answer; a
// picker closed without a card fails the answer (-1).
class CPlayerCardsPopup : public TTypedInit<CPlayerCardsPopup, TResultPopup<CPlayerCardsPopup, CCard*>>
{
public:
    static constexpr int kCarouselTag = 503;
    static constexpr float kCarouselDrop = 400.0f;
    // The widest the clash's title is drawn: the screen less a margin each side.
    static constexpr float kTitleWidth = 300.0f;
    static constexpr float kCountdown = 15.0f;
    static constexpr float kTutorialCountdown = 30.0f;
    static constexpr float kTutorialDelay = 1.5f;
    static constexpr int kPickLesson = 56102;

    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CMatchPowerMove* powerMove = nullptr;
        CMatchEvent* event = nullptr;
        bool tutorial = false;
    };

    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }
    // Closes the open picker, if any, for a clash that is gone: its answer fails (-1) and it touches the clash no
    // more.
    static void Withdraw();
    static CPlayerCardsPopup* GetOpen() { return ms_pOpen; }

    ~CPlayerCardsPopup() override;

    [[nodiscard]] bool Init(const TPopupInitInfo& info);
    void Release() override;
    void onEnter() override;
    void update(float fDt) override;
    void SetSGBName(const char* szName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch*, sg2d::SGEvent*) override { return false; }
    void OnPushEnd() override {}

    CCardFlow* GetCardFlow() const { return m_pCardFlow; }
    sg2d::SGLabelTTF* GetHintLabel() const { return m_pHint; }
    CCustomBMFontLabel* GetTitleLabel() const { return m_pTitle; }
    sg2d::SGNode* GetSkillContainer(int nIndex) const;
    CAnimableNode* GetPickupHint() const { return m_pPickupHint; }
    CMatchEventTimers* GetClocks() const { return m_pClocks; }
    // The clock still counting down for the step to choose, or null.
    CMatchEventTimer* GetRunningClock() const;
    bool IsTutorial() const { return m_bTutorial; }
    int GetTutorialAction() const { return m_nTutorialAction; }
    bool ArePerksShown() const { return m_bPerksShown; }

private:
    struct SClock
    {
        CMatchEventTimer* pClock = nullptr;
        const CMatchEventDef* pDef = nullptr;
    };

    void SetupClocks();
    void Populate();
    void ShowCarousel();
    void OnCarouselRising(const CActionController::SEntry&);
    void OnCarouselShown(CActionController*);
    void OnCardChosen(CCardFlowCard* pComponent);
    void OnCentredCardChanged(CCardFlowCard* pComponent);
    void OnTimeOut(CMatchEventTimer*);
    void OnCountdownOver(float fDt = 0.0f);
    void OnTutorialStart(float fDt = 0.0f);
    void EndTutorial();
    void OnApplicationPaused(CGameService*);
    void OnApplicationResumed(CGameService*);
    void DropIntro();
    // The clash of the step to choose: the power move's current step, else the event.
    const CMatchEventDef* ClashDefinition() const;

    static inline CPlayerCardsPopup* ms_pOpen = nullptr;

    // Layout members.
    CCardFlow* m_pCardFlow = nullptr;
    sg2d::SGLabelTTF* m_pHint = nullptr;
    CCustomBMFontLabel* m_pTitle = nullptr;
    sg2d::SGNode* m_containers[3] = {};
    CAnimableNode* m_pPickupHint = nullptr;
    CMatchEventTimers* m_pClocks = nullptr;
    sg2d::SGNode* m_pNodeBorrar = nullptr;

    CMatchEvent* m_pEvent = nullptr;
    CMatchPowerMove* m_pPowerMove = nullptr;
    std::vector<SClock> m_clocks;
    std::unique_ptr<CActionController> m_pIntro;
    bool m_bPerksShown = false;
    float m_fCarouselRestY = 0.0f;
    bool m_bTutorial = false;
    int m_nTutorialAction = -1;
    bool m_bClocksSet = false;
    // The clash went away: the picker leaves as soon as it can.
    bool m_bWithdrawn = false;

    TEventListener<CCardFlowCard*> m_chosenListener;
    TEventListener<CCardFlowCard*> m_centredListener;
    TEventListener<CActionController*> m_introListener;
    TEventListener<const CActionController::SEntry&> m_risingListener;
    TEventListener<CMatchEventTimer*> m_expiredListener;
    TEventListener<CGameService*> m_pausedListener;
    TEventListener<CGameService*> m_resumedListener;
};
