#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/ShippedContentFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
// What the card screens read of the shipped design files: album places, the energy drink and the rename item.
class ShippedCardContentTest : public DefTest::CShippedContentTest
{
};

constexpr int kCategoryCount = 5;
constexpr int kCardsPerPage = 9;
} // namespace

// Every card has its own place in its category's album, numbered from 1 without gaps; the starter cards hold 1 to
// 14 of the basic cards; 7 pages of basic cards, 6 of each other category and the prize page make 32.
TEST_F(ShippedCardContentTest, EveryCardHasItsOwnAlbumPlace)
{
    std::map<int, std::set<int>> numbers;
    std::map<int, int> counts;
    for (const CCardDef* pCard : m_content.GetCardDefs())
    {
        EXPECT_TRUE(numbers[pCard->GetCategory()].insert(pCard->GetNumber()).second)
            << "card " << pCard->GetID() << " repeats number " << pCard->GetNumber();
        ++counts[pCard->GetCategory()];
    }
    int nPages = 1;
    for (int nCategory = 0; nCategory < kCategoryCount; ++nCategory)
    {
        ASSERT_FALSE(numbers[nCategory].empty()) << nCategory;
        EXPECT_EQ(1, *numbers[nCategory].begin());
        EXPECT_EQ(counts[nCategory], *numbers[nCategory].rbegin()) << "no gaps in category " << nCategory;
        nPages += (counts[nCategory] + kCardsPerPage - 1) / kCardsPerPage;
    }
    EXPECT_EQ(254u, m_content.GetCardDefs().size());
    EXPECT_EQ(32, nPages);
    for (int32_t nId = 20000; nId < 20014; ++nId)
    {
        const CCardDef* pStarter = m_content.GetDef<CCardDef>(nId);
        ASSERT_NE(nullptr, pStarter);
        EXPECT_EQ(nId - 20000 + 1, pStarter->GetNumber());
    }
}

// The recovery list (1, 5) shows the energy drink and the rename list (2, 3) the rename item, each alone, and a
// gem pack of the list's category sells each.
TEST_F(ShippedCardContentTest, TheDrinkAndTheRenameItemAreSoldInTheirOwnLists)
{
    struct SList
    {
        int nCategory;
        int nSubcat;
        int32_t nItem;
    };
    for (const SList& list : {SList{1, 5, 132}, SList{2, 3, 137}})
    {
        std::set<int32_t> shown;
        for (const CItemDef* pItem : m_content.GetItemDefs())
            if (pItem->GetCategory() == list.nCategory && pItem->GetSubcat() == list.nSubcat)
                shown.insert(pItem->GetID());
        EXPECT_EQ(std::set<int32_t>{list.nItem}, shown);
        int nPacks = 0;
        for (const CShopPackDef* pPack : m_content.GetShopPackDefs())
            if (pPack->GetObjectId() == list.nItem && pPack->GetCategory() == list.nCategory &&
                pPack->GetCurrencyType() == 2)
                ++nPacks;
        EXPECT_EQ(1, nPacks) << list.nItem;
    }
}
