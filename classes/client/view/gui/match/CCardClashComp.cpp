/*
 * Plays a card clash as a chain of timed steps, in which a step schedules its successor.
 * StartClash() prepares both cards off their places, the cards slide in one after the other,
 * ClashCards() resolves the event and sets up the boards, the comparisons run, and the result
 * leads to Finish(). m_bLocalFirst decides which card is placed first, and m_bLocalCardMissing
 * sends the local side through the card picker. The event is shared with the boards, which read
 * their values from it. Stop() breaks the chain at whatever point it has reached.
 */
#include "classes/client/view/gui/match/CCardClashComp.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CCustomParticleSystem.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/match/CCardClashBoard.h"
#include "classes/client/view/gui/match/CPlayerCardsPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGEaseExponentialOut.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>

using WidgetBinding::Slot;

namespace
{
constexpr const char* kMaskFrame = "grpEsp_iconGameMaskColorDefault01@2x.png";
constexpr const char* kCircleFrame = "grpEsp_iconGameCircleFrame@2x.png";
constexpr const char* kPlaceSound = "FX_MATCH_CARDBATTLE_001";
constexpr const char* kClashSound = "FX_MATCH_CARDBATTLE_002";
constexpr const char* kCounterSound = "FX_MATCH_COUNTER";
constexpr float kFrontDuration = 1.0f;
constexpr float kSlideDuration = 0.4f;
// Longer than kSlideDuration, so a card has come to rest before the next step: 0.4 s of slide in a
// 0.5 s wait.
constexpr float kNextCardDelay = 0.5f;
constexpr float kPickerAfterVisitor = 0.6f;
constexpr float kStraightenDuration = 0.7f;
// The same length as kStraightenDuration, so the sound falls when the cards stand upright; the
// comparisons follow 0.3 s later.
constexpr float kClashSoundDelay = 0.7f;
constexpr float kStepsDelay = 1.0f;
constexpr float kResultDelay = 1.0f;
constexpr float kShineDuration = 1.6f;
constexpr float kResultTextDelay = 0.5f;
constexpr float kTurnDownDuration = 2.0f;
// Counted from the result text, this leaves the losing card its full 2.0 s to turn down before the
// clash is reported finished.
constexpr float kFinishDelay = 3.5f;
constexpr uint8_t kLineOpacity = 170;
const sg2d::sgColor3B kHaloTint{162, 255, 0};
const sg2d::sgColor3B kIconTint{32, 125, 252};
const sg2d::sgColor3B kWhite{255, 255, 255};

void PlaySound(const char* szName)
{
    (void)IGameSound::Get().PlayEffect(szName, false);
}

// The layout may leave these parts out, so a null node is skipped.
void InitAnimable(CAnimableNode* pNode)
{
    if (pNode != nullptr)
        (void)pNode->Init(CAnimableNode::TAnimInitInfo());
}

void ReleaseNode(CBaseSGBLayer* pNode)
{
    if (pNode != nullptr)
        pNode->Release();
}

const CMatchEvent::TClashSide* SideOf(const CMatchEvent* pEvent, bool bLocal)
{
    if (pEvent == nullptr)
        return nullptr;
    return bLocal ? &pEvent->GetHomeClash() : &pEvent->GetAwayClash();
}

// The skill a side uses in a comparison, -1 when the clash does not hold it.
int SkillAt(const CMatchEvent* pEvent, bool bLocal, int nIndex)
{
    const CMatchEvent::TClashSide* pSide = SideOf(pEvent, bLocal);
    if (pSide == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pSide->skillIds.size()))
        return -1;
    return pSide->skillIds[static_cast<size_t>(nIndex)];
}
} // namespace

CCardClashComp::~CCardClashComp()
{
    // The call is qualified because a destructor does not reach overrides of derived classes;
    // Release() does its clean-up only while the component is initialised.
    CCardClashComp::Release();
}

bool CCardClashComp::Init(const TCompInitInfo& comp)
{
    if (!CBaseSGBSlot::Init(comp))
        return false;
    // A component initialised again (pooled, or placed first and staged later) drops its earlier clash.
    Stop();
    // The profiles are copied, so the caller's objects need not outlive this call; a missing one
    // becomes a default profile.
    m_localProfile = comp.localProfile != nullptr ? *comp.localProfile : TTeamProfile();
    m_visitorProfile = comp.visitorProfile != nullptr ? *comp.visitorProfile : TTeamProfile();
    m_pEvent = comp.event;
    m_bTutorial = comp.tutorial;
    m_nTutorialAction = -1;
    m_pLocalPlayer = nullptr;
    m_pVisitorPlayer = nullptr;
    m_nStep = 0;
    m_nComparisons = 0;
    m_bLocalWon = false;
    m_bFinished = false;
    InitAnimable(m_pRayo);
    // The rest positions are read only once, the first time both cards are bound. On a later
    // Init() a card may stand displaced or in mid-slide, and reading it then would shift each
    // following clash.
    if (!m_bRestKnown && m_pCardLocal != nullptr && m_pCardVisitor != nullptr)
    {
        m_fLocalRestX = m_pCardLocal->getPositionX();
        m_fVisitorRestX = m_pCardVisitor->getPositionX();
        m_bRestKnown = true;
    }
    for (bool bLocal : {true, false})
        if (CCardFlowCard* pCard = GetCard(bLocal))
        {
            CCardFlowCard::TCFCInitInfo empty;
            empty.bHideCopiesMark = true;
            empty.bShine = true;
            // A slide or rotation still running from an earlier clash would move the card after it
            // has been put back to rest.
            pCard->stopAllActions();
            (void)pCard->Init(empty);
            pCard->setRotation(0.0f);
            pCard->setPositionX(bLocal ? m_fLocalRestX : m_fVisitorRestX);
            pCard->setVisible(false);
        }
    for (CCustomBMFontLabel* pLabel : {m_pWinLabel, m_pLoseLabel})
        WidgetBinding::SetText(pLabel, std::string());
    if (m_pBackHalo != nullptr)
        m_pBackHalo->setColor(kHaloTint);
    // Without an event the component is set up but idle, with its cards hidden, until it is
    // initialised again with one.
    if (m_pEvent != nullptr)
        StartClash();
    return IsInitialised();
}

// Ends the running chain: it lets go of the picker, cancels the pending steps and stops waiting
// for the lesson. Init() calls it before starting over and Release() before the parts go, so no
// late step works on released cards or boards.
void CCardClashComp::Stop()
{
    DropPicker();
    unscheduleAllSelectors();
    unscheduleUpdate();
    m_nTutorialAction = -1;
}

void CCardClashComp::Release()
{
    if (IsInitialised())
    {
        // Nothing of this clash runs on once the component is let go.
        Stop();
        ReleaseParts();
        m_pEvent = nullptr;
        m_pLocalPlayer = nullptr;
        m_pVisitorPlayer = nullptr;
    }
    CBaseSGBSlot::Release();
}

void CCardClashComp::ReleaseParts()
{
    if (m_pIconContainer != nullptr)
        m_pIconContainer->removeAllChildrenWithCleanup(true);
    for (bool bLocal : {true, false})
    {
        // The slide and rotation are stopped before the card is released, so they do not run on in
        // a card that is reused.
        if (CCardFlowCard* pCard = GetCard(bLocal))
            pCard->stopAllActions();
        ReleaseNode(GetCard(bLocal));
        ReleaseNode(GetBoard(bLocal));
        ReleaseNode(GetPerkMarker(bLocal));
    }
    ReleaseNode(m_pRayo);
    ReleaseNode(m_pMovingLines);
}

void CCardClashComp::onEnter()
{
    // Staged under a bar after its screen was pushed, the clash takes that screen's touch band, as its parts do.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        GameUtils::SetTouchPriority(this, pScene->GetScreenPriorityCounter());
    CBaseSGBSlot::onEnter();
}

bool CCardClashComp::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"cardLocal", Slot(m_pCardLocal)},
                                {"cardVisitor", Slot(m_pCardVisitor)},
                                {"boardLocal", Slot(m_pBoardLocal)},
                                {"boardVisitor", Slot(m_pBoardVisitor)},
                                {"winLabelBM", Slot(m_pWinLabel)},
                                {"loseLabelBM", Slot(m_pLoseLabel)},
                                {"backHalo", Slot(m_pBackHalo)},
                                {"movingLines", Slot(m_pMovingLines)},
                                {"cardHalos", Slot(m_pCardHalos)},
                                {"iconContainer", Slot(m_pIconContainer)},
                                {"rayo", Slot(m_pRayo)},
                                {"perksEnfrentLocal", Slot(m_pPerksLocal)},
                                {"perksEnfrentVisitor", Slot(m_pPerksVisitor)},
                                {"particlesVS", Slot(m_pParticlesVS)},
                                {"particlesGrandes", Slot(m_pParticlesBig)},
                                {"particlesPeque", Slot(m_pParticlesSmall)}});
}

// Gives the power move only when the event is a step of one and belongs to a match. Null therefore
// means an ordinary clash, whose card goes to the event itself; the picker and SettleLocalCard()
// rely on this.
CMatchPowerMove* CCardClashComp::StepPowerMove() const
{
    if (m_pEvent == nullptr || !m_pEvent->IsPowerMoveStep() || m_pEvent->GetMatch() == nullptr)
        return nullptr;
    return m_pEvent->GetMatch()->GetPowerMove();
}

int CCardClashComp::BonusOf(bool bLocal) const
{
    const CMatchEvent::TClashSide* pSide = SideOf(m_pEvent, bLocal);
    return pSide != nullptr ? pSide->bonus : 0;
}

// Sets a card up for one player and places it fOffset away from its rest position, ready to slide
// in. The offset must be the opposite of the later move, as the placing steps move by a distance
// and not to a position.
void CCardClashComp::InitCard(CCardFlowCard* pCard, const TTeamProfile& profile, CTeamPlayer* pPlayer, float fOffset)
{
    if (pCard == nullptr)
        return;
    CCardFlowCard::TCFCInitInfo card;
    card.teamProfile = profile;
    card.pCard = pPlayer;
    card.bHideNewMark = true;
    card.bHideCopiesMark = true;
    card.bShine = false;
    card.bOwnedLook = true;
    card.bHideMaxSkills = true;
    (void)pCard->Init(card);
    pCard->setVisible(true);
    pCard->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    pCard->ShowFront(kFrontDuration);
    pCard->setRotation(0.0f);
    // For example, with a rest position of 200 and an offset of -300 the local card starts at
    // -100, and a slide of +300 brings it back to 200.
    pCard->setPositionX((pCard == m_pCardLocal ? m_fLocalRestX : m_fVisitorRestX) + fOffset);
}

void CCardClashComp::StartClash()
{
    for (CCustomParticleSystem* pParticles : {m_pParticlesVS, m_pParticlesBig, m_pParticlesSmall})
        if (pParticles != nullptr)
            (void)pParticles->Start();
    // Without an attacker the visitor counts as attacking.
    const bool bLocalAttacks = m_pEvent->GetAttacker() != nullptr && m_pEvent->GetAttacker()->IsHome();
    if (m_pMovingLines != nullptr)
    {
        InitAnimable(m_pMovingLines);
        // A negative scale mirrors the lines, so they run the other way when the visitor attacks.
        m_pMovingLines->setScaleX(bLocalAttacks ? 1.0f : -1.0f);
        GameUtils::SetSpritesColorAndOpacity(m_pMovingLines, kWhite, kLineOpacity, 0.0f);
    }
    // Player A belongs to the attacking side and B to the other, so which one is local depends on
    // who attacks.
    m_pLocalPlayer = bLocalAttacks ? m_pEvent->GetMainPlayerA() : m_pEvent->GetMainPlayerB();
    m_pVisitorPlayer = bLocalAttacks ? m_pEvent->GetMainPlayerB() : m_pEvent->GetMainPlayerA();
    InitCard(m_pCardVisitor, m_visitorProfile, m_pVisitorPlayer, kCardSlide);
    // The card is still set up without a player; OpenCardPicker() fills it in later.
    m_bLocalCardMissing = m_pLocalPlayer == nullptr;
    InitCard(m_pCardLocal, m_localProfile, m_pLocalPlayer, -kCardSlide);
    InitAnimable(m_pPerksLocal);
    InitAnimable(m_pPerksVisitor);
    m_nStep = 0;
    m_bLocalWon = false;
    BuildEventIcon();
    const CMatchEventDef* pDef = m_pEvent->GetEventDef();
    // For an event of kind 1 the side that does not attack places its card first, for other events
    // the attacker does. With the home side attacking, kind 1 therefore starts with the visitor's
    // card.
    if (pDef != nullptr && pDef->GetKind() == 1)
        m_bLocalFirst = !bLocalAttacks;
    else
        m_bLocalFirst = bLocalAttacks;
    // Two routes lead to ClashCards(): local card then visitor card, or visitor card then local
    // card. The picker comes right before the local card on either route, and only when no local
    // player is known yet.
    if (!m_bLocalFirst)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::PlaceVisitorCard), kFirstCardDelay);
    else if (m_bLocalCardMissing)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::OpenCardPicker), kFirstCardDelay);
    else
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::PlaceLocalCard), kFirstCardDelay);
}

void CCardClashComp::BuildEventIcon()
{
    if (m_pIconContainer == nullptr)
        return;
    m_pIconContainer->removeAllChildrenWithCleanup(true);
    const CMatchEventDef* pDef = m_pEvent != nullptr ? m_pEvent->GetEventDef() : nullptr;
    const std::string strIcon = pDef != nullptr ? pDef->GetIcon() : std::string();
    // The list order is the order of adding: mask, the event's icon, then the circle frame around
    // it.
    for (const std::string& strFrame : {std::string(kMaskFrame), strIcon, std::string(kCircleFrame)})
    {
        // An event without an icon gives an empty name, which is logged and skipped; the mask and
        // the circle are still added.
        sg2d::SGSprite* pSprite =
            strFrame.empty() ? nullptr : sg2d::SGSprite::createWithSpriteFrameName(strFrame.c_str());
        if (pSprite == nullptr)
        {
            g_pLogFunc("WARN", "CCardClashComp: no icon frame \"%s\"", strFrame.c_str());
            continue;
        }
        pSprite->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
        if (strFrame == kMaskFrame)
            pSprite->setColor(kIconTint);
        m_pIconContainer->addChild(pSprite);
    }
}

void CCardClashComp::OpenCardPicker(float)
{
    // A picker still open is let go first, so two of them can never answer for the same clash.
    DropPicker();
    // With a choice to make the player picks the local card; with one card or none the match's card goes.
    if (m_pEvent != nullptr && m_pEvent->GetClashCandidates().size() >= 2)
    {
        CPlayerCardsPopup::TPopupInitInfo picker;
        picker.powerMove = StepPowerMove();
        picker.event = m_pEvent;
        picker.tutorial = m_bTutorial;
        // The pointer is stored before the listener is added. An immediate answer runs
        // OnCardPicked() inside that call and clears the pointer; storing it afterwards would
        // leave an answered result behind.
        m_pPicker = CPlayerCardsPopup::Show(picker);
        // A result already complete answers at once.
        AddListener(m_pPicker, this, &CCardClashComp::OnCardPicked);
        return;
    }
    TakeMatchCard();
}

void CCardClashComp::OnCardPicked(CKeloLatentResult* pResult)
{
    // The result has answered, so it is forgotten first; a later DropPicker() then finds nothing
    // to withdraw.
    m_pPicker = nullptr;
    auto* pAnswer = static_cast<TKeloLatentResult<CCard*>*>(pResult);
    // The card is read only from a result that is done. A failed result, an empty card and a card
    // that is not a CTeamPlayer all end as null and take the fallback below.
    const bool bDone = pAnswer != nullptr && pAnswer->GetState() == CKeloLatentObject::STATE_DONE;
    CTeamPlayer* pPlayer = bDone ? dynamic_cast<CTeamPlayer*>(*pAnswer->GetResult()) : nullptr;
    if (pPlayer == nullptr)
    {
        // No card came from the picker (it failed, or the card was none of the match's): the match's own card
        // goes, settled where the picker settles it, so that what is shown is what the clash resolves with.
        g_pLogFunc("WARN", "CCardClashComp::OnCardPicked(): no card picked: the match's card goes");
        TakeMatchCard();
        return;
    }
    // The picker has handed the card to the event (or the power move).
    m_pLocalPlayer = pPlayer;
    // The card is known now, so no later step opens the picker again.
    m_bLocalCardMissing = false;
    if (m_pCardLocal != nullptr)
        m_pCardLocal->SetCard(pPlayer);
    PlaceLocalCard();
}

void CCardClashComp::DropPicker()
{
    if (m_pPicker == nullptr)
        return;
    // The listener goes before the popup is withdrawn, so an answer given during the withdrawal
    // cannot reach OnCardPicked() and place a card for a clash that is being dropped.
    m_pPicker->RemoveListenersOf(this);
    m_pPicker = nullptr;
    CPlayerCardsPopup::Withdraw();
}

void CCardClashComp::TakeMatchCard()
{
    // The local card goes to the candidate the match itself would send (the least tired), or to none when the
    // event offers none: the clash always goes on, and what it shows is what the match settles.
    CTeamPlayer* pPlayer = m_pEvent != nullptr ? m_pEvent->LeastTiredCandidate() : nullptr;
    if (pPlayer == nullptr)
        g_pLogFunc("WARN", "CCardClashComp::TakeMatchCard(): the clash offers no card: it goes on without one");
    SettleLocalCard(pPlayer);
    PlaceLocalCard();
}

// Records the local card both in the match and on screen. Null is allowed: the event is left as it
// is and the shown card is emptied, yet the card no longer counts as missing, so the clash goes
// on.
void CCardClashComp::SettleLocalCard(CTeamPlayer* pPlayer)
{
    if (pPlayer != nullptr && m_pEvent != nullptr)
    {
        // In a power move step the move takes the card instead of the event.
        if (CMatchPowerMove* pMove = StepPowerMove())
            pMove->ChooseCard(pPlayer);
        else
            m_pEvent->SetClashCard(pPlayer);
    }
    m_pLocalPlayer = pPlayer;
    m_bLocalCardMissing = false;
    if (m_pCardLocal != nullptr)
        m_pCardLocal->SetCard(pPlayer);
}

void CCardClashComp::PlaceLocalCard(float)
{
    // Running effects are cut here, ahead of the placing sound further down, which would otherwise
    // be silenced too.
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->StopAllEffects();
    if (m_pCardLocal != nullptr)
    {
        // The move is relative and undoes the offset given in StartClash(), so this step may run
        // only once per clash.
        m_pCardLocal->runAction(sg2d::SGEaseExponentialOut::create(
            sg2d::SGMoveBy::create(kSlideDuration, sg2d::SGPoint(kCardSlide, 0.0f))));
        m_pCardLocal->setRotation(kLocalRotation);
    }
    // If the local card came first the visitor's is still to come; otherwise both are down and the
    // clash follows.
    if (m_bLocalFirst)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::PlaceVisitorCard), kNextCardDelay);
    else
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::ClashCards), kNextCardDelay);
    PlaySound(kPlaceSound);
    // Fired after the next step is scheduled, so a listener that releases the component cancels
    // that step as well.
    OnLocalCardPlaced.Fire(this);
}

void CCardClashComp::PlaceVisitorCard(float)
{
    if (m_pCardVisitor != nullptr)
    {
        // The visitor's card starts on the other side of its rest position, hence the negative
        // distance.
        m_pCardVisitor->runAction(sg2d::SGEaseExponentialOut::create(
            sg2d::SGMoveBy::create(kSlideDuration, sg2d::SGPoint(-kCardSlide, 0.0f))));
        m_pCardVisitor->setRotation(kVisitorRotation);
    }
    if (m_bLocalFirst)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::ClashCards), kNextCardDelay);
    else if (m_bLocalCardMissing)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::OpenCardPicker), kPickerAfterVisitor);
    else
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::PlaceLocalCard), kNextCardDelay);
    PlaySound(kPlaceSound);
    OnVisitorCardPlaced.Fire(this);
}

void CCardClashComp::ClashCards(float)
{
    PlayTimeline("choque cartas");
    if (m_pRayo != nullptr)
        m_pRayo->PlayTimeline("rayo");
    // Turning by the opposite of the angle set on placing brings the card back to 0 degrees; the
    // visitor's card does the same with its own angle.
    if (m_pCardLocal != nullptr)
        m_pCardLocal->runAction(sg2d::SGRotateBy::create(kStraightenDuration, -kLocalRotation));
    if (m_pCardVisitor != nullptr)
        m_pCardVisitor->runAction(sg2d::SGRotateBy::create(kStraightenDuration, -kVisitorRotation));
    // The clash is resolved before the boards are set up, because they read the skills and values
    // from the event in their Init().
    if (m_pEvent != nullptr)
        m_pEvent->AutoResolveClash();
    for (bool bLocal : {true, false})
        if (CCardClashBoard* pBoard = GetBoard(bLocal))
        {
            CCardClashBoard::TCompInitInfo board;
            board.isLocal = bLocal;
            board.event = m_pEvent;
            (void)pBoard->Init(board);
        }
    // Either board would give the same number, as it is counted over both sides' lists. Without a
    // local board it is 0 and the result follows with no comparisons shown.
    m_nComparisons = m_pBoardLocal != nullptr ? m_pBoardLocal->GetComparisons() : 0;
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::PlayClashSound), kClashSoundDelay);
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::BeginSteps), kStepsDelay);
}

void CCardClashComp::PlayClashSound(float)
{
    PlaySound(kClashSound);
}

void CCardClashComp::BeginSteps(float)
{
    OnComparisonStarted.Fire(this);
    if (m_bTutorial)
    {
        CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
        m_nTutorialAction = pTutorial != nullptr ? pTutorial->StartAction(kComparisonLesson, true) : -1;
        // With the lesson running the comparisons wait: update() watches for its end and then
        // starts them.
        if (m_nTutorialAction != -1)
        {
            scheduleUpdate();
            return;
        }
        // The lesson cannot run (done, or already running): the comparisons start at once rather than wait for
        // an end that never comes.
        g_pLogFunc("INFO", "CCardClashComp::BeginSteps(): lesson %d not started: the comparisons start at once",
                   kComparisonLesson);
        StartComparisons();
        return;
    }
    // A perk marker shows only for a side whose bonus is above 0, the same test that later decides
    // whether ShowPerks() runs.
    if (m_pPerksLocal != nullptr)
        m_pPerksLocal->setVisible(BonusOf(true) > 0);
    if (m_pPerksVisitor != nullptr)
        m_pPerksVisitor->setVisible(BonusOf(false) > 0);
    StartComparisons();
}

void CCardClashComp::update(float)
{
    if (m_nTutorialAction == -1)
        return;
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // The lesson counts as running while its id is among the tutorial's sequences. If the tutorial
    // manager is gone the wait ends too, so the clash cannot hang here.
    if (pTutorial != nullptr && pTutorial->GetSequences().count(m_nTutorialAction) > 0)
        return;
    // The id is reset and the update stopped before the comparisons start, so they are started
    // only once.
    m_nTutorialAction = -1;
    unscheduleUpdate();
    StartComparisons();
}

void CCardClashComp::StartComparisons()
{
    // This schedule repeats until ShowNextStep() cancels it after the last comparison.
    if (m_nComparisons > 0)
        schedule(SG_SCHEDULE_SELECTOR(CCardClashComp::ShowNextStep), kStepInterval);
    else
        // Nothing to compare: the result follows.
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::ShowResult), kResultDelay);
}

void CCardClashComp::ShowNextStep(float)
{
    PlaySound(kCounterSound);
    for (bool bLocal : {true, false})
    {
        if (CCardClashBoard* pBoard = GetBoard(bLocal))
            (void)pBoard->ShowNextStep();
        // The skill is looked up before m_nStep goes up. The boards count their own steps, which
        // stay level with this one because all start at 0 and advance once per call.
        const int nSkill = SkillAt(m_pEvent, bLocal, m_nStep);
        if (CCardFlowCard* pCard = GetCard(bLocal); pCard != nullptr && nSkill >= 0)
            pCard->PulseSkill(nSkill);
    }
    ++m_nStep;
    // With 3 comparisons the first two calls leave the count at 1 and 2 and return; the third
    // reaches 3, cancels the repeat and moves on.
    if (m_nStep < m_nComparisons)
        return;
    unschedule(SG_SCHEDULE_SELECTOR(CCardClashComp::ShowNextStep));
    // A bonus on either side adds the perk step before the result; otherwise the result comes
    // directly.
    if (BonusOf(true) > 0 || BonusOf(false) > 0)
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::ShowPerks), kStepInterval);
    else
        scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::ShowResult), kResultDelay);
}

void CCardClashComp::ShowPerks(float)
{
    PlaySound(kCounterSound);
    for (bool bLocal : {true, false})
    {
        const int nBonus = BonusOf(bLocal);
        if (nBonus <= 0)
            continue;
        // The bonus joins the total here, before ShowResult() compares the totals: 150 points with
        // a bonus of 10 enter the result as 160.
        if (CCardClashBoard* pBoard = GetBoard(bLocal))
            pBoard->AddToTotal(nBonus);
        if (CCardFlowCard* pCard = GetCard(bLocal))
            pCard->PlayTimeline("perksAnim");
    }
    PlayTimeline("perks");
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::ShowResult), kResultDelay);
}

void CCardClashComp::ShowResult(float)
{
    // The totals are compared, not the numbers still counting up on screen, so the result does not
    // depend on the animation. A missing board counts as 0.
    const int nLocal = m_pBoardLocal != nullptr ? m_pBoardLocal->GetTotal() : 0;
    const int nVisitor = m_pBoardVisitor != nullptr ? m_pBoardVisitor->GetTotal() : 0;
    // A tie goes to the local side.
    m_bLocalWon = nVisitor <= nLocal;
    // The winner flag doubles as the side to fetch: true gives the local card and board, false the
    // visitor's, and its negation the loser's.
    if (CCardFlowCard* pWinner = GetCard(m_bLocalWon))
        pWinner->PlayShine(kShineDuration);
    if (CCardClashBoard* pBoard = GetBoard(m_bLocalWon))
        pBoard->ShowWin();
    if (CCardClashBoard* pBoard = GetBoard(!m_bLocalWon))
        pBoard->ShowLose();
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::ShowResultText), kResultTextDelay);
}

void CCardClashComp::ShowResultText(float)
{
    IGameLocalization& texts = IGameLocalization::Get();
    if (CCardFlowCard* pLoser = GetCard(!m_bLocalWon))
        pLoser->SendBack(kTurnDownDuration);
    if (m_bLocalWon)
    {
        // The special ending depends on the winning side's own record, so the other side's flag
        // plays no part.
        const bool bSpecial = m_pEvent != nullptr && m_pEvent->GetHomeClash().special;
        PlayTimeline(bSpecial ? "player win especial" : "player win");
        WidgetBinding::SetText(m_pWinLabel,
                               texts.Localize(bSpecial ? "##IDS_CARD_BATTLE_WIN2##" : "##IDS_CARD_BATTLE_WIN##"));
        PlaySound("FX_MATCH_CARDBATTLE_WIN");
    }
    else
    {
        const bool bSpecial = m_pEvent != nullptr && m_pEvent->GetAwayClash().special;
        PlayTimeline(bSpecial ? "opponent win especial" : "opponent win");
        WidgetBinding::SetText(m_pLoseLabel,
                               texts.Localize(bSpecial ? "##IDS_CARD_BATTLE_LOSE2##" : "##IDS_CARD_BATTLE_LOSE##"));
        PlaySound("FX_MATCH_CARDBATTLE_LOSE");
    }
    // Until now the lines followed the attacker; from here they follow the winner.
    if (m_pMovingLines != nullptr)
        m_pMovingLines->setScaleX(m_bLocalWon ? 1.0f : -1.0f);
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardClashComp::Finish), kFinishDelay);
}

void CCardClashComp::Finish(float)
{
    // The flag is set before the event fires, so listeners already find the clash finished.
    m_bFinished = true;
    OnClashFinished.Fire(this);
}
