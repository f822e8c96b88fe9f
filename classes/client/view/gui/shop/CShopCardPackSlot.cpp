/*
 * Fills a tile for one shop pack and carries its purchase through. Init picks the coin or the
 * premium row by the pack's currency and wires that row's button; a tap goes to OnBuyCoins or
 * OnBuyPremium, and a buy command that gives a result is followed with m_buy. Both routes end in
 * OnBought, which opens the pack held in m_pPack. Coin tiles also listen for player data changes
 * to keep the owned amount current, so Release has to stop the listener and both followed
 * commands.
 */
#include "classes/client/view/gui/shop/CShopCardPackSlot.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/COpenCardPackLayer.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdBuyItem.h"
#include "classes/common/data/CCardPackDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

class CPremiumShopPopUp;

using WidgetBinding::Slot;

namespace
{
constexpr int kPremiumCurrency = 2;
constexpr int kCoinCurrency = 3;

} // namespace

CShopCardPackSlot::~CShopCardPackSlot()
{
    CShopCardPackSlot::Release();
}

bool CShopCardPackSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& tile = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    // The pack is tested before the base Init, so a tile without one fails before any set-up has
    // begun.
    if (tile.pack == nullptr || !CBaseSGBSlot::Init(info))
        return false;
    setTouchEnabled(false);
    m_pPack = tile.pack;
    // Any currency other than coins falls to the premium row.
    const bool bCoins = m_pPack->GetCurrencyType() == kCoinCurrency;
    GameUtils::SetVisible(m_pBuyNode, !bCoins);
    GameUtils::SetVisible(m_pCoinNode, bCoins);
    if (bCoins)
    {
        WidgetBinding::SetText(m_pCoinPrice, GameUtils::FormatNumber(static_cast<int>(m_pPack->GetPrice()), 1));
        // Filled here so that the amount does not depend on a change event arriving first.
        ShowCoins(ScreenKit::PlayerData());
        CCustomButton::Setup(m_pCoinButton, "", false, sgcontrol_selector(CShopCardPackSlot::OnBuyCoins), this);
        m_playerDataListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CShopCardPackSlot::ShowCoins);
    }
    else
    {
        WidgetBinding::SetText(m_pPrice, std::to_string(static_cast<int>(m_pPack->GetPrice())));
        CCustomButton::Setup(m_pBuyButton, "", false, sgcontrol_selector(CShopCardPackSlot::OnBuyPremium), this);
    }
    WidgetBinding::SetText(m_pName, GameUtils::Localize(m_pPack->GetName()));
    WidgetBinding::SetText(m_pDescription, GameUtils::Localize(m_pPack->GetDescription()));
    if (m_pImage != nullptr)
        m_pImage->removeFromParentAndCleanup(true);
    // Cleared before the lookup, so that a pack without a picture does not leave the tile pointing
    // at the one just removed.
    m_pImage = nullptr;
    const auto* pCards = CGameContentMgr::FindDef<CCardPackDef>(m_pPack->GetObjectId());
    if (pCards == nullptr)
        g_pLogFunc("WARN", "CShopCardPackSlot::Init(): pack %d holds no card pack: no picture", m_pPack->GetID());
    else if ((m_pImage = IGameGraphics::Get().CreateSprite(pCards->GetShopGrafic())) != nullptr && m_pPackContainer)
    {
        m_pImage->setAnchorPoint(sg2d::SGPoint(0, 0));
        m_pPackContainer->addChild(m_pImage);
    }
    // Comes after the texts and the picture because it tints them and, once the day's pack is
    // gone, replaces the description. Missing player data counts as not available.
    if (IsDailyPack(m_pPack->GetID()))
    {
        const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
        SetDailyPackAvailable(pPlayer != nullptr && pPlayer->IsNewBriefcaseDay());
    }
    return true;
}

void CShopCardPackSlot::Release()
{
    // These three run even when Init failed or an earlier Release has been through: the listener
    // and the callbacks hold this tile's address and must not outlive it.
    m_playerDataListener.Disconnect();
    m_buy.Cancel();
    m_coinList.Cancel();
    if (!IsInitialised())
        return;
    if (m_pImage != nullptr)
        m_pImage->removeFromParentAndCleanup(true);
    m_pImage = nullptr;
    CBaseSGBSlot::Release();
}

bool CShopCardPackSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"name_v2", Slot(m_pName)},
                                {"packDesc_v2", Slot(m_pDescription)},
                                {"packContainer", Slot(m_pPackContainer)},
                                {"nodeBuyButton", Slot(m_pBuyNode)},
                                {"buyButton", Slot(m_pBuyButton)},
                                {"precio_v2", Slot(m_pPrice)},
                                {"nodeCoinButton", Slot(m_pCoinNode)},
                                {"coinButton", Slot(m_pCoinButton)},
                                {"priceCoin", Slot(m_pCoinPrice)},
                                {"quantity", Slot(m_pCoins)},
                                {"coin", Slot(m_pCoinIcon)}});
}

void CShopCardPackSlot::ShowCoins(CGamePlayerData* pPlayer)
{
    if (pPlayer != nullptr)
        WidgetBinding::SetText(m_pCoins, GameUtils::Localize("##IDS_REQ_HAVE##") + ": " +
                                             GameUtils::FormatNumber(pPlayer->GetCoins(), 1));
}

void CShopCardPackSlot::SetDailyPackAvailable(bool bAvailable)
{
    if (m_pCoinButton != nullptr)
        m_pCoinButton->SetEnabled(bAvailable);
    // As a multiplied tint, white leaves a sprite's own colours alone and 100 of 255 dims each
    // channel to about 39 percent.
    const sg2d::sgColor3B tint = bAvailable ? sg2d::sgColor3B{255, 255, 255} : sg2d::sgColor3B{100, 100, 100};
    if (m_pCoinPrice != nullptr)
    {
        m_pCoinPrice->setColor(bAvailable ? sg2d::sgColor3B{0, 0, 0} : sg2d::sgColor3B{135, 135, 135});
        m_pCoinPrice->SetShadowColor(bAvailable ? sg2d::sgColor3B{255, 255, 255} : sg2d::sgColor3B{0, 0, 0});
    }
    if (m_pName != nullptr)
        m_pName->setColor(tint);
    if (m_pCoinIcon != nullptr)
        m_pCoinIcon->setColor(tint);
    GameUtils::SetSpritesColor(m_pImage, tint, 0.0f);
    // A pack that is off shows the shared unavailable text; its own description returns when
    // bAvailable is true again.
    WidgetBinding::SetText(
        m_pDescription,
        GameUtils::Localize(bAvailable && m_pPack != nullptr ? m_pPack->GetDescription() : "##IDS_SHOP_PACK_OFF##"));
}

void CShopCardPackSlot::OnBuyPremium(sg2d::SGObject*, unsigned int)
{
    // A tap during a pending purchase is dropped, so the tile follows one buy at a time.
    if (m_pPack == nullptr || m_buy.IsRunning())
        return;
    CGameCmdBuyItem::TInitInfo buy;
    buy.blockInput = true;
    buy.itemId = m_pPack->GetID();
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdBuyItem>(buy);
    if (pResult == nullptr)
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    (void)m_buy.Follow(
        pResult, [this](bool bDone, CKeloLatentResult*) { OnBought(bDone); }, CScreenCommand::Quiet());
}

void CShopCardPackSlot::OnBuyCoins(sg2d::SGObject*, unsigned int)
{
    if (m_pPack == nullptr || m_buy.IsRunning())
        return;
    // A tutorial step may sell a pack of its own on this tile.
    CTutorialMgr* pTutorial = CGameWorld::GetInstance() != nullptr ? CGameWorld::GetTutorialMgr() : nullptr;
    // Read at each tap, since the current step may have changed since Init. A GetExt() of 0 or
    // less leaves the tile's pack alone.
    const CQuestTutorialActionDef* pStep = pTutorial != nullptr ? pTutorial->GetCurrentActionDef() : nullptr;
    if (pStep != nullptr && pStep->GetExt() > 0)
    {
        // The swap is stored in m_pPack, so the price check below, Buy and OnBought all work on
        // the tutorial's pack instead of the one given to Init.
        if (CShopPackDef* pStepPack = CGameContentMgr::FindDef<CShopPackDef>(pStep->GetExt()))
            m_pPack = pStepPack;
        else
            g_pLogFunc("WARN", "CShopCardPackSlot::OnBuyCoins(): the tutorial's pack %d is no shop pack: ignored",
                       pStep->GetExt());
    }
    CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    if (pPlayer == nullptr)
        return;
    // An exact match is enough: at a price of 800, 799 coins open the coin list and 800 go on to
    // Buy.
    if (pPlayer->GetCoins() < static_cast<int>(m_pPack->GetPrice()))
    {
        // The coin packs' list; the coins line is read again when it closes.
        ShowCoins(pPlayer);
        (void)m_coinList.Follow(
            CListPopUp::Show(IGameLocalization::Get().Localize("##IDS_RES_MONEDA##"), CItemDef::kCategoryResources,
                             CItemDef::kSubcatCoins, CPopupItemSlot::kBuyRow),
            [this](bool, CKeloLatentResult*) { ShowCoins(ScreenKit::PlayerData()); }, CScreenCommand::Quiet());
        return;
    }
    Buy();
}

// Needs a pack and no purchase under way, both of which OnBuyCoins has checked. Unlike the premium
// route, a missing result opens nothing and leaves the tile as it was.
void CShopCardPackSlot::Buy()
{
    CGameCmdBuyItem::TInitInfo buy;
    buy.blockInput = true;
    buy.itemId = m_pPack->GetID();
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdBuyItem>(buy);
    if (pResult != nullptr)
        (void)m_buy.Follow(
            pResult, [this](bool bDone, CKeloLatentResult*) { OnBought(bDone); }, CScreenCommand::Quiet());
}

// Uses the pack in m_pPack at completion, not at the tap; the running check in OnBuyCoins keeps a
// later tap from swapping it in between.
void CShopCardPackSlot::OnBought(bool bDone)
{
    if (!bDone || m_pPack == nullptr)
        return;
    COpenCardPackLayer::SOCPInitInfo open;
    open.pPack = m_pPack;
    COpenCardPackLayer::Show(open);
    // Greys the tile at once instead of at the next Init; a failed buy has returned above and
    // changes nothing.
    if (IsDailyPack(m_pPack->GetID()))
        SetDailyPackAvailable(false);
}
