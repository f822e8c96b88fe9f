/*
 * Plays a running match on screen: an intro with both line-ups, the kick-off, then a list of event
 * bars fed by the match's own events until its finish event. Init binds the current match and
 * schedules KickOff, while onEnter chooses the tutorial lesson and starts the intro. Match events
 * enter through OnEventStarted, which shows resolved ones at once and sends unresolved ones
 * through a clash that is settled later by a scheduled call. m_nFeedState records which of those
 * delayed calls is due, so that OnFastMode can cut it short. Lessons hold the match with Pause and
 * must give each pause back. Release undoes the listeners, schedules and paused actions, so the
 * layer can be initialised again.
 */
#include "classes/client/view/gui/match/CMatchMainLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/match/CCardClashComp.h"
#include "classes/client/view/gui/match/CGoalEventSlot.h"
#include "classes/client/view/gui/match/CMatchEffortSlider.h"
#include "classes/client/view/gui/match/CMatchEventSlot.h"
#include "classes/client/view/gui/match/CMatchFieldComp.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/match/CMatchTeamLayer.h"
#include "classes/client/view/gui/match/CPowerMoveButton.h"
#include "classes/client/view/gui/match/LayoutBindings.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchMgr.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGActionManager.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseBackIn.h"
#include "sg2d/actions/SGEaseExponentialIn.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGProgressTo.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGSet.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using MatchScreens::Localize;

namespace
{
// Length of a half in match minutes. The clock counts from zero within each half, so the second
// half starts at 1 * 45 and anything past 45 is added time.
constexpr int kHalfMinutes = 45;
constexpr float kSlideSeconds = 0.6f;
// A full turn of the dial is 60 minutes, not a half: minute 30 fills 50 percent and minute 45
// fills 75.
constexpr float kDialMinutes = 60.0f;
// Counted from the end of the intro: the home line-up stays for 3.2 seconds, its marks fade for
// 0.3, and the rival's line-up is set 3.5 seconds in.
constexpr float kMarksFadeDelay = 3.2f;
constexpr float kMarksFade = 0.3f;
// Used on both sides of a clash: between the event's bar and the opening of the cards, and again
// between the end of the clash and the resolving of its event.
constexpr float kClashDelay = 0.3f;
constexpr float kPowerMoveClashDelay = 1.0f;
// From the power move's empty clash to its first step staged.
constexpr float kPowerMoveClashReady = 0.5f;
// The match is already paused during this second; the lesson itself starts when it has passed.
constexpr float kTutorialStepDelay = 1.0f;
// Event type queued once the power move's replay is over, if the change lesson is the next one
// waiting.
constexpr int kPowerMoveTutorialFollowUp = CMatchEventDef::kTiredInjury;

// Tags the tutorial's layers find the panels by (the bars' tags are their steps').
constexpr int kTagBottomPanel = 506;
constexpr int kTagChangeButton = 507;
constexpr int kTagSkipButton = 511;

using EStart = CMatchTutorialSteps::EStart;
using EShows = CMatchTutorialSteps::EShows;

// The action targets paused while an intro plays; one intro at a time.
sg2d::SGSet* s_pIntroPausedTargets = nullptr;

CTutorialMgr* Tutorial()
{
    return CGameWorld::GetTutorialMgr();
}

int LessonAction(CMatchTutorialSteps::EStep step)
{
    return CMatchTutorialSteps::Get(step).nAction;
}

// A missing tutorial manager or missing data counts as "not done", so callers treat the lesson as
// still to come.
bool IsActionDone(int nAction)
{
    CTutorialMgr* pTutorial = Tutorial();
    const CTutorialMgrData* pData = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    return pData != nullptr && pData->IsActionDone(nAction);
}

// A missing manager counts as "not running". CheckTutorialStep then ends the step and resumes the
// match instead of waiting for an action that cannot finish.
bool IsActionRunning(int nAction)
{
    CTutorialMgr* pTutorial = Tutorial();
    return pTutorial != nullptr && pTutorial->GetSequences().count(nAction) != 0;
}

void SetLabel(sg2d::SGLabelTTF* pLabel, const std::string& strText)
{
    if (pLabel != nullptr)
        pLabel->setString(strText.c_str());
}

// Does not test the label for null, so callers check it first. Fast play sets the opacity
// directly, because events there follow each other without waiting for fades.
void FadeLabel(sg2d::SGLabelTTF* pLabel, uint8_t nOpacity, bool bAtOnce)
{
    if (bAtOnce)
        pLabel->setOpacity(nOpacity);
    else
        pLabel->runAction(sg2d::SGFadeTo::create(0.3f, nOpacity));
}

// The dial's sprite gives way to a radial progress timer drawing it, in its place.
sg2d::SGProgressTimer* ReplaceByRadialClock(sg2d::SGSprite* pCircle)
{
    // The parent and the placement are read while the sprite is still in the tree. Removing it has
    // to stay the last step before the return.
    sg2d::SGNode* pParent = pCircle->getParent();
    sg2d::SGProgressTimer* pClock = sg2d::SGProgressTimer::create(pCircle);
    pClock->setType(sg2d::kSGProgressTimerTypeRadial);
    pClock->setAnchorPoint(pCircle->getAnchorPoint());
    pClock->setPosition(pCircle->getPosition());
    pClock->setScaleX(pCircle->getScaleX());
    pClock->setScaleY(pCircle->getScaleY());
    pClock->setPercentage(0);
    pParent->addChild(pClock, 2);
    pCircle->removeFromParentAndCleanup(true);
    return pClock;
}

// Gives an empty text when the team has no record or no strategy, which leaves the label blank.
std::string StrategyName(const CMatchTeam& team)
{
    const CTeamData* pRecord = team.GetTeamData();
    const CStrategyDef* pStrategy = pRecord != nullptr ? pRecord->GetStrategy() : nullptr;
    return pStrategy != nullptr ? Localize(pStrategy->GetName().c_str()) : std::string();
}
} // namespace

// Mode 1 counts straight on, other modes split off the added time. For half 2 and minute 47 the
// start is 2 * 45 - 45 = 45: mode 1 gives 92' and mode 0 gives 90'+2. Half 0 means that no half is
// being played and gives an empty text.
std::string CMatchMainLayer::FormatMatchTime(const TMatchClock& clock, int nMode)
{
    if (clock.half == 0)
        return std::string();
    const int nStart = clock.half * kHalfMinutes - kHalfMinutes;
    if (nMode == 1)
        return std::to_string(nStart + clock.minute) + "'";
    std::string strText = std::to_string(nStart + std::min(clock.minute, kHalfMinutes)) + "'";
    if (clock.minute > kHalfMinutes)
        strText += "+" + std::to_string(clock.minute - kHalfMinutes);
    return strText;
}

CMatchMainLayer* CMatchMainLayer::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CMatchMainLayer>(pDirector, pParent);
}

CMatchMainLayer* CMatchMainLayer::Push(CChampionship* pChampionship)
{
    TMatchInitInfo info;
    info.championship = pChampionship;
    return Screens::Open<CMatchMainLayer>(info);
}

CMatchMainLayer::CMatchMainLayer() = default;

CMatchMainLayer::~CMatchMainLayer()
{
    CMatchMainLayer::Release();
}

// The order matters. ResetState stores the championship that ShowTeams and the clash read,
// NoteControlRests measures the controls before anything slides them, and BindMatch finds the
// match whose home team InitParts hands to the power-move button. When the base layer refuses, the
// result is whatever IsInitialised says and none of the steps below run.
bool CMatchMainLayer::Init(const TMatchInitInfo& screen)
{
    if (!CBaseSGBLayer::Init(screen) || !IsInitialised())
        return IsInitialised();
    ResetState(screen.championship);
    ShowTeams();
    NoteControlRests();
    m_clash.Init(m_pEventList, m_pChampionship != nullptr ? &m_pChampionship->GetHomeProfile() : nullptr,
                 m_pChampionship != nullptr ? &m_pChampionship->GetAwayProfile() : nullptr);
    BindMatch();
    InitParts();
    ResetRadialClock();
    ResetFeed();
    ShowIdleTexts();
    if (CMatchMgr* pMatches = CGameWorld::GetMatchMgr())
        m_timeLimit.Connect(pMatches->OnMatchTimeout, this, &CMatchMainLayer::OnTimeLimit);
    return true;
}

// Puts back the flags that a previous match on this same layer may have left. m_bKickedOff matters
// most: while it is set, onEnter skips the intro and KickOff returns at once.
void CMatchMainLayer::ResetState(CChampionship* pChampionship)
{
    m_bTimeLimitPending = false;
    m_bBottomPanelAllowed = true;
    m_bSkipAllowed = true;
    m_pChampionship = pChampionship;
    m_bKickedOff = false;
    m_bFinished = false;
    m_bDeferredPopups = false;
    m_nFeedState = kFeedBeforeKickOff;
    m_nTutorialStep = kNoStep;
    m_nNextTutorialStep = kNoStep;
    m_nTutorialAction = -1;
}

void CMatchMainLayer::ShowTeams()
{
    if (m_pChampionship == nullptr)
        return;
    MatchScreens::ShowSide(m_pTeamName, m_pCrest1, m_pChampionship->GetHomeProfile());
    MatchScreens::ShowSide(m_pRivalName, m_pCrest2, m_pChampionship->GetAwayProfile());
}

// Where the bottom panel and the skip button rest when shown: they slide away from there and back.
void CMatchMainLayer::NoteControlRests()
{
    // Read before the first slide. Taken while the panel was away, the hidden height would become
    // its rest and later calls would slide it to the wrong place.
    if (m_pBottomPanel != nullptr)
        m_fBottomPanelRestY = m_pBottomPanel->getPositionY();
    if (m_pSkipBtn != nullptr)
        m_fSkipRestY = m_pSkipBtn->getPositionY();
    // Both flags must match what is on screen, since the Show methods compare against them and
    // skip the slide when nothing would change.
    m_bBottomPanelShown = true;
    m_bSkipShown = true;
}

void CMatchMainLayer::InitParts()
{
    if (m_pEventList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        // The list cannot be scrolled by hand during play; OnMatchFinished switches it to
        // scrolling once no more bars arrive.
        list.touchMode = CScrollList::kTouchNone;
        (void)m_pEventList->Init(list);
    }
    if (m_pPitch != nullptr)
        (void)m_pPitch->Init(CMatchFieldComp::TCompInitInfo());
    if (m_pPowerMoveButton != nullptr)
    {
        CPowerMoveButton::TButtonInitInfo button;
        button.team = m_pMatch != nullptr ? &m_pMatch->GetHome() : nullptr;
        (void)m_pPowerMoveButton->Init(button);
    }
}

void CMatchMainLayer::ResetRadialClock()
{
    // The sprite is swapped once. On later uses m_pRadialClock already exists and only its state
    // is reset.
    if (m_pCircleClock != nullptr && m_pRadialClock == nullptr && m_pCircleClock->getParent() != nullptr)
        m_pRadialClock = ReplaceByRadialClock(m_pCircleClock);
    if (m_pRadialClock == nullptr)
        return;
    // Undoes the end of an earlier match, where OnMatchFinished faded both the clock and its
    // sprites to nothing: percentage back to 0 and both opacities back to 255.
    m_pRadialClock->stopAllActions();
    m_pRadialClock->setPercentage(0);
    GameUtils::SetSpritesOpacity(m_pRadialClock, 255, 0.0f);
    m_pRadialClock->setOpacity(255);
}

void CMatchMainLayer::ResetFeed()
{
    // No real minute equals -1, so the first DrawClock draws even when the match stands at minute
    // 0.
    m_nShownMinute = -1;
    m_bShowAllEvents = false;
    m_pCurrentBar = nullptr;
    m_bFastMode = false;
    m_pPowerMove = nullptr;
    m_clash.SetEvent(nullptr);
    m_nPowerMoveStep = -1;
}

// The scoreboard before the kick-off and the buttons' captions.
void CMatchMainLayer::ShowIdleTexts()
{
    SetLabel(m_pLocalScore, "0");
    SetLabel(m_pVisitorScore, "0");
    SetLabel(m_pMatchTime, "");
    SetLabel(m_pTimeLabel, "");
    WidgetBinding::SetText(m_pYou, Localize("##IDS_MATCH_YOU##"));
    WidgetBinding::SetText(m_pRival, Localize("##IDS_MATCH_RIVAL##"));
    (void)SetupButton(m_pChangeBtn, "", nullptr);
    (void)SetupButton(m_pContinueBtn, Localize("##IDS_BT_CONTINUE##").c_str(), nullptr);
    (void)SetupButton(m_pSkipBtn, Localize("##IDS_BT_SKIP##").c_str(), nullptr);
    SetLabel(m_pVersus, Localize("##IDS_GEN_VS##"));
    // Continue belongs to the finished match: a tap before the end would leave the match running unseen.
    GameUtils::SetVisible(m_pContinueBtn, false);
    GameUtils::SetVisible(m_pGameWarning, false);
    GameUtils::SetVisible(m_pHalf1, true);
    GameUtils::SetVisible(m_pHalf2, true);
}

// Connects the screen to the current match and fills in what depends on its teams. Without a match
// it logs and returns before the kick-off is scheduled, so m_pMatch stays null and the methods
// that use it have to check.
void CMatchMainLayer::BindMatch()
{
    CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    m_pMatch = pMatches != nullptr ? pMatches->GetMatch() : nullptr;
    if (m_pPitch != nullptr)
        m_pPitch->SetMatch(m_pMatch);
    if (m_pMatch == nullptr)
    {
        g_pLogFunc("WARN", "CMatchMainLayer::BindMatch(): no current match");
        return;
    }
    CMatchTeam& home = m_pMatch->GetHome();
    CMatchTeam& away = m_pMatch->GetAway();
    m_eventStarted.Connect(m_pMatch->OnMatchEvent, this, &CMatchMainLayer::OnEventStarted);
    m_halfTime.Connect(m_pMatch->OnHalfTime, this, &CMatchMainLayer::OnHalfTime);
    m_finished.Connect(m_pMatch->OnMatchFinished, this, &CMatchMainLayer::OnMatchFinished);
    m_initiative.Connect(m_pMatch->OnInitiativeChanged, this, &CMatchMainLayer::OnInitiativeChanged);
    m_fastMode.Connect(m_pMatch->OnFastModeChanged, this, &CMatchMainLayer::OnFastMode);
    if (home.GetEvents() != nullptr)
        m_localTeam.Connect(home.GetEvents()->OnChanged, this, &CMatchMainLayer::OnTeamChanged);
    if (away.GetEvents() != nullptr)
        m_rivalTeam.Connect(away.GetEvents()->OnChanged, this, &CMatchMainLayer::OnTeamChanged);
    if (CMatchTeam::TMEvents* pEvents = home.GetMatchEvents())
    {
        m_changesConfirmed.Connect(pEvents->OnSubstitutionConfirmed, this, &CMatchMainLayer::OnChangesLeft);
        m_changesRemoved.Connect(pEvents->OnSubstitutionRemoved, this, &CMatchMainLayer::OnChangesLeft);
    }
    // Both graphs share one scale, otherwise equal bars would stand for different values. If the
    // home bars need 320 and the away bars 410, both get 410. A graph that does not initialise
    // adds 0 and so does not affect the maximum.
    int nMaxima[2] = {0, 0};
    CBarGraph* graphs[2] = {m_pLocalBars, m_pVisitorBars};
    CMatchTeam* teams[2] = {&home, &away};
    for (int i = 0; i < 2; ++i)
        if (MatchScreens::InitGraph(graphs[i], i))
        {
            (void)graphs[i]->SetStats(*teams[i], false);
            nMaxima[i] = graphs[i]->GetMaxValue();
        }
    m_nBarMaximum = std::max(nMaxima[0], nMaxima[1]);
    for (CBarGraph* pGraph : graphs)
        if (pGraph != nullptr)
            pGraph->SetMaxValue(m_nBarMaximum, false);
    // 0 puts the star on the home side and 2 on the away side; with other values neither star
    // shows.
    const int nAdvantage = m_pMatch->GetStrategyAdvantage();
    GameUtils::SetVisible(m_pLocalStar, nAdvantage == 0);
    GameUtils::SetVisible(m_pRivalStar, nAdvantage == 2);
    WidgetBinding::SetText(m_pLocalStrategy, StrategyName(home));
    WidgetBinding::SetText(m_pVisitorStrategy, StrategyName(away));
    // Called by hand to fill the counter before the first change. The handler ignores its
    // argument, so null is fine here.
    OnChangesLeft(nullptr);
    if (m_pMatch->GetChampionshipType() == CChampionshipDef::kLeague)
        if (CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr())
            pLeagues->m_bPlayingLeagueMatch = true;
    // The kick-off has its own timer, apart from the kIntroSeconds timer of PlayIntro. KickOff
    // therefore takes the line-up pitch away itself, and OnIntroDone copes with finding it gone.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::KickOff), kKickOffDelay);
    m_nFeedState = kFeedBeforeKickOff;
}

// Runs from the destructor as well as from outside, and the first check makes a repeated call do
// nothing. Schedules and listeners go first, so that no callback can reach a part that is being
// torn down below. The base release comes last because the steps above still use the layer's
// nodes.
void CMatchMainLayer::Release()
{
    if (!IsInitialised())
        return;
    unscheduleAllSelectors();
    for (TEventListener<CMatch*>* pListener : {&m_halfTime, &m_finished, &m_initiative, &m_fastMode, &m_timeLimit})
        pListener->Disconnect();
    m_eventStarted.Disconnect();
    m_localTeam.Disconnect();
    m_rivalTeam.Disconnect();
    m_changesConfirmed.Disconnect();
    m_changesRemoved.Disconnect();
    m_pauseResumed.Disconnect();
    m_pauseSimulated.Disconnect();
    m_clash.Drop();
    m_start.Cancel();
    // Leaving in the middle of the intro would otherwise keep the actions it paused standing
    // still, including those of nodes outside this screen.
    ResumeIntroTargets();
    AllowConnectionPopups();
    // Stopped before the panels are put back: ShowBottomPanel leaves a panel alone while an action
    // is still running on it.
    if (m_pNodeField != nullptr)
        m_pNodeField->stopAllActions();
    for (sg2d::SGNode* pNode : {m_pHalf1, m_pHalf2, m_pBottomPanel, static_cast<sg2d::SGNode*>(m_pSkipBtn)})
        if (pNode != nullptr)
            pNode->stopAllActions();
    // A screen used again takes its panels' places for their rests.
    ShowBottomPanel(true, false);
    // Without animation, because a slide started here would be cut off by the release.
    // NoteControlRests then reads true rest positions on the next use.
    ShowSkipButton(true, false);
    RemoveLineUpPitch();
    m_clash.Release();
    if (m_pEventList != nullptr)
        m_pEventList->Release();
    if (m_pPitch != nullptr)
        m_pPitch->Release();
    if (m_pPowerMoveButton != nullptr)
        m_pPowerMoveButton->Release();
    if (m_pEffort != nullptr)
        m_pEffort->Release();
    ForgetPausePopup();
    m_pCurrentBar = nullptr;
    m_pPowerMove = nullptr;
    m_pMatch = nullptr;
    m_pChampionship = nullptr;
    CBaseSGBLayer::Release();
}

THeaderConfig CMatchMainLayer::GetHeaderConfig()
{
    return MatchScreens::HiddenHeader();
}

// Each designator is the name a node has in the layout, paired with the member that receives it.
// Designated initialisers must follow the declaration order of the binding struct, so a new entry
// goes where that struct declares it.
bool CMatchMainLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return TLayoutBinding<CMatchMainLayer>::Bind(pName, pNode,
                                                 {.fieldMini_comp = m_pPitch,
                                                  .localTeamBars = m_pLocalBars,
                                                  .visitorTeamBars = m_pVisitorBars,
                                                  .matchTime = m_pMatchTime,
                                                  .localScore = m_pLocalScore,
                                                  .visitorScore = m_pVisitorScore,
                                                  .localStrategy = m_pLocalStrategy,
                                                  .visitorStrategy = m_pVisitorStrategy,
                                                  .time_lbl = m_pTimeLabel,
                                                  .vs_lbl = m_pVersus,
                                                  .eventList = m_pEventList,
                                                  .skipBtn = m_pSkipBtn,
                                                  .changeCounter = m_pChangeCounter,
                                                  .changeBtnNode = m_pChangeBtnNode,
                                                  .changeBtn = m_pChangeBtn,
                                                  .circleClock = m_pCircleClock,
                                                  .bottomPanel = m_pBottomPanel,
                                                  .nodo1 = m_pHalf1,
                                                  .nodo2 = m_pHalf2,
                                                  .btn_continue = m_pContinueBtn,
                                                  .escudo1 = m_pCrest1,
                                                  .escudo2 = m_pCrest2,
                                                  .teamName = m_pTeamName,
                                                  .rivalName = m_pRivalName,
                                                  .localStar = m_pLocalStar,
                                                  .rivalStar = m_pRivalStar,
                                                  .you = m_pYou,
                                                  .rival = m_pRival,
                                                  .controlEsfuerzo = m_pEffort,
                                                  .controlEsfuerzoNode = m_pEffortNode,
                                                  .gameWarning = m_pGameWarning,
                                                  .nodeField = m_pNodeField,
                                                  .superJugadaSGB = m_pPowerMoveButton});
}

sg2d::extension::SEL_SGControlHandler CMatchMainLayer::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                     sg2d::SGString* pName)
{
    return TLayoutBinding<CMatchMainLayer>::Resolve(pName);
}

// Looks up plain nodes by their layout name. Names not tested here give null even if the layout
// binds them, as with skipBtn; a null name is treated as an empty one.
sg2d::SGNode* CMatchMainLayer::GetNode(const char* szMember) const
{
    const std::string strName = szMember != nullptr ? szMember : "";
    if (strName == "bottomPanel")
        return m_pBottomPanel;
    if (strName == "nodeField")
        return m_pNodeField;
    if (strName == "gameWarning")
        return m_pGameWarning;
    if (strName == "localStar")
        return m_pLocalStar;
    if (strName == "rivalStar")
        return m_pRivalStar;
    if (strName == "nodo1")
        return m_pHalf1;
    if (strName == "nodo2")
        return m_pHalf2;
    return nullptr;
}

void CMatchMainLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Entering again after the kick-off, for instance when another screen gives way, must not
    // replay the intro or choose lessons anew over a running match.
    if (!IsInitialised() || m_bKickedOff)
        return;
    PrepareTutorial();
    if (m_pEffort != nullptr)
    {
        CMatchEffortSlider::CSliderInitInfo slider;
        slider.touchEnabled = true;
        slider.match = m_pMatch;
        (void)m_pEffort->Init(slider);
    }
    PlayIntro();
}

// Picks at most one lesson to wait for. A running tutorial sequence comes first and waits for the
// first event; otherwise the effort lesson is taken if it is not done, then the power-move lesson.
// The later steps follow from each step's own next entry in EndTutorialStep.
void CMatchMainLayer::PrepareTutorial()
{
    CTutorialMgr* pTutorial = Tutorial();
    m_nTutorialStep = kNoStep;
    m_nNextTutorialStep = kNoStep;
    m_bBottomPanelAllowed = true;
    m_bSkipAllowed = true;
    // The lessons find their panels and buttons by these tags; a player past the first tutorial still has the
    // effort, power-move and change lessons of this screen to come.
    if (m_pBottomPanel != nullptr)
        m_pBottomPanel->setTag(kTagBottomPanel);
    if (m_pChangeBtnNode != nullptr)
        m_pChangeBtnNode->setTag(kTagChangeButton);
    if (m_pSkipBtn != nullptr)
        m_pSkipBtn->setTag(kTagSkipButton);
    if (pTutorial != nullptr && pTutorial->IsSequenceRunning())
    {
        m_nNextTutorialStep = kStepFirstEvent;
        HoldControls(true, true);
        return;
    }
    // Fast play leaves no time for lessons, so none is set to wait and the controls stay allowed.
    if (m_bFastMode)
        return;
    if (!IsActionDone(LessonAction(kStepEffort)))
    {
        // This lesson also locks the change button. It is enabled again by the change lesson or by
        // RestoreControlsAfterClash.
        m_nNextTutorialStep = kStepEffort;
        HoldControls(true, true);
        SetChangeEnabled(false);
    }
    else if (!IsActionDone(LessonAction(kStepPowerMoveIntro)))
    {
        m_nNextTutorialStep = kStepPowerMoveIntro;
        HoldControls(false, true);
    }
}

void CMatchMainLayer::HoldControls(bool bBottomPanel, bool bSkip)
{
    // A held control stays away until its lesson brings it in.
    if (bBottomPanel)
        ShowBottomPanel(false, false);
    if (bSkip)
        ShowSkipButton(false, false);
    // Both flags are written on each call, so passing false also lifts an earlier hold.
    // HoldControls(false, true) allows the bottom panel and holds only the skip button.
    m_bBottomPanelAllowed = !bBottomPanel;
    m_bSkipAllowed = !bSkip;
}

// May run more than once before the kick-off, so the paused targets and the line-up pitch are each
// created only when they are not there yet.
void CMatchMainLayer::PlayIntro()
{
    PlayAnimation("intro", nullptr, nullptr);
    scheduleUpdate();
    // Freezes the actions running at this moment. The set is kept, as it is the only record of
    // what to resume; overwriting it on a second entry would leave the first targets paused for
    // good.
    if (sg2d::SGActionManager* pActions = getActionManager(); pActions != nullptr && m_pPausedTargets == nullptr)
    {
        m_pPausedTargets.reset(pActions->pauseAllRunningActions());
        s_pIntroPausedTargets = m_pPausedTargets;
    }
    // Both controls are put away here even when no lesson holds them. KickOff brings back the ones
    // that are allowed.
    ShowBottomPanel(false, false);
    ShowSkipButton(false, false);
    if (m_pNodeField != nullptr && m_pLineUpPitch == nullptr)
    {
        m_pNodeField->setVisible(true);
        m_pLineUpPitch.reset(GetOrCreateLayer<CField>(CGameViewDirector::Get(), m_pNodeField));
        if (m_pLineUpPitch != nullptr)
        {
            CField::TFieldInitInfo field;
            field.pMatch = m_pMatch;
            field.bAnimateRefresh = true;
            if (!m_pLineUpPitch->Init(field))
                g_pLogFunc("WARN", "CMatchMainLayer::PlayIntro(): the line-up pitch did not initialise");
            m_pLineUpPitch->setAnchorPoint(sg2d::SGPoint(0, 0));
            m_pLineUpPitch->setPosition(sg2d::SGPoint(0, 0));
            // The layer helper may have attached the pitch already, and a node must not be added
            // to a second parent.
            if (m_pLineUpPitch->getParent() == nullptr)
                m_pNodeField->addChild(m_pLineUpPitch);
        }
    }
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PreloadMusic("MUS_004");
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::OnIntroDone), kIntroSeconds);
}

// Does nothing when no intro is holding targets, so both OnIntroDone and Release can call it.
void CMatchMainLayer::ResumeIntroTargets()
{
    if (m_pPausedTargets == nullptr)
        return;
    if (sg2d::SGActionManager* pActions = getActionManager())
        pActions->resumeTargets(m_pPausedTargets);
    // The shared pointer is cleared only if it still names this layer's set, so another intro's
    // entry is left alone.
    if (s_pIntroPausedTargets == m_pPausedTargets)
        s_pIntroPausedTargets = nullptr;
    m_pPausedTargets.reset();
}

void CMatchMainLayer::OnIntroDone(float)
{
    ResumeIntroTargets();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_004", false, false);
    // The kick-off may have removed the pitch by now, and then there is no line-up to show.
    if (m_pLineUpPitch == nullptr || m_pMatch == nullptr)
        return;
    m_pLineUpPitch->SetTeam(&m_pMatch->GetHome(), true);
    // The local line-up shows first; its marks fade and the rival's take the pitch until the kick-off.
    m_pLineUpPitch->runAction(sg2d::SGSequence::create(
        sg2d::SGDelayTime::create(kMarksFadeDelay),
        sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CMatchMainLayer::FadeLineUpMarks)),
        sg2d::SGDelayTime::create(kMarksFade),
        sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CMatchMainLayer::ShowRivalLineUp)), nullptr));
}

void CMatchMainLayer::FadeLineUpMarks()
{
    if (m_pLineUpPitch != nullptr)
        m_pLineUpPitch->FadeOutButtons(kMarksFade);
}

void CMatchMainLayer::ShowRivalLineUp()
{
    if (m_pLineUpPitch != nullptr && m_pMatch != nullptr)
        m_pLineUpPitch->SetTeam(&m_pMatch->GetAway(), true);
}

// Called at the kick-off, at the end of the match and on release; later calls find no pitch and
// return. The reference moves into a local first, so the pitch stays alive until its last step
// here while the member no longer leads to it.
void CMatchMainLayer::RemoveLineUpPitch()
{
    const sg2d::SGRef<CField> pPitch = std::move(m_pLineUpPitch);
    if (pPitch == nullptr)
        return;
    // Stops the line-up sequence, whose calls back into this layer would otherwise still be
    // waiting.
    pPitch->stopAllActions();
    pPitch->Release();
    pPitch->removeFromParentAndCleanup(true);
    if (m_pNodeField != nullptr)
        m_pNodeField->setVisible(false);
}

void CMatchMainLayer::KickOff(float)
{
    if (m_bKickedOff)
        return;
    // Set before the match is started, because a start that fails at once runs OnStartFailed
    // inside this method and lowers the flag again.
    m_bKickedOff = true;
    // The line-up pitch covers the small pitch, the board and the bars: it leaves as play begins.
    RemoveLineUpPitch();
    CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    // A match with lessons to come starts in the tutorial's mode.
    const int nMode = m_nNextTutorialStep != kNoStep || IsTutorialStepUnderWay() ? 1 : 0;
    CKeloLatentResult* pStarted = pMatches != nullptr ? pMatches->StartMatch(nMode) : nullptr;
    // No wait popup or error popup: a match that does not start says so and leaves.
    if (!m_start.Follow(
            pStarted, [this](bool bDone, CKeloLatentResult*) { OnMatchStarted(bDone); }, CScreenCommand::Quiet()))
        OnMatchStarted(false);
    // A start that failed at once has already cleared the flag and may have taken the layer off
    // the scene, so the feed and the controls are left as they are.
    if (!m_bKickedOff)
        return;
    m_nFeedState = kFeedRunning;
    if (m_bBottomPanelAllowed)
        ShowBottomPanel(true, true);
    if (m_bSkipAllowed)
        ShowSkipButton(true, true);
}

// Reached from the result of StartMatch, or directly from KickOff when there is no result to
// follow. Only a true start brings the ambient loop and sets the small pitch going.
void CMatchMainLayer::OnMatchStarted(bool bDone)
{
    if (!bDone)
    {
        OnStartFailed();
        return;
    }
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("FX_MATCH_AMBIENTLOOP", true, true);
    if (m_pPitch != nullptr)
        m_pPitch->Start();
    scheduleUpdate();
}

void CMatchMainLayer::OnStartFailed()
{
    // An unstarted match has nothing to show: say so and leave instead of a screen that never moves.
    g_pLogFunc("WARN", "CMatchMainLayer::OnStartFailed(): the match did not start");
    m_bKickedOff = false;
    unscheduleUpdate();
    ScreenCommands::ShowError();
    // The layer is removed only if the current scene still holds it; by the time a late answer
    // arrives the player may be elsewhere.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene(); pScene != nullptr && pScene->IsInStack(this))
        (void)pScene->RemoveLayer(this);
}

// Polls what the match does not announce. A time limit that could not be shown when it was
// reported is tried again here on each frame, and the scores are rewritten from the statistics. A
// lesson's end is noticed last. OnMatchFinished stops this update.
void CMatchMainLayer::update(float)
{
    if (m_pMatch == nullptr)
        return;
    if (m_bTimeLimitPending)
        CheckTimeLimit();
    SetLabel(m_pLocalScore, MatchScreens::Number(m_pMatch->GetStats().homeGoals));
    SetLabel(m_pVisitorScore, MatchScreens::Number(m_pMatch->GetStats().awayGoals));
    DrawClock();
    CheckTutorialStep();
}

void CMatchMainLayer::DrawClock()
{
    const CMatch::TMatchStats& stats = m_pMatch->GetStats();
    // Redraws only when the minute changes; otherwise the dial's one-second sweep would be
    // restarted on every frame and never get anywhere.
    if (stats.minute == m_nShownMinute)
        return;
    m_nShownMinute = stats.minute;
    // Minute 47 gives 2, shown in red as +2'. Up to minute 45 this is 0 and the normal time is
    // written, so the added-time branch of FormatMatchTime is not reached from here.
    const int nAdded = std::max(0, stats.minute - kHalfMinutes);
    if (m_pMatchTime != nullptr)
    {
        if (nAdded == 0)
        {
            m_pMatchTime->setString(FormatMatchTime({stats.half, stats.minute}, 0).c_str());
            m_pMatchTime->setColor(sg2d::sgColor3B{255, 255, 255});
        }
        else
        {
            m_pMatchTime->setString(("+" + std::to_string(nAdded) + "'").c_str());
            m_pMatchTime->setColor(GameUtils::ColorBrightRed());
        }
    }
    if (m_pRadialClock == nullptr)
        return;
    // With minute 15 the dial goes to 15 / 60 * 100 = 25 percent. Normal play sweeps there in a
    // second, fast play jumps, and minute 0 takes no time, so the dial does not run backwards at
    // the start of a half.
    const float fPercent = static_cast<float>(stats.minute) / kDialMinutes * 100.0f;
    m_pRadialClock->stopAllActions();
    if (m_bFastMode)
        m_pRadialClock->setPercentage(fPercent);
    else
        m_pRadialClock->runAction(
            sg2d::SGRepeatForever::create(sg2d::SGProgressTo::create(stats.minute == 0 ? 0.0f : 1.0f, fPercent)));
}

void CMatchMainLayer::ShowBottomPanel(bool bShow, bool bAnimated)
{
    if (m_pBottomPanel == nullptr)
        return;
    // Hidden means one panel height below the rest: with a rest of 40 and a height of 120 the
    // panel waits at -80.
    const float fY = bShow ? m_fBottomPanelRestY : m_fBottomPanelRestY - m_pBottomPanel->getContentSize().height;
    // The panel is already where it was asked to go, or on its way. A running slide is left to
    // finish; a still panel is put exactly in place, which corrects a position changed by other
    // means.
    if (bShow == m_bBottomPanelShown)
    {
        if (m_pBottomPanel->numberOfRunningActions() == 0)
            m_pBottomPanel->setPositionY(fY);
        return;
    }
    SlideNode(m_pBottomPanel, fY, bAnimated);
    m_bBottomPanelShown = bShow;
}

// A repeated request returns at once. As an example of the hidden place, a screen 768 high with a
// button 60 high anchored at its middle gives 768 + 30 = 798, so the button's lower edge just
// touches the top of the screen.
void CMatchMainLayer::ShowSkipButton(bool bShow, bool bAnimated)
{
    if (m_pSkipBtn == nullptr || bShow == m_bSkipShown)
        return;
    // Switched before the slide rather than after it, so a button on its way out no longer takes
    // taps.
    m_pSkipBtn->setEnabled(bShow);
    // Away, the button waits past the top edge, passing under the scoreboard: the scoreboard's texts fill the
    // strip just above its place, where it would show through while the scoreboard fades in.
    const float fAwayY = getContentSize().height + m_pSkipBtn->getContentSize().height * m_pSkipBtn->getAnchorPoint().y;
    SlideNode(m_pSkipBtn, bShow ? m_fSkipRestY : fAwayY, bAnimated);
    m_bSkipShown = bShow;
}

void CMatchMainLayer::SlideNode(sg2d::SGNode* pNode, float fY, bool bAnimated)
{
    // A slide still running would pull the node towards its old target, so it is stopped first.
    // This stops the node's other actions too.
    pNode->stopAllActions();
    if (!bAnimated)
    {
        pNode->setPositionY(fY);
        return;
    }
    pNode->runAction(
        sg2d::SGEaseBackIn::create(sg2d::SGMoveTo::create(kSlideSeconds, sg2d::SGPoint(pNode->getPositionX(), fY))));
}

void CMatchMainLayer::SetChangeEnabled(bool bEnabled)
{
    if (m_pChangeBtn != nullptr)
        m_pChangeBtn->setEnabled(bEnabled);
}

// ---- Tutorial steps ----

void CMatchMainLayer::CheckTutorialStep()
{
    if (m_pMatch == nullptr)
        return;
    // This lesson starts from the state of the match and not from an event. It waits until nothing
    // else pauses the match and the home side can use its power move. PauseForTutorialStep clears
    // the waiting step, so the condition fires once.
    if (CMatchTutorialSteps::Get(m_nNextTutorialStep).start == EStart::kBallCharged && m_pMatch->GetPauseCount() == 0 &&
        m_pMatch->GetHome().CanUsePowerMove())
        PauseForTutorialStep(m_nNextTutorialStep);
    if (m_nTutorialStep == kNoStep || m_nTutorialAction < 0)
        return;
    // The lesson is followed by polling: once its sequence is no longer listed as running, the
    // step is over.
    if (IsActionRunning(m_nTutorialAction))
        return;
    // The step is copied and cleared before EndTutorialStep, which already names the following
    // step and may open a clash that looks at these members.
    const ETutorialStep nStep = m_nTutorialStep;
    m_nTutorialStep = kNoStep;
    m_nTutorialAction = -1;
    // The clash step hands the pause to the clash it opens.
    if (nStep != kStepClash)
        m_pMatch->Resume();
    EndTutorialStep(nStep);
}

// A step is pending during the delay after its pause and current once its lesson runs; both count,
// so the gap between them is not mistaken for free play.
bool CMatchMainLayer::IsTutorialStepUnderWay() const
{
    return m_nPendingStep != kNoStep || m_nTutorialStep != kNoStep;
}

// Takes one pause on the match. CheckTutorialStep gives it back when the step ends, or
// OpenHeldClash does for the clash step; a path that ended a step without either would leave the
// match standing.
void CMatchMainLayer::PauseForTutorialStep(ETutorialStep nStep)
{
    if (m_pMatch != nullptr)
        m_pMatch->Pause();
    m_nNextTutorialStep = kNoStep;
    m_nPendingStep = nStep;
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::StartPendingTutorialStep), kTutorialStepDelay);
}

void CMatchMainLayer::StartPendingTutorialStep(float)
{
    const CMatchTutorialSteps::TStep& step = CMatchTutorialSteps::Get(m_nPendingStep);
    m_nPendingStep = kNoStep;
    if (step.step == kNoStep)
        return;
    m_nTutorialStep = step.step;
    m_nNextTutorialStep = kNoStep;
    // The control comes in before the action starts, so the lesson has something on screen to
    // point at.
    ShowForTutorialStep(step.shows);
    CTutorialMgr* pTutorial = Tutorial();
    m_nTutorialAction = pTutorial != nullptr ? pTutorial->StartAction(step.nAction, false) : -1;
    // An action already done or unknown ends its step at once, so the match is never left paused.
    if (m_nTutorialAction < 0)
        m_nTutorialAction = step.nAction;
}

void CMatchMainLayer::ShowForTutorialStep(EShows shows)
{
    switch (shows)
    {
    case EShows::kSkipButton:
        m_bSkipAllowed = true;
        ShowSkipButton(true, true);
        break;
    case EShows::kBottomPanel:
        m_bBottomPanelAllowed = true;
        ShowBottomPanel(true, true);
        break;
    case EShows::kChangeButton:
        SetChangeEnabled(true);
        break;
    default:
        break;
    }
}

// Moves on to the next step and does what this one owes at its end. The call to itself handles an
// empty bench: the change step is ended without having started, and its own next step takes over.
void CMatchMainLayer::EndTutorialStep(ETutorialStep nStep)
{
    const CMatchTutorialSteps::TStep& step = CMatchTutorialSteps::Get(nStep);
    m_nNextTutorialStep = step.next;
    if (step.bSkipAtEnd)
        ShowForTutorialStep(EShows::kSkipButton);
    if (nStep == kStepClash)
        OpenHeldClash();
    // The change lesson needs a player on the bench: without one it is passed over as if it had ended.
    if (m_nNextTutorialStep == kStepSubstitution && (m_pMatch == nullptr || m_pMatch->GetHome().GetBench().empty()))
        EndTutorialStep(kStepSubstitution);
}

// ---- Time limit, buttons and the end ----

void CMatchMainLayer::OnTimeLimit(CMatch*)
{
    // Only a note at first. CheckTimeLimit opens the popup now if it can, and otherwise the note
    // stays up for update to try again.
    m_bTimeLimitPending = true;
    CheckTimeLimit();
}

void CMatchMainLayer::CheckTimeLimit()
{
    // The manager says it once: the popup waits for the skip button and for a running match (every
    // announcement pauses it), so the limit is never lost.
    if (!m_bTimeLimitPending || m_bFinished)
        return;
    // Each of these says that something else has the screen: a clash or a lesson keeps the skip
    // button away, a pause is held, or the popup is open already.
    if (!m_bSkipShown || m_pMatch == nullptr || m_pMatch->GetPauseCount() > 0 || OpenPausePopupOf() != nullptr)
        return;
    m_bTimeLimitPending = false;
    OpenPausePopup(false);
}

void CMatchMainLayer::OpenPausePopup(bool bPlayerPaused)
{
    CMatchPausePopup::TMPInitInfo info;
    info.match = m_pMatch;
    info.playerPaused = bPlayerPaused;
    // The popup is held by reference, so OpenPausePopupOf can still ask it whether it is
    // initialised after it was closed elsewhere.
    m_pPausePopup.reset(CMatchPausePopup::Show(info));
    if (m_pPausePopup == nullptr)
        return;
    m_pauseResumed.Connect(m_pPausePopup->OnResumed, this, &CMatchMainLayer::OnPausePopupGone);
}

CMatchPausePopup* CMatchMainLayer::OpenPausePopupOf()
{
    // The popup is held while known: one that was closed elsewhere (released, back in its pool) is let go.
    if (m_pPausePopup != nullptr && !m_pPausePopup->IsInitialised())
        ForgetPausePopup();
    return m_pPausePopup;
}

void CMatchMainLayer::ForgetPausePopup()
{
    // The listener belongs to the popup's own event, so it is cut before the reference that keeps
    // the popup is given up.
    m_pauseResumed.Disconnect();
    m_pPausePopup.reset();
}

void CMatchMainLayer::OnPausePopupGone(CMatchPausePopup* pPopup)
{
    // A late message from an earlier popup must not drop the one that is open now.
    if (pPopup == m_pPausePopup)
        ForgetPausePopup();
}

void CMatchMainLayer::OnChangePlayer(sg2d::SGObject*, unsigned int)
{
    if (!m_bBottomPanelShown || m_pMatch == nullptr || m_bFinished)
        return;
    // A second tap while the screen is on its way holds no second pause.
    if (CMatchTeamLayer::IsOpen())
        return;
    // Paused before the team screen opens, so no event can arrive while it is being set up. The
    // warning is hidden because the player is now acting on it.
    m_pMatch->Pause();
    GameUtils::SetVisible(m_pGameWarning, false);
    CMatchTeamLayer::TLayerInitInfo info;
    info.match = m_pMatch;
    info.tutorial = m_nTutorialStep == kStepSubstitution;
    // The screen gives the pause back as it leaves; a screen that cannot open gives it back at once.
    if (Screens::Open<CMatchTeamLayer>(info) == nullptr)
        m_pMatch->Resume();
}

void CMatchMainLayer::OnSkip(sg2d::SGObject*, unsigned int)
{
    // A tap counts only while the match really runs. The button may still be sliding away, or the
    // popup may be open from an earlier tap.
    if (!m_bSkipShown || m_pMatch == nullptr || m_pMatch->GetPauseCount() > 0 || m_bFinished ||
        OpenPausePopupOf() != nullptr)
        return;
    OpenPausePopup(true);
}

void CMatchMainLayer::OnContinue(sg2d::SGObject*, unsigned int)
{
    if (!m_bFinished)
        return;
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->FadeOutEffects(0.5f);
    // Copied before the layer is removed: the removal can release it, and Release sets
    // m_pChampionship to null.
    CChampionship* pChampionship = m_pChampionship;
    // The layer may lose its last owner in RemoveLayer while this method is still running. The
    // local reference keeps it alive until the next screen has been opened.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene(); pScene != nullptr && pScene->IsInStack(this))
        (void)pScene->RemoveLayer(this);
    CMatchFinish::TMFInitInfo info;
    info.championship = pChampionship;
    (void)Screens::Open<CMatchFinish>(info);
}

void CMatchMainLayer::OnMatchFinished(CMatch*)
{
    m_bFinished = true;
    m_bTimeLimitPending = false;
    // The pause popup the skip came from goes by reference, never as "the top layer".
    if (CMatchPausePopup* pPopup = OpenPausePopupOf())
    {
        pPopup->Close();
        ForgetPausePopup();
    }
    ShowSkipButton(false, true);
    // A lesson may have held the panel back to the end; the finished match shows it regardless.
    m_bBottomPanelAllowed = true;
    ShowBottomPanel(true, true);
    // With update stopped nothing refreshes the score any more, so the final goals are written by
    // hand just below.
    unscheduleUpdate();
    if (m_pMatch != nullptr)
    {
        SetLabel(m_pLocalScore, MatchScreens::Number(m_pMatch->GetStats().homeGoals));
        SetLabel(m_pVisitorScore, MatchScreens::Number(m_pMatch->GetStats().awayGoals));
    }
    SetLabel(m_pTimeLabel, "FINAL");
    SetLabel(m_pMatchTime, "");
    // Once the match is over no side holds the initiative: neither strip stays lit, as if under a winner.
    PlayAnimation("Default Timeline", nullptr, nullptr);
    if (m_pRadialClock != nullptr)
    {
        m_pRadialClock->stopAllActions();
        GameUtils::SetSpritesOpacity(m_pRadialClock, 0, 0.3f);
        m_pRadialClock->runAction(sg2d::SGFadeTo::create(0.3f, 0));
    }
    if (m_pEventList != nullptr && m_pEventList->GetList() != nullptr)
        m_pEventList->GetList()->SetTouchMode(CScrollList::kTouchScroll);
    if (m_pPitch != nullptr)
        m_pPitch->OnMatchFinished();
    RemoveLineUpPitch();
    GameUtils::SetVisible(m_pContinueBtn, true);
    // Both halves move left by the width of the first, which takes the first out of view and
    // brings the second into its place. Only the first half reports the end of the slide.
    if (m_pHalf1 != nullptr)
        m_pHalf1->runAction(sg2d::SGSequence::create(
            sg2d::SGEaseExponentialIn::create(
                sg2d::SGMoveBy::create(1.0f, sg2d::SGPoint(-m_pHalf1->getContentSize().width, 0))),
            sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CMatchMainLayer::OnFinishSlideDone)), nullptr));
    if (m_pHalf2 != nullptr && m_pHalf1 != nullptr)
        m_pHalf2->runAction(sg2d::SGEaseExponentialIn::create(
            sg2d::SGMoveBy::create(1.0f, sg2d::SGPoint(-m_pHalf1->getContentSize().width, 0))));
}

void CMatchMainLayer::OnFinishSlideDone()
{
    // The finished event is fired only after the slide and only if the match still counts as
    // finished, so listeners find the end layout in place.
    if (m_pMatch != nullptr && m_pMatch->GetStateId() == CMatch::kStateFinished)
        CSceneLayer::ms_MatchScreenFinishedEvent.Fire(this);
}

// ---- The event feed ----

bool CMatchMainLayer::IsLocal(const CTeam* pTeam) const
{
    // Teams are compared by address, so a copy of the home team would not count as local. Without
    // a match no team is local, and callers then treat it as the rival.
    return m_pMatch != nullptr && pTeam == &m_pMatch->GetHome();
}

void CMatchMainLayer::AddEventBar(int nMode, CMatchEvent* pEvent, CMatchPowerMove* pPowerMove)
{
    if (m_pEventList == nullptr)
        return;
    CMatchEventSlot::TSlotInitInfo bar;
    bar.mode = nMode;
    bar.event = pEvent;
    bar.powerMove = pPowerMove;
    // The newest bar becomes the current one, which clashes open in and lessons tag. It is null if
    // the list made no expandable slot, so users of m_pCurrentBar have to check. Bars slide in
    // except in fast play.
    m_pCurrentBar = dynamic_cast<CExpandableSlot*>(m_pEventList->AddSlot(bar, !m_bFastMode));
}

void CMatchMainLayer::AddGoalBar()
{
    if (m_pEventList == nullptr || m_pMatch == nullptr || m_pMatch->GetStats().events.empty())
        return;
    CGoalEventSlot::TSlotInitInfo bar;
    // The goal is taken to be the latest entry of the match's event list, as in OnGoalShown, so
    // both must run before another event is added.
    bar.event = m_pMatch->GetStats().events.back();
    m_pCurrentBar = dynamic_cast<CExpandableSlot*>(m_pEventList->AddSlot(bar, !m_bFastMode));
}

void CMatchMainLayer::CollapseCurrentBar()
{
    if (m_pCurrentBar != nullptr)
        m_pCurrentBar->Collapse(false);
}

void CMatchMainLayer::DeferConnectionPopups()
{
    if (CGameService* pService = CGameService::GetInstance())
        pService->SetConnectionPopupsAllowed(false);
    // Remembers that this screen holds the popups back. It is a flag and not a count: however many
    // steps deferred them, a single AllowConnectionPopups lets them through, and without the flag
    // that call does nothing.
    m_bDeferredPopups = true;
}

void CMatchMainLayer::AllowConnectionPopups()
{
    if (!m_bDeferredPopups)
        return;
    m_bDeferredPopups = false;
    if (CGameService* pService = CGameService::GetInstance())
        pService->SetConnectionPopupsAllowed(true);
}

void CMatchMainLayer::RestoreControlsAfterClash()
{
    // Changes open again if no lesson is waiting or under way, or if the change lesson is already
    // done. Otherwise the button stays locked until that lesson enables it.
    if ((m_nNextTutorialStep == kNoStep && !IsTutorialStepUnderWay()) || IsActionDone(LessonAction(kStepSubstitution)))
        SetChangeEnabled(true);
    if (m_bBottomPanelAllowed)
        ShowBottomPanel(true, true);
    if (m_bSkipAllowed)
        ShowSkipButton(true, true);
}

// A clash event passes here twice: unresolved when the match announces it, and again from
// ResolveClashAtOnce once it has an outcome. The first pass adds a pending bar and leads to the
// clash, the second adds the result. The replay of a power move sends its steps through here too.
void CMatchMainLayer::OnEventStarted(CMatchEvent* pEvent)
{
    if (pEvent == nullptr || m_pMatch == nullptr)
        return;
    if (m_pPitch != nullptr)
        m_pPitch->OnMatchEvent(pEvent);
    ShowClockAgain();
    if (m_bShowAllEvents || pEvent->IsDisplay())
    {
        if (pEvent->IsResolved())
            OnResolvedEvent(pEvent);
        else
            OnUnresolvedEvent(pEvent);
        // Shown when the home player has something to decide; it stays until the change screen is
        // opened.
        if (!m_pMatch->GetPendingActions().empty() && m_pGameWarning != nullptr && !m_pGameWarning->isVisible())
            m_pGameWarning->setVisible(true);
    }
    const CMatchEventDef* pDef = pEvent->GetEventDef();
    if (pDef != nullptr && pDef->GetType() == CMatchEventDef::kFullTime)
        SetChangeEnabled(false);
}

void CMatchMainLayer::ShowClockAgain()
{
    // The clock fades at half time and comes back with the next event.
    if (m_pMatchTime != nullptr && m_pMatchTime->getOpacity() != 255)
        FadeLabel(m_pMatchTime, 255, m_bFastMode);
}

void CMatchMainLayer::OnUnresolvedEvent(CMatchEvent* pEvent)
{
    // The steps of a power move share one bar and one clash, so they take their own path and do
    // not touch the event kept in m_clash.
    if (pEvent->IsPowerMoveStep())
    {
        OnPowerMoveEvent(pEvent);
        return;
    }
    if (pEvent->GetBreakFlag())
        CollapseCurrentBar();
    AddEventBar(CMatchEventSlot::kModePending, pEvent, nullptr);
    // Stored before any clash is scheduled: ShowCardClash and ResolveClashAtOnce take no event
    // themselves and read it from here. A waiting lesson goes before fast play, and OpenHeldClash
    // looks at fast play again when the lesson ends.
    m_clash.SetEvent(pEvent);
    if (CMatchTutorialSteps::Get(m_nNextTutorialStep).start == EStart::kNextClash)
        HoldClashForLesson();
    else if (!m_bFastMode)
        OpenClashSoon();
    else
    {
        // Even in fast play the event is settled on the next tick and not inside the match's own
        // announcement of it.
        scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ResolveClashAtOnce), 0.0f);
        m_nFeedState = kFeedClashOpen;
    }
}

void CMatchMainLayer::HoldClashForLesson()
{
    const CMatchTutorialSteps::TStep& step = CMatchTutorialSteps::Get(m_nNextTutorialStep);
    DeferConnectionPopups();
    if (m_pCurrentBar != nullptr)
        m_pCurrentBar->setTag(step.nBarTag);
    // The clash is not scheduled here. It opens from EndTutorialStep once the lesson is over, so
    // the popups stay deferred through the whole lesson.
    PauseForTutorialStep(step.step);
}

void CMatchMainLayer::OpenClashSoon()
{
    DeferConnectionPopups();
    SetChangeEnabled(false);
    ShowBottomPanel(false, true);
    ShowSkipButton(false, true);
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ShowCardClashSelector), kClashDelay);
    m_nFeedState = kFeedClashOpening;
}

void CMatchMainLayer::OpenHeldClash()
{
    // The clash the lesson held back opens now; it gives back the lesson's pause when it resolves.
    if (m_pMatch != nullptr)
        m_pMatch->Resume();
    if (m_bFastMode)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ResolveClashAtOnce), 0.0f);
    else
        ShowCardClash(true);
}

void CMatchMainLayer::OnResolvedEvent(CMatchEvent* pEvent)
{
    // A goal gets its own bar first; the normal resolved bar for it is added later by OnGoalShown.
    if (pEvent->GetOutcome() == CMatchEvent::kOutcomeGoal)
        ShowGoal();
    else
        AddEventBar(CMatchEventSlot::kModeResolved, pEvent, nullptr);
    StartLessonOn(pEvent);
}

void CMatchMainLayer::ShowGoal()
{
    AddGoalBar();
    // The chain of a goal is this hold, then OnGoalShown, then ResumeAfterGoal on the next tick,
    // which lets the match go on. If a link were lost, the match would keep waiting.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::OnGoalShown), m_bFastMode ? 0.0f : kGoalHold);
    m_nFeedState = kFeedGoalShowing;
}

void CMatchMainLayer::StartLessonOn(CMatchEvent* pEvent)
{
    const CMatchTutorialSteps::TStep& step = CMatchTutorialSteps::Get(m_nNextTutorialStep);
    const CMatch::TMatchStats& stats = m_pMatch->GetStats();
    // Whether the event starts the waiting lesson depends on the event together with the current
    // half and minute. A step that does not match stays waiting for a later event.
    if (!CMatchTutorialSteps::IsStartedBy(step.step, CMatchTutorialSteps::Seen(*pEvent, stats.half, stats.minute)))
        return;
    if (step.nBarTag >= 0 && m_pCurrentBar != nullptr)
        m_pCurrentBar->setTag(step.nBarTag);
    PauseForTutorialStep(step.step);
}

void CMatchMainLayer::ShowCardClashSelector(float)
{
    ShowCardClash(false);
}

void CMatchMainLayer::ShowCardClash(bool bTutorial)
{
    CMatchEvent* pEvent = m_clash.GetEvent();
    // The event can be settled during the opening delay, for example when fast play begins. The
    // usual closing step still has to run, since it brings back the controls and the connection
    // popups.
    if (pEvent == nullptr || pEvent->IsResolved())
    {
        scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ResolveClashAtOnce), 0.0f);
        return;
    }
    // The clash's cards are drawn once: the offered ones and the rival's.
    if (pEvent->GetClashCandidates().empty() && !pEvent->IsCardChosen())
        pEvent->ChooseClashCandidates({});
    // Set before the clash opens, so that fast play starting from here on finds a clash to cut
    // short. If the opening fails, the same state tells ResolveClashAtOnce that the controls have
    // not come back.
    m_nFeedState = kFeedClashOpen;
    if (m_clash.Open(m_pCurrentBar, pEvent, bTutorial) == nullptr)
    {
        g_pLogFunc("WARN", "CMatchMainLayer::ShowCardClash(): no clash component: the clash resolves at once");
        scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ResolveClashAtOnce), 0.0f);
        return;
    }
    m_clash.FollowEnd(TDelegate<CCardClashComp*>(this, &CMatchMainLayer::OnCardClashFinished));
}

void CMatchMainLayer::OnCardClashFinished(CCardClashComp*)
{
    m_clash.StopFollowingEnd();
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ResolveClashAtOnce), kClashDelay);
    // The controls come back as the clash ends; its event resolves a moment later.
    RestoreControlsAfterClash();
    // Tells ResolveClashAtOnce that the clash ran to its end and the controls were already
    // restored here.
    m_nFeedState = kFeedClashResolved;
}

void CMatchMainLayer::ResolveClashAtOnce(float)
{
    if (m_pMatch == nullptr)
        return;
    // Read first, because OnEventStarted below can change the state, for instance to a goal on
    // show.
    const bool bEnded = m_nFeedState == kFeedClashResolved;
    // The clash's own event: a fast match may have resolved it and moved on before this frame.
    CMatchEvent* pEvent = m_clash.TakeEvent();
    m_clash.Drop();
    // Resolving is skipped for an event that already has its outcome, so it cannot be decided
    // twice; its result is still shown below.
    if (pEvent != nullptr && !pEvent->IsResolved())
        pEvent->Resolve();
    m_clash.GiveBackRoom();
    CollapseCurrentBar();
    if (pEvent != nullptr)
        OnEventStarted(pEvent);
    // A clash settled without its end (skipped, or with nothing to stage) has not brought the controls back yet.
    if (!bEnded)
        RestoreControlsAfterClash();
    AllowConnectionPopups();
    // If the clash led to a goal, ShowGoal has just set its state and scheduled OnGoalShown.
    // Overwriting it would hide the goal from OnFastMode.
    if (m_nFeedState != kFeedGoalShowing)
        m_nFeedState = kFeedRunning;
}

void CMatchMainLayer::OnGoalShown(float)
{
    CollapseCurrentBar();
    if (m_pMatch != nullptr && !m_pMatch->GetStats().events.empty())
        AddEventBar(CMatchEventSlot::kModeResolved, m_pMatch->GetStats().events.back(), nullptr);
    m_nFeedState = kFeedGoalFollowUp;
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ResumeAfterGoal), 0.0f);
}

void CMatchMainLayer::ResumeAfterGoal(float)
{
    if (m_pMatch != nullptr)
        m_pMatch->ResumeAfterGoal();
    if (m_pPitch != nullptr)
        m_pPitch->RestoreBallAfterGoal();
    m_nFeedState = kFeedRunning;
}

// A null m_pPowerMove marks the first step of a move: it adds the one bar and opens an empty
// clash. Later steps are staged in that same clash. In fast play each step goes straight to
// OnPowerMoveClashDone on the next tick.
void CMatchMainLayer::OnPowerMoveEvent(CMatchEvent* pEvent)
{
    if (m_pPowerMove == nullptr)
    {
        m_pPowerMove = m_pMatch->GetPowerMove();
        AddEventBar(CMatchEventSlot::kModePowerMove, nullptr, m_pPowerMove);
        if (!m_bFastMode)
        {
            DeferConnectionPopups();
            SetChangeEnabled(false);
            ShowBottomPanel(false, true);
            ShowSkipButton(false, true);
            m_nFeedState = kFeedPowerMoveOpening;
            scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ShowPowerMoveClash), kPowerMoveClashDelay);
            return;
        }
    }
    else if (!m_bFastMode)
    {
        ShowNextPowerMoveClash(pEvent);
        return;
    }
    m_nFeedState = kFeedPowerMoveOpen;
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::OnPowerMoveClashDone), 0.0f);
}

void CMatchMainLayer::ShowPowerMoveClash(float)
{
    (void)m_clash.Open(m_pCurrentBar, nullptr, false);
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::OnPowerMoveClashReady), kPowerMoveClashReady);
}

void CMatchMainLayer::OnPowerMoveClashReady(float)
{
    CMatchPowerMove* pMove = m_pPowerMove;
    const int nStep = pMove != nullptr ? pMove->GetStep() : -1;
    // The move may have ended or changed while the empty clash was opening; without a valid step
    // it is settled instead of staged.
    if (pMove == nullptr || nStep < 0 || nStep >= static_cast<int>(pMove->GetSteps().size()))
    {
        OnPowerMoveClashDone();
        return;
    }
    ShowNextPowerMoveClash(pMove->GetSteps()[static_cast<size_t>(nStep)].event);
}

void CMatchMainLayer::ShowNextPowerMoveClash(CMatchEvent* pEvent)
{
    m_nFeedState = kFeedPowerMoveOpen;
    if (m_clash.GetComp() == nullptr)
        (void)m_clash.Open(m_pCurrentBar, nullptr, false);
    if (pEvent == nullptr || pEvent->IsResolved() || m_clash.GetComp() == nullptr)
    {
        // Nothing to stage: the step settles as in fast play, so the move never waits.
        scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::OnPowerMoveClashDone), 0.0f);
        return;
    }
    // The open clash is set up again for the new step, so the cards of the whole move appear in
    // one place. Its end is followed anew each time, since OnPowerMoveClashResolved stops
    // following.
    m_clash.Restage(pEvent, m_nTutorialStep == kStepPowerMoveIntro);
    m_clash.FollowEnd(TDelegate<CCardClashComp*>(this, &CMatchMainLayer::OnPowerMoveClashResolved));
}

void CMatchMainLayer::OnPowerMoveClashResolved(CCardClashComp*)
{
    m_clash.StopFollowingEnd();
    scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::OnPowerMoveClashDone), kClashDelay);
}

// Settles the current step if nothing has settled it yet, then looks at the move. An unfinished
// move returns to waiting for its next step event; a finished one closes the clash, restores the
// controls and starts the replay.
void CMatchMainLayer::OnPowerMoveClashDone(float)
{
    CMatchPowerMove* pMove = m_pPowerMove;
    if (pMove == nullptr || m_pMatch == nullptr)
        return;
    const int nStep = pMove->GetStep();
    const auto& steps = pMove->GetSteps();
    if (nStep >= 0 && nStep < static_cast<int>(steps.size()) && steps[static_cast<size_t>(nStep)].event != nullptr &&
        !steps[static_cast<size_t>(nStep)].event->IsResolved())
        (void)pMove->ResolveStep();
    if (pMove->GetState() == CMatchPowerMove::kFinished)
    {
        m_clash.Drop();
        RestoreControlsAfterClash();
        m_clash.GiveBackRoom();
        // The replay plays back every step played, up to the one that ended the move.
        m_nPowerMoveStep = 0;
        // Steps after this one were never played, so the replay must stop here even if the list is
        // longer.
        m_nPowerMoveLastStep = pMove->GetStep();
        PlayPowerMoveSteps();
    }
    AllowConnectionPopups();
}

// Each call shows one step and looks ahead to the next. With a last step of 2, the direct call
// shows step 0, two ticks show steps 1 and 2, and then index 3 is past the end, so the tick is
// taken off and the move forgotten. Clearing m_pPowerMove lets a later move start with a new bar.
void CMatchMainLayer::PlayPowerMoveSteps(float)
{
    CMatchPowerMove* pMove = m_pPowerMove;
    if (pMove == nullptr)
        return;
    const auto& steps = pMove->GetSteps();
    CollapseCurrentBar();
    const auto HasEvent = [&steps, this](int nIndex)
    {
        return nIndex >= 0 && nIndex <= m_nPowerMoveLastStep && nIndex < static_cast<int>(steps.size()) &&
               steps[static_cast<size_t>(nIndex)].event != nullptr;
    };
    if (HasEvent(m_nPowerMoveStep))
        OnEventStarted(steps[static_cast<size_t>(m_nPowerMoveStep)].event);
    ++m_nPowerMoveStep;
    if (HasEvent(m_nPowerMoveStep))
    {
        // A repeating tick: a one-shot scheduled again from its own call is dropped once that call returns.
        schedule(SG_SCHEDULE_SELECTOR(CMatchMainLayer::PlayPowerMoveSteps),
                 m_bFastMode ? 0.0f : kPowerMoveReplayInterval);
        return;
    }
    unschedule(SG_SCHEDULE_SELECTOR(CMatchMainLayer::PlayPowerMoveSteps));
    m_pPowerMove = nullptr;
    m_nPowerMoveStep = -1;
    m_nFeedState = kFeedRunning;
    // The change lesson needs a reason for a change, so the match is told which type of event to
    // bring next.
    if (m_nNextTutorialStep == kStepSubstitution && m_pMatch != nullptr)
        m_pMatch->SetQueuedForcedType(kPowerMoveTutorialFollowUp);
}

void CMatchMainLayer::OnHalfTime(CMatch*)
{
    if (m_pPitch != nullptr)
        m_pPitch->OnHalfTime();
    if (m_pMatchTime != nullptr)
        FadeLabel(m_pMatchTime, 0, m_bFastMode);
}

void CMatchMainLayer::OnInitiativeChanged(CMatch* pMatch)
{
    // Fast play changes hands too quickly for the strips to follow. Otherwise only the sign
    // counts: above 0 lights the home strip, below 0 the rival's, and exactly 0 neither.
    if (pMatch == nullptr || pMatch->IsFast())
        return;
    const float fInitiative = pMatch->GetInitiative();
    PlayAnimation(fInitiative > 0.0f   ? "posesionYou"
                  : fInitiative < 0.0f ? "posesionRival"
                                       : "Default Timeline",
                  nullptr, nullptr);
}

void CMatchMainLayer::OnTeamChanged(CTeam* pTeam)
{
    if (pTeam == nullptr)
        return;
    // Both teams report to this handler, and any team that is not the home one is drawn in the
    // rival's bars.
    CBarGraph* pGraph = IsLocal(pTeam) ? m_pLocalBars : m_pVisitorBars;
    if (pGraph == nullptr)
        return;
    const int nValue = pGraph->SetStats(*pTeam, true);
    // The shared scale only grows. With a maximum of 410 a new value of 395 changes nothing but
    // its own bar, while 430 rescales both graphs so they stay comparable.
    if (nValue <= m_nBarMaximum)
        return;
    m_nBarMaximum = nValue;
    for (CBarGraph* pBars : {m_pLocalBars, m_pVisitorBars})
        if (pBars != nullptr)
            pBars->SetMaxValue(m_nBarMaximum, true);
}

void CMatchMainLayer::OnChangesLeft(const CMatchTeam::TSubstitutionRequest*)
{
    if (m_pMatch != nullptr)
        SetLabel(m_pChangeCounter, MatchScreens::Number(m_pMatch->GetHome().GetSubstitutionsLeft()));
}

void CMatchMainLayer::OnFastMode(CMatch*)
{
    // One-way for the rest of the match; only ResetFeed clears it for the next one. Whatever is on
    // show now is cut short below according to the feed state, so a new waiting state needs its
    // own case here.
    m_bFastMode = true;
    if (m_pPitch != nullptr)
        m_pPitch->SkipBoard();
    // A clash on show settles at once: the skip never waits for its animation.
    if (m_clash.GetComp() != nullptr && (m_nFeedState == kFeedClashOpen || m_nFeedState == kFeedPowerMoveOpen))
    {
        // The kind of clash is noted before Stop, so the choice below does not depend on what
        // stopping does to the state.
        const bool bPowerMove = m_nFeedState == kFeedPowerMoveOpen;
        m_clash.Stop();
        if (bPowerMove)
            scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::OnPowerMoveClashDone), 0.0f);
        else
            scheduleOnce(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ResolveClashAtOnce), 0.0f);
    }
    if (m_nFeedState == kFeedGoalFollowUp)
    {
        // The waiting call is taken off before the method is run by hand, otherwise it would run a
        // second time and resume the match twice.
        unschedule(SG_SCHEDULE_SELECTOR(CMatchMainLayer::ResumeAfterGoal));
        ResumeAfterGoal();
    }
    else if (m_nFeedState == kFeedGoalShowing)
    {
        unschedule(SG_SCHEDULE_SELECTOR(CMatchMainLayer::OnGoalShown));
        // Adds the resolved bar now and schedules ResumeAfterGoal for the next tick, so the goal's
        // chain still runs to its end.
        OnGoalShown();
    }
}
