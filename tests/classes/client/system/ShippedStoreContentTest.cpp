#include "KeloFramework/classes/core/CJson.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace
{
CJson::Ptr ReadJson(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return CJson::Parse(text.str());
}

std::set<std::string> Strings(const cJSON* pArray, const char* szMember)
{
    std::set<std::string> values;
    for (const cJSON* pItem = CJson::IsArray(pArray) ? pArray->child : nullptr; pItem; pItem = pItem->next)
    {
        const cJSON* pValue = cJSON_GetObjectItemCaseSensitive(pItem, szMember);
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
    EXPECT_EQ(sold, Strings(packs.get(), "productIdiTunes"));
    EXPECT_FALSE(sold.empty());
}
} // namespace
