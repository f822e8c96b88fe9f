/*
 * Carries a one-card offer from opening to purchase. Init checks the card's definition, wraps the
 * player's card data in a CCard of its own, shows it through a pooled view and fills in the texts
 * and prices. OnBuy issues the buy command and lets m_buy follow its result; on success OnBought
 * sends the metric and removes the popup. The view works with the popup's CCard, so Release hands
 * the view back before it deletes the card.
 */
#include "classes/client/view/gui/shop/CCardOfferPopup.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/GameCmdBuyCard.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CCard.h"

// Named only as the screen type to open, so a declaration is enough here.
class CPremiumShopPopUp;

using WidgetBinding::Slot;

CCardOfferPopup::~CCardOfferPopup()
{
    CCardOfferPopup::Release();
}

std::string CCardOfferPopup::OpenFromScript(const std::vector<std::string>& args)
{
    if (!args.empty())
        return "CCardOfferPopup takes nothing: it offers the first card held";
    CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // The emptiness check also protects the call below, which dereferences begin().
    if (pPlayer == nullptr || pPlayer->GetCards().empty())
        return "no card held to offer";
    return Screens::Open<CCardOfferPopup>(pPlayer->GetCards().begin()->second) != nullptr
               ? ""
               : "the card offer cannot be opened now";
}

bool CCardOfferPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const InitInfo& offer = WidgetBinding::InfoAs<InitInfo>(info);
    // A dynamic_cast of null gives null, so a missing card, a missing definition and a definition
    // of another type all end in the same refusal.
    const auto* pDef = offer.card != nullptr ? dynamic_cast<const CCardDef*>(offer.card->GetDef()) : nullptr;
    if (pDef == nullptr)
    {
        g_pLogFunc("WARN", "CCardOfferPopup::Init(): no card of a known definition to offer");
        return false;
    }
    // Runs after the card check, so a refused offer never starts the base layer.
    if (!CBaseSGBLayer::Init(info))
        return false;
    CCard::TInitInfo cardInfo;
    cardInfo.def = pDef;
    cardInfo.data = offer.card;
    // Must come before ShowCard, which passes m_pCard on to the view.
    m_pCard = CCard::Create(cardInfo);
    ShowCard();
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_FICHAJE_OFERTA_HEADER##"));
    WidgetBinding::SetText(m_pSubtitle, texts.Localize("##IDS_FICHAJE_OFERTA_TEXT##"));
    if (m_pSubtitle != nullptr)
        m_pSubtitle->setVisible(true);
    const CPlayerDef* pBalance =
        CGameContentMgr::GetInstance() ? CGameContentMgr::GetInstance()->GetPlayerDef() : nullptr;
    // The cast cuts off any fraction, so 12.9 would show as 12. Without loaded content the
    // discount shows as 0.
    const int nDiscount = pBalance != nullptr ? static_cast<int>(pBalance->GetCardOfferDiscount()) : 0;
    WidgetBinding::SetText(m_pDiscount,
                           texts.LocalizeParam("##IDS_PREMIUM_OFFER_002##", GameUtils::FormatNumber(nDiscount, 1)));
    WidgetBinding::SetText(m_pDiscountText, texts.Localize("##IDS_PREMIUM_OFFER_OFF##"));
    WidgetBinding::SetText(m_pBefore, texts.Localize("##IDS_PREMIUM_OFFER_BEFORE##"));
    // The old price is the definition's GetPremium; the buy button below carries GetOfferPrice
    // instead.
    WidgetBinding::SetText(m_pOldPrice, GameUtils::FormatNumber(pDef->GetPremium(), 1));
    WidgetBinding::SetText(m_pDescription, texts.Localize("##IDS_FICHAJE_OFERTA_DESC##"));
    CCustomButton::Setup(m_pCloseButton, "", false, sgcontrol_selector(CCardOfferPopup::OnClose), this);
    if (m_pBuyButton != nullptr)
    {
        CPremiumButton::SBTInitInfo buyInfo;
        buyInfo.button =
            CCustomButton::TCustomButtonInitInfo("", false, sgcontrol_selector(CCardOfferPopup::OnBuy), this, nullptr);
        (void)m_pBuyButton->Init(buyInfo);
        // The button was set up with an empty caption, so its text and price follow separately.
        m_pBuyButton->SetText(texts.Localize("##IDS_BT_BUY##"));
        m_pBuyButton->SetPrice(pDef->GetOfferPrice());
    }
    PlayTimeline("inicio");
    return true;
}

void CCardOfferPopup::ShowCard()
{
    // Without the holder or a view the popup still opens, just with no card drawn.
    if (m_pCardComponent == nullptr)
        return;
    m_pCardView = CCardFlowCard::GetOrCreate(CGameViewDirector::Get(), nullptr);
    if (m_pCardView == nullptr)
        return;
    CCardFlowCard::TCFCInitInfo info;
    info.pCard = m_pCard;
    info.bHideNewMark = true;
    info.bHideCopiesMark = true;
    info.bShine = true;
    // Centred on the holder.
    m_pCardView->setPosition(
        sg2d::SGPoint(-m_pCardView->getContentSize().width / 2, -m_pCardView->getContentSize().height / 2));
    // A view of 200 by 300 has been placed at (-100, -150), half its size back on each axis. It is
    // attached before its Init, so the failure branch has to hand back a view that is already a
    // child.
    m_pCardComponent->addChild(m_pCardView);
    if (!m_pCardView->Init(info))
    {
        // The member is cleared before the view goes back, so neither GetCardView nor a later
        // Release can reach a view the pool may have given to someone else.
        CCardFlowCard* pView = m_pCardView;
        m_pCardView = nullptr;
        ReturnToPool(pView);
        return;
    }
    m_pCardView->ShowFront(0);
}

void CCardOfferPopup::Release()
{
    if (m_pCardView != nullptr)
    {
        CCardFlowCard* pView = m_pCardView;
        m_pCardView = nullptr;
        ReturnToPool(pView);
    }
    // The purchase callback captures this and reads m_pCard, so it is cancelled before the card is
    // deleted.
    m_buy.Cancel();
    // Release runs again from the destructor; the nulled pointer turns that second delete into a
    // no-op.
    delete m_pCard;
    m_pCard = nullptr;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CCardOfferPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CCardOfferPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"subtitulo", Slot(m_pSubtitle)},
                                {"cardflowcard", Slot(m_pCardComponent)},
                                {"SGNodeCard", Slot(m_pCardHolder)},
                                {"descuentoNumero", Slot(m_pDiscount)},
                                {"descuentoTexto", Slot(m_pDiscountText)},
                                {"antes", Slot(m_pBefore)},
                                {"antesnumero", Slot(m_pOldPrice)},
                                {"descripcion_v2", Slot(m_pDescription)},
                                {"closeButton", Slot(m_pCloseButton)},
                                {"premiumbtn", Slot(m_pBuyButton)}});
}

void CCardOfferPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    (void)ScreenKit::RemoveFromCity(this);
}

void CCardOfferPopup::OnBuy(sg2d::SGObject*, unsigned int)
{
    // A second tap while a purchase is under way must not issue a second command.
    if (m_pCard == nullptr || m_buy.IsRunning())
        return;
    CGameCmdBuyCard::TInitInfo info;
    info.mode = CGameCommand::kModeSaveSoon;
    info.blockInput = true;
    info.cardDefId = m_pCard->GetDef()->GetID();
    info.isOffer = true;
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdBuyCard>(info);
    // No result means there is nothing to follow. The premium shop opens instead, and this popup
    // is not removed here.
    if (pResult == nullptr)
    {
        Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    // The command blocks input while it runs; a purchase that fails leaves the offer open.
    (void)m_buy.Follow(
        pResult, [this](bool bDone, CKeloLatentResult*) { OnBought(bDone); }, CScreenCommand::Quiet());
}

void CCardOfferPopup::OnBought(bool bDone)
{
    const auto* pDef = m_pCard != nullptr ? dynamic_cast<const CCardDef*>(m_pCard->GetDef()) : nullptr;
    // Only a purchase that went through counts as gems spent on the offer.
    if (!bDone)
        return;
    // Without a definition only the metric is skipped; the popup still closes.
    if (pDef != nullptr)
    {
        SGameMetricEvent event(GameMetricNames::kSpendDiamondsOnOfferCard);
        event.SetPriceRankParam(0, pDef->GetPremium(), "");
        event.Send();
    }
    (void)ScreenKit::RemoveFromCity(this);
}
