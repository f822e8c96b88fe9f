#pragma once

#include <string>

class CItemDef;
class CShopPackDef;

// The analytics reports of shop-pack purchases and the texts they use.
namespace ShopPackMetrics
{
// The player's counters of real-money diamond purchases, kept in the main record's named integers.
inline constexpr const char* kDiamondPurchasesProp = "diamondPurchases";
inline constexpr const char* kDiamondsBoughtProp = "diamondsBought";

// The purchase events of one pack, named by what it holds; a diamond pack also counts the purchase.
void ReportShopPackPurchase(const CShopPackDef& pack);
// The English text of the item's name.
std::string GetItemMetricText(const CItemDef& item);
// kind + " (" + the price truncated + " " + the currency name + ")".
std::string GetPriceMetricText(const CShopPackDef& pack, const std::string& strKind);
// The value printed with "%6.<decimals>f".
std::string FloatToText(float fValue, int nDecimals);
} // namespace ShopPackMetrics
