/*
 * Dresses one bar of the match's event list as a pending event, a resolved event or a power move.
 * Init wipes what an earlier use of the bar left behind and then hands over to the method for its
 * mode, which fills in text, minute, colour and icons. A pending bar starts with icons that carry
 * no player, which ShowLocalPlayer and ShowRivalPlayer replace; Collapse does so for those still
 * missing and then swaps the bar for a tinted arrow. IsLocal decides which side counts as the
 * player's, and colours, mirroring and warnings follow from it.
 */
#include "classes/client/view/gui/match/CMatchEventSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/match/CPowerMoveSteps.h"
#include "classes/client/view/gui/match/CTeamPlayerIcon.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using WidgetBinding::Slot;

namespace
{
constexpr const char* kMaskFrame = "grpEsp_iconGameMaskColorDefault01@2x.png";
constexpr const char* kCircleFrame = "grpEsp_iconGameCircleFrame@2x.png";
constexpr const char* kRedCardFrame = "grpEsp_iconGameTarjetaRoja@2x.png";
constexpr const char* kWarningFrame = "grpEsp_iconGameWarning@2x.png";
constexpr int kHalfMinutes = 45;
constexpr uint8_t kMaskOpacity = 50;
constexpr float kArrowTint = 0.3f;
const sg2d::sgColor3B kBlack{0, 0, 0};
const sg2d::sgColor3B kWhite{255, 255, 255};

// An empty list gives null, which AddPlayerIcon accepts and shows as an icon without card data.
CTeamPlayer* First(const std::vector<CTeamPlayer*>& list)
{
    return list.empty() ? nullptr : list.front();
}

// Returns null, with a warning in the log, when the name is empty or the frame cannot be found, so
// callers test the result before styling it. The holder must not be null.
sg2d::SGSprite* AddSprite(sg2d::SGNode* pHolder, const std::string& strFrame)
{
    sg2d::SGSprite* pSprite = strFrame.empty() ? nullptr : sg2d::SGSprite::createWithSpriteFrameName(strFrame.c_str());
    if (pSprite == nullptr)
    {
        g_pLogFunc("WARN", "CMatchEventSlot: no icon frame \"%s\"", strFrame.c_str());
        return nullptr;
    }
    // Anchored at its middle and left at the holder's origin, so layers added to one holder lie
    // centred on each other.
    pSprite->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    pHolder->addChild(pSprite);
    return pSprite;
}
} // namespace

// Green marks what went the local side's way and red what went against it; blue is for pending
// events and power moves, which have no result to show yet.
const sg2d::sgColor3B CMatchEventSlot::kBlue{32, 125, 252};
const sg2d::sgColor3B CMatchEventSlot::kGreen{125, 201, 46};
const sg2d::sgColor3B CMatchEventSlot::kRed{229, 55, 2};

CMatchEventSlot::~CMatchEventSlot()
{
    CBaseSGBLayer::Release();
}

bool CMatchEventSlot::Init(const TSlotInitInfo& slot)
{
    // The event or power move is stored below only after the base has accepted the slot, so a
    // failed Init leaves the earlier ones in place.
    if (!CExpandableSlot::Init(slot))
        return false;
    setTouchEnabled(false);
    m_nMode = slot.mode;
    m_pEvent = slot.event;
    m_pPowerMove = slot.powerMove;
    // Collapse reads these flags to tell which players still have to be shown, so a reused bar
    // must start with them cleared.
    m_bLocalPlayerShown = false;
    m_bRivalPlayerShown = false;
    m_bArrowShown = false;
    // A reused bar drops the step strip of an earlier power move; only a power-move bar shows one.
    if (m_pSteps != nullptr)
    {
        m_pSteps->Release();
        m_pSteps->setVisible(m_nMode == kModePowerMove);
    }
    // Icons are added as children and never replaced one by one, so without this a reused bar
    // would stack new icons on the old ones.
    for (sg2d::SGNode* pHolder : {m_pLeftIcon, m_pCenterIcon, m_pRightIcon})
        if (pHolder != nullptr)
            pHolder->removeAllChildrenWithCleanup(true);
    // Only the middle icon changes its size by mode; the side icons keep the layout's, which fits the bar.
    if (m_pCenterIcon != nullptr)
        m_pCenterIcon->setScale(1.0f);
    if (m_pOvertime != nullptr)
        m_pOvertime->setOpacity(150);
    for (sg2d::SGNode* pNode : {m_pTacticalNode, m_pArrow})
        if (pNode != nullptr)
            pNode->setVisible(false);
    if (m_pBar != nullptr)
        m_pBar->setVisible(true);
    if (m_pText != nullptr)
        m_pText->setString("");
    WidgetBinding::SetText(m_pPowerMoveName, "");
    if (m_pPowerMoveName != nullptr && m_pPowerMoveName->GetShadowLabel() != nullptr)
        m_pPowerMoveName->GetShadowLabel()->setVisible(false);
    // The neutral colour, which stays if the mode is unknown or its event or power move is
    // missing.
    SetBarColor(kWhite);
    switch (m_nMode)
    {
    case kModePending:
        InitPending();
        break;
    case kModeResolved:
        InitResolved();
        break;
    case kModePowerMove:
        InitPowerMove();
        break;
    default:
        // An unknown mode is logged but does not fail Init; the bar stays blank and white.
        g_pLogFunc("WARN", "CMatchEventSlot::Init(): unknown mode %d", m_nMode);
        break;
    }
    return true;
}

bool CMatchEventSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"eventBar", Slot(m_pBar)},
                                {"eventBarArrow", Slot(m_pArrow)},
                                {"rightIcon", Slot(m_pRightIcon)},
                                {"centerIcon", Slot(m_pCenterIcon)},
                                {"leftIcon", Slot(m_pLeftIcon)},
                                {"minutoDisplay", Slot(m_pMinute)},
                                {"overtime", Slot(m_pOvertime)},
                                {"accionDisplay", Slot(m_pText)},
                                {"tacticalNode", Slot(m_pTacticalNode)},
                                {"tacticalLabel", Slot(m_pTacticalLabel)},
                                {"tacticalBG", Slot(m_pTacticalBG)},
                                {"compEventoSJSGB", Slot(m_pSteps)},
                                {"superJugadaLbl", Slot(m_pPowerMoveName)}});
}

// Looks up a node by its name in the layout. Just the bar, the arrow, the three icon holders and
// the tactical node can be reached this way; other names, and a null one, give null.
sg2d::SGNode* CMatchEventSlot::GetNode(const char* szMember) const
{
    const std::string strName = szMember != nullptr ? szMember : "";
    if (strName == "eventBar")
        return m_pBar;
    if (strName == "eventBarArrow")
        return m_pArrow;
    if (strName == "leftIcon")
        return m_pLeftIcon;
    if (strName == "centerIcon")
        return m_pCenterIcon;
    if (strName == "rightIcon")
        return m_pRightIcon;
    if (strName == "tacticalNode")
        return m_pTacticalNode;
    return nullptr;
}

// The home team is the local side. A missing team counts as the rival, so callers can pass null.
bool CMatchEventSlot::IsLocal(const CMatchTeam* pTeam) const
{
    return pTeam != nullptr && pTeam->IsHome();
}

// The side the event went well for: a quality below 3 favours the attacker, 3 and above the
// defender. SetEventIcon splits its colours at the same point.
CMatchTeam* CMatchEventSlot::ScoringSide() const
{
    if (m_pEvent == nullptr)
        return nullptr;
    return m_pEvent->GetQuality() < 3 ? m_pEvent->GetAttacker() : m_pEvent->GetDefender();
}

// Bar and arrow take the same colour, so the right one shows whichever of the two is visible.
void CMatchEventSlot::SetBarColor(const sg2d::sgColor3B& color)
{
    m_barColor = color;
    if (m_pBar != nullptr)
        m_pBar->setColor(color);
    if (m_pArrow != nullptr)
        GameUtils::SetSpritesColor(m_pArrow, color, 0.0f);
}

// nMinute counts within its half, and anything past 45 goes to the added-time label. Half 2,
// minute 10 shows 55'; half 2, minute 47 shows 90' with +2 beside it.
void CMatchEventSlot::SetMinute(int nHalf, int nMinute)
{
    const int nAdded = std::max(0, nMinute - kHalfMinutes);
    std::string strMinute;
    // Half 0 and the very start of the first half leave the text empty rather than showing 0'.
    if (nHalf > 0)
    {
        const int nShown = nHalf * kHalfMinutes + std::min(nMinute, kHalfMinutes) - kHalfMinutes;
        if (nShown > 0)
            strMinute = std::to_string(nShown) + "'";
    }
    if (m_pMinute != nullptr)
    {
        // InitResolved hides this label for whistle events and Init does not bring it back, so a
        // reused bar relies on this line.
        m_pMinute->setVisible(true);
        m_pMinute->setString(strMinute.c_str());
    }
    if (m_pOvertime == nullptr)
        return;
    m_pOvertime->setVisible(nAdded > 0);
    // The temporary string lives until the end of the full expression, so its characters are still
    // valid during the call.
    m_pOvertime->setString(nAdded > 0 ? ("+" + std::to_string(nAdded)).c_str() : "");
}

// pPlayer may be null, which gives an icon with the team's look but no card. bLocalSide picks the
// home or the away profile and has to match the player's team, as nothing here checks it.
void CMatchEventSlot::AddPlayerIcon(sg2d::SGNode* pHolder, CTeamPlayer* pPlayer, bool bLocalSide)
{
    // The team profiles come from the championship, reached through the event or, on a power-move
    // bar, through the side making the move. Without either, no icon is added.
    const CMatch* pMatch = m_pEvent != nullptr                                  ? m_pEvent->GetMatch()
                           : m_pPowerMove != nullptr && m_pPowerMove->GetSide() ? m_pPowerMove->GetSide()->GetMatch()
                                                                                : nullptr;
    const CChampionship* pChampionship = pMatch != nullptr ? pMatch->GetChampionship() : nullptr;
    if (pHolder == nullptr || pChampionship == nullptr)
        return;
    CTeamPlayerIcon* pIcon = CTeamPlayerIcon::GetOrCreate(CGameViewDirector::Get(), nullptr);
    if (pIcon == nullptr)
        return;
    CTeamPlayerIcon::TIconInitInfo icon;
    icon.teamProfile = bLocalSide ? pChampionship->GetHomeProfile() : pChampionship->GetAwayProfile();
    icon.pCardData = pPlayer != nullptr ? pPlayer->GetCardData() : nullptr;
    if (!pIcon->Init(icon))
        return;
    // Centred on its holder, as the event icons are, so that it stays within the bar.
    const sg2d::SGSize size = pIcon->getContentSize();
    pIcon->setPosition(sg2d::SGPoint(-size.width / 2, -size.height / 2));
    if (pIcon->getParent() == nullptr)
        pHolder->addChild(pIcon);
}

void CMatchEventSlot::AddIconLayers(sg2d::SGNode* pHolder, const std::string& strIcon, bool bFlipped, bool)
{
    if (pHolder == nullptr)
        return;
    // The order of adding is the order of drawing: shade, icon, then the ring on top. A missing
    // icon frame still leaves the shade and the ring.
    if (sg2d::SGSprite* pMask = AddSprite(pHolder, kMaskFrame))
    {
        pMask->setColor(kBlack);
        pMask->setOpacity(kMaskOpacity);
    }
    if (sg2d::SGSprite* pIcon = AddSprite(pHolder, strIcon))
        pIcon->setFlipX(bFlipped);
    (void)AddSprite(pHolder, kCircleFrame);
}

void CMatchEventSlot::SetPendingIcon(sg2d::SGNode* pHolder)
{
    const CMatchEventDef* pDef = m_pEvent != nullptr ? m_pEvent->GetEventDef() : nullptr;
    // Mirrored when the rival attacks. Without a definition the icon name is empty and only the
    // shade and the ring appear.
    AddIconLayers(pHolder, pDef != nullptr ? pDef->GetIcon() : std::string(), !IsLocal(m_pEvent->GetAttacker()), true);
}

// Picks the icon, its mirroring and the bar's colour from the event's kind, category and quality.
// InitResolved calls it with an event present; a missing definition gives kind -1, which matches
// no case and leaves a plain white bar.
void CMatchEventSlot::SetEventIcon(sg2d::SGNode* pHolder)
{
    const CMatchEventDef* pDef = m_pEvent->GetEventDef();
    const int nKind = pDef != nullptr ? pDef->GetKind() : -1;
    const int nCategory = pDef != nullptr ? pDef->GetCat() : -1;
    const int nSide = m_pEvent->GetQuality();
    const bool bLocal = IsLocal(m_pEvent->GetAttacker());
    sg2d::sgColor3B color = kWhite;
    bool bFlipped = false;
    bool bBarShown = true;
    // Contested events that the attacker won: green if that was the local side, red and mirrored
    // if it was the rival.
    if (nKind >= 1 && nKind <= 3 && (nSide == 1 || nSide == 2))
    {
        color = bLocal ? kGreen : kRed;
        bFlipped = !bLocal;
    }
    else if (nKind >= 1 && nKind <= 3 && (nSide == 3 || nSide == 4))
    {
        color = bLocal ? kRed : kGreen;
        bFlipped = bLocal;
    }
    else if (nKind == 0 && (nCategory == CMatchEventDef::kCategoryCard || nCategory == CMatchEventDef::kCategoryInjury))
    {
        color = bLocal ? kRed : kGreen;
        bFlipped = !bLocal;
    }
    else if (nKind == 0)
    {
        bBarShown = false;
        bFlipped = !bLocal;
    }
    SetBarColor(color);
    if (m_pBar != nullptr)
        m_pBar->setVisible(bBarShown);
    // A sending-off, direct or by a second yellow, replaces the event's own icon with the red
    // card.
    const bool bRedCard = !m_pEvent->GetSentOffList().empty() || m_pEvent->IsSecondYellow();
    AddIconLayers(pHolder, bRedCard ? std::string(kRedCardFrame) : m_pEvent->GetIcon(), bFlipped, false);
}

void CMatchEventSlot::AddWarningIcon(sg2d::SGNode* pHolder)
{
    if (pHolder == nullptr)
        return;
    if (sg2d::SGSprite* pWarning = AddSprite(pHolder, kWarningFrame))
        pWarning->setScale(1.25f);
}

void CMatchEventSlot::InitPending()
{
    if (m_pEvent == nullptr)
        return;
    if (m_pText != nullptr)
        m_pText->setString(m_pEvent->GetClashText().c_str());
    SetMinute(m_pEvent->GetHalf(), m_pEvent->GetMinute());
    SetBarColor(kBlue);
    SetPendingIcon(m_pCenterIcon);
    if (m_pCenterIcon != nullptr)
        m_pCenterIcon->setScale(0.6f);
    // No player is passed yet; the icons show only the two teams until ShowLocalPlayer and
    // ShowRivalPlayer fill them in.
    AddPlayerIcon(m_pLeftIcon, nullptr, true);
    AddPlayerIcon(m_pRightIcon, nullptr, false);
}

void CMatchEventSlot::InitResolved()
{
    if (m_pEvent == nullptr)
        return;
    const CMatchEventDef* pDef = m_pEvent->GetEventDef();
    if (m_pText != nullptr)
        m_pText->setString(m_pEvent->GetText().c_str());
    // A whistle event shows no time at all. Every other event goes through SetMinute, which also
    // makes the label visible again.
    if (pDef != nullptr && pDef->GetCat() == CMatchEventDef::kCategoryWhistle)
    {
        if (m_pMinute != nullptr)
            m_pMinute->setVisible(false);
        if (m_pOvertime != nullptr)
            m_pOvertime->setVisible(false);
    }
    else
        SetMinute(m_pEvent->GetHalf(), m_pEvent->GetMinute());
    if (m_pEvent->HasStrategyBonus() && m_pTacticalNode != nullptr)
    {
        m_pTacticalNode->setVisible(true);
        PlayAnimation("anim", nullptr, nullptr);
        if (m_pTacticalLabel != nullptr)
            m_pTacticalLabel->setString(GameUtils::Localize("##IDS_TACTICAL_VANTAGE##").c_str());
    }
    CMatchTeam* pActing = m_pEvent->GetAttacker();
    CMatchTeam* pScoring = ScoringSide();
    const bool bActingLocal = IsLocal(pActing);
    const auto& listA = m_pEvent->GetInvolvedA();
    // Involved list A belongs to the attacker and list B to the defender, so the list is chosen to
    // match the side whose player is shown.
    const auto& scoringList = pScoring == pActing ? m_pEvent->GetInvolvedA() : m_pEvent->GetInvolvedB();
    const int nType = pDef != nullptr ? pDef->GetType() : -1;
    switch (m_pEvent->GetOutcome())
    {
    case CMatchEvent::kOutcomeMove:
    case CMatchEvent::kOutcomeSaved:
    case CMatchEvent::kOutcomeOut:
    case CMatchEvent::kOutcomeBlocked:
    case CMatchEvent::kOutcomeCleared:
        // Goal kicks and set-piece fouls show the acting side's player whoever came out on top,
        // and a kick-off shows none. The rest show the first player of the side the event
        // favoured.
        if (nType == CMatchEventDef::kGoalKick || nType == CMatchEventDef::kSetPieceFoul)
            AddPlayerIcon(m_pRightIcon, First(listA), bActingLocal);
        else if (nType != CMatchEventDef::kKickOff)
            AddPlayerIcon(m_pRightIcon, First(scoringList), IsLocal(pScoring));
        SetEventIcon(m_pLeftIcon);
        break;
    case CMatchEvent::kOutcomeGoal:
        SetEventIcon(m_pLeftIcon);
        AddPlayerIcon(m_pRightIcon, First(scoringList), IsLocal(pScoring));
        break;
    case CMatchEvent::kOutcomeLost:
    case CMatchEvent::kOutcomeCard:
    case CMatchEvent::kOutcomeFoul:
        AddPlayerIcon(m_pRightIcon, First(listA), bActingLocal);
        SetEventIcon(m_pLeftIcon);
        // Only the local side's own cards and sendings-off raise the warning; the rival's do not.
        if (bActingLocal && (!m_pEvent->GetCardList().empty() || !m_pEvent->GetSentOffList().empty()))
            AddWarningIcon(m_pCenterIcon);
        break;
    case CMatchEvent::kOutcomeSubstitution:
        // Both players come from the acting side's list, the first on the left and the second on
        // the right, so the event icon moves to the middle and shrinks as on a pending bar.
        AddPlayerIcon(m_pLeftIcon, First(listA), bActingLocal);
        AddPlayerIcon(m_pRightIcon, listA.size() > 1 ? listA[1] : nullptr, bActingLocal);
        SetEventIcon(m_pCenterIcon);
        if (m_pCenterIcon != nullptr)
            m_pCenterIcon->setScale(0.6f);
        break;
    case CMatchEvent::kOutcomeInjury:
    case CMatchEvent::kOutcomeKnock:
        AddPlayerIcon(m_pRightIcon, First(listA), bActingLocal);
        SetEventIcon(m_pLeftIcon);
        if (bActingLocal)
            AddWarningIcon(m_pCenterIcon);
        break;
    default:
        SetEventIcon(m_pLeftIcon);
        break;
    }
}

void CMatchEventSlot::InitPowerMove()
{
    if (m_pPowerMove == nullptr)
        return;
    const bool bLocal = IsLocal(m_pPowerMove->GetSide());
    WidgetBinding::SetText(m_pPowerMoveName,
                           GameUtils::Localize(bLocal ? "##IDS_POWER_MOVE_NAME##" : "##IDS_POWER_MOVE_RIVAL##"));
    if (m_pPowerMoveName != nullptr)
        m_pPowerMoveName->setOpacity(255);
    SetMinute(m_pPowerMove->GetHalf(), m_pPowerMove->GetMinute());
    SetBarColor(kBlue);
    // Init has already released the strip's earlier move and made it visible, so it only needs
    // starting with the new one.
    if (m_pSteps != nullptr)
    {
        CPowerMoveSteps::TStepsInitInfo steps;
        steps.powerMove = m_pPowerMove;
        (void)m_pSteps->Init(steps);
    }
    PlayAnimation("superJugadaInicio", nullptr, nullptr);
}

// Decides the colour of the collapsed arrow. A power move goes by the attacker of its result, the
// other modes by ScoringSide; with nothing to go by the answer is false, which Collapse paints
// red.
bool CMatchEventSlot::FavoursLocalSide() const
{
    if (m_nMode == kModePowerMove)
        return m_pPowerMove != nullptr && IsLocal(m_pPowerMove->GetResultAttacker());
    return IsLocal(ScoringSide());
}

void CMatchEventSlot::Collapse(bool bAnimated)
{
    // The base is told not to animate in either case; bAnimated only affects the arrow's tint at
    // the end.
    CExpandableSlot::Collapse(false);
    // A pending bar can collapse before its players were revealed, so the missing ones are filled
    // in now. The flags keep icons already shown from being rebuilt.
    if (m_nMode == kModePending && m_pEvent != nullptr)
    {
        if (!m_bLocalPlayerShown)
            (void)ShowLocalPlayer(false);
        if (!m_bRivalPlayerShown)
            (void)ShowRivalPlayer(false);
    }
    m_bArrowShown = true;
    if (m_pArrow != nullptr)
        m_pArrow->setVisible(true);
    if (m_pBar != nullptr)
        m_pBar->setVisible(false);
    if (m_pArrow != nullptr)
        GameUtils::SetSpritesColor(m_pArrow, FavoursLocalSide() ? kGreen : kRed, bAnimated ? kArrowTint : 0.0f);
}

// The left icon belongs to the local side whoever attacks: if the rival attacks, the local player
// is the defender and comes from list B. Returns false only when there is no event.
bool CMatchEventSlot::ShowLocalPlayer(bool)
{
    if (m_pEvent == nullptr)
        return false;
    m_bLocalPlayerShown = true;
    const CMatchTeam* pAttacker = m_pEvent->GetAttacker();
    const auto& list = IsLocal(pAttacker) ? m_pEvent->GetInvolvedA() : m_pEvent->GetInvolvedB();
    // Clears the icon without a player that InitPending put here, which would otherwise stay under
    // the new one.
    if (m_pLeftIcon != nullptr)
        m_pLeftIcon->removeAllChildrenWithCleanup(true);
    AddPlayerIcon(m_pLeftIcon, First(list), true);
    return true;
}

// The mirror of ShowLocalPlayer: the right icon, with the two lists the other way round, so a
// local attack takes the rival's player from list B.
bool CMatchEventSlot::ShowRivalPlayer(bool)
{
    if (m_pEvent == nullptr)
        return false;
    m_bRivalPlayerShown = true;
    const CMatchTeam* pAttacker = m_pEvent->GetAttacker();
    const auto& list = IsLocal(pAttacker) ? m_pEvent->GetInvolvedB() : m_pEvent->GetInvolvedA();
    if (m_pRightIcon != nullptr)
        m_pRightIcon->removeAllChildrenWithCleanup(true);
    AddPlayerIcon(m_pRightIcon, First(list), false);
    return true;
}
