/*
 * Checks that two shipped JSON files agree: the catalogue of the local store and the shop pack
 * definitions. Both tests parse the files from the bundle and compare product ids, first as sets
 * and then as ordered lists of the premium rows. No service or server is started, so a failure
 * points at the content itself.
 */
#include "KeloFramework/classes/core/CJson.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace
{
// Does not report a missing or unreadable file itself; callers assert the type of the result
// before they use it.
CJson::Ptr ReadJson(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return CJson::Parse(text.str());
}

// Collects one text member from the objects of an array. Being a set, the result ignores order and
// duplicates, and a pArray that is null or no array gives an empty set.
std::set<std::string> Strings(const cJSON* pArray, const char* szMember)
{
    std::set<std::string> values;
    for (const cJSON* pItem = CJson::IsArray(pArray) ? pArray->child : nullptr; pItem; pItem = pItem->next)
    {
        const cJSON* pValue = cJSON_GetObjectItemCaseSensitive(pItem, szMember);
        // Packs without a product id, or with an empty one, are left out: they have no counterpart
        // in the store.
        if (CJson::IsString(pValue) && pValue->valuestring[0] != '\0')
            values.insert(pValue->valuestring);
    }
    return values;
}

TEST(ShippedStoreContentTest, TheStandInStoreSellsTheShopPacksProducts)
{
    const std::filesystem::path bundle = TestSupport::BundleDir();
    CJson::Ptr store = ReadJson(bundle / "server/StandInStore.json");
    CJson::Ptr packs = ReadJson(bundle / "common/content/design/ShopPackDefs.json");
    ASSERT_TRUE(CJson::IsObject(store.get()));
    ASSERT_TRUE(CJson::IsArray(packs.get()));
    const std::set<std::string> sold = Strings(cJSON_GetObjectItemCaseSensitive(store.get(), "products"), "productId");
    // Equality works in both directions: a product without a pack fails just as a pack without a
    // product does.
    EXPECT_EQ(sold, Strings(packs.get(), "productIdiTunes"));
    // Two empty sets would also be equal, so this makes sure that something was compared.
    EXPECT_FALSE(sold.empty());
}

// The premium shop's six rows in order, priced in euros: product i is the pack of row i, whose first-purchase bonus
// the payments service pays.
TEST(ShippedStoreContentTest, TheStandInStoreListsTheGemRowsInOrder)
{
    const std::filesystem::path bundle = TestSupport::BundleDir();
    CJson::Ptr store = ReadJson(bundle / "server/StandInStore.json");
    CJson::Ptr packs = ReadJson(bundle / "common/content/design/ShopPackDefs.json");
    ASSERT_TRUE(CJson::IsObject(store.get()));
    ASSERT_TRUE(CJson::IsArray(packs.get()));
    // A vector, unlike the sets used above, because the position of each row is what is being
    // tested.
    std::vector<std::string> rows;
    for (const cJSON* pPack = packs->child; pPack; pPack = pPack->next)
    {
        const cJSON* pCategory = cJSON_GetObjectItemCaseSensitive(pPack, "category");
        const cJSON* pProduct = cJSON_GetObjectItemCaseSensitive(pPack, "productIdiTunes");
        // cJSON_IsNumber() is false for a null pointer, so a pack without a category is skipped
        // before valueint is read.
        if (cJSON_IsNumber(pCategory) && pCategory->valueint == 0 && CJson::IsString(pProduct))
            rows.push_back(pProduct->valuestring);
    }
    std::vector<std::string> products;
    const cJSON* pProducts = cJSON_GetObjectItemCaseSensitive(store.get(), "products");
    for (const cJSON* pProduct = CJson::IsArray(pProducts) ? pProducts->child : nullptr; pProduct;
         pProduct = pProduct->next)
    {
        const cJSON* pId = cJSON_GetObjectItemCaseSensitive(pProduct, "productId");
        const cJSON* pCurrency = cJSON_GetObjectItemCaseSensitive(pProduct, "currency");
        // Has to stop the test here, since both texts are read right below.
        ASSERT_TRUE(CJson::IsString(pId) && CJson::IsString(pCurrency));
        EXPECT_STREQ(pCurrency->valuestring, "EUR") << pId->valuestring;
        products.push_back(pId->valuestring);
    }
    // Fixes the number of rows; together with the comparison below it also demands exactly six
    // products in the store.
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_EQ(products, rows);
}
} // namespace
