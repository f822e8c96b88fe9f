/*
 * Maps the action's condition to a mode, and the mode decides how touches pass and what ends the
 * step. SetupStep picks the mode and connects the condition's event where one is needed; Setup
 * then asks for the effort slider in the two slider modes. The step ends through OnConditionMet,
 * through OnSliderResult, or through a late enough release in the timed mode. Each of these sets
 * kStateWaitingCommands before finishing, and OnStepEnded drops the slider listener and gives the
 * header buttons back.
 */
#include "classes/client/view/gui/tutorial/CTutorialConditionalInput.h"

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"

// Used only as a template argument that names the screen to ask, so the declaration is enough.
class CMatchEffortSlider;

namespace
{
float TooltipDelay()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayer = pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
    // Without content or a player definition the delay falls back to one second.
    return pPlayer != nullptr ? pPlayer->GetTutorialTooltipDelay() : 1.0f;
}
} // namespace

CTutorialConditionalInput::~CTutorialConditionalInput()
{
    // The result is not owned here and may outlive the step, so its listener must not keep
    // pointing at a destroyed object.
    if (m_pSliderResult != nullptr)
        m_pSliderResult->RemoveListenersOf(this);
}

void CTutorialConditionalInput::SetupStep()
{
    CTutorialInput::SetupStep();
    m_nMode = kModeEvent;
    const int nCond = m_info.pActionDef != nullptr ? m_info.pActionDef->GetCond() : 0;
    switch (nCond)
    {
    case kTaskCondition:
        break; // the base waits for the task
    case kTimedReleaseCondition:
        m_nMode = kModeTimedRelease;
        break;
    case kSliderDefenceCondition:
        m_nMode = kModeSliderDefence;
        break;
    case kSliderAttackCondition:
        m_nMode = kModeSliderAttack;
        break;
    case kCardPickCondition:
        m_nMode = kModeCardPick;
        SetHeaderButtons(false);
        // A card pick ends on an event too, so it goes on to connect one; the timed and slider
        // modes skip this.
        [[fallthrough]];
    default:
        if (!ConnectConditionEvent(nCond))
            ReportDesignError("CTutorialConditionalInput::SetupStep - condition " + std::to_string(nCond) +
                              " cannot be waited for in action " +
                              std::to_string(m_info.pActionDef != nullptr ? m_info.pActionDef->GetID() : -1));
        break;
    }
}

// The flag pairs the two calls: buttons are enabled only if this step disabled them, so calling it
// with true repeatedly is harmless. The flag is cleared even when the header has gone.
void CTutorialConditionalInput::SetHeaderButtons(bool bEnabled)
{
    CCityScene* pCity = CCityScene::GetCurrent();
    CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr;
    if (!bEnabled && pHeader != nullptr && !m_bHeaderDisabled)
    {
        pHeader->DisableButtons();
        m_bHeaderDisabled = true;
    }
    else if (bEnabled && m_bHeaderDisabled)
    {
        m_bHeaderDisabled = false;
        if (pHeader != nullptr)
            pHeader->EnableButtons();
    }
}

void CTutorialConditionalInput::Setup()
{
    if (m_info.pActionDef == nullptr || m_info.pActionDef->GetTags().empty())
        return;
    CTutorialInput::Setup();
    if (m_nMode != kModeSliderAttack && m_nMode != kModeSliderDefence)
        return;
    TEffortDirectionArgs slider;
    slider.slider = m_pTarget.get();
    slider.attack = m_nMode == kModeSliderAttack;
    m_pSliderResult = ScreenOpeners::TryAsk<CMatchEffortSlider, TEffortDirectionArgs>(slider);
    if (m_pSliderResult == nullptr)
    {
        if (m_nStepState != kStateEnded)
            ReportDesignError("CTutorialConditionalInput::Setup - action " +
                              std::to_string(m_info.pActionDef->GetID()) + " needs the effort slider");
        return;
    }
    // A result that is ready on return is handled directly rather than through a listener.
    if (m_pSliderResult->IsReady())
        OnSliderResult(m_pSliderResult);
    else
        AddListener(m_pSliderResult, this, &CTutorialConditionalInput::OnSliderResult);
}

void CTutorialConditionalInput::OnSliderResult(CKeloLatentResult* pResult)
{
    // Cleared first, so that the end of the step does not touch a result that has already
    // answered.
    m_pSliderResult = nullptr;
    if (pResult == nullptr || pResult->GetState() != CKeloLatentObject::STATE_DONE || m_nStepState == kStateEnded)
        return;
    RemoveSelf();
    m_nStepState = kStateWaitingCommands;
    // Goes straight to ITutorialLayer, past the Finish overrides of this class and CTutorialInput;
    // the header needs no restoring, as only the card pick mode disables it.
    ITutorialLayer::Finish();
}

bool CTutorialConditionalInput::IsTouchAccepted(sg2d::SGTouch* pTouch)
{
    // While a card is being picked every touch is accepted, whatever the base class would say.
    return m_nMode == kModeCardPick || CTutorialInput::IsTouchAccepted(pTouch);
}

void CTutorialConditionalInput::Highlight(sg2d::SGNode* pNode)
{
    if (m_nMode == kModeEvent || m_nMode == kModeSliderAttack || m_nMode == kModeSliderDefence)
        CTutorialInput::Highlight(pNode);
}

bool CTutorialConditionalInput::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (m_nStepState == kStateWaitingCommands || m_nStepState == kStateEnded)
        return false;
    // The base class runs first so that it can pass the touch on; the timed mode then claims the
    // touch even if the base refused it, since the release is what ends the step.
    return CTutorialInput::sgTouchBegan(pTouch, pEvent) || m_nMode == kModeTimedRelease;
}

void CTutorialConditionalInput::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // Drags reach the touched layer only where the step needs them: for cards and for the slider.
    if ((m_nMode == kModeCardPick || m_nMode == kModeSliderAttack || m_nMode == kModeSliderDefence) &&
        m_pTouchedLayer != nullptr)
        m_pTouchedLayer->sgTouchMoved(OwnTouch(pTouch), pEvent);
}

void CTutorialConditionalInput::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (m_nMode == kModeSliderAttack || m_nMode == kModeSliderDefence)
    {
        // The slider gets its release, but the step goes on until the slider's result arrives.
        if (m_pTouchedLayer != nullptr)
            m_pTouchedLayer->sgTouchEnded(OwnTouch(pTouch), pEvent);
        m_pTouchedLayer = nullptr;
        return;
    }
    if (m_nMode == kModeTimedRelease)
    {
        // With a delay of 1.0, a release at 0.6 seconds leaves the step up and one at 1.2 ends it.
        if (m_fElapsed < TooltipDelay() || m_nStepState == kStateEnded)
            return;
        // The step is taken off before the release is passed on, so whatever the release triggers
        // runs with this layer already removed.
        RemoveSelf();
        m_nStepState = kStateWaitingCommands;
        if (m_pTouchedLayer != nullptr)
            m_pTouchedLayer->sgTouchEnded(MakeReleaseTouch(pTouch), pEvent);
        m_pTouchedLayer = nullptr;
        Finish();
        return;
    }
    CTutorialInput::sgTouchEnded(pTouch, pEvent);
}

void CTutorialConditionalInput::HandOverRelease(sg2d::SGTouch* pTouch)
{
    // The release only passes on: the step waits for its signal.
    m_nStepState = kStateFresh;
    if (m_pTouchedLayer != nullptr)
        m_pTouchedLayer->sgTouchEnded(pTouch, nullptr);
    m_pTouchedLayer = nullptr;
}

void CTutorialConditionalInput::OnConditionMet()
{
    if (m_nStepState == kStateEnded)
        return;
    // Finish restores the header buttons only in this state, so it has to be set first.
    m_nStepState = kStateWaitingCommands;
    Finish();
}

void CTutorialConditionalInput::Finish()
{
    if (m_nStepState == kStateWaitingCommands)
        SetHeaderButtons(true);
    CTutorialInput::Finish();
}

void CTutorialConditionalInput::OnStepEnded()
{
    if (m_pSliderResult != nullptr)
        m_pSliderResult->RemoveListenersOf(this);
    m_pSliderResult = nullptr;
    // Covers a step that ends without passing through Finish in the waiting state; it does nothing
    // if the buttons are already back.
    SetHeaderButtons(true);
    CTutorialInput::OnStepEnded();
}
