#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/match/CCardClashComp.h"
#include "classes/client/view/gui/match/CMatchClashStage.h"
#include "classes/client/view/gui/match/CMatchTutorialSteps.h"
#include "classes/client/view/gui/match/LayoutHandlers.h"
#include "classes/common/game/CMatchTeam.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

class CBarGraph;
class CChampionship;
class CExpandableSlot;
class CField;
class CGameViewDirector;
class CGenericScrollList;
class CMatch;
class CMatchEffortSlider;
class CMatchEvent;
class CMatchFieldComp;
class CMatchPausePopup;
class CMatchPowerMove;
class CPowerMoveButton;
class CShadowLabel;
class CTeam;

namespace sg2d
{
class SGLabelTTF;
class SGProgressTimer;
class SGSet;
class SGSprite;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The live match: the scoreboard with its minute dial, the small pitch, both strength graphs, the list of event
// bars, the bottom panel (effort, power move, change) and the skip and continue buttons. The match plays itself in
// the frame update; this screen follows its signals, holds it through goals and tutorial steps, and hands over to
// the finish screen once it is over.
class CMatchMainLayer : public TTypedInit<CMatchMainLayer, CBaseSGBLayer>, public ICityHeaderConfigurator
{
public:
    static constexpr float kKickOffDelay = 11.0f;
    static constexpr float kIntroSeconds = 1.0f;
    static constexpr float kGoalHold = 1.0f;
    static constexpr float kPowerMoveReplayInterval = 0.6f;
    // The screen's tutorial steps (kNoStep: none).
    using ETutorialStep = CMatchTutorialSteps::EStep;
    using enum CMatchTutorialSteps::EStep;

    struct TMatchClock
    {
        int half = 0;
        int minute = 0;
    };

    struct TMatchInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CChampionship* championship = nullptr;
    };
    using TInfo = TMatchInitInfo;

    // Feed states: what the event list is doing (only the fast switch reads it).
    enum EFeedState : int
    {
        kFeedBeforeKickOff = 0,
        kFeedRunning = 1,
        kFeedGoalShowing = 2,
        kFeedGoalFollowUp = 3,
        kFeedClashOpening = 4,
        kFeedClashOpen = 5,
        kFeedClashResolved = 6,
        kFeedPowerMoveOpening = 7,
        kFeedPowerMoveOpen = 8,
    };

    // Empty before the kick-off (half 0). Mode 1: the running minute of the match ("47'"). Any other mode: the
    // minute capped at the end of its half, then the added minutes ("45'+2", "90'+3").
    static std::string FormatMatchTime(const TMatchClock& clock, int nMode);

    static CMatchMainLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // Gets or creates the screen for the championship's current match and pushes it on the current city scene.
    static CMatchMainLayer* Push(CChampionship* pChampionship);

    CMatchMainLayer();
    ~CMatchMainLayer() override;

    [[nodiscard]] bool Init(const TMatchInitInfo& info);
    void Release() override;
    void onEnter() override;
    void update(float fDt) override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // Scheduled steps, public so that the frame loop's selectors and tests reach them.
    void KickOff(float fDt = 0.0f);
    void OnIntroDone(float fDt = 0.0f);
    void CheckTimeLimit();

    // Match signals.
    void OnEventStarted(CMatchEvent* pEvent);
    void OnHalfTime(CMatch* pMatch);
    void OnMatchFinished(CMatch* pMatch);
    void OnInitiativeChanged(CMatch* pMatch);
    void OnTeamChanged(CTeam* pTeam);
    void OnFastMode(CMatch* pMatch);
    void OnTimeLimit(CMatch* pMatch);

    CMatch* GetMatch() const { return m_pMatch; }
    CChampionship* GetChampionship() const { return m_pChampionship; }
    int GetFeedState() const { return m_nFeedState; }
    int GetTutorialStep() const { return m_nTutorialStep; }
    int GetNextTutorialStep() const { return m_nNextTutorialStep; }
    int GetTutorialAction() const { return m_nTutorialAction; }
    bool IsBottomPanelShown() const { return m_bBottomPanelShown; }
    bool IsSkipButtonShown() const { return m_bSkipShown; }
    bool IsTimeLimitPending() const { return m_bTimeLimitPending; }
    bool IsFastMode() const { return m_bFastMode; }
    bool IsKickedOff() const { return m_bKickedOff; }
    bool IsFinished() const { return m_bFinished; }
    CField* GetLineUpPitch() const { return m_pLineUpPitch; }
    CGenericScrollList* GetEventList() const { return m_pEventList; }
    CExpandableSlot* GetCurrentBar() const { return m_pCurrentBar; }
    // The card clash on show, null between clashes.
    CCardClashComp* GetClashComp() const { return m_clash.GetComp(); }
    CMatchFieldComp* GetPitch() const { return m_pPitch; }
    CBarGraph* GetBarGraph(bool bLocal) const { return bLocal ? m_pLocalBars : m_pVisitorBars; }
    CMatchPausePopup* GetPausePopup() { return OpenPausePopupOf(); }
    CPowerMoveButton* GetPowerMoveButton() const { return m_pPowerMoveButton; }
    CMatchEffortSlider* GetEffortSlider() const { return m_pEffort; }
    sg2d::SGNode* GetNode(const char* szMember) const;
    sg2d::SGLabelTTF* GetClockLabel() const { return m_pMatchTime; }
    sg2d::SGLabelTTF* GetCaptionLabel() const { return m_pTimeLabel; }
    sg2d::SGLabelTTF* GetScoreLabel(bool bLocal) const { return bLocal ? m_pLocalScore : m_pVisitorScore; }
    sg2d::SGProgressTimer* GetRadialClock() const { return m_pRadialClock; }
    sg2d::extension::SGControlButton* GetSkipButton() const { return m_pSkipBtn; }
    sg2d::extension::SGControlButton* GetChangeButton() const { return m_pChangeBtn; }
    sg2d::extension::SGControlButton* GetContinueButton() const { return m_pContinueBtn; }

    // The handlers of the row's callbacks and the runner they run commands through.
    LAYOUT_HANDLERS(CMatchMainLayer);

    // The steps of Init, in its order.
    void ResetState(CChampionship* pChampionship);
    void ShowTeams();
    void NoteControlRests();
    void BindMatch();
    void InitParts();
    void ResetRadialClock();
    void ResetFeed();
    void ShowIdleTexts();
    void PrepareTutorial();
    void PlayIntro();
    void ResumeIntroTargets();
    void OnMatchStarted(bool bDone);
    void OnStartFailed();
    void RemoveLineUpPitch();
    void FadeLineUpMarks();
    void ShowRivalLineUp();
    void ShowBottomPanel(bool bShow, bool bAnimated);
    void ShowSkipButton(bool bShow, bool bAnimated);
    void SlideNode(sg2d::SGNode* pNode, float fY, bool bAnimated);
    void DrawClock();
    void CheckTutorialStep();
    // A step triggered, waiting for its start, or running.
    bool IsTutorialStepUnderWay() const;
    void StartLessonOn(CMatchEvent* pEvent);
    void StartPendingTutorialStep(float fDt = 0.0f);
    void ShowForTutorialStep(CMatchTutorialSteps::EShows shows);
    void EndTutorialStep(ETutorialStep nStep);
    void PauseForTutorialStep(ETutorialStep nStep);
    void HoldControls(bool bBottomPanel, bool bSkip);
    void OpenPausePopup(bool bPlayerPaused);
    void OnPausePopupGone(CMatchPausePopup* pPopup);
    // The pause popup this screen opened while it is still on the scene, else null.
    CMatchPausePopup* OpenPausePopupOf();
    void ForgetPausePopup();
    void OnFinishSlideDone();
    bool IsLocal(const CTeam* pTeam) const;
    void AddEventBar(int nMode, CMatchEvent* pEvent, CMatchPowerMove* pPowerMove);
    void AddGoalBar();
    void CollapseCurrentBar();
    void SetChangeEnabled(bool bEnabled);
    void RestoreControlsAfterClash();
    void DeferConnectionPopups();
    void AllowConnectionPopups();
    void OnChangesLeft(const CMatchTeam::TSubstitutionRequest* pRequest);

    // The event feed, by kind of event.
    void ShowClockAgain();
    void OnUnresolvedEvent(CMatchEvent* pEvent);
    void OnResolvedEvent(CMatchEvent* pEvent);
    void HoldClashForLesson();
    void OpenClashSoon();
    void OpenHeldClash();
    void ShowGoal();

    // The feed's scheduled steps.
    void ShowCardClash(bool bTutorial);
    void ShowCardClashSelector(float fDt);
    void OnCardClashFinished(CCardClashComp* pComp);
    void ShowPowerMoveClash(float fDt = 0.0f);
    void OnPowerMoveClashReady(float fDt = 0.0f);
    void ShowNextPowerMoveClash(CMatchEvent* pEvent);
    void OnPowerMoveClashResolved(CCardClashComp* pComp);
    void ResolveClashAtOnce(float fDt = 0.0f);
    void OnGoalShown(float fDt = 0.0f);
    void ResumeAfterGoal(float fDt = 0.0f);
    void OnPowerMoveEvent(CMatchEvent* pEvent);
    void OnPowerMoveClashDone(float fDt = 0.0f);
    void PlayPowerMoveSteps(float fDt = 0.0f);

    // Layout members.
    CMatchFieldComp* m_pPitch = nullptr;
    CBarGraph* m_pLocalBars = nullptr;
    CBarGraph* m_pVisitorBars = nullptr;
    sg2d::SGLabelTTF* m_pMatchTime = nullptr;
    sg2d::SGLabelTTF* m_pLocalScore = nullptr;
    sg2d::SGLabelTTF* m_pVisitorScore = nullptr;
    CShadowLabel* m_pLocalStrategy = nullptr;
    CShadowLabel* m_pVisitorStrategy = nullptr;
    sg2d::SGLabelTTF* m_pTimeLabel = nullptr;
    sg2d::SGLabelTTF* m_pVersus = nullptr;
    CGenericScrollList* m_pEventList = nullptr;
    sg2d::extension::SGControlButton* m_pSkipBtn = nullptr;
    sg2d::SGLabelTTF* m_pChangeCounter = nullptr;
    sg2d::SGNode* m_pChangeBtnNode = nullptr;
    sg2d::extension::SGControlButton* m_pChangeBtn = nullptr;
    sg2d::SGSprite* m_pCircleClock = nullptr;
    sg2d::SGNode* m_pBottomPanel = nullptr;
    sg2d::SGNode* m_pHalf1 = nullptr;
    sg2d::SGNode* m_pHalf2 = nullptr;
    sg2d::extension::SGControlButton* m_pContinueBtn = nullptr;
    sg2d::SGNode* m_pCrest1 = nullptr;
    sg2d::SGNode* m_pCrest2 = nullptr;
    CShadowLabel* m_pTeamName = nullptr;
    CShadowLabel* m_pRivalName = nullptr;
    sg2d::SGNode* m_pLocalStar = nullptr;
    sg2d::SGNode* m_pRivalStar = nullptr;
    CShadowLabel* m_pYou = nullptr;
    CShadowLabel* m_pRival = nullptr;
    CMatchEffortSlider* m_pEffort = nullptr;
    sg2d::SGNode* m_pEffortNode = nullptr;
    sg2d::SGNode* m_pGameWarning = nullptr;
    sg2d::SGNode* m_pNodeField = nullptr;
    CPowerMoveButton* m_pPowerMoveButton = nullptr;

    CChampionship* m_pChampionship = nullptr;
    CMatch* m_pMatch = nullptr;
    bool m_bShowAllEvents = false;
    int m_nShownMinute = -1;
    CExpandableSlot* m_pCurrentBar = nullptr;
    int m_nBarMaximum = 0;
    bool m_bFastMode = false;
    bool m_bTimeLimitPending = false;
    int m_nFeedState = kFeedBeforeKickOff;
    float m_fBottomPanelRestY = 0.0f;
    float m_fSkipRestY = 0.0f;
    bool m_bBottomPanelShown = true;
    bool m_bSkipShown = true;
    CMatchPowerMove* m_pPowerMove = nullptr;
    int m_nPowerMoveStep = -1;
    // The last step the replay plays: the one that ended the move.
    int m_nPowerMoveLastStep = -1;
    ETutorialStep m_nTutorialStep = kNoStep;
    ETutorialStep m_nNextTutorialStep = kNoStep;
    int m_nTutorialAction = -1;
    // The step started once its one-second delay has passed.
    ETutorialStep m_nPendingStep = kNoStep;
    bool m_bBottomPanelAllowed = true;
    bool m_bSkipAllowed = true;
    sg2d::SGProgressTimer* m_pRadialClock = nullptr;
    sg2d::SGRef<CField> m_pLineUpPitch;
    // The action targets paused while the intro plays, resumed when it ends.
    sg2d::SGRef<sg2d::SGSet> m_pPausedTargets;
    bool m_bKickedOff = false;
    bool m_bFinished = false;
    // Connection popups this screen deferred for a clash or a power move, allowed again when it resolves or goes.
    bool m_bDeferredPopups = false;
    sg2d::SGRef<CMatchPausePopup> m_pPausePopup;
    CScreenCommand m_start;
    CMatchClashStage m_clash;

    TEventListener<CMatchEvent*> m_eventStarted;
    TEventListener<CMatch*> m_halfTime;
    TEventListener<CMatch*> m_finished;
    TEventListener<CMatch*> m_initiative;
    TEventListener<CTeam*> m_localTeam;
    TEventListener<CTeam*> m_rivalTeam;
    TEventListener<const CMatchTeam::TSubstitutionRequest*> m_changesConfirmed;
    TEventListener<const CMatchTeam::TSubstitutionRequest*> m_changesRemoved;
    TEventListener<CMatch*> m_fastMode;
    TEventListener<CMatch*> m_timeLimit;
    TEventListener<CMatchPausePopup*> m_pauseResumed;
    TEventListener<CMatchPausePopup*> m_pauseSimulated;
};
