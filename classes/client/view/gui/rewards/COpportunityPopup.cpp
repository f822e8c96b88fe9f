/*
 * Fills an offer from a shop pack and leads both ways of accepting it, paying or watching an ad,
 * into the same purchase command. Show, OfferForDuration and OpenFromScript build the init info;
 * Init copies it into members, and Buy reads those members later. The popup answers once the
 * purchase ends, or with 0 when it is closed while no purchase runs.
 */
#include "classes/client/view/gui/rewards/COpportunityPopup.h"

#include "classes/client/system/AdsMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdBuyItem.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CGameRandomizer.h"

#include <string>

class CPremiumShopPopUp;

using WidgetBinding::Slot;

namespace
{
// The ads manager's zones the offer's text is told by.
constexpr int kPowerUpZone = 1;
constexpr int kTicketsZone = 2;
constexpr int kAcceleratorZone = 3;
constexpr int kAcceleratorCategory = CItemDef::kCategoryAccelerators;

// Gives a localization key, not text to display; Init passes it through Localize.
const char* ZoneText(int nZone)
{
    switch (nZone)
    {
    case kPowerUpZone:
        return "##IDS_VIDEOADS_POWERUP_TEXT##";
    case kTicketsZone:
        return "##IDS_VIDEOADS_TICKETS_TEXT##";
    case kAcceleratorZone:
        return "##IDS_VIDEOADS_SPEEDUP_TEXT##";
    default:
        return "";
    }
}
} // namespace

COpportunityPopup::~COpportunityPopup()
{
    // A destructor runs this class's own Release in any case; the qualified name makes that plain.
    // The base destructors could no longer reach this override.
    COpportunityPopup::Release();
}

COpportunityPopup::TResult* COpportunityPopup::Show(const TOPInitInfo& info)
{
    return ShowPopup(info);
}

COpportunityPopup::TResult* COpportunityPopup::OfferForDuration(int nSeconds)
{
    // Both limits are included: 60 and 36000 seconds (ten hours) may get an offer, 59 and 36001 do
    // not.
    if (nSeconds < 60 || nSeconds > 36000)
        return nullptr;
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pBalance = pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    const int nDraw = pRandom != nullptr ? pRandom->GetRandomInt(0, 100) : 0;
    // The offer goes on when the configured chance is at least the draw: a chance of 30 passes a
    // draw of 20 and stops at 45. Without a player definition 100 is used, which no draw up to 100
    // exceeds, and without a randomizer the draw is 0.
    if (pContent == nullptr || (pBalance != nullptr ? pBalance->GetProbOppAccelerator() : 100) < nDraw)
        return nullptr;
    // Takes the first pack that covers the whole time, not the closest fit, so the content order
    // decides. With packs worth 300 and then 3600, 200 seconds left picks the first and 900
    // seconds left skips to the second.
    for (const CShopPackDef* pPack : pContent->GetShopPacksByCategory(kAcceleratorCategory))
    {
        const CPowerupDef* pPowerup = CGameContentMgr::FindDef<CPowerupDef>(pPack->GetObjectId());
        const CModifierDef* pModifier = pPowerup != nullptr ? pPowerup->GetModifierDef() : nullptr;
        if (!pPack->IsAdAllowed() || pModifier == nullptr || pModifier->GetVal() < nSeconds)
            continue;
        TOPInitInfo offer;
        offer.pack = pPack;
        offer.zone = kAcceleratorZone;
        return Show(offer);
    }
    return nullptr;
}

std::string COpportunityPopup::OpenFromScript(const std::vector<std::string>& args)
{
    // The tickets' offer before a match unless the script names another.
    std::vector<int> offer{1020, 2};
    // The defaults must be in the vector before this call, as the arguments are read into it.
    if (!ScreenKit::ScriptNumbers(args, offer))
        return "COpportunityPopup takes a shop pack and an ad zone";
    TOPInitInfo info;
    info.pack = CGameContentMgr::FindDef<CShopPackDef>(offer[0]);
    info.zone = offer[1];
    if (info.pack == nullptr)
        return "no shop pack " + std::to_string(offer[0]);
    // A pending result means the popup is open and waiting for its answer; in another state the
    // caller gets the reason text.
    return Show(info)->GetState() == CKeloLatentObject::STATE_PENDING ? "" : "the video offer cannot be opened now";
}

bool COpportunityPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TOPInitInfo& offer = WidgetBinding::InfoAs<TOPInitInfo>(info);
    // Checked before the base Init, so a refused offer leaves nothing set up. From here on Init
    // can use m_pPack without testing it.
    if (offer.pack == nullptr)
    {
        g_pLogFunc("WARN", "COpportunityPopup::Init(): no pack to offer");
        return false;
    }
    if (!TResultPopup::Init(info))
        return false;
    m_bBought = false;
    m_pPack = offer.pack;
    // A positive price or quantity from the caller overrides the pack's, each on its own: price 5
    // with quantity 0 charges 5 for the pack's usual quantity.
    m_nPrice = offer.price > 0 ? offer.price : static_cast<int>(m_pPack->GetPrice());
    m_nQuantity = offer.quantity > 0 ? offer.quantity : m_pPack->GetQuantity();
    m_nZone = offer.zone;
    IGameLocalization& texts = IGameLocalization::Get();
    if (m_pTitle != nullptr)
        m_pTitle->SetText(texts.Localize("##IDS_VIDEOADS_POPUP_TITLE##"));
    WidgetBinding::SetText(m_pText, texts.Localize(ZoneText(m_nZone)));
    WidgetBinding::SetText(m_pPackName, texts.Localize(m_pPack->GetName()));
    WidgetBinding::SetText(m_pPackDescription, texts.Localize(m_pPack->GetDescription()));
    WidgetBinding::SetText(m_pPriceLabel, std::to_string(m_nPrice));
    WidgetBinding::SetText(m_pVideoLabel, texts.Localize("##IDS_VIDEOADS_POPUP_VIDEO_BTN##"));
    if (m_pIconHolder != nullptr)
    {
        // Emptied first so that an icon from the layout or an earlier Init does not stay under the
        // new one.
        m_pIconHolder->removeAllChildrenWithCleanup(true);
        if (sg2d::SGNode* pIcon = m_pPack->CreateIconSprite())
            m_pIconHolder->addChild(pIcon);
    }
    CCustomButton::Setup(m_pPayButton, "", false, sgcontrol_selector(COpportunityPopup::OnPay), this);
    CCustomButton::Setup(m_pVideoButton, "", false, sgcontrol_selector(COpportunityPopup::OnWatch), this);
    CCustomButton::Setup(m_pCloseButton, "", false, sgcontrol_selector(COpportunityPopup::OnClose), this);
    AdsMgr* pAds = AdsMgr::GetInstance();
    // The hit is counted before availability is asked, so it counts even when no ad can be shown.
    if (pAds != nullptr)
        pAds->CountHit(m_nZone);
    const bool bAvailable = pAds != nullptr && pAds->CanShowAd(m_nZone);
    if (m_pVideoButton != nullptr)
        m_pVideoButton->SetEnabled(bAvailable);
    PlayTimeline(bAvailable ? "video" : "novideo");
    return true;
}

void COpportunityPopup::Release()
{
    // The purchase callback captures this and the ad listener calls into it, so both are let go
    // before the base releases the popup.
    m_rewarded.Disconnect();
    m_purchase.Cancel();
    TResultPopup::Release();
}

bool COpportunityPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", Slot(m_pTitle)},
                                {"textLbl", Slot(m_pText)},
                                {"premio1Lbl", Slot(m_pPackName)},
                                {"premio2Lbl", Slot(m_pPackDescription)},
                                {"nodeIcon", Slot(m_pIconHolder)},
                                {"videoBtn", Slot(m_pVideoButton)},
                                {"videoLbl", Slot(m_pVideoLabel)},
                                {"premiumBtn", Slot(m_pPayButton)},
                                {"precioLbl", Slot(m_pPriceLabel)},
                                {"closeBtn", Slot(m_pCloseButton)}});
}

bool COpportunityPopup::Buy(bool bFree)
{
    if (m_pPack == nullptr || m_purchase.IsRunning())
        return false;
    CGameCmdBuyItem::TInitInfo buy;
    buy.blockInput = true;
    buy.itemId = m_pPack->GetID();
    buy.alreadyPaid = bFree;
    buy.price = m_nPrice;
    buy.quantity = m_nQuantity;
    // A null result means the command was refused; no callback is attached and the popup stays
    // open.
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdBuyItem>(buy);
    if (pResult == nullptr)
        return false;
    // Marks that the command was issued, not that it succeeded; the outcome reaches only the
    // callback below.
    m_bBought = true;
    const int nObtained = m_pPack->GetObjectId();
    // The item is the answer only when the purchase went through.
    (void)m_purchase.Follow(
        pResult, [this, nObtained](bool bDone, CKeloLatentResult*) { (void)Answer(bDone ? nObtained : 0, kPopThis); },
        CScreenCommand::Quiet());
    return true;
}

void COpportunityPopup::OnPay(sg2d::SGObject*, unsigned int)
{
    // Buy also returns false while a purchase is running. The second test tells that apart from a
    // refusal, so a repeated press does not open the shop over a purchase in progress.
    if (!Buy(false) && !m_purchase.IsRunning())
        (void)Screens::Open<CPremiumShopPopUp>({});
}

void COpportunityPopup::OnWatch(sg2d::SGObject*, unsigned int)
{
    AdsMgr* pAds = AdsMgr::GetInstance();
    if (pAds == nullptr || !pAds->CanShowAd(m_nZone) || m_rewarded.IsConnected())
        return;
    // Connected before the ad starts, so a reward reported during ShowAd is not missed. While the
    // connection lasts, the check above ignores further presses.
    m_rewarded.ConnectOnce(pAds->OnAdRewarded, this, &COpportunityPopup::OnAdRewarded);
    pAds->ShowAd(m_nZone);
    PlayTimeline("novideo");
}

void COpportunityPopup::OnAdRewarded(AdsMgr*)
{
    (void)Buy(true);
}

void COpportunityPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // During a purchase the callback in Buy gives the answer; closing then would answer 0 before
    // the outcome is known.
    if (!m_purchase.IsRunning())
        (void)Answer(0, kPopThis);
}
