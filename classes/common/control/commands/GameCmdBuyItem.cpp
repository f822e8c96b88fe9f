/*
 * Turns a purchase request into a charge and a delivery. Init() looks the shop item up and settles
 * price and quantity, CanExecute() holds that price against the matching balance, and Execute()
 * charges through Charge() before it hands the goods over. All three read the same stored item and
 * already-paid flag, so Init() has to come first. The player record is fetched anew in each step
 * rather than kept.
 */
#include "classes/common/control/commands/GameCmdBuyItem.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/RecordLookup.h"

namespace
{
constexpr int32_t kPremiumCurrency = 2;
constexpr int32_t kCoinCurrency = 3;
// The premium packs whose purchase install tracking hears of.
constexpr int32_t kFirstTrackedPack = 5500;
constexpr int32_t kLastTrackedPack = 5502;
} // namespace

bool CGameCmdBuyItem::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    // The reference cast throws std::bad_cast when the caller passes another command's info type.
    const auto& buyInfo = dynamic_cast<const TInitInfo&>(info);
    m_pItem = RecordLookup::FindDef<CShopPackDef>(buyInfo.itemId);
    m_bAlreadyPaid = buyInfo.alreadyPaid;
    if (m_pItem == nullptr)
    {
        g_pLogFunc("WARN", "CGameCmdBuyItem::Init(): no shop item %d", buyInfo.itemId);
        return IsInitialised();
    }
    // A request value above 0 wins, otherwise the definition's is used: price 0 with a defined
    // price of 40 gives 40, while a price of 25 stays 25.
    m_nPrice = buyInfo.price > 0 ? buyInfo.price : static_cast<int32_t>(m_pItem->GetPrice());
    m_nQuantity = buyInfo.quantity > 0 ? buyInfo.quantity : m_pItem->GetQuantity();
    return IsInitialised();
}

int CGameCmdBuyItem::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (m_pItem == nullptr || pPlayer == nullptr)
        return kCannotExecute;
    // An item already paid for skips the balance check here and Charge() in Execute().
    if (m_bAlreadyPaid)
        return kCanExecute;
    switch (m_pItem->GetCurrencyType())
    {
    case kCoinCurrency:
        return pPlayer->GetCoins() >= m_nPrice ? kCanExecute : kCannotExecute;
    case kPremiumCurrency:
        return pPlayer->GetPremium() >= m_nPrice ? kCanExecute : kCannotExecute;
    default:
        return kCanExecute;
    }
}

// Uses the player and m_pItem unchecked, so the caller must have tested both, as Execute() does.
// Currencies other than the two handled here deduct nothing.
void CGameCmdBuyItem::Charge()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (m_pItem->GetCurrencyType() == kCoinCurrency)
    {
        pPlayer->AddCoins(-m_nPrice);
        SGameMetricEvent(GameMetricNames::kSpendCoinsOnItem, "Item", GetMetricText(m_pItem->GetName())).Send();
    }
    else if (m_pItem->GetCurrencyType() == kPremiumCurrency)
    {
        pPlayer->AddPremium(-m_nPrice);
        SGameMetricEvent event(GameMetricNames::kPurchaseItem, "Item", GetMetricText(m_pItem->GetName()));
        event.AddIntParam("Cost", m_nPrice);
        event.Send();
        const int32_t nObject = m_pItem->GetObjectId();
        // Both ends are included, so objects 5500, 5501 and 5502 are tracked.
        if (nObject >= kFirstTrackedPack && nObject <= kLastTrackedPack)
            IGameMetrics::Get().TrackPremiumPackPurchased(nObject);
    }
}

void CGameCmdBuyItem::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr || m_pItem == nullptr)
        return SetStatus(kExecuted, -1);
    if (!m_bAlreadyPaid)
        Charge();
    const int32_t nCategory = m_pItem->GetCategory();
    if (nCategory == CItemDef::kCategoryCardPacks || nCategory == CItemDef::kCategorySafetyBoxes)
    {
        // The locker receives one pack entry here; m_nQuantity counts only for the resource branch
        // below.
        pPlayer->AddLockerPacks(*m_pItem, 1);
        // Dividing a time in seconds by 86400 gives a whole day number: 172800 up to 259199 all
        // give 2.
        if (m_pItem->GetID() == 5202 || m_pItem->GetID() == 5209)
            pPlayer->SetLastBriefcaseDay(RecordLookup::Now() / 86400);
    }
    else
        pPlayer->ChangeResource(m_pItem->GetObjectId(), m_nQuantity);
    SetStatus(kExecuted, -1);
}
