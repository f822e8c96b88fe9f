/*
 * Shows the state of one card and keeps it current. ShowCard or SetCard chooses the card, and
 * SetCard redraws the panel through the Refresh helpers. Afterwards a card-changed event redraws
 * it with the energy bar animated, and Tick renews the visibility and the injury time. The two
 * buttons lead to OnHeal and OnDrink, which test the card again before they act. Init connects the
 * listener and the buttons, and Release undoes whatever could still call back into the panel
 * before it forgets the card.
 */
#include "classes/client/view/gui/kit/CCardStatus.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/widgets/CTooltipResources.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/GameCmdRecoverCard.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

class CListPopUp;
class CPremiumShopPopUp;

namespace
{
// Seconds the energy bar takes to reach its new width when SetCard is asked to animate.
constexpr float kBarSeconds = 0.3f;
constexpr int kMinuteUnit = 1;
const sg2d::sgColor3B kWhite = {255, 255, 255};
const sg2d::sgColor3B kGrey = {166, 166, 166};

// Callers test the result for null and then go on as if there were no formation, no drinks, no
// premium or no recovery rate.
CGamePlayer* Player()
{
    return CGameWorld::GetPlayer();
}
} // namespace

CCardStatus* CCardStatus::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CCardStatus>(pDirector, pParent);
}

// A failed Init takes the layer out of its parent before handing it to the pool, so the pooled
// object no longer hangs in a node tree and the caller gets null instead of a half-prepared panel.
CCardStatus* CCardStatus::Create(const TStatusInitInfo& info, sg2d::SGNode* pParent)
{
    CCardStatus* pStatus = GetOrCreate(CGameViewDirector::Get(), pParent);
    if (pStatus == nullptr)
        return nullptr;
    if (!pStatus->Init(info))
    {
        pStatus->removeFromParentAndCleanup(true);
        ReturnToPool(pStatus);
        return nullptr;
    }
    return pStatus;
}

// Built on the first call and then shared by the layout binding and by GetMember, so both know the
// same names. A new widget member needs a row here, with the name its node has in the layout, or
// it stays null.
const CMemberTable<CCardStatus>& CCardStatus::Members()
{
    static const CMemberTable<CCardStatus> table{
        {"estadoJugador", &CCardStatus::m_pName},
        {"yellowcard", &CCardStatus::m_pYellow},
        {"redcard", &CCardStatus::m_pRed},
        {"PositionGK", &CCardStatus::m_pPositionGK},
        {"PositionDF", &CCardStatus::m_pPositionDF},
        {"PositionMF", &CCardStatus::m_pPositionMF},
        {"PositionFW", &CCardStatus::m_pPositionFW},
        {"PositionNone", &CCardStatus::m_pPositionNone},
        {"nodeenergia", &CCardStatus::m_pEnergyNode},
        {"barraverde", &CCardStatus::m_pBar},
        {"energyDownNode", &CCardStatus::m_pEnergyDown},
        {"porcentaje", &CCardStatus::m_pPercent},
        {"recoverBtn", &CCardStatus::m_pRecoverBtn},
        {"recoverLbl", &CCardStatus::m_pRecoverLbl},
        {"priceLbl", &CCardStatus::m_pPriceLbl},
        {"coinSprite", &CCardStatus::m_pCoin},
        {"cantidad_v2", &CCardStatus::m_pDrinkCount},
        {"premiumNode", &CCardStatus::m_pPremiumNode},
        {"nodeinjured", &CCardStatus::m_pInjuredNode},
        {"tiempoinjured", &CCardStatus::m_pInjuryTime},
        {"healNode", &CCardStatus::m_pHealNode},
        {"healButton", &CCardStatus::m_pHealBtn},
        {"healLbl", &CCardStatus::m_pHealLbl},
        {"price", &CCardStatus::m_pHealPrice},
    };
    return table;
}

// The Release of this class is named outright because a virtual call in a destructor cannot reach
// a derived class anyway. It returns at once when the panel is not initialised.
CCardStatus::~CCardStatus()
{
    CCardStatus::Release();
}

bool CCardStatus::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

sg2d::SGNode* CCardStatus::GetMember(const char* szName) const
{
    return Members().Find(*this, szName);
}

// Leaves the panel hidden and without a card; it appears only when SetCard gets one, directly or
// through ShowCard. When the base refuses, nothing is connected or set up here.
bool CCardStatus::Init(const TStatusInitInfo& statusInfo)
{
    if (!CBaseSGBLayer::Init(statusInfo))
        return false;
    m_pOwnerFlow = statusInfo.pOwnerFlow;
    m_bFullInfo = statusInfo.bFullInfo;
    m_pComponent = nullptr;
    m_pCard = nullptr;
    WidgetBinding::SetText(m_pRecoverLbl, GameUtils::Localize("##IDS_PLAYER_RECOVER##"));
    WidgetBinding::SetText(m_pHealLbl, GameUtils::Localize("##IDS_BTN_HEAL##"));
    GameUtils::SetVisible(m_pDrinkCount, m_bFullInfo);
    GameUtils::SetVisible(m_pPremiumNode, m_bFullInfo);
    GameUtils::SetVisible(m_pEnergyDown, false);
    setVisible(false);
    // The event reports changes of other cards too, so OnCardChanged has to pick out the shown
    // one. Release disconnects it.
    m_changedListener.Connect(CPlayerDataEvents::Get().OnCardChanged, this, &CCardStatus::OnCardChanged);
    CCustomButton::Setup(m_pHealBtn, "", false, sgcontrol_selector(CCardStatus::OnHeal), this);
    CCustomButton::Setup(m_pRecoverBtn, "", false, sgcontrol_selector(CCardStatus::OnDrink), this);
    GameUtils::SetVisible(m_pHealNode, false);
    RefreshDrinkCount();
    setTouchEnabled(true);
    return true;
}

void CCardStatus::Release()
{
    if (!IsInitialised())
        return;
    // The listener, the shop list callback and the ticking all lead back into this object, so they
    // are ended before the pointers they use are cleared and before the base is released.
    m_changedListener.Disconnect();
    m_drinkList.Cancel();
    m_ticking.Set(false);
    DropTooltip();
    m_pComponent = nullptr;
    m_pCard = nullptr;
    m_pOwnerFlow = nullptr;
    CBaseSGBLayer::Release();
}

// Ticking lasts only from onEnter to onExit, so a panel that is off stage does no work per tick.
void CCardStatus::onEnter()
{
    CBaseSGBLayer::onEnter();
    m_ticking.Set(true);
}

void CCardStatus::onExit()
{
    m_ticking.Set(false);
    // The tooltip is dropped before the base leaves the stage. Entering again restarts the ticking
    // but does not bring the tooltip back; that takes a new touch.
    DropTooltip();
    CBaseSGBLayer::onExit();
}

// The component is remembered even when it has no card, in which case the panel hides.
// OnCardChanged and OnDrink use it to refresh the carousel's own card along with the panel.
void CCardStatus::ShowCard(CCardFlowCard* pComponent)
{
    m_pComponent = pComponent;
    if (pComponent != nullptr && pComponent->GetCard() != nullptr)
    {
        SetCard(pComponent->GetCard(), false);
        return;
    }
    m_pCard = nullptr;
    setVisible(false);
}

// Redraws everything for the card, or hides the panel for null. It leaves m_pComponent alone, so a
// direct call keeps the component of the last ShowCard.
void CCardStatus::SetCard(CCard* pCard, bool bAnimate)
{
    m_pCard = pCard;
    setVisible(pCard != nullptr);
    if (pCard == nullptr)
        return;
    // Starts from the look of a healthy card without a booking; the steps below then switch on
    // what applies to this one.
    GameUtils::SetVisible(m_pEnergyNode, true);
    GameUtils::SetVisible(m_pInjuredNode, false);
    GameUtils::SetVisible(m_pRed, false);
    GameUtils::SetVisible(m_pYellow, false);
    // Compares the exact energy, not the rounded one on the label: at 99.5 the label reads 99 and
    // the button works, while at 100 the button is disabled and the coin and both labels turn
    // grey.
    const bool bCanDrink = pCard->GetEnergy() < 100.0f;
    if (m_pRecoverBtn != nullptr)
        m_pRecoverBtn->SetEnabled(bCanDrink);
    const sg2d::sgColor3B& tint = bCanDrink ? kWhite : kGrey;
    if (m_pCoin != nullptr)
        m_pCoin->setColor(tint);
    for (CShadowLabel* pLabel : {m_pRecoverLbl, m_pPriceLbl})
        if (pLabel != nullptr)
            pLabel->SetShadowColor(tint);
    // The price of one drink. The injured branch below writes the healing cost over it, so this
    // line has to come first.
    WidgetBinding::SetText(m_pPriceLbl, "1");
    const CCardData* pData = pCard->GetCardData();
    WidgetBinding::SetText(m_pName, pData != nullptr ? pData->GetShortName() : "");
    RefreshVisibility();
    // An injured card swaps the premium node for the heal node and skips RefreshEnergy, since
    // RefreshVisibility has already hidden the energy node and the bar.
    if (pCard->IsInjured())
    {
        GameUtils::SetVisible(m_pPremiumNode, false);
        GameUtils::SetVisible(m_pHealNode, true);
        const CCardDef* pDef = pCard->GetCardDef();
        // A card without definition counts as costing 0, the same rule OnHeal applies, so the
        // label and the button agree.
        const int32_t nCost = pDef != nullptr ? pDef->GetRecoveryCost() : 0;
        WidgetBinding::SetText(m_pHealPrice, std::to_string(nCost));
        WidgetBinding::SetText(m_pPriceLbl, GameUtils::FormatNumber(nCost, 1));
        RefreshInjuryTime();
    }
    else
    {
        GameUtils::SetVisible(m_pPremiumNode, m_bFullInfo);
        GameUtils::SetVisible(m_pHealNode, false);
        RefreshEnergy(bAnimate);
    }
    // Sanction 2 shows the red card and 1 the yellow one; with other values both stay hidden.
    GameUtils::SetVisible(m_pRed, pCard->GetSanction() == 2);
    GameUtils::SetVisible(m_pYellow, pCard->GetSanction() == 1);
    RefreshPosition();
}

// Needs a card: SetCard and Tick test for null before calling. Energy and injury exclude each
// other here, so the panel shows one or the other. The heal and premium nodes are switched in
// SetCard.
void CCardStatus::RefreshVisibility()
{
    const bool bInjured = m_pCard->IsInjured();
    GameUtils::SetVisible(m_pDrinkCount, m_bFullInfo);
    GameUtils::SetVisible(m_pInjuredNode, bInjured);
    GameUtils::SetVisible(m_pEnergyNode, !bInjured);
    GameUtils::SetVisible(m_pBar, !bInjured);
}

// Without card data the time left counts as 0.
void CCardStatus::RefreshInjuryTime()
{
    const CCardData* pData = m_pCard->GetCardData();
    const int32_t nLeft = pData != nullptr ? pData->GetInjuryTimeLeft() : 0;
    WidgetBinding::SetText(m_pInjuryTime, GameUtils::FormatTime(nLeft, true, 3, 0));
}

// Works in whole percent. With energy 72.6 and pending fatigue 10.4 the values become 72 and 10:
// the label reads 72, m_pEnergyDown is visible at scale 0.72, and the bar goes to 0.62, so the gap
// between the two is the energy about to be lost.
void CCardStatus::RefreshEnergy(bool bAnimate)
{
    const int nEnergy = static_cast<int>(std::floor(m_pCard->GetEnergy()));
    // Only a CTeamPlayer has pending fatigue. For other cards the cast gives null and the loss
    // counts as 0, which hides m_pEnergyDown.
    const auto* pPlayer = dynamic_cast<const CTeamPlayer*>(m_pCard);
    const int nDown = pPlayer != nullptr ? static_cast<int>(std::floor(pPlayer->GetPendingFatigue())) : 0;
    if (m_pEnergyDown != nullptr)
    {
        m_pEnergyDown->setVisible(nDown > 0);
        m_pEnergyDown->setScaleX(static_cast<float>(nEnergy) / 100.0f);
    }
    WidgetBinding::SetText(m_pPercent, std::to_string(nEnergy));
    if (m_pBar == nullptr)
        return;
    // Fatigue may exceed the energy left: 5 minus 8 is held at 0, because a negative scale would
    // mirror the bar.
    const float fScale = static_cast<float>(std::max(nEnergy - nDown, 0)) / 100.0f;
    // A scaling still running from an earlier change would keep overwriting the new width, so it
    // is stopped in both cases, animated or not.
    m_pBar->stopAllActions();
    if (bAnimate)
        m_pBar->runAction(sg2d::SGEaseSineOut::create(sg2d::SGScaleTo::create(kBarSeconds, fScale, 1.0f)));
    else
        m_pBar->setScaleX(fScale);
    const sg2d::sgColor3B colour = m_pCard->IsTired() ? GameUtils::ColorOrange() : GameUtils::ColorGreen();
    m_pBar->setStartColor(colour);
    m_pBar->setEndColor(colour);
}

// Finds the card's slot in the active team and asks the formation which position that slot has.
// When any link of that chain is missing the position stays -1, which shows the "none" sprite.
void CCardStatus::RefreshPosition()
{
    const CGamePlayer* pPlayer = Player();
    const CTeam* pTeam = pPlayer != nullptr ? pPlayer->GetActiveTeam() : nullptr;
    const CTeamData* pTeamData = pTeam != nullptr ? pTeam->GetTeamData() : nullptr;
    const CFormationDef* pFormation = pTeamData != nullptr ? pTeamData->GetFormation() : nullptr;
    int nPosition = -1;
    if (pFormation != nullptr)
        nPosition = pFormation->GetPositionOfSlot(pTeam->GetCardSlot(*m_pCard));
    // With five sprites the positions 0 to 3 are shown as they are; -1, or 4 and above, falls to
    // index 4, the sprite for no position.
    const int nShown = nPosition >= 0 && nPosition < kPositionCount - 1 ? nPosition : kPositionCount - 1;
    // The order is the formation's numbering of positions, with the "none" sprite last; reordering
    // it would show the wrong one.
    sg2d::SGSprite* const positions[kPositionCount] = {m_pPositionGK, m_pPositionDF, m_pPositionMF, m_pPositionFW,
                                                       m_pPositionNone};
    for (int i = 0; i < kPositionCount; ++i)
        GameUtils::SetVisible(positions[i], i == nShown);
}

// Without a player or player data the count reads 0. With three drinks the text is the localized
// word followed by ": 3".
void CCardStatus::RefreshDrinkCount()
{
    const CGamePlayer* pPlayer = Player();
    const CGamePlayerData* pData = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    const int32_t nDrinks = pData != nullptr ? pData->GetItemCountById(CGameCmdRecoverCard::kRecoveryItem) : 0;
    WidgetBinding::SetText(m_pDrinkCount, GameUtils::Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(nDrinks));
}

// Renews what changes merely by time passing. Energy is not redrawn here; a new value reaches the
// bar through SetCard.
void CCardStatus::Tick()
{
    if (m_pCard == nullptr)
        return;
    RefreshVisibility();
    if (m_pCard->IsInjured())
        RefreshInjuryTime();
}

// Compares the data pointers, so another card's change is ignored even if its values are equal.
// The carousel card is refreshed first, then the panel, with the bar moving to its new width.
void CCardStatus::OnCardChanged(CCardData* pData)
{
    if (m_pCard == nullptr || pData == nullptr || pData != m_pCard->GetCardData())
        return;
    if (m_pComponent != nullptr)
        m_pComponent->RefreshCard(m_pCard);
    SetCard(m_pCard, true);
}

// The card may have recovered since the button was drawn, so the injury is tested again. With a
// cost of 5, a balance of 5 heals and 4 opens the premium shop; missing player data opens the shop
// as well.
void CCardStatus::OnHeal(sg2d::SGObject*, unsigned int)
{
    if (m_pCard == nullptr || !m_pCard->IsInjured())
        return;
    const CGamePlayer* pPlayer = Player();
    const CGamePlayerData* pData = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    const CCardDef* pDef = m_pCard->GetCardDef();
    const int32_t nCost = pDef != nullptr ? pDef->GetRecoveryCost() : 0;
    // Holding exactly the cost is enough, as the heal command itself accepts.
    if (pData != nullptr && pData->GetPremium() >= nCost)
        m_pCard->HealInjury();
    else
        (void)Screens::Open<CPremiumShopPopUp>({});
}

// Repeats the conditions that enable the button, then takes one of two ways: without a drink it
// offers the shop list, otherwise it issues the recover command for this card.
void CCardStatus::OnDrink(sg2d::SGObject*, unsigned int)
{
    if (m_pCard == nullptr || m_pCard->IsInjured() || m_pCard->GetEnergy() >= 100.0f)
        return;
    const CGamePlayer* pPlayer = Player();
    const CGamePlayerData* pData = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    const CCardData* pCardData = m_pCard->GetCardData();
    if (pData == nullptr || pCardData == nullptr)
        return;
    if (pData->GetItemCountById(CGameCmdRecoverCard::kRecoveryItem) <= 0)
    {
        // The callback only renews the count: a purchase does not pour the drink, so the button
        // has to be pressed again. It captures this panel, which is why Release cancels
        // m_drinkList.
        IGameSound::Get().PlayEffect("FX_IN", false);
        (void)m_drinkList.Follow(
            ScreenOpeners::Ask<CListPopUp, TShopListArgs>({GameUtils::Localize("##IDS_RES_RECUPERAR##"), 1, 5, 2}),
            [this](bool bDone, CKeloLatentResult*)
            {
                if (bDone)
                    RefreshDrinkCount();
            },
            CScreenCommand::Quiet());
        return;
    }
    CGameCmdRecoverCard::TInitInfo recover;
    recover.mode = CGameCommand::kModeLocal;
    recover.blockInput = false;
    recover.cardDataID = pCardData->GetDataID();
    // A refused drink changes nothing: no effect and no refresh.
    if (ScreenCommands::IssueIfAllowed<CGameCmdRecoverCard>(recover) == nullptr)
        return;
    // Only the carousel card and the count are renewed here. The panel's own energy is redrawn
    // when OnCardChanged reports the card.
    if (m_pComponent != nullptr)
        m_pComponent->RefreshCard(m_pCard);
    IGameSound::Get().PlayEffect("FX_ENERGYDRINK", false);
    RefreshDrinkCount();
}

// Time until 100 energy, cut to full minutes. At energy 50.5 and a rate of 1/64 per second, 49.5 *
// 64 gives 3168 seconds, cut to 3120, which is 52 minutes.
std::string CCardStatus::RecoveryText(float fEnergy, float fRatePerSecond)
{
    // Without a recovery rate (no balance, or a modifier taking it all) the energy never comes back by waiting.
    if (!(fRatePerSecond > 0.0f))
        return GameUtils::Localize("##IDS_PLAYER_RECOVER_TIME_2##");
    const double fSeconds = (100.0 - static_cast<double>(fEnergy)) / static_cast<double>(fRatePerSecond);
    // Capped while still a double, because converting a value beyond the int32_t range is
    // undefined. A tiny rate can reach that; an energy above 100 gives a negative time, which
    // becomes 0 on the next line.
    const double fCapped = std::min(fSeconds, static_cast<double>(std::numeric_limits<int32_t>::max()));
    int32_t nSeconds = fCapped > 0.0 ? static_cast<int32_t>(fCapped) : 0;
    nSeconds -= nSeconds % 60;
    // Less than a full minute left, for example 45 seconds or a card already at 100, takes the
    // same text as a missing rate.
    if (nSeconds <= 0)
        return GameUtils::Localize("##IDS_PLAYER_RECOVER_TIME_2##");
    return IGameLocalization::Get().LocalizeParam("##IDS_PLAYER_RECOVER_TIME##",
                                                  GameUtils::FormatTime(nSeconds, true, 2, kMinuteUnit));
}

// Returns false even when the tooltip opens, so the panel does not claim the touch. The card is
// tested here because ShowRecoveryTooltip reads it without a check.
bool CCardStatus::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (m_bFullInfo && m_pCard != nullptr && m_pEnergyNode != nullptr && CSceneLayer::HitTest(m_pEnergyNode, pTouch))
        ShowRecoveryTooltip();
    return false;
}

void CCardStatus::ShowRecoveryTooltip()
{
    const CGamePlayer* pPlayer = Player();
    const CGamePlayerData* pData = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    // A rate of 0 stands in for missing player data and leads RecoveryText to its text without a
    // time.
    const std::string strText = RecoveryText(m_pCard->GetEnergy(), pData ? pData->GetEnergyRecoveryRate() : 0.0f);
    CTooltipResources::ShowInCity(m_pTooltip, m_pEnergyNode, strText, CTooltipResources::kArrowTop);
}

// Called from both onExit and Release, so it can run when no tooltip is open.
void CCardStatus::DropTooltip()
{
    CTooltipResources::DropFromCity(m_pTooltip);
}
