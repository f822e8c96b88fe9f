/*
 * Lets the player pick a card for a clash or for one step of a power move before a clock runs out,
 * and answers with the chosen player. Init resets the state, and onEnter then builds the clocks,
 * skills and carousel once per opening through SetupClocks and Populate. A pull, the clock and the
 * fallback timer all end in OnCardChosen, which settles the match and closes the popup. In a
 * lesson, update watches for its end and EndTutorial hands the cards over. ms_pOpen lets Withdraw
 * reach the open picker without a pointer to it.
 */
#include "classes/client/view/gui/match/CPlayerCardsPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/match/CCardSkillIcon.h"
#include "classes/client/view/gui/match/CMatchEventTimer.h"
#include "classes/client/view/gui/match/CMatchEventTimers.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseExponentialOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <map>

using WidgetBinding::Slot;

namespace
{
constexpr float kIntroDelay = 0.3f;
constexpr float kIntroDuration = 0.4f;
// How far into the rise the cards stand nine tenths of the way up, in full view: from then on they take a pull.
constexpr float kInViewAfter = 0.14f;
// Tells the marker entry of the intro from the rise itself, which carries -1.
constexpr int kInViewTag = 1;
// Both the number of rule icons and the index of the container after them, which takes the hidden
// skill.
constexpr int kSkillIcons = 2;

} // namespace

// Takes the open picker away without a choice. It does nothing when no picker is open.
void CPlayerCardsPopup::Withdraw()
{
    CPlayerCardsPopup* pOpen = ms_pOpen;
    if (pOpen == nullptr)
        return;
    // A card already on its way must no longer settle the match, so the pick is disconnected and
    // the event and power move are forgotten first.
    pOpen->m_chosenListener.Disconnect();
    pOpen->m_pEvent = nullptr;
    pOpen->m_pPowerMove = nullptr;
    if (CMatchEventTimer* pClock = pOpen->GetRunningClock())
        pClock->Stop();
    pOpen->unscheduleAllSelectors();
    // Whoever waits for the answer is told now, even if the popup cannot leave the scene yet.
    pOpen->FailPending();
    pOpen->m_bWithdrawn = true;
    // Off the scene now when it is on top, else as soon as it is (see update).
    (void)pOpen->Close(kPopThis);
    // Comes after unscheduleAllSelectors, because update has to keep running to try the close
    // again.
    pOpen->scheduleUpdate();
}

CPlayerCardsPopup::~CPlayerCardsPopup()
{
    CPlayerCardsPopup::Release();
}

bool CPlayerCardsPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"cardFlow", Slot(m_pCardFlow)},
                                {"hintLabel", Slot(m_pHint)},
                                {"titleLabel", Slot(m_pTitle)},
                                {"container1", Slot(m_containers[0])},
                                {"container2", Slot(m_containers[1])},
                                {"container3", Slot(m_containers[2])},
                                {"pickupHint", Slot(m_pPickupHint)},
                                {"relojCampoSGB", Slot(m_pClocks)},
                                {"nodeBORRAR", Slot(m_pNodeBorrar)}});
}

void CPlayerCardsPopup::SetSGBName(const char* szName)
{
    TResultPopup::SetSGBName(szName);
    if (m_pCardFlow == nullptr)
        return;
    // The resting height is taken from the layout once. Init and Populate place the carousel
    // relative to it, so repeated openings do not push it lower each time.
    m_fCarouselRestY = m_pCardFlow->getPositionY();
    m_pCardFlow->setTag(kCarouselTag);
    if (sg2d::SGNode* pParent = m_pCardFlow->getParent())
    {
        // Changes the carousel's drawing order among its siblings and applies it at once.
        pParent->reorderChild(m_pCardFlow, 1);
        pParent->sortAllChildren();
    }
}

sg2d::SGNode* CPlayerCardsPopup::GetSkillContainer(int nIndex) const
{
    return nIndex >= 0 && nIndex < 3 ? m_containers[nIndex] : nullptr;
}

// The clock of the step being decided. It is null before SetupClocks, after a pick and when the
// layout has no such clock, so callers check it.
CMatchEventTimer* CPlayerCardsPopup::GetRunningClock() const
{
    return m_clocks.empty() ? nullptr : m_clocks.back().pClock;
}

bool CPlayerCardsPopup::Init(const TPopupInitInfo& popup)
{
    if (!TResultPopup::Init(popup))
        return false;
    // An intro left from an earlier opening would go on moving the carousel that is about to be
    // placed again.
    DropIntro();
    m_pEvent = popup.event;
    m_pPowerMove = popup.powerMove;
    m_bTutorial = popup.tutorial;
    m_nTutorialAction = -1;
    m_bPerksShown = false;
    // Makes the next onEnter build the clocks and cards again.
    m_bClocksSet = false;
    m_bWithdrawn = false;
    m_clocks.clear();
    if (m_pCardFlow != nullptr)
    {
        m_chosenListener.Connect(m_pCardFlow->m_CardPickedEvent, this, &CPlayerCardsPopup::OnCardChosen);
        m_centredListener.Connect(m_pCardFlow->m_SelectionChangedEvent, this, &CPlayerCardsPopup::OnCentredCardChanged);
        m_pCardFlow->setPositionY(m_fCarouselRestY - kCarouselDrop);
        // Touches stay off until OnCarouselRising or EndTutorial turns them on.
        m_pCardFlow->SetInteractive(false);
    }
    if (CGameService* pService = CGameService::GetInstance())
    {
        m_pausedListener.Connect(pService->m_evApplicationPaused, this, &CPlayerCardsPopup::OnApplicationPaused);
        m_resumedListener.Connect(pService->m_evApplicationResumed, this, &CPlayerCardsPopup::OnApplicationResumed);
    }
    if (m_pHint != nullptr)
    {
        m_pHint->stopAllActions();
        m_pHint->setString(IGameLocalization::Get().Localize("##IDS_PICK_CARD_GAME##").c_str());
        m_pHint->setVisible(false);
        m_pHint->setOpacity(0);
    }
    if (m_pPickupHint != nullptr)
    {
        (void)m_pPickupHint->Init(CAnimableNode::TAnimInitInfo());
        // Hidden during a lesson, when pulling is not possible yet; EndTutorial shows it.
        m_pPickupHint->setVisible(!m_bTutorial);
        if (!m_bTutorial)
            m_pPickupHint->PlayTimeline("animDelay");
    }
    GameUtils::SetVisible(m_pNodeBorrar, false);
    scheduleUpdate();
    ms_pOpen = this;
    return IsInitialised();
}

void CPlayerCardsPopup::onEnter()
{
    TResultPopup::onEnter();
    PlayTimeline("Default Timeline");
    // The clocks and cards are built once for each opening.
    if (!m_bClocksSet && IsInitialised())
    {
        m_bClocksSet = true;
        SetupClocks();
    }
}

// Chooses the clock layout and puts the step to be decided now in m_clocks, which gets one entry
// at most. A power move of 1 to 3 steps shows one clock per step; anything else falls back to a
// single clock for the event.
void CPlayerCardsPopup::SetupClocks()
{
    std::vector<CMatchEventTimer*> used;
    const std::vector<CMatchPowerMove::TStep>* pSteps = m_pPowerMove != nullptr ? &m_pPowerMove->GetSteps() : nullptr;
    if (pSteps != nullptr && !pSteps->empty() && pSteps->size() <= 3)
    {
        const int nSteps = static_cast<int>(pSteps->size());
        const bool bHome = m_pPowerMove->GetSide() != nullptr && m_pPowerMove->GetSide()->IsHome();
        // Setup takes 1 to 3 for a home move and 4 to 6 for an away one, while 0 is the single
        // clash. A three-step away move therefore passes 6. A move without a side counts as away.
        if (m_pClocks != nullptr)
            m_pClocks->Setup(bHome ? nSteps : nSteps + 3, used);
        for (size_t i = 0; i < used.size() && i < pSteps->size(); ++i)
            if (used[i] != nullptr)
            {
                CMatchEventTimer::TTimerInitInfo timer;
                timer.definition = (*pSteps)[i].def;
                timer.hidden = nSteps == 3 && i == 2;
                (void)used[i]->Init(timer);
            }
        for (size_t i = 0; i < pSteps->size(); ++i)
        {
            CMatchEventTimer* pClock = i < used.size() ? used[i] : nullptr;
            // With three steps and GetStep() at 1, clock 0 shows its side, clock 1 becomes the
            // running one, and the loop stops before clock 2.
            if (static_cast<int>(i) < m_pPowerMove->GetStep())
            {
                // A step already played: its clock shows the side it was played for.
                if (pClock != nullptr)
                    pClock->SetSide(bHome);
                continue;
            }
            // Stored even when pClock is null: the definition is still needed for the skills and
            // for the highlighted perk.
            m_clocks.push_back({pClock, (*pSteps)[i].def});
            break;
        }
    }
    else
    {
        if (pSteps != nullptr)
            g_pLogFunc("WARN", "CPlayerCardsPopup: a power move of %zu steps: the clash's own clock runs",
                       pSteps->size());
        if (m_pClocks != nullptr)
            m_pClocks->Setup(0, used);
        const CMatchEventDef* pDef = m_pEvent != nullptr ? m_pEvent->GetEventDef() : nullptr;
        CMatchEventTimer* pClock = used.empty() ? nullptr : used.front();
        if (pClock != nullptr)
        {
            CMatchEventTimer::TTimerInitInfo timer;
            timer.definition = pDef;
            (void)pClock->Init(timer);
        }
        m_clocks.push_back({pClock, pDef});
    }
    Populate();
}

// During a power move the current step's definition wins over the event's. The result may be null
// when neither is known.
const CMatchEventDef* CPlayerCardsPopup::ClashDefinition() const
{
    if (!m_clocks.empty() && m_clocks.back().pDef != nullptr)
        return m_clocks.back().pDef;
    return m_pEvent != nullptr ? m_pEvent->GetEventDef() : nullptr;
}

void CPlayerCardsPopup::Populate()
{
    PlayTimeline("skills");
    const float fCountdown = m_bTutorial ? kTutorialCountdown : kCountdown;
    // The lesson starts after a delay, and until then the clock runs. OnTutorialStart then pauses
    // it.
    if (m_bTutorial)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CPlayerCardsPopup::OnTutorialStart), kTutorialDelay);
    if (CMatchEventTimer* pClock = GetRunningClock())
    {
        pClock->Start(fCountdown);
        // Exactly one way to run out of time is armed: this event, or the scheduled
        // OnCountdownOver when there is no clock.
        m_expiredListener.Connect(pClock->m_evExpired, this, &CPlayerCardsPopup::OnTimeOut);
    }
    else
    {
        // Without a clock in the layout the choice still ends when the time is up.
        g_pLogFunc("WARN", "CPlayerCardsPopup: no clock to run: the choice ends after %.0f s", fCountdown);
        scheduleOnce(SG_SCHEDULE_SELECTOR(CPlayerCardsPopup::OnCountdownOver), fCountdown);
    }
    // Keyed by card definition, so the map is ordered by that number. If two candidates share a
    // definition, the later one replaces the earlier.
    std::map<int, CCard*> candidates;
    if (m_pEvent != nullptr)
        for (CTeamPlayer* pPlayer : m_pEvent->GetClashCandidates())
            if (pPlayer != nullptr && pPlayer->GetCardData() != nullptr)
                candidates[pPlayer->GetCardData()->GetDefID()] = pPlayer;
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetText(m_pEvent != nullptr ? m_pEvent->GetClashText() : std::string());
        m_pTitle->FitWidth(kTitleWidth);
    }
    // Icons from a previous filling are removed before new ones are added to the same containers.
    for (sg2d::SGNode* pContainer : m_containers)
        CCardSkillIcon::ClearFrom(pContainer);
    const CMatchEventDef* pDef = ClashDefinition();
    const bool bLocalActs =
        m_pEvent != nullptr && m_pEvent->GetAttacker() != nullptr && m_pEvent->GetAttacker()->IsHome();
    // The first two rules show their skills; the third place always holds the hidden skill.
    if (pDef != nullptr)
    {
        // Rules A are used when the home side attacks, rules B otherwise, including when there is
        // no event. With four codes the first two are shown; with one, the second container stays
        // empty.
        const std::vector<int32_t>& codes = (bLocalActs ? pDef->GetRulesA() : pDef->GetRulesB()).codes;
        for (size_t i = 0; i < codes.size() && i < kSkillIcons; ++i)
            (void)CCardSkillIcon::AddTo(m_containers[i], codes[i]);
    }
    (void)CCardSkillIcon::AddTo(m_containers[kSkillIcons], CCardSkillIcon::kHidden);
    if (m_pCardFlow != nullptr)
    {
        CCardFlow::TCardFlowInitInfo flow;
        flow.pCards = &candidates;
        flow.nSelectedCardId = -1;
        flow.nCardSpacing = 30;
        flow.nBottomMargin = 30;
        flow.fCardScale = 0.95f;
        flow.nHighlightPerk = pDef != nullptr ? pDef->GetType() : -1;
        flow.bPullEnabled = true;
        flow.bStatusPanel = false;
        flow.bInfoPanels = false;
        if (!m_pCardFlow->Init(flow))
            g_pLogFunc("WARN", "CPlayerCardsPopup: the carousel did not initialise");
        // Applied again after the carousel's own Init, so that it starts lowered and untouchable
        // whatever that call set.
        m_pCardFlow->SetInteractive(false);
        m_pCardFlow->setPositionY(m_fCarouselRestY - kCarouselDrop);
    }
    ShowCarousel();
}

// Listeners go before the controller they listen to. The null m_pIntro also tells EndTutorial that
// no intro is holding back the cards.
void CPlayerCardsPopup::DropIntro()
{
    m_introListener.Disconnect();
    m_risingListener.Disconnect();
    m_pIntro.reset();
}

// Raises the carousel from its lowered place back to rest. The move is relative, so it depends on
// the carousel standing exactly kCarouselDrop below its resting height.
void CPlayerCardsPopup::ShowCarousel()
{
    DropIntro();
    if (m_pCardFlow == nullptr)
        return;
    m_pIntro = std::make_unique<CActionController>();
    sg2d::SGFiniteTimeAction* pMove =
        sg2d::SGEaseExponentialOut::create(sg2d::SGMoveBy::create(kIntroDuration, sg2d::SGPoint(0.0f, kCarouselDrop)));
    // The controller runs the actions instead of the node, so each is bound to its target by hand.
    pMove->startWithTarget(m_pCardFlow);
    // Has no effect on the carousel: this zero-length entry exists so that its start event arrives
    // 0.14 s into the rise.
    sg2d::SGFiniteTimeAction* pInView = sg2d::SGDelayTime::create(0.0f);
    pInView->startWithTarget(m_pCardFlow);
    (void)m_pIntro->SetActions({CActionController::SEntry{pMove, kIntroDelay, -1},
                                CActionController::SEntry{pInView, kIntroDelay + kInViewAfter, kInViewTag}});
    m_risingListener.Connect(m_pIntro->m_entryStartedEvent, this, &CPlayerCardsPopup::OnCarouselRising);
    m_introListener.Connect(m_pIntro->m_finishedEvent, this, &CPlayerCardsPopup::OnCarouselShown);
    // Comes after both connections, so no event of the new run is missed.
    m_pIntro->Reset(true);
}

void CPlayerCardsPopup::OnCarouselRising(const CActionController::SEntry& entry)
{
    // The cards take a finger once they are in view: a pull while they still settle is the player's pick, not a
    // touch lost to the animation.
    if (entry.nTag == kInViewTag && !m_bTutorial && m_pCardFlow != nullptr)
        m_pCardFlow->SetInteractive(true);
}

// A hint that is visible by then pulses without end, up in 0.25 s and down in 0.6 s, until Init or
// Release stops its actions.
void CPlayerCardsPopup::OnCarouselShown(CActionController*)
{
    if (m_pHint != nullptr && m_pHint->isVisible())
        m_pHint->runAction(sg2d::SGRepeatForever::create(static_cast<sg2d::SGActionInterval*>(
            sg2d::SGSequence::create(sg2d::SGFadeTo::create(0.25f, 255), sg2d::SGFadeTo::create(0.6f, 90), nullptr))));
}

// Switches the perk display when the centred card starts or stops matching the type of the current
// clash. m_bPerksShown keeps it to changes: moving from one matching card to another leaves the
// display as it is.
void CPlayerCardsPopup::OnCentredCardChanged(CCardFlowCard* pComponent)
{
    const CMatchEventDef* pDef = !m_clocks.empty() ? m_clocks.back().pDef : nullptr;
    const bool bMatches = pComponent != nullptr && pComponent->GetCardDef() != nullptr && pDef != nullptr &&
                          pComponent->GetCardDef()->GetPerkID() == pDef->GetType();
    CMatchEventTimer* pClock = GetRunningClock();
    if (bMatches)
    {
        if (m_bPerksShown)
            return;
        if (pClock != nullptr)
            pClock->ShowPerks(true);
        pComponent->PlayTimeline("perksAnim");
        m_bPerksShown = true;
    }
    else if (m_bPerksShown)
    {
        if (pClock != nullptr)
            pClock->ShowPerks(false);
        m_bPerksShown = false;
    }
}

// The single end of every choice, with null for no card. The guard drops a second pick that
// arrives while the popup is closing.
void CPlayerCardsPopup::OnCardChosen(CCardFlowCard* pComponent)
{
    if (IsClosing())
        return;
    // The clock must be stopped before its entry is popped, because GetRunningClock reads the last
    // entry.
    if (CMatchEventTimer* pClock = GetRunningClock())
        pClock->Stop();
    // Both time limits are disarmed, so that the choice cannot also run out during the close.
    m_expiredListener.Disconnect();
    unschedule(SG_SCHEDULE_SELECTOR(CPlayerCardsPopup::OnCountdownOver));
    if (!m_clocks.empty())
        m_clocks.pop_back();
    auto* pPlayer = pComponent != nullptr ? dynamic_cast<CTeamPlayer*>(pComponent->GetCard()) : nullptr;
    // A card that is no placed player of the match settles nothing: the answer says so with no card, and the
    // clash takes the card the match would take.
    if (pPlayer != nullptr)
    {
        // A power move takes the card itself. A plain clash takes it just while the answer is
        // pending, so a result already settled is not followed by another change to the event.
        if (m_pPowerMove != nullptr)
            m_pPowerMove->ChooseCard(pPlayer);
        else if (m_pEvent != nullptr && GetResult()->GetState() == CKeloLatentObject::STATE_PENDING)
            m_pEvent->SetClashCard(pPlayer);
    }
    else
        g_pLogFunc("WARN", "CPlayerCardsPopup: the card picked is no player of the match");
    (void)Answer(pPlayer, kPopThis);
}

void CPlayerCardsPopup::OnTimeOut(CMatchEventTimer*)
{
    OnCountdownOver();
}

void CPlayerCardsPopup::OnCountdownOver(float)
{
    // Stops the player from pulling a card while the carousel throws one on its own.
    if (m_pCardFlow != nullptr)
        m_pCardFlow->SetInteractive(false);
    // The carousel throws its selected card, which ends in a pick; with nothing to throw the picker answers with no
    // card rather than wait for ever.
    if (m_pCardFlow == nullptr || !m_pCardFlow->ThrowSelectedCard(1.0f))
    {
        g_pLogFunc("WARN", "CPlayerCardsPopup: out of time with no card to throw");
        OnCardChosen(nullptr);
    }
}

// The lesson takes hold of the clock here. Its action number is kept so that update can tell when
// the lesson is over.
void CPlayerCardsPopup::OnTutorialStart(float)
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    m_nTutorialAction = pTutorial != nullptr ? pTutorial->StartAction(kPickLesson, true) : -1;
    if (m_nTutorialAction == -1)
    {
        // The lesson cannot run (done or already running): the player picks at once.
        g_pLogFunc("INFO", "CPlayerCardsPopup: lesson %d not started: the pick goes on", kPickLesson);
        EndTutorial();
        return;
    }
    if (CMatchEventTimer* pClock = GetRunningClock())
        pClock->Pause();
}

void CPlayerCardsPopup::EndTutorial()
{
    // Cleared before the cards are considered: if the lesson ends before they are in view,
    // OnCarouselRising sees the flag off and enables them itself.
    m_bTutorial = false;
    m_nTutorialAction = -1;
    if (CMatchEventTimer* pClock = GetRunningClock())
        pClock->Resume();
    // A lesson over at 0.2 s is short of 0.44 s and leaves this to the intro; one over at 2 s
    // enables the cards now. A dropped intro counts as finished.
    if (m_pCardFlow != nullptr && (m_pIntro == nullptr || m_pIntro->GetPosition() >= kIntroDelay + kInViewAfter))
        m_pCardFlow->SetInteractive(true);
    if (m_pPickupHint != nullptr)
    {
        m_pPickupHint->setVisible(true);
        m_pPickupHint->PlayTimeline("anim");
    }
}

void CPlayerCardsPopup::update(float)
{
    // Close is tried again each frame until the popup is closing. Nothing else runs for a
    // withdrawn picker.
    if (m_bWithdrawn)
    {
        if (!IsClosing())
            (void)Close(kPopThis);
        return;
    }
    // Between opening and OnTutorialStart the flag is on while the action is -1, so the lesson is
    // not taken for finished before it has begun.
    if (!m_bTutorial || m_nTutorialAction == -1)
        return;
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // The lesson lasts while its action is among the running sequences. A missing manager counts
    // as the end, so the player is not left locked out.
    if (pTutorial != nullptr && pTutorial->GetSequences().count(m_nTutorialAction) > 0)
        return;
    EndTutorial();
}

// Stops the countdown while the application is in the background, along with the check for the
// lesson's end.
void CPlayerCardsPopup::OnApplicationPaused(CGameService*)
{
    if (CMatchEventTimer* pClock = GetRunningClock())
        pClock->Pause();
    unscheduleUpdate();
}

void CPlayerCardsPopup::OnApplicationResumed(CGameService*)
{
    // A clock the lesson holds stays held.
    if (CMatchEventTimer* pClock = GetRunningClock(); pClock != nullptr && m_nTutorialAction == -1)
        pClock->Resume();
    // Needed whether or not the clock resumes, since update both follows the lesson and completes
    // a withdrawal.
    scheduleUpdate();
}

// Cuts the listeners and timers before the parts they concern are released, so nothing calls back
// into a half-released picker.
void CPlayerCardsPopup::Release()
{
    if (IsInitialised())
    {
        m_chosenListener.Disconnect();
        m_centredListener.Disconnect();
        m_expiredListener.Disconnect();
        m_pausedListener.Disconnect();
        m_resumedListener.Disconnect();
        unscheduleUpdate();
        unscheduleAllSelectors();
        // Dropped before the carousel is released, because its actions target that node.
        DropIntro();
        for (sg2d::SGNode* pContainer : m_containers)
            CCardSkillIcon::ClearFrom(pContainer);
        // Every clock falls silent with the picker.
        for (int i = 0; m_pClocks != nullptr && i < CMatchEventTimers::kClocks; ++i)
            if (CMatchEventTimer* pClock = m_pClocks->GetClock(i))
                pClock->Release();
        m_clocks.clear();
        if (m_pHint != nullptr)
            m_pHint->stopAllActions();
        if (m_pCardFlow != nullptr)
            m_pCardFlow->Release();
        m_pEvent = nullptr;
        m_pPowerMove = nullptr;
    }
    // Cleared even if the picker was never initialised, but left alone when another picker has
    // registered itself since.
    if (ms_pOpen == this)
        ms_pOpen = nullptr;
    TResultPopup::Release();
}
