/*
 * Draws the ball, its effects and the event announcements of a running match. SetMatch connects
 * the match's signals, Start schedules update, and update places the ball from the match's
 * position each frame. OnMatchEvent refreshes the icon and particles and sends a resolved event on
 * to the board or sanction card and to the sound. Announcements share one pause on the match,
 * taken by HoldForBoard and given back by update once board and card are idle, or earlier by
 * SkipBoard or Release. For a simulated match, IsFast skips the event effects.
 */
#include "classes/client/view/gui/match/CMatchFieldComp.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/boardanimation/CDisplayBoard.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/match/CSanctionCardComp.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/TMatchResult.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CTeamPlayer.h"
#include "sg2d/actions/SGEaseExponentialIn.h"
#include "sg2d/actions/SGEaseExponentialOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/particle_nodes/SGParticleSystem.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cmath>

using WidgetBinding::Slot;

namespace
{
constexpr float kHalfPitch = CMatchFieldComp::kPitchWidth / 2;
constexpr const char* kMaskFrame = "grpEsp_iconGameMaskColorDefault01@2x.png";
constexpr const char* kCircleFrame = "grpEsp_iconGameCircleFrame@2x.png";
constexpr int kChinese = 2;

sg2d::sgColor4F Colour(int r, int g, int b)
{
    return sg2d::sgColor4F{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

bool IsChinese()
{
    // A missing manager counts as not Chinese, so the board then gets the localized text and the
    // player names.
    const CLocalizationMgr* pLocalization = CLocalizationMgr::GetInstance();
    return pLocalization != nullptr && pLocalization->GetLanguageIndex() == kChinese;
}

std::string ShortName(const CTeamPlayer* pPlayer)
{
    // A missing player or card gives an empty name, which Announce still passes to the board.
    return pPlayer != nullptr && pPlayer->GetCardData() != nullptr ? pPlayer->GetCardData()->GetShortName() : "";
}

void FadeAll(sg2d::SGNode* pHolder, uint8_t uOpacity)
{
    if (pHolder == nullptr)
        return;
    SGARRAY_FOREACH(pHolder->getChildren(), pChild)
    static_cast<sg2d::SGNode*>(pChild)->runAction(sg2d::SGFadeTo::create(0.3f, uOpacity));
}

void Effect(const char* szName)
{
    (void)IGameSound::Get().PlayEffect(szName, false);
}
} // namespace

CMatchFieldComp::~CMatchFieldComp()
{
    CMatchFieldComp::Release();
}

bool CMatchFieldComp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    setTouchEnabled(false);
    if (m_pBoard != nullptr)
    {
        CDisplayBoard::TDBInitInfo board;
        board.ledFrameName = "pixelencendido.png";
        (void)m_pBoard->Init(board);
    }
    m_bWaitingForBoard = false;
    m_bCardShowing = false;
    m_pCard = nullptr;
    m_bRolling = false;
    m_pMatch = nullptr;
    // The height the ball has now becomes the target that update eases it towards; OnMatchEvent
    // later shifts only this target.
    m_fTargetY = m_pBall != nullptr ? m_pBall->getPositionY() : 0.0f;
    // Hidden through opacity, not visibility, because ShowBall brings the ball in with a fade.
    for (sg2d::SGSprite* pSprite : {m_pBall, m_pBallShadow})
        if (pSprite != nullptr)
            pSprite->setOpacity(0);
    if (m_pBallParticles != nullptr)
    {
        m_pBallParticles->stopSystem();
        m_pBallParticles->setPositionType(sg2d::kSGPositionTypeGrouped);
    }
    m_fInitiative = 0.0f;
    if (m_pShotParticles != nullptr)
    {
        m_pShotParticles->stopSystem();
        // Free particles stay where they were emitted while the ball moves on; the grouped ones of
        // the ball's own trail travel with it.
        m_pShotParticles->setPositionType(sg2d::kSGPositionTypeFree);
    }
    for (sg2d::SGSprite* pArrow : {m_pArrow, m_pArrowGlow})
        if (pArrow != nullptr)
            pArrow->setVisible(false);
    if (m_pEventIcon != nullptr)
        m_pEventIcon->setVisible(true);
    m_pIconMask = m_pIconImage = m_pIconFrame = nullptr;
    return true;
}

void CMatchFieldComp::Release()
{
    if (!IsInitialised())
        return;
    unscheduleUpdate();
    // A pause held for the board would stop the match for good once the pitch is gone.
    GiveBoardPauseBack();
    // Hands a card still on show back to the pool before the base releases this layer.
    if (m_pCard != nullptr)
        OnCardDone();
    // The connections call back into this object, so they are cut before the layer is let go.
    m_ballOut.Disconnect();
    m_ballIn.Disconnect();
    m_initiative.Disconnect();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->StopMusic();
    if (m_pBoard != nullptr)
        m_pBoard->Release();
    // Cleared only after GiveBoardPauseBack, which needs the match in order to resume it.
    m_pMatch = nullptr;
    CBaseSGBLayer::Release();
}

bool CMatchFieldComp::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"ball", Slot(m_pBall)},
                                {"ballShadow", Slot(m_pBallShadow)},
                                {"ballParticles", Slot(m_pBallParticles)},
                                {"shotParticles", Slot(m_pShotParticles)},
                                {"eventIcon", Slot(m_pEventIcon)},
                                {"panel", Slot(m_pBoard)},
                                {"flecha1", Slot(m_pArrow)},
                                {"flechaGlow1", Slot(m_pArrowGlow)}});
}

void CMatchFieldComp::SetMatch(CMatch* pMatch)
{
    m_pMatch = pMatch;
    if (pMatch == nullptr)
        return;
    m_ballOut.Connect(pMatch->OnPlayStopped, TDelegate<CMatch*>(this, &CMatchFieldComp::OnBallOut));
    m_ballIn.Connect(pMatch->OnPlayResumed, TDelegate<CMatch*>(this, &CMatchFieldComp::OnBallIn));
    m_initiative.Connect(pMatch->OnInitiativeChanged, TDelegate<CMatch*>(this, &CMatchFieldComp::OnInitiativeChanged));
    // Init left the ball transparent, so a new match has to fade it in.
    ShowBall(true);
}

void CMatchFieldComp::Start()
{
    m_bRolling = true;
    if (m_pShotParticles != nullptr)
        m_pShotParticles->resetSystem();
    // Until update is scheduled the ball does not move, and an idle board does not give its pause
    // back.
    scheduleUpdate();
}

bool CMatchFieldComp::IsFast() const
{
    // Having no match counts as fast too, so handlers that return early on IsFast can use m_pMatch
    // without a check of their own.
    return m_pMatch == nullptr || m_pMatch->IsSimulated();
}

void CMatchFieldComp::ShowBall(bool bShow)
{
    for (sg2d::SGSprite* pSprite : {m_pBall, m_pBallShadow})
        if (pSprite != nullptr)
            pSprite->runAction(sg2d::SGFadeTo::create(bShow ? 0.3f : 0.5f, bShow ? 255 : 0));
    if (m_pBallParticles == nullptr)
        return;
    // Resetting starts the emission afresh, while stopping only ends it and lets the particles
    // already out live to their end.
    if (bShow)
        m_pBallParticles->resetSystem();
    else
        m_pBallParticles->stopSystem();
}

void CMatchFieldComp::OnBallOut(CMatch*)
{
    if (!IsFast())
        ShowBall(false);
}

void CMatchFieldComp::OnBallIn(CMatch*)
{
    if (!IsFast())
        ShowBall(true);
}

void CMatchFieldComp::OnInitiativeChanged(CMatch* pMatch)
{
    if (IsFast() || pMatch == nullptr)
        return;
    // Kept in a member so that TintTrail can bring this colour back after a clash has turned the
    // trail blue, without waiting for another change of initiative.
    m_fInitiative = pMatch->GetInitiative();
    TintTrail();
}

void CMatchFieldComp::TintTrail()
{
    if (m_pBallParticles == nullptr)
        return;
    m_pBallParticles->setStartColor(m_fInitiative > 0   ? Colour(125, 201, 46)
                                    : m_fInitiative < 0 ? Colour(229, 55, 2)
                                                        : Colour(166, 166, 166));
    // Undoes the spread of 10 that OnMatchEvent gives the trail during an unresolved clash.
    m_pBallParticles->setEndRadiusVar(0);
}

float CMatchFieldComp::BallX()
{
    const float fBall = m_pMatch != nullptr ? m_pMatch->GetShownBallPos() : 0.0f;
    // Maps a ball position of -1 to the left edge of the pitch, 0 to its middle and 1 to its right
    // edge, with the pitch centred in the layer. For a layer 1000 wide and a pitch of 800, these
    // are 100, 500 and 900.
    return (getContentSize().width - kPitchWidth) * 0.5f + (fBall + 1) * kHalfPitch;
}

void CMatchFieldComp::update(float fDt)
{
    if (m_pBall == nullptr || m_pMatch == nullptr)
        return;
    const float x = BallX();
    m_pBall->setPositionX(x);
    const float fY = m_pBall->getPositionY();
    const float fDy = m_fTargetY - fY;
    // The step shrinks with the distance, and the constant 10 makes sure the ball arrives. From 7
    // away with frames of 0.05 seconds it moves 4, then 2, then the last 1. A step that would
    // reach or pass the target lands on it, so the ball does not swing around it.
    const float fStep = (10 * std::fabs(fDy) + 10) * fDt;
    const float y = std::fabs(fDy) <= fStep ? m_fTargetY : fY + (fDy > 0 ? fStep : -fStep);
    m_pBall->setPositionY(y);
    for (sg2d::SGNode* pNode : {static_cast<sg2d::SGNode*>(m_pBallShadow), static_cast<sg2d::SGNode*>(m_pBallParticles),
                                static_cast<sg2d::SGNode*>(m_pShotParticles)})
        if (pNode != nullptr)
            pNode->setPosition(sg2d::SGPoint(x, y));
    // The shot effect ends once the match reports that the ball has reached its target.
    if (m_pShotParticles != nullptr && m_pShotParticles->isActive() &&
        m_pMatch->GetBallTarget() == m_pMatch->GetBallPos())
        m_pShotParticles->stopSystem();
    if (m_bRolling)
    {
        // Works out as 1800 degrees per unit of position: 0 at the left edge, five turns at the
        // middle, ten at the right edge. Because the angle comes from the place and not from time,
        // a ball moving back rolls back and a resting ball stays still.
        const float fAngle = (m_pMatch->GetShownBallPos() + 1) * kHalfPitch * 3600 / kPitchWidth;
        if (m_pShotParticles != nullptr)
        {
            m_pShotParticles->setStartSpin(fAngle);
            m_pShotParticles->setEndSpin(fAngle);
        }
        m_pBall->setRotation(fAngle);
    }
    // An empty board is not enough, since a sanction card plays outside the board and has no entry
    // there.
    if (m_bWaitingForBoard && !HasRunningAnimations() && !m_bCardShowing)
        GiveBoardPauseBack();
}

bool CMatchFieldComp::HasRunningAnimations() const
{
    return m_pBoard != nullptr && m_pBoard->HasEntries();
}

void CMatchFieldComp::HoldForBoard()
{
    // One pause however many announcements overlap; the idle board gives it back once.
    if (m_bWaitingForBoard || m_pMatch == nullptr)
        return;
    m_pMatch->Pause();
    m_bWaitingForBoard = true;
}

void CMatchFieldComp::GiveBoardPauseBack()
{
    if (!m_bWaitingForBoard)
        return;
    // Cleared before Resume, so that a second call, even one made from within Resume, cannot
    // resume the match twice.
    m_bWaitingForBoard = false;
    if (m_pMatch != nullptr)
        m_pMatch->Resume();
}

void CMatchFieldComp::SkipBoard()
{
    if (!m_bWaitingForBoard)
        return;
    // The pause is returned at once, without waiting for update. A sanction card on show plays on,
    // and its OnCardDone does not touch the pause.
    GiveBoardPauseBack();
    if (m_pBoard != nullptr)
        m_pBoard->StopAndHide();
}

void CMatchFieldComp::OnMatchEvent(CMatchEvent* pEvent)
{
    if (pEvent == nullptr || IsFast())
        return;
    ShowEventIcon(pEvent);
    const int nOutcome = pEvent->GetOutcome();
    const bool bResolved = pEvent->IsResolved();
    if (m_pBallParticles != nullptr)
    {
        // A clash not yet resolved is the shot in flight.
        if (pEvent->IsClash() && !bResolved)
        {
            m_pBallParticles->setEndRadiusVar(10);
            m_pBallParticles->setStartColor(Colour(32, 125, 252));
        }
        else
            TintTrail();
    }
    if (m_pShotParticles != nullptr)
    {
        // The range test takes in every outcome numbered from kOutcomeGoal to kOutcomeBlocked, so
        // it depends on the order of those values. Any other event cuts the effect short.
        if (bResolved && nOutcome >= CMatchEvent::kOutcomeGoal && nOutcome <= CMatchEvent::kOutcomeBlocked)
            m_pShotParticles->resetSystem();
        else
            m_pShotParticles->stopSystem();
    }
    if (bResolved)
    {
        Announce(pEvent);
        PlaySound(pEvent);
    }
    const int nType = pEvent->GetEventDef() != nullptr ? pEvent->GetEventDef()->GetType() : -1;
    // Only the target moves here and update eases the ball after it. A block takes a target of 100
    // down to 93, and a resolved corner event raises it by the same 7, back to 100.
    if (nOutcome == CMatchEvent::kOutcomeBlocked)
        m_fTargetY -= 7;
    if (bResolved && nType == CMatchEventDef::kCorner)
        m_fTargetY += 7;
}

bool CMatchFieldComp::IsHomeAttack(const CMatchEvent* pEvent) const
{
    // Teams are compared by address. An event without an attacker, or a component without a match,
    // counts as not home.
    return m_pMatch != nullptr && pEvent->GetAttacker() == &m_pMatch->GetHome();
}

void CMatchFieldComp::ShowEventIcon(const CMatchEvent* pEvent)
{
    if (m_pEventIcon == nullptr)
        return;
    const int nOutcome = pEvent->GetOutcome();
    // Only resolved events numbered from kOutcomeCard to kOutcomeInjury have an icon. For others
    // the last icon fades out, but its sprites stay as children until the next icon replaces them.
    if (!pEvent->IsResolved() || nOutcome < CMatchEvent::kOutcomeCard || nOutcome > CMatchEvent::kOutcomeInjury)
    {
        FadeAll(m_pEventIcon, 0);
        return;
    }
    sg2d::sgColor3B mask{76, 75, 76};
    // A card or foul outcome with nobody booked or sent off is tinted by side, red when the home
    // team attacked and green otherwise. With a booking, a sending-off or an injury the mask stays
    // grey.
    if ((nOutcome == CMatchEvent::kOutcomeCard || nOutcome == CMatchEvent::kOutcomeFoul) &&
        pEvent->GetSentOffList().empty() && pEvent->GetCardList().empty())
        mask = IsHomeAttack(pEvent) ? sg2d::sgColor3B{229, 55, 2} : sg2d::sgColor3B{125, 201, 46};
    m_pEventIcon->removeAllChildrenWithCleanup(true);
    // Placed once, where the ball is now; the icon does not follow the ball afterwards.
    m_pEventIcon->setPositionX(m_pBall != nullptr ? m_pBall->getPositionX() : m_pEventIcon->getPositionX());
    m_pIconMask = AddIconSprite(kMaskFrame);
    m_pIconImage = AddIconSprite(pEvent->GetIcon());
    m_pIconFrame = AddIconSprite(kCircleFrame);
    if (m_pIconMask != nullptr)
        m_pIconMask->setColor(mask);
    // The mask tints the icon faintly; the icon and its frame show whole.
    for (sg2d::SGSprite* pSprite : {m_pIconMask, m_pIconImage, m_pIconFrame})
        if (pSprite != nullptr)
            pSprite->runAction(sg2d::SGFadeTo::create(0.3f, pSprite == m_pIconMask ? 50 : 255));
}

sg2d::SGSprite* CMatchFieldComp::AddIconSprite(const std::string& strFrame)
{
    sg2d::SGSprite* pSprite = strFrame.empty() ? nullptr : sg2d::SGSprite::createWithSpriteFrameName(strFrame.c_str());
    if (pSprite == nullptr)
    {
        g_pLogFunc("WARN", "CMatchFieldComp::OnMatchEvent(): no icon frame \"%s\"", strFrame.c_str());
        return nullptr;
    }
    pSprite->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    // Starts transparent because ShowEventIcon fades each sprite in from nothing.
    pSprite->setOpacity(0);
    m_pEventIcon->addChild(pSprite);
    return pSprite;
}

void CMatchFieldComp::PlayOnBoard(const char* szName, float fDelay, bool bMirrored)
{
    CDisplayBoard::TAnimInfo info;
    info.name = szName;
    info.delay = fDelay;
    info.mirrored = bMirrored;
    (void)m_pBoard->PlayAnimation(info);
}

void CMatchFieldComp::WriteOnBoard(const std::string& strText, float fDelay, bool bMirrored, int nArea, int nScroll,
                                   float fHold)
{
    CDisplayBoard::TTextInfo info;
    info.delay = fDelay;
    info.mirrored = bMirrored;
    info.text = strText;
    info.area = nArea;
    info.scroll = nScroll;
    info.duration = fHold;
    (void)m_pBoard->PlayText(info);
}

void CMatchFieldComp::Announce(const CMatchEvent* pEvent)
{
    if (m_pBoard == nullptr)
        return;
    const bool bSide = IsHomeAttack(pEvent);
    const int nType = pEvent->GetEventDef() != nullptr ? pEvent->GetEventDef()->GetType() : -1;
    // Types are matched before outcomes, so a kick-off, break or substitution returns without its
    // outcome being looked at. Each branch that announces something takes the pause itself, so an
    // event that matches nothing leaves the match running. The board gets its entries in the same
    // call, before update can find it empty.
    switch (nType)
    {
    case CMatchEventDef::kKickOffFirst:
    case CMatchEventDef::kSecondHalfKickOff:
        HoldForBoard();
        PlayOnBoard("pitando", 0.5f, nType == CMatchEventDef::kSecondHalfKickOff);
        return;
    case CMatchEventDef::kHalfTime:
    case CMatchEventDef::kFullTime:
        HoldForBoard();
        PlayOnBoard("pitando", 0.5f, false);
        WriteOnBoard(
            GameUtils::Localize(nType == CMatchEventDef::kHalfTime ? "##IDS_LED_MIDTIME##" : "##IDS_LED_END##"),
            nType == CMatchEventDef::kHalfTime ? 2.4f : 2.5f, false, 0, 2, 0);
        return;
    case CMatchEventDef::kSubstitution:
        HoldForBoard();
        PlayOnBoard("change", 0.4f, !bSide);
        // In Chinese one fixed word replaces the two player names, and an injury below is handled
        // the same way.
        if (IsChinese())
            WriteOnBoard("CHANGE", 0.4f, !bSide, 2, 1, 3);
        else
        {
            WriteOnBoard(ShortName(pEvent->GetMainPlayerA()), 1.0f, !bSide, 2, 2, 3);
            WriteOnBoard(ShortName(pEvent->GetMainPlayerB()), 1.0f, !bSide, 4, 3, 3);
        }
        return;
    default:
        break;
    }
    switch (pEvent->GetOutcome())
    {
    case CMatchEvent::kOutcomeGoal:
        HoldForBoard();
        SpinBallForGoal(bSide);
        // Mirrored when the home side attacked, the reverse of the foul, injury and substitution
        // animations, which are mirrored when it did not.
        PlayOnBoard("tiro", 0.4f, bSide);
        WriteOnBoard(GameUtils::Localize("##IDS_LED_GOL##"), 1.6f, false, 0, bSide ? 2 : 3, 0);
        return;
    case CMatchEvent::kOutcomeBlocked:
        HoldForBoard();
        WriteOnBoard(GameUtils::Localize("##IDS_LED_002##"), 0.4f, false, 0, 1, 1.4f);
        return;
    case CMatchEvent::kOutcomeFoul:
        HoldForBoard();
        PlayOnBoard("pitando", 0.4f, !bSide);
        WriteOnBoard(GameUtils::Localize("##IDS_LED_001##"), 2.0f, false, 0, bSide ? 3 : 2, 3);
        return;
    case CMatchEvent::kOutcomeInjury:
        HoldForBoard();
        PlayOnBoard("lesion", 0.4f, !bSide);
        if (IsChinese())
            WriteOnBoard("INJURY", 0.4f, !bSide, 2, 1, 3);
        else
        {
            WriteOnBoard(GameUtils::Localize("##IDS_LED_003##"), 0.4f, !bSide, 2, 1, 3);
            WriteOnBoard(ShortName(pEvent->GetMainPlayerA()), 0.4f, !bSide, 4, 2, 3);
        }
        return;
    default:
        break;
    }
    // Reached only when neither switch has returned. A sending-off or second yellow is tested
    // first, so an event that also lists a booking shows the red card alone.
    if (!pEvent->GetSentOffList().empty() || pEvent->IsSecondYellow())
        ShowCard(true, bSide);
    else if (!pEvent->GetCardList().empty())
        ShowCard(false, bSide);
}

void CMatchFieldComp::SpinBallForGoal(bool bHomeScored)
{
    // While the ball is rolling, update sets its rotation each frame and would overwrite the spin
    // started below.
    m_bRolling = false;
    if (m_pBall == nullptr)
        return;
    // Six full turns, forwards for the home side and backwards for the other, so the ball ends at
    // the angle it started from. The spin starts fast and dies down, while the shrinking to 0.7
    // starts slowly and speeds up.
    m_pBall->runAction(sg2d::SGEaseExponentialOut::create(sg2d::SGRotateBy::create(2.5f, bHomeScored ? 2160 : -2160)));
    m_pBall->runAction(sg2d::SGEaseExponentialIn::create(sg2d::SGScaleTo::create(0.8f, 0.7f)));
}

void CMatchFieldComp::ShowCard(bool bRed, bool bHomeAttack)
{
    // Only one card is tracked, so an earlier one is returned first; otherwise its pointer would
    // be lost.
    if (m_pCard != nullptr)
        OnCardDone();
    CSanctionCardComp* pCard = GetOrCreateLayer<CSanctionCardComp>(CGameViewDirector::Get(), nullptr);
    CSanctionCardComp::TSanctionCardInitInfo info;
    info.red = bRed;
    if (pCard == nullptr || !pCard->Init(info))
    {
        g_pLogFunc("WARN", "CMatchFieldComp::ShowCard(): the card cannot be had");
        // This card was never added to the layer, so it goes back through ReturnUnheld; OnCardDone
        // uses ReturnToPool for one that was.
        if (pCard != nullptr)
            CBaseSGBLayer::ReturnUnheld(pCard);
        return;
    }
    // The pause is taken only once the card is ready, so a card that cannot be had does not hold
    // up the match.
    HoldForBoard();
    m_bCardShowing = true;
    m_pCard = pCard;
    addChild(pCard);
    pCard->PlayAnimation(bHomeAttack ? "local" : "rival", this, SG_CALLFUNC_SELECTOR(CMatchFieldComp::OnCardDone));
}

void CMatchFieldComp::OnCardDone()
{
    CSanctionCardComp* pCard = m_pCard;
    // Runs at the end of the animation, and also from ShowCard and Release. The members are
    // cleared before the card is stopped, so a further call finds no card and cannot return it
    // twice.
    m_bCardShowing = false;
    m_pCard = nullptr;
    if (pCard == nullptr)
        return;
    pCard->StopAnimation();
    CBaseSGBLayer::ReturnToPool(pCard);
}

void CMatchFieldComp::PlaySound(const CMatchEvent* pEvent)
{
    const int nType = pEvent->GetEventDef() != nullptr ? pEvent->GetEventDef()->GetType() : -1;
    // The type decides first: a kFoulCard event gets only the whistle, without the angry crowd its
    // outcome could add. A goal kick returns silently, and an event without a definition, typed
    // -1, goes by its outcome.
    switch (nType)
    {
    case CMatchEventDef::kKickOffFirst:
    case CMatchEventDef::kSecondHalfKickOff:
    case CMatchEventDef::kFoulCard:
    case CMatchEventDef::kWarmUp:
        Effect("FX_MATCH_GENWHISTLE");
        return;
    case CMatchEventDef::kHalfTime:
    case CMatchEventDef::kFullTime:
        Effect("FX_MATCH_ENDWHISTLE");
        return;
    case CMatchEventDef::kGoalKick:
        return;
    case CMatchEventDef::kNoBreak:
        Effect("FX_MATCH_MEG");
        return;
    case CMatchEventDef::kSubstitution:
        Effect("FX_APPLAUSE");
        return;
    default:
        break;
    }
    const int nOutcome = pEvent->GetOutcome();
    if (nOutcome == CMatchEvent::kOutcomeGoal)
        Effect("FX_MATCH_GOAL");
    else if (nOutcome >= CMatchEvent::kOutcomeLost && nOutcome <= CMatchEvent::kOutcomeCleared)
        Effect("FX_MATCH_NEARGOAL");
    else if (nOutcome == CMatchEvent::kOutcomeCard || nOutcome == CMatchEvent::kOutcomeFoul ||
             nOutcome == CMatchEvent::kOutcomeInjury)
    {
        Effect("FX_MATCH_GENWHISTLE");
        Effect("FX_MATCH_ANGRY");
    }
}

void CMatchFieldComp::RestoreBallAfterGoal()
{
    if (IsFast())
        return;
    // SpinBallForGoal left the ball shrunk and not rolling. Both are undone here, and the next
    // update takes the rotation from the ball's position again.
    if (m_pBall != nullptr)
        m_pBall->setScale(1);
    ShowBall(true);
    m_bRolling = true;
}

void CMatchFieldComp::OnMatchFinished()
{
    for (sg2d::SGSprite* pSprite : {m_pBall, m_pBallShadow})
        if (pSprite != nullptr)
            pSprite->runAction(sg2d::SGFadeTo::create(0.5f, 0));
    for (sg2d::SGParticleSystem* pSystem : {m_pBallParticles, m_pShotParticles})
        if (pSystem != nullptr)
            pSystem->stopSystem();
    if (m_pMatch != nullptr)
    {
        TMatchResult result;
        m_pMatch->FillFinishInfo(result);
        // Applause is for a home win only: 2-1 is applauded, while 1-1 and 0-1 both get the angry
        // crowd.
        Effect(result.homeGoals > result.awayGoals ? "FX_APPLAUSE" : "FX_MATCH_ANGRY");
    }
    // From here the ball stays where it is, faded out, until Start schedules update again.
    unscheduleUpdate();
}
