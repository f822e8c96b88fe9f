/*
 * Turns a bought shop pack into metric events, choosing the event name and texts by the pack's
 * object ID. The ID is first sought in a table of fixed names, then in a switch for packs with
 * their own wording, and whatever is left gets a general event. Diamond packs are the exception:
 * they also update purchase counters in the main record and can send two events. Item names go
 * through the English lookup, so reports don't vary with the player's language.
 */
#include "classes/common/ShopPackMetrics.h"

#include "classes/common/SGameMetricEvent.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CShopPackDef.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ShopPackMetrics
{
namespace
{
struct SNamedRange
{
    // The ID of the first name; the names after it belong to the IDs that follow, one by one. The
    // order of the names is therefore part of the data, and inserting one shifts all those behind
    // it.
    int32_t nFirst;
    const char* szEvent;
    std::vector<const char*> names;
};

// Packs whose report names the item by a fixed text and carries no price.
const SNamedRange kNamedRanges[] = {
    {400, "Spend Diamonds On Team Power-Up", {"Co-ordinated Team 1", "Co-ordinated Team 2", "Co-ordinated Team 3"}},
    {415,
     "Spend Diamonds On Team Power-Up",
     {"Defensive Concentration 1", "Defensive Concentration 2", "Defensive Concentration 3"}},
    {418,
     "Spend Diamonds On Team Power-Up",
     {"Motivated Midfielders 1", "Motivated Midfielders 2", "Motivated Midfielders 3"}},
    {421,
     "Spend Diamonds On Team Power-Up",
     {"Lethal Forward Line 1", "Lethal Forward Line 2", "Lethal Forward Line 3"}},
    {424,
     "Spend Diamonds On Time Item",
     {"Sand Timer", "Analogue Timer", "Quartz Timer", "Standard Chronograph", "Bronze Chronograph",
      "Silver Chronograph", "Gold Chronograph", "Diamond Chronograph"}},
    {432, "Spend Diamonds On City Power-Up", {"Building Expert", "Fast Construction", "Lightspeed Construction"}},
    {441, "Spend Diamonds On City Power-Up", {"Master Of Research", "Fast Research", "Lightspeed Research"}},
    {450, "Spend Diamonds On Sports Power-Up", {"Assistant Manager", "Fast Training", "Training At Lightspeed"}},
    {459, "Spend Diamonds On Sports Power-Up", {"Assistant Scout", "Player's Agent", "Expert Negotiator"}},
    {468, "Spend Diamonds On Management Power-Up", {"Quick Tasks 1", "Quick Tasks 2", "Quick Tasks 3"}},
    {477, "Spend Diamonds On Management Power-Up", {"Without Surplus", "Big Seller", "Profit Rain"}},
    {5450,
     "Spend Diamonds On Combo Pack",
     {"Starter", "Master Builder", "Sports", "Management", "Speed Up", "Power Up", "Coach", "Resource", "Competition",
      "Reinforcement", "Elite Reinforcement", "Basic League", "Bronze League", "Silver League", "Golden League",
      "Diamond League"}},
};

// The price without its fraction (held within a billion either way).
std::string TruncatedPrice(const CShopPackDef& pack)
{
    // The clamp keeps the float within what the cast can hold, and the cast cuts toward zero, so
    // 4.99 becomes "4".
    return std::to_string(static_cast<long long>(std::clamp(pack.GetPrice(), -1e9f, 1e9f)));
}

void Send(const char* szEvent, const std::string& strParam, const std::string& strValue)
{
    SGameMetricEvent(szEvent, strParam, strValue).Send();
}

void ReportDiamondPack(const CShopPackDef& pack)
{
    const std::string strLabel = GetItemMetricText(pack);
    const std::string strValue = std::to_string(pack.GetQuantity()) + " Pack";
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CMainData* pMain = pData ? pData->GetMainData() : nullptr;
    // Read before the counter is raised below, because the event loop needs the number of earlier
    // purchases. Without a main record it is 0, and the purchase is reported as a first one.
    const int32_t nPurchases = pMain ? pMain->GetIntProp(kDiamondPurchasesProp) : 0;
    if (pMain)
    {
        pMain->SetIntProp(kDiamondPurchasesProp, nPurchases + 1);
        pMain->SetIntProp(kDiamondsBoughtProp, pMain->GetIntProp(kDiamondsBoughtProp) + pack.GetQuantity());
    }
    for (const char* szEvent : {"First Time Buy Diamonds", "Buy Diamonds"})
    {
        // A count of 0 sends both events, and a count of 1 or more only "Buy Diamonds".
        if (nPurchases != 0 && std::string(szEvent) == "First Time Buy Diamonds")
            continue;
        SGameMetricEvent event(szEvent, strLabel, strValue);
        event.AddDaysSinceInstallVar();
        event.AddStadiumLevelVar();
        event.AddAccountParam();
        event.Send();
    }
}
} // namespace

std::string GetItemMetricText(const CItemDef& item)
{
    return GetMetricText(item.GetName());
}

std::string GetPriceMetricText(const CShopPackDef& pack, const std::string& strKind)
{
    static const char* const s_currencies[] = {"Undefined", "Real", "Diamonds", "Coins"};
    const int32_t nCurrency = pack.GetCurrencyType();
    // Types outside 1 to 3 fall back to "Undefined", which also keeps the index inside the array.
    // A price of 4.99 with type 2 and the kind "Price" gives "Price (4 Diamonds)".
    const char* szCurrency = nCurrency >= 1 && nCurrency <= 3 ? s_currencies[nCurrency] : s_currencies[0];
    return strKind + " (" + TruncatedPrice(pack) + " " + szCurrency + ")";
}

std::string FloatToText(float fValue, int nDecimals)
{
    char szText[64];
    // The width of 6 pads short results with spaces on the left, so 2.5 with one decimal becomes
    // three spaces and "2.5". With the decimals held to 9, even the largest float fits the 64
    // characters.
    std::snprintf(szText, sizeof(szText), "%6.*f", std::clamp(nDecimals, 0, 9), static_cast<double>(fValue));
    return szText;
}

void ReportShopPackPurchase(const CShopPackDef& pack)
{
    const int32_t nId = pack.GetObjectId();
    const std::string strQuantity = std::to_string(pack.GetQuantity());
    // ID 425 lies in the range that starts at 424 with eight names, so index 1 gives "Analogue
    // Timer". The ranges don't overlap each other or the cases below; a new one that covered a
    // case's ID would take it over, since this loop returns first.
    for (const SNamedRange& range : kNamedRanges)
        if (nId >= range.nFirst && nId < range.nFirst + static_cast<int32_t>(range.names.size()))
        {
            Send(range.szEvent, "Item", range.names[static_cast<size_t>(nId - range.nFirst)]);
            return;
        }
    switch (nId)
    {
    case 100:
        // Here the price stands without a currency: 500 coins at a price of 10 give "500 (10)".
        Send("Spend Diamonds on Coins", GetItemMetricText(pack), strQuantity + " (" + TruncatedPrice(pack) + ")");
        return;
    case 101:
        ReportDiamondPack(pack);
        return;
    case 102:
        Send("Spend Diamonds on Tickets", "Ticket Pack", GetPriceMetricText(pack, strQuantity + " Tickets"));
        return;
    case 127:
    case 128:
        Send("Spend Diamonds on Gifts", "Suitcase Key",
             GetPriceMetricText(pack, strQuantity + (nId == 127 ? " Normal Keys" : " Premium Keys")));
        return;
    case 132:
        Send("Spend Diamonds On Energy Item", "Item", GetPriceMetricText(pack, strQuantity + " Drinks"));
        return;
    case 5500:
        Send("Spend Diamonds on Booster Packs", GetItemMetricText(pack), GetPriceMetricText(pack, "Diamond"));
        return;
    case 5501:
    case 5502:
    case 5503:
    case 5504:
    {
        static const char* const s_kinds[] = {"Gold", "Silver", "Bronze", "Basic"};
        // The names follow the order of the IDs, so 5503 takes index 2, "Bronze". A further case
        // label needs a further name in the array.
        Send("Spend Diamonds on Booster Packs", "Booster Pack", GetPriceMetricText(pack, s_kinds[nId - 5501]));
        return;
    }
    default:
        // An ID with no entry of its own is still reported, under its English name and with its
        // price.
        Send("Spend Diamonds On Shop Pack", GetItemMetricText(pack), GetPriceMetricText(pack, "Price"));
    }
}
} // namespace ShopPackMetrics
