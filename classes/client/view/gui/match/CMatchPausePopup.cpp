/*
 * Keeps a live match paused while a countdown runs, then lets it go on or has the rest simulated.
 * Init takes the pause and, unless a tutorial action holds the player's countdown, schedules
 * update, which reads the seconds left and starts the simulation once they fall below zero. The
 * skip button reaches the same simulation through a confirmation. One flag pairs the pause with a
 * single resume, whichever of resuming, simulating, closing or releasing comes first; another
 * makes the simulation a one-time step and blocks resuming afterwards.
 */
#include "classes/client/view/gui/match/CMatchPausePopup.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
const sg2d::sgColor3B kGrey{166, 166, 166};
} // namespace

CMatchPausePopup* CMatchPausePopup::Show(const TMPInitInfo& info)
{
    return Screens::Open<CMatchPausePopup>(info);
}

CMatchPausePopup::~CMatchPausePopup()
{
    CMatchPausePopup::Release();
}

bool CMatchPausePopup::Init(const TMPInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bSimulating = false;
    WidgetBinding::SetText(m_pSimulating, GameUtils::Localize("##IDS_MATCH_SIMULATING##"));
    if (m_pResume != nullptr)
        (void)m_pResume->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_RESUME##", true, sgcontrol_selector(CMatchPausePopup::OnResume), this, nullptr));
    if (m_pSimulate != nullptr)
        (void)m_pSimulate->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_SKIP##", true, sgcontrol_selector(CMatchPausePopup::OnSkip), this, nullptr));
    m_pMatch = info.match;
    m_bPlayerPaused = info.playerPaused;
    // Without a match there is no pause to hold, and OnResume then ignores its button.
    m_bHoldsPause = m_pMatch != nullptr;
    if (m_pMatch != nullptr)
        m_pMatch->Pause();
    // Set for both forms, but read only for the time-up form; the player's pause takes its seconds
    // from the match manager.
    m_nDeadline = IGameServerInfo::Get().GetServerTime() + kTimeUpSeconds;
    WidgetBinding::SetText(
        m_pTitle, GameUtils::Localize(m_bPlayerPaused ? "##IDS_LBL_MATCHPOPUP_TITLE##" : "##IDS_MATCH_TIME_EXPIRE##"));
    WidgetBinding::SetText(m_pDescription, GameUtils::Localize(m_bPlayerPaused ? "##IDS_LBL_MATCHPOPUP_DESC##"
                                                                               : "##IDS_MATCH_TIME_TOGO##"));
    WidgetBinding::SetText(m_pDescription2, GameUtils::Localize(m_bPlayerPaused ? "##IDS_LBL_MATCHPOPUP_DESC2##"
                                                                                : "##IDS_MATCH_TIME_OFF##"));
    // A busy tutorial stops the player's countdown; the time-up form has no buttons, so it always counts down.
    if (m_bPlayerPaused && CMatch::IsTutorialActionRunning())
    {
        // update is not scheduled on this branch, so the dashes stay and the popup does not
        // simulate by itself. The player has to use a button.
        WidgetBinding::SetText(m_pTime, "--:--");
        // The casts give the list one element type. A widget that was not bound is null, and
        // dynamic_cast of null gives null, so it is skipped.
        for (sg2d::SGNode* pNode : {static_cast<sg2d::SGNode*>(m_pTime), static_cast<sg2d::SGNode*>(m_pDescription),
                                    static_cast<sg2d::SGNode*>(m_pDescription2), m_pTimeBackground})
            if (auto* pRgba = dynamic_cast<sg2d::SGRGBAProtocol*>(pNode))
                pRgba->setColor(kGrey);
        if (m_pShine != nullptr)
            m_pShine->setVisible(false);
    }
    else
        scheduleUpdate();
    // In the time-up form both buttons are disabled, which leaves the countdown to end it.
    for (CCustomButton* pButton : {m_pResume, m_pSimulate})
        if (pButton != nullptr)
            pButton->SetEnabled(m_bPlayerPaused);
    return true;
}

void CMatchPausePopup::Release()
{
    // Makes a second call harmless, such as the destructor's after an earlier release.
    if (!IsInitialised())
        return;
    unscheduleUpdate();
    CloseConfirmation();
    // Has to run before m_pMatch is cleared, or the match would stay paused with nobody left to
    // resume it.
    GivePauseBack();
    m_pMatch = nullptr;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CMatchPausePopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CMatchPausePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The keys must match the names given to the nodes in the layout; a member whose name does not
    // turn up stays null.
    return WidgetBinding::Bind(pName, pNode,
                               {{"titulo", Slot(m_pTitle)},
                                {"descripcion", Slot(m_pDescription)},
                                {"descripcionV2", Slot(m_pDescription2)},
                                {"tiempo", Slot(m_pTime)},
                                {"simulando", Slot(m_pSimulating)},
                                {"resumirBtn", Slot(m_pResume)},
                                {"simularBtn", Slot(m_pSimulate)},
                                {"balonPausa", Slot(m_pBallPause)},
                                {"balonRotation", Slot(m_pBallRotation)},
                                {"timeBackground", Slot(m_pTimeBackground)},
                                {"shine", Slot(m_pShine)}});
}

int CMatchPausePopup::SecondsLeft() const
{
    if (!m_bPlayerPaused)
        return m_nDeadline - IGameServerInfo::Get().GetServerTime();
    const CMatchMgr* pMgr = CGameWorld::GetMatchMgr();
    // Without a manager the answer is 0, which update shows but does not treat as run out.
    return pMgr != nullptr ? pMgr->GetSecondsLeft() : 0;
}

void CMatchPausePopup::update(float)
{
    const int nLeft = SecondsLeft();
    // Zero is still shown and the simulation starts below it. With a deadline of 1005, server time
    // 1005 gives 0 and is displayed, while 1006 gives -1 and simulates.
    if (nLeft >= 0)
        WidgetBinding::SetText(m_pTime, GameUtils::FormatTime(nLeft, false, 2, 0));
    else if (!m_bSimulating)
        Simulate();
}

void CMatchPausePopup::OnResume(sg2d::SGObject*, unsigned int)
{
    if (!m_bHoldsPause || m_bSimulating)
        return;
    // Fired before Close, so listeners run while the match is still paused and the popup has not
    // yet been removed.
    OnResumed.Fire(this);
    Close();
}

void CMatchPausePopup::OnSkip(sg2d::SGObject*, unsigned int)
{
    if (m_bSimulating)
        return;
    CConfirmationPopup::TBPInitInfo info;
    info.title = GameUtils::Localize("##IDS_WARNING_HEADER##");
    info.text = GameUtils::Localize("##IDS_WARNING_SIMULATE##");
    // The accepting button is the one that goes back, so an answer of true keeps the pause and
    // false means simulate.
    info.acceptText = "##IDS_BT_BACK##";
    info.cancelText = "##IDS_BT_CONTINUE##";
    CKeloLatentResult* pResult = CConfirmationPopup::Show(info);
    // A second confirmation gets the shared failed result: it is not ours to remove.
    m_bConfirming = pResult == CConfirmationPopup::GetResult() && !pResult->IsReady();
    AddListener(pResult, this, &CMatchPausePopup::OnSkipConfirmed);
}

void CMatchPausePopup::OnSkipConfirmed(CKeloLatentResult* pResult)
{
    if (pResult == CConfirmationPopup::GetResult())
        m_bConfirming = false;
    // Only "##IDS_BT_CONTINUE##" (done, false) simulates; "##IDS_BT_BACK##" and a failure keep the pause.
    if (pResult == CConfirmationPopup::GetResult() && pResult->GetState() == CKeloLatentObject::STATE_DONE &&
        !*CConfirmationPopup::GetResult()->GetResult())
        Simulate();
}

void CMatchPausePopup::Simulate()
{
    if (m_bSimulating)
        return;
    // Set before anything else, so a call that comes back here from the steps below returns at
    // once.
    m_bSimulating = true;
    // The countdown keeps running under an open question, so time can run out before the player
    // answers it.
    CloseConfirmation();
    PlayAnimation("simular", nullptr, nullptr);
    for (CCustomButton* pButton : {m_pResume, m_pSimulate})
        if (pButton != nullptr)
            pButton->SetEnabled(false);
    if (m_pMatch != nullptr)
    {
        // The pause is returned before the play mode is set, and the flag it clears keeps a later
        // Close or Release from resuming again.
        GivePauseBack();
        m_pMatch->SetFastMode(false);
    }
    OnSimulated.Fire(this);
}

void CMatchPausePopup::Close()
{
    // Done before the removal, after which no member is touched.
    GivePauseBack();
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene(); pScene != nullptr && pScene->IsInStack(this))
        (void)pScene->RemoveLayer(this);
}

void CMatchPausePopup::GivePauseBack()
{
    if (!m_bHoldsPause)
        return;
    // Cleared before Resume, so a nested call triggered by it cannot resume the match twice.
    m_bHoldsPause = false;
    if (m_pMatch != nullptr)
        m_pMatch->Resume();
}

void CMatchPausePopup::CloseConfirmation()
{
    CConfirmationPopup::TResult* pResult = CConfirmationPopup::GetResult();
    // The result is shared by all confirmations. Listeners go first, so that removing the question
    // below cannot answer into OnSkipConfirmed and start a simulation.
    pResult->RemoveListenersOf(this);
    // When this popup has no question open, a confirmation on the scene belongs to someone else
    // and is left alone.
    if (!m_bConfirming)
        return;
    m_bConfirming = false;
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    if (pScene == nullptr)
        return;
    // Searches from the top layer down and removes the first confirmation still waiting for an
    // answer.
    for (CSceneLayer* pLayer = pScene->GetTopLayer(); pLayer != nullptr; pLayer = pScene->GetLayerBelow(pLayer))
        if (auto* pConfirmation = dynamic_cast<CConfirmationPopup*>(pLayer);
            pConfirmation != nullptr && pConfirmation->IsAnswering())
        {
            (void)pScene->RemoveLayer(pConfirmation);
            return;
        }
}
