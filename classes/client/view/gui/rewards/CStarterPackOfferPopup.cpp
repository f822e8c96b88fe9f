/*
 * Presents the starter pack offer in two versions, a first showing and a reminder, told apart by
 * the firstOffer flag. Init does more than draw: each run issues commands that record the showing,
 * and the reminder also stores when the offer ends. The usual price comes from the pack found in
 * the content, the offer price from a setting. Closing and accepting both remove the popup from
 * the city, and accepting then opens the shop locker.
 */
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"

#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/control/commands/GameCmdChangeMaindataProp.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CSafetyBoxDef.h"

#include <string>

class CShopLockerLayer;

using WidgetBinding::Slot;

namespace
{
// Converts the setting to int by cutting off any fraction: 90.9 becomes 90.
int Setting(const char* szName, int nDefault)
{
    return static_cast<int>(IGameSettings::Get().GetNumber(szName, nDefault));
}

// The kind goes with the value that counts: the calls here pass 0 with a bool and 1 with an
// integer, and fill the other value with a neutral one.
void WriteProp(const char* szName, int nKind, bool bValue, int32_t nValue)
{
    CGameCmdChangeMaindataProp::TInitInfo prop;
    prop.name = szName;
    prop.kind = nKind;
    prop.boolValue = bValue;
    prop.intValue = nValue;
    (void)ScreenCommands::Issue<CGameCmdChangeMaindataProp>(prop);
}
} // namespace

CStarterPackOfferPopup::~CStarterPackOfferPopup()
{
    CBaseSGBLayer::Release();
}

const CSafetyBoxDef* CStarterPackOfferPopup::FindStarterPack()
{
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const int nStarter = Setting("starterPackId", 5450);
    if (pContent != nullptr)
        for (const CShopPackDef* pPack : pContent->GetShopPacksByCategory(10))
            if (pPack->GetObjectId() == nStarter)
                return dynamic_cast<const CSafetyBoxDef*>(pPack);
    return nullptr;
}

bool CStarterPackOfferPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TNPInitInfo& offer = WidgetBinding::InfoAs<TNPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    IGameLocalization& texts = IGameLocalization::Get();
    if (m_pTitle != nullptr)
        m_pTitle->SetText(texts.Localize("##IDS_POPUP_STARTER_TITTLE##"));
    CCustomButton::Setup(m_pCloseButton, "", false, sgcontrol_selector(CStarterPackOfferPopup::OnClose), this);
    // The default of 129600 seconds is 36 hours.
    const int nExpireSeconds = Setting("starterPackOfferExpireSeconds", 129600);
    if (offer.firstOffer)
    {
        WidgetBinding::SetText(m_pText, texts.Localize("##IDS_POPUP_STARTER_BODY##"));
        WriteProp("starterPackPopupShown", 0, true, 0);
    }
    else
    {
        // Whole hours only: 129600 / 3600 gives 36, while 5400 seconds would read as 1.
        WidgetBinding::SetText(
            m_pText, texts.LocalizeParam("##IDS_POPUP_STARTER_BODY_REMINDER##", std::to_string(nExpireSeconds / 3600)));
        WriteProp("starterPackPopupShownTwice", 0, true, 0);
        // Added in 64 bits and then capped, because the property holds 32. A clock at 2147400000
        // plus 129600 is 2147529600, over the limit, so 2147483647 is stored instead of a negative
        // time.
        const int64_t nEnd = int64_t{ScreenKit::Now()} + nExpireSeconds;
        WriteProp("starterPackExpiration", 1, false, static_cast<int32_t>(nEnd > INT32_MAX ? INT32_MAX : nEnd));
    }
    const CSafetyBoxDef* pStarter = FindStarterPack();
    if (pStarter == nullptr)
        g_pLogFunc("WARN", "CStarterPackOfferPopup::Init(): no starter pack in the content: prices hidden");
    // The four labels are shown or hidden together, so the offer price does not stand alone when
    // there is no usual price to compare it with.
    for (CShadowLabel* pPrice : {m_pBefore, m_pUsualPrice, m_pNow, m_pOfferPrice})
        if (pPrice != nullptr)
            pPrice->setVisible(pStarter != nullptr);
    WidgetBinding::SetText(m_pBefore, texts.Localize("##IDS_POPUP_STARTER_BEFORE##"));
    // The price loses any fraction in the cast to int.
    WidgetBinding::SetText(m_pUsualPrice,
                           pStarter != nullptr ? std::to_string(static_cast<int>(pStarter->GetPrice())) : "");
    WidgetBinding::SetText(m_pNow, texts.Localize("##IDS_POPUP_STARTER_NOW##"));
    // Read from its own setting, so a change of the pack's price does not move it.
    WidgetBinding::SetText(m_pOfferPrice, std::to_string(Setting("starterPackOffer", 90)));
    if (m_pAcceptButton != nullptr)
    {
        CNormalButton::SBTInitInfo accept;
        accept.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CStarterPackOfferPopup::OnAccept), this, nullptr);
        (void)m_pAcceptButton->Init(accept);
    }
    return true;
}

CSceneLayer::TLayerInfo CStarterPackOfferPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CStarterPackOfferPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", Slot(m_pTitle)},
                                {"closeBtn", Slot(m_pCloseButton)},
                                {"textLbl", Slot(m_pText)},
                                {"antes", Slot(m_pBefore)},
                                {"antesnumero", Slot(m_pUsualPrice)},
                                {"ahoraLbl", Slot(m_pNow)},
                                {"ahoraNumLbl", Slot(m_pOfferPrice)},
                                {"btn", Slot(m_pAcceptButton)}});
}

void CStarterPackOfferPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    (void)ScreenKit::RemoveFromCity(this);
}

void CStarterPackOfferPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // The shop opens only once this popup has left the city; if the removal is refused, the tap
    // has no further effect.
    if (!ScreenKit::RemoveFromCity(this))
        return;
    (void)Screens::Open<CShopLockerLayer>({1});
}
