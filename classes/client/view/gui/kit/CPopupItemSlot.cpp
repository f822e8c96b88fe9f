/*
 * Drives one row of an item popup, which offers to use an item, buy it, or watch a video for it.
 * Init picks the button from the row's mode, the number held and the shop pack behind the row.
 * Using or buying in a use row goes through the player's accelerator call, while other purchases
 * are issued as a command that closes the popup when it ends. A video row first shows an ad and
 * buys the pack as already paid once the reward arrives. The ad zone and ms_pWatching link those
 * two steps.
 */
#include "classes/client/view/gui/kit/CPopupItemSlot.h"

#include "classes/client/system/AdsMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/control/commands/GameCmdBuyItem.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGamePlayer.h"
#include "extensions/GUI/SGControlButton.h"

class CListPopUp;
class CPremiumShopPopUp;

using namespace sg2d;

namespace
{
constexpr int kAcceleratorCategory = CItemDef::kCategoryAccelerators;
constexpr int kResourceCategory = CItemDef::kCategoryResources;
constexpr int kCoinCurrency = 3;
constexpr int kTicketsSubcat = 1;
constexpr int kRecoverySubcat = 5;
constexpr int kTicketsZone = 2;
constexpr int kRecoveryZone = 4;

// The record of the game's player.
CGamePlayerData* PlayerRecord()
{
    CGamePlayer* pPlayer = ScreenKit::Player();
    return pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
}
} // namespace

// Shared by all rows: the one whose video was started last, or null. It is compared and cleared
// but never owned.
CPopupItemSlot* CPopupItemSlot::ms_pWatching = nullptr;

CPopupItemSlot::~CPopupItemSlot()
{
    CPopupItemSlot::Release();
    // Release clears the pointer only for an initialised row, so it is checked again here to keep
    // it from outliving the object.
    if (ms_pWatching == this)
        ms_pWatching = nullptr;
}

bool CPopupItemSlot::Init(const TSlotInitInfo& slotInfo)
{
    if (!CBaseItemSlot::Init(slotInfo) || !IsInitialised())
        return IsInitialised();
    GameUtils::SetVisible(m_pUseButton, false);
    GameUtils::SetVisible(m_pPremiumNode, false);
    GameUtils::SetVisible(m_pVideoNode, false);
    m_nMode = slotInfo.mode;
    m_pTarget = slotInfo.target;
    m_nPrice = slotInfo.price;
    // Stays null for a plain item, and the choices below and BuyPack treat null as "no pack to
    // buy".
    m_pRowPack = m_pItem != nullptr && m_pItem->IsShopPack() ? dynamic_cast<const CShopPackDef*>(m_pItem) : nullptr;
    const CGamePlayerData* pPlayer = PlayerRecord();
    // For a pack row this counts the item inside the pack, not the pack itself. A missing player
    // record counts as none held.
    const int nHeld = pPlayer != nullptr ? pPlayer->GetItemCountById(CountedItem()) : 0;
    WidgetBinding::SetText(m_pHaveLabel, GameUtils::Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(nHeld));
    CCustomButton::Setup(m_pPremiumButton, "", false, sgcontrol_selector(CPopupItemSlot::OnPremiumButton), this);
    CCustomButton::Setup(m_pCoinButton, "", false, sgcontrol_selector(CPopupItemSlot::OnCoinButton), this);
    CCustomButton::Setup(m_pVideoButton, "", false, sgcontrol_selector(CPopupItemSlot::OnVideo), this);
    WidgetBinding::SetText(m_pCoinPrice, GameUtils::FormatNumber(m_nPrice, 1));
    WidgetBinding::SetText(m_pPremiumPrice, GameUtils::FormatNumber(m_nPrice, 0));
    // The order decides: a use row with at least one item held offers it for use even if a pack is
    // behind it. After that, a row without a pack gets the premium button, a pack without ads gets
    // the button of its currency, and the rest get the video.
    if (m_nMode == kUseRow && nHeld >= 1)
        ShowUseOrPremium(nHeld);
    else if (m_pRowPack == nullptr)
        GameUtils::SetVisible(m_pPremiumNode, true);
    else if (!m_pRowPack->IsAdAllowed())
        GameUtils::SetVisible(m_pRowPack->GetCurrencyType() == kCoinCurrency ? m_pCoinNode : m_pPremiumNode, true);
    else
    {
        GameUtils::SetVisible(m_pVideoNode, true);
        // The call also stores the ad zone that OnVideo needs later, so it is more than a test.
        if (m_pVideoButton != nullptr)
            m_pVideoButton->SetEnabled(CanWatchVideo(m_pRowPack));
    }
    return IsInitialised();
}

void CPopupItemSlot::Release()
{
    if (IsInitialised())
    {
        m_videoListener.Disconnect();
        // The purchase callback captures this row, so it must be cancelled before the row is
        // released.
        m_purchase.Cancel();
        if (ms_pWatching == this)
            ms_pWatching = nullptr;
        m_pTarget = nullptr;
        m_pRowPack = nullptr;
    }
    CBaseItemSlot::Release();
}

bool CPopupItemSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The base row's own names are tried first; only a name it does not take is looked up in the
    // table below.
    if (BindItemMember(pName, pNode))
        return true;
    return WidgetBinding::Bind(pName, pNode,
                               {{"useButton", Slot(m_pUseButton)},
                                {"premiumBtn", Slot(m_pPremiumButton)},
                                {"nodePremiumBtn", Slot(m_pPremiumNode)},
                                {"precio_v2", Slot(m_pPremiumPrice)},
                                {"coinButton", Slot(m_pCoinButton)},
                                {"nodeCoinButton", Slot(m_pCoinNode)},
                                {"priceCoin", Slot(m_pCoinPrice)},
                                {"videoBtn", Slot(m_pVideoButton)},
                                {"nodeVideoBtn", Slot(m_pVideoNode)}});
}

extension::SEL_SGControlHandler CPopupItemSlot::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onUseButton"))
        return sgcontrol_selector(CPopupItemSlot::OnUseButton);
    if (WidgetBinding::Is(pName, "onVideo"))
        return sgcontrol_selector(CPopupItemSlot::OnVideo);
    return CBaseItemSlot::onResolveSGBSGControlSelector(pTarget, pName);
}

SEL_MenuHandler CPopupItemSlot::onResolveSGBSGMenuItemSelector(SGObject* pTarget, SGString* pName)
{
    return CBaseItemSlot::onResolveSGBSGMenuItemSelector(pTarget, pName);
}

// A pack with id 50 that holds item 12 gives 12, a plain item gives its own id, and a row with
// neither gives -1.
int CPopupItemSlot::CountedItem() const
{
    if (m_pRowPack != nullptr)
        return m_pRowPack->GetObjectId();
    return m_pItem != nullptr ? m_pItem->GetID() : -1;
}

// Called by Init and again after each use, so the row changes over to the premium button when the
// last item is spent.
void CPopupItemSlot::ShowUseOrPremium(int nHeld)
{
    GameUtils::SetVisible(m_pUseButton, nHeld > 0);
    GameUtils::SetVisible(m_pPremiumNode, nHeld <= 0);
    if (nHeld > 0 && m_pUseButton != nullptr)
        (void)SetupButton(m_pUseButton, GameUtils::Localize("##IDS_BT_USE##").c_str(), GetList());
}

void CPopupItemSlot::OnUseButton(SGObject*, unsigned int)
{
    if (m_pItem != nullptr && m_pItem->GetCategory() == kAcceleratorCategory)
    {
        PlayTimeline("acelerar");
        // The last argument is false here and true in Buy, which is what separates using a held
        // item from paying for one.
        if (CGamePlayer* pPlayer = ScreenKit::Player(); pPlayer != nullptr && m_pTarget != nullptr)
            (void)pPlayer->UseAccelerator(m_pItem->GetID(), m_pTarget->GetDataID(), false);
    }
    const CGamePlayerData* pPlayer = PlayerRecord();
    // The count is read again after the use, so the button matches what is left.
    ShowUseOrPremium(pPlayer != nullptr ? pPlayer->GetItemCount(m_pItem) : 0);
}

// Returns false when nothing could be bought. The button handlers take that as the cue to open a
// shop instead.
bool CPopupItemSlot::Buy()
{
    if (m_nMode != kUseRow)
        return BuyPack(false);
    if (m_pItem == nullptr || m_pItem->GetCategory() != kAcceleratorCategory || m_pTarget == nullptr)
        return false;
    CGamePlayer* pPlayer = ScreenKit::Player();
    if (pPlayer == nullptr || !pPlayer->UseAccelerator(m_pItem->GetID(), m_pTarget->GetDataID(), true))
        return false;
    PlayTimeline("acelerar");
    return true;
}

// True means that the command was issued, not that the purchase went through.
bool CPopupItemSlot::BuyPack(bool bFree)
{
    if (m_pRowPack == nullptr || !ScreenCommands::Available())
        return false;
    CGameCmdBuyItem::TInitInfo buy;
    buy.mode = CGameCommand::kModeLocal;
    buy.blockInput = true;
    buy.itemId = m_pRowPack->GetID();
    // Set for a pack earned by watching a video, so the command is told that the price is already
    // met.
    buy.alreadyPaid = bFree;
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdBuyItem>(buy);
    // On a null result there is nothing to follow, and the popup stays open.
    if (pResult == nullptr)
        return false;
    (void)m_purchase.Follow(
        pResult, [this](bool, CKeloLatentResult*) { CloseOwnPopup(); }, CScreenCommand::Quiet());
    return true;
}

void CPopupItemSlot::CloseOwnPopup()
{
    (void)ScreenKit::CloseOwningLayer(this);
}

void CPopupItemSlot::OnPremiumButton(SGObject*, unsigned int)
{
    // A purchase that cannot start leads to the premium shop.
    if (!Buy())
        (void)Screens::Open<CPremiumShopPopUp>({});
}

void CPopupItemSlot::OnCoinButton(SGObject*, unsigned int)
{
    if (Buy())
        return;
    // Without a purchase the player is taken to a list of coin offers, shown as buy rows.
    TShopListArgs coins;
    coins.title = GameUtils::Localize("##IDS_RES_MONEDA##");
    coins.category = kResourceCategory;
    coins.subcategory = 0;
    coins.slotType = kBuyRow;
    (void)Screens::Open<CListPopUp>(coins);
}

// Decides whether the video button is enabled and picks the ad zone from the item in the pack.
// Subcategory 1 gives zone 2 and subcategory 5 gives zone 4; another subcategory, or a pack whose
// item is not found (-1), is refused before the zone changes.
bool CPopupItemSlot::CanWatchVideo(const CShopPackDef* pPack)
{
    if (pPack == nullptr || pPack->GetCategory() != kResourceCategory)
        return false;
    const CItemDef* pObject = CGameContentMgr::FindDef<CItemDef>(pPack->GetObjectId());
    const int nSubcat = pObject != nullptr ? pObject->GetSubcat() : -1;
    if (nSubcat != kTicketsSubcat && nSubcat != kRecoverySubcat)
        return false;
    m_nAdZone = nSubcat == kTicketsSubcat ? kTicketsZone : kRecoveryZone;
    AdsMgr* pAds = AdsMgr::GetInstance();
    if (pAds == nullptr)
        return false;
    // The hit is counted each time the check gets this far, before it is known whether an ad can
    // be shown.
    pAds->CountHit(m_nAdZone);
    return pPack->IsAdAllowed() && pAds->CanShowAd(m_nAdZone);
}

void CPopupItemSlot::OnVideo(SGObject*, unsigned int)
{
    // Availability is asked again because time may have passed since Init enabled the button.
    AdsMgr* pAds = AdsMgr::GetInstance();
    if (pAds == nullptr || !pAds->CanShowAd(m_nAdZone))
        return;
    // Only the row that shows the video is paid for it, once.
    ms_pWatching = this;
    // The listener is connected before the ad starts, so the reward cannot arrive unheard.
    m_videoListener.ConnectOnce(pAds->OnAdRewarded, this, &CPopupItemSlot::OnVideoRewarded);
    pAds->ShowAd(m_nAdZone);
}

void CPopupItemSlot::OnVideoRewarded(AdsMgr*)
{
    // Several rows can be listening at once. If row A's video brought no reward and row B then
    // starts one, both hear B's reward, but only B matches and buys.
    if (ms_pWatching != this)
        return;
    // Cleared before the purchase, so a repeated reward event finds no row watching and buys
    // nothing.
    ms_pWatching = nullptr;
    (void)BuyPack(true);
}
