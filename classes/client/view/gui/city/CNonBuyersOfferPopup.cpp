/*
 * Offers first-purchase gems to a player who has not bought yet. ShouldShow reads two flags from
 * the main data, and callers ask it before opening the popup, since Init does not check it. Init
 * fills the texts, wires both buttons and issues the command that sets the shown flag, which
 * closes the gate for later calls of ShouldShow. Both buttons remove the popup, and accepting can
 * then lead on to the premium shop.
 */
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"

#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdChangeMaindataProp.h"
#include "classes/common/data/CMainData.h"

using WidgetBinding::Slot;

CNonBuyersOfferPopup::~CNonBuyersOfferPopup()
{
    CBaseSGBLayer::Release();
}

bool CNonBuyersOfferPopup::ShouldShow()
{
    // Without main data the answer is no, so the offer waits until the player's flags can be read.
    const CMainData* pMain = ScreenKit::MainData();
    return pMain != nullptr && !pMain->GetBoolProp("somePurchaseDone") && !pMain->GetBoolProp("nonBuyersPopupShown");
}

bool CNonBuyersOfferPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TNPInitInfo& offer = WidgetBinding::InfoAs<TNPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Copied into a member because OnAccept needs it long after Init has returned.
    m_bOpenShopOnAccept = offer.openShopOnAccept;
    CCustomButton::Setup(m_pCloseButton, "", false, sgcontrol_selector(CNonBuyersOfferPopup::OnClose), this);
    IGameLocalization& texts = IGameLocalization::Get();
    if (m_pTitle != nullptr)
        m_pTitle->SetText(texts.Localize("##IDS_GEMS_OFFER_TITLE##"));
    WidgetBinding::SetText(m_pText, texts.Localize("##IDS_GEMS_OFFER_TEXT##"));
    WidgetBinding::SetText(m_pFreeText, texts.Localize("##IDS_FREE_TEXT##"));
    if (m_pAcceptButton != nullptr)
    {
        CNormalButton::SBTInitInfo accept;
        accept.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CNonBuyersOfferPopup::OnAccept), this, nullptr);
        (void)m_pAcceptButton->Init(accept);
    }
    // The flag is set on opening, not on a button press, so the offer counts as shown however the
    // player leaves it. It comes after the base Init, so a popup that failed to build is not
    // recorded. The command's result is ignored and the popup opens either way.
    CGameCmdChangeMaindataProp::TInitInfo shown;
    shown.name = "nonBuyersPopupShown";
    shown.kind = CGameCmdChangeMaindataProp::kFlag;
    shown.boolValue = true;
    (void)ScreenCommands::Issue<CGameCmdChangeMaindataProp>(shown);
    return true;
}

CSceneLayer::TLayerInfo CNonBuyersOfferPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CNonBuyersOfferPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", Slot(m_pTitle)},
                                {"textLbl", Slot(m_pText)},
                                {"gratisLbl", Slot(m_pFreeText)},
                                {"closeBtn", Slot(m_pCloseButton)},
                                {"btn", Slot(m_pAcceptButton)}});
}

void CNonBuyersOfferPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    (void)ScreenKit::RemoveFromCity(this);
}

void CNonBuyersOfferPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // The shop opens only if the popup was really removed and its opener asked for it. The shop
    // itself opens this popup with openShopOnAccept false, so accepting there just returns to the
    // shop already underneath.
    if (!ScreenKit::RemoveFromCity(this) || !m_bOpenShopOnAccept)
        return;
    (void)Screens::Open<CPremiumShopPopUp>({});
}
