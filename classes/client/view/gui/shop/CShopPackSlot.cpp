/*
 * Fills one row of the shop or locker lists and handles its buttons. ShowPack and ShowItem first
 * hide the optional groups; for a shop pack ShowPrices then looks up a running offer, stores its
 * price and end time, and shows the group for the pack's currency. Ticks count the offer down, and
 * when it ends the row drops it and runs ShowPrices again. OnBuy sends the stored offer price, so
 * what is shown and what is charged come from the same fields. Locker rows skip prices and show a
 * new-item badge instead.
 */
#include "classes/client/view/gui/shop/CShopPackSlot.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/COpenCardPackLayer.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdBuyItem.h"
#include "classes/common/control/commands/GameCmdUsePowerup.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/COffersMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"

// Named just as a template argument of Screens::Open, so a declaration is enough here.
class CPremiumShopPopUp;

using WidgetBinding::Slot;

namespace
{
// ShowPrices compares the pack's currency with these two values; a pack in another currency gets
// no buy group.
constexpr int kPremiumCurrency = 2;
constexpr int kCoinCurrency = 3;

} // namespace

CShopPackSlot::~CShopPackSlot()
{
    CShopPackSlot::Release();
}

bool CShopPackSlot::Init(const CSceneLayer::TInitInfo& info)
{
    // Cleared before the base Init, so that an offer stored by a ShowPack running inside it would
    // not be wiped afterwards.
    m_nOfferPrice = 0;
    m_nOfferEnd = 0;
    if (!CBaseItemSlot::Init(info))
        return false;
    if (m_pNotifier != nullptr)
    {
        CCounterNotifier::SCNInitInfo badge;
        badge.look = CCounterNotifier::kLookColoured;
        (void)m_pNotifier->Init(badge);
        // IsLocker reads a flag of the base class, so this has to follow the base Init.
        m_pNotifier->setVisible(IsLocker());
    }
    RefreshNewCount();
    // Ticking starts last, so a row whose Init failed gets no ticks from it.
    m_ticking.Set(true);
    return true;
}

void CShopPackSlot::Release()
{
    // Ticks stop ahead of the initialised check, so OnTick cannot reach the timer once the row is
    // being released.
    m_ticking.Set(false);
    if (!IsInitialised())
        return;
    CBaseItemSlot::Release();
    if (m_pTimer != nullptr)
        m_pTimer->Release();
}

bool CShopPackSlot::BindPackMember(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nombreObjeto_v2", Slot(m_pNameLabel)},
                                {"descripcion_v2", Slot(m_pDescriptionLabel)},
                                {"cantidad_v2", Slot(m_pHaveLabel)},
                                {"tiempo_v2", Slot(m_pTimeLabel)},
                                {"iconContainer", Slot(m_pIconContainer)},
                                {"cantidadpack", Slot(m_pPackCountLabel)},
                                {"notifier", Slot(m_pNotifier)},
                                {"SGNodeComprarButton", Slot(m_pBuyNode)},
                                {"boton", Slot(m_pBuyButton)},
                                {"precio_v2", Slot(m_pPrice)},
                                {"useButton", Slot(m_pUseButton)}});
}

bool CShopPackSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The names shared by shop rows are tried first; the coin and offer names are looked at when
    // none of those matched.
    return BindPackMember(pName, pNode) || WidgetBinding::Bind(pName, pNode,
                                                               {{"nodeCoinButton", Slot(m_pCoinNode)},
                                                                {"coinButton", Slot(m_pCoinButton)},
                                                                {"priceCoin", Slot(m_pCoinPrice)},
                                                                {"coinSprite", Slot(m_pCoinSprite)},
                                                                {"nodeOfertasBg", Slot(m_pOfferBackground)},
                                                                {"nodeOfertas", Slot(m_pOfferNode)},
                                                                {"ofertaLbl", Slot(m_pOfferCaption)},
                                                                {"antes", Slot(m_pBefore)},
                                                                {"antesnumero", Slot(m_pOldPrice)},
                                                                {"timer", Slot(m_pTimer)}});
}

void CShopPackSlot::ShowPack()
{
    CBaseItemSlot::ShowPack();
    // ShowPrices turns groups on but does not turn the unused ones off, so whatever an earlier
    // pack left visible must be hidden here first.
    GameUtils::SetVisible(m_pBuyNode, false);
    GameUtils::SetVisible(m_pCoinNode, false);
    GameUtils::SetVisible(m_pOfferBackground, false);
    GameUtils::SetVisible(m_pOfferNode, false);
    GameUtils::SetVisible(m_pUseButton, IsLocker());
    if (IsLocker())
    {
        CCustomButton::Setup(m_pUseButton, "##IDS_BT_OPEN##", true, sgcontrol_selector(CShopPackSlot::OnUse), this);
        return;
    }
    ShowPrices();
}

// A single item has no price, offer or use button in this row, so everything ShowPack might have
// shown is hidden.
void CShopPackSlot::ShowItem()
{
    CBaseItemSlot::ShowItem();
    GameUtils::SetVisible(m_pBuyNode, false);
    GameUtils::SetVisible(m_pCoinNode, false);
    GameUtils::SetVisible(m_pOfferBackground, false);
    GameUtils::SetVisible(m_pOfferNode, false);
    GameUtils::SetVisible(m_pUseButton, false);
}

// Looks the offer up afresh and shows the price for the pack's currency. A pack at 500 with an
// offer at 350 shows 350 as its price and 500 as the old price; without an offer it shows 500.
void CShopPackSlot::ShowPrices()
{
    if (m_pPack == nullptr)
        return;
    const COffersMgr* pOffers = ScreenKit::Offers();
    const COffersMgr::SOffer* pOffer = pOffers != nullptr ? pOffers->FindOffer(m_pPack->GetID()) : nullptr;
    // Dropped first, so an offer that has ended or disappeared leaves no old price or end time
    // behind.
    ForgetOffer();
    // At least one whole second must remain: with an end time of 1000 the offer counts at 999 but
    // not at 1000. The subtraction is done in 64 bits so that it cannot overflow the 32-bit end
    // time.
    if (pOffer != nullptr && int64_t{pOffer->endTime} - ScreenKit::Now() >= 1)
    {
        m_nOfferPrice = pOffer->offerPrice;
        m_nOfferEnd = pOffer->endTime;
    }
    const int nCurrency = m_pPack->GetCurrencyType();
    const int nPrice = static_cast<int>(m_pPack->GetPrice());
    if (HasOffer())
    {
        GameUtils::SetVisible(m_pOfferBackground, true);
        GameUtils::SetVisible(m_pOfferNode, true);
        IGameLocalization& texts = IGameLocalization::Get();
        WidgetBinding::SetText(m_pOfferCaption, texts.Localize("##IDS_OFFER_TEXT##"));
        WidgetBinding::SetText(m_pBefore, texts.Localize("##IDS_PREMIUM_OFFER_BEFORE##"));
        if (nCurrency == kCoinCurrency || nCurrency == kPremiumCurrency)
            WidgetBinding::SetText(m_pOldPrice, GameUtils::FormatNumber(nPrice, nCurrency == kCoinCurrency ? 1 : 0));
        if (m_pTimer != nullptr)
        {
            // An offer ending at kNever has no countdown; the offer price still applies.
            m_pTimer->setVisible(m_nOfferEnd != kNever);
            if (m_nOfferEnd != kNever)
            {
                (void)m_pTimer->Init(CTimerComponent::STCInitInfo());
                // Sets the remaining time at once instead of leaving the timer without it until
                // the next tick.
                UpdateOfferTimer();
            }
        }
    }
    // HasOffer is asked again because UpdateOfferTimer above drops the offer if its last second
    // passed in between; the definition's price is then used.
    const int nShown = HasOffer() ? m_nOfferPrice : nPrice;
    if (nCurrency == kCoinCurrency)
    {
        GameUtils::SetVisible(m_pCoinNode, true);
        WidgetBinding::SetText(m_pCoinPrice, GameUtils::FormatNumber(nShown, 1));
        CCustomButton::Setup(m_pCoinButton, "", false, sgcontrol_selector(CShopPackSlot::OnBuy), this);
    }
    else if (nCurrency == kPremiumCurrency)
    {
        GameUtils::SetVisible(m_pBuyNode, true);
        WidgetBinding::SetText(m_pPrice, GameUtils::FormatNumber(nShown, 0));
        CCustomButton::Setup(m_pBuyButton, "", false, sgcontrol_selector(CShopPackSlot::OnBuy), this);
    }
}

void CShopPackSlot::ForgetOffer()
{
    m_nOfferPrice = 0;
    m_nOfferEnd = 0;
}

void CShopPackSlot::OnTick()
{
    if (HasOffer() && m_nOfferEnd != kNever)
        UpdateOfferTimer();
}

// Writes the seconds left to the timer, or ends the offer when less than one remains. It and
// ShowPrices call each other, but the chain stops because ShowPrices accepts only offers with time
// left.
void CShopPackSlot::UpdateOfferTimer()
{
    if (!HasOffer())
    {
        if (m_pTimer != nullptr)
            m_pTimer->SetTime(0);
        return;
    }
    const int64_t nLeft = int64_t{m_nOfferEnd} - ScreenKit::Now();
    if (nLeft >= 1)
    {
        if (m_pTimer != nullptr)
            m_pTimer->SetTime(static_cast<int>(nLeft));
        return;
    }
    // The offer ran out: from this tick on the row shows, and charges, the definition's price.
    ForgetOffer();
    // Hidden here because ShowPrices would leave them visible when it finds no offer.
    GameUtils::SetVisible(m_pOfferBackground, false);
    GameUtils::SetVisible(m_pOfferNode, false);
    if (m_pTimer != nullptr)
        m_pTimer->Release();
    // Searches the offers again, so another running offer for the same pack would appear straight
    // away.
    ShowPrices();
}

// Requires a pack, which OnBuy checks beforehand.
CGameCommand::TResult* CShopPackSlot::IssueBuy()
{
    CGameCmdBuyItem::TInitInfo buy;
    buy.blockInput = true;
    buy.itemId = m_pPack->GetID();
    // A price is sent only for an offer: 350 while an offer at 350 is held, and 0 without one, not
    // the definition's 500.
    buy.price = HasOffer() ? m_nOfferPrice : 0;
    return ScreenCommands::Issue<CGameCmdBuyItem>(buy);
}

void CShopPackSlot::OnBuy(sg2d::SGObject*, unsigned int)
{
    // The order matters: IssueBuy sends the command, so it must be reached only for a shop row
    // with a pack. A result means the purchase went through and nothing more is opened.
    if (m_pPack == nullptr || IsLocker() || IssueBuy() != nullptr)
        return;
    // After a refused purchase the player is taken to where the pack's currency is sold: the
    // premium shop for premium currency, the list of coin items otherwise. The reason for the
    // refusal is not examined.
    if (m_pPack->GetCurrencyType() == kPremiumCurrency)
        (void)Screens::Open<CPremiumShopPopUp>({});
    else
        (void)CListPopUp::Show(IGameLocalization::Get().Localize("##IDS_RES_MONEDA##"), CItemDef::kCategoryResources,
                               CItemDef::kSubcatCoins, CPopupItemSlot::kBuyRow);
}

// Chooses by what the row holds: a card pack goes to the opening layer, another pack is used
// through the player, and a single item is sent as a powerup command.
void CShopPackSlot::OnUse(sg2d::SGObject*, unsigned int)
{
    if (m_pPack != nullptr && m_pPack->GetCategory() == CItemDef::kCategoryCardPacks)
    {
        COpenCardPackLayer::SOCPInitInfo open;
        open.pPack = m_pPack;
        COpenCardPackLayer::Show(open);
        return;
    }
    if (m_pPack != nullptr)
    {
        CGamePlayer* pPlayer = ScreenKit::Player();
        // A missing player is handled like a failed UsePack, and both end in the error popup.
        if (pPlayer != nullptr && pPlayer->UsePack(m_pPack->GetID()))
            return;
        CBasicPopup::TBPInitInfo error;
        error.title = IGameLocalization::Get().Localize("##IDS_GEN_ERROR##");
        (void)CBasicPopup::Show(error);
        return;
    }
    if (m_pItem == nullptr)
        return;
    CGameCmdUsePowerup::TInitInfo use;
    use.powerupId = m_pItem->GetID();
    use.usePremium = false;
    (void)ScreenCommands::Issue<CGameCmdUsePowerup>(use);
}

void CShopPackSlot::RefreshNewCount()
{
    if (!IsLocker() || m_pNotifier == nullptr)
        return;
    const CGamePlayer* pPlayer = ScreenKit::Player();
    // The pack's id wins over the item's, and -1 is used when the row holds neither. The badge is
    // not updated by ticks, so this has to be called again when the player's counts change.
    const int32_t nId = m_pPack != nullptr ? m_pPack->GetID() : m_pItem != nullptr ? m_pItem->GetID() : -1;
    m_pNotifier->SetCount(pPlayer != nullptr ? pPlayer->GetLockerItemCount(nId) : 0);
}
