#pragma once

#include <string>
#include <vector>

class CShopPackDef;

// The store products of the shop packs, as the payments service asks for them.
class CShopProducts
{
public:
    // The store provider of this platform: always 0 (App Store product ids).
    static int GetStoreProvider() { return 0; }
    // Appends the product id of every pack sold for real money.
    static void GetProductIds(std::vector<std::string>& productIds);
    static std::string GetProductId(const CShopPackDef& pack);
    static CShopPackDef* FindPackByProductId(const std::string& strProductId);
};
