/*
 * Checks an item definition from JSON text to its use: loading and saving, the colour rules, the
 * check for missing pictures, sprites, the locker rule, shop category texts and the price lookup
 * by id. Most tests load an item from a literal, compare its getters, then compare the exact saved
 * text and load that text again. Graphics and content exist just where a test builds CFakeGraphics
 * or CGameContentMgr, so the tests without them show how an item behaves alone.
 */
#include "classes/common/data/CItemDef.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CItemDefTest, LoadsEveryKeyAndSavesThemInOrder)
{
    // The keys come in another order than the expected text below, which shows that saving uses
    // its own fixed order and not that of the input.
    auto pItem = Load<CItemDef>(R"({"ID":110,"label":"whistle","iconColor":"1,2,3","subcat":3,"category":2,"order":4,
        "sTooltip":"tip","sName":"short","pPrice":5.5,"graficReq":"req.png","grafic":"g.png","description":"desc","name":"nm"})");
    EXPECT_EQ(pItem->GetName(), "nm");
    EXPECT_EQ(pItem->GetDescription(), "desc");
    EXPECT_EQ(pItem->GetGrafic(), "g.png");
    EXPECT_EQ(pItem->GetGraficReq(), "req.png");
    EXPECT_EQ(pItem->GetPPrice(), 5.5f);
    EXPECT_EQ(pItem->GetSName(), "short");
    EXPECT_EQ(pItem->GetSTooltip(), "tip");
    EXPECT_EQ(pItem->GetOrder(), 4);
    EXPECT_EQ(pItem->GetCategory(), 2);
    EXPECT_EQ(pItem->GetSubcat(), 3);
    EXPECT_EQ(pItem->GetIconColor(), (SColorRGB{1, 2, 3}));
    EXPECT_EQ(SaveText(*pItem),
              R"({"ID":110,"label":"whistle","name":"nm","description":"desc","grafic":"g.png",)"
              R"("graficReq":"req.png","category":2,"order":4,"pPrice":5.500000,"sName":"short","subcat":3,)"
              R"("sTooltip":"tip","iconColor":"1,2,3"})");
    ReloadSaved(*pItem);
}

TEST(CItemDefTest, UnsetValuesAreNotSaved)
{
    // The order -3 loads but is not written, so it comes back as 0 after a reload. A price of 0
    // and the -1 of a missing category or subcategory are left out too, while the colour is
    // written even when it was absent.
    auto pItem = Load<CItemDef>(R"({"ID":5,"order":-3,"pPrice":0})");
    EXPECT_EQ(pItem->GetCategory(), -1);
    EXPECT_EQ(pItem->GetSubcat(), -1);
    EXPECT_EQ(SaveText(*pItem), R"({"ID":5,"iconColor":"255,255,255"})");
    EXPECT_EQ(ReloadSaved(*pItem)->GetOrder(), 0);
}

TEST(CItemDefTest, BlackStaysBlackThroughSaveAndLoad)
{
    auto pItem = Load<CItemDef>(R"({"ID":5,"iconColor":"0,0,0"})");
    EXPECT_EQ(SaveText(*pItem), R"({"ID":5,"iconColor":"0,0,0"})");
    EXPECT_EQ(ReloadSaved(*pItem)->GetIconColor(), (SColorRGB{0, 0, 0}));
    // An item that was never loaded is black with ID -1, whereas one loaded without a colour turns
    // white.
    EXPECT_EQ(SaveText(CItemDef()), R"({"ID":-1,"iconColor":"0,0,0"})");
}

struct SColorCase
{
    const char* name;
    const char* szJson;
    SColorRGB expected;
    // The part of the saved text after the category, with its leading comma; the test puts it
    // between a fixed head and the closing brace.
    const char* szSaved;
};

class CItemDefColorTest : public testing::TestWithParam<SColorCase>
{
};

TEST_P(CItemDefColorTest, ReadsThreeNumbersOrWhite)
{
    auto pItem = Load<CItemDef>(GetParam().szJson);
    EXPECT_EQ(pItem->GetIconColor(), GetParam().expected);
    EXPECT_EQ(SaveText(*pItem), std::string(R"({"ID":1,"category":1)") + GetParam().szSaved + "}");
}

// Fewer than three numbers give white. Otherwise a number keeps its low 8 bits: 300 is 256 + 44
// and gives 44, -1 gives 255, and "7x" is read up to the letter as 7. Empty pieces are skipped
// before counting, so "1,,2,3" still has three.
INSTANTIATE_TEST_SUITE_P(
    Cases, CItemDefColorTest,
    testing::Values(
        SColorCase{
            "Three", R"({"ID":1,"category":1,"iconColor":"10,20,30"})", {10, 20, 30}, R"(,"iconColor":"10,20,30")"},
        SColorCase{
            "Two", R"({"ID":1,"category":1,"iconColor":"10,20"})", {255, 255, 255}, R"(,"iconColor":"255,255,255")"},
        SColorCase{"Absent", R"({"ID":1,"category":1})", {255, 255, 255}, R"(,"iconColor":"255,255,255")"},
        SColorCase{
            "LowBits", R"({"ID":1,"category":1,"iconColor":"300,-1,7x"})", {44, 255, 7}, R"(,"iconColor":"44,255,7")"},
        SColorCase{"Black", R"({"ID":1,"category":1,"iconColor":"0,0,0"})", {0, 0, 0}, R"(,"iconColor":"0,0,0")"},
        SColorCase{"EmptyPiecesSkipped",
                   R"({"ID":1,"category":1,"iconColor":"1,,2,3"})",
                   {1, 2, 3},
                   R"(,"iconColor":"1,2,3")"}),
    [](const auto& info) { return info.param.name; });

TEST(CItemDefTest, CheckReportsMissingPicturesAndCategory)
{
    // With graphics present, just the frames named here exist. The first item lacks both pictures
    // and has no category, hence three complaints in this order; category 0 of the second is
    // valid, and its absent graficReq is no complaint.
    CFakeGraphics graphics({"known.png"});
    auto pItem = Load<CItemDef>(R"({"ID":7,"grafic":"lost.png","graficReq":"gone.png"})");
    EXPECT_EQ(CheckText(*pItem), "Item 7: El grafico lost.png no existe\n"
                                 "Item 7: El grafico gone.png no existe\n"
                                 "Item 7: La categoria no  es valida\n");
    auto pGood = Load<CItemDef>(R"({"ID":8,"grafic":"known.png","category":0})");
    EXPECT_EQ(CheckText(*pGood), "");
}

TEST(CItemDefTest, WithoutTheEngineEveryPictureCounts)
{
    // No CFakeGraphics is built here, so there is nothing to look the picture up in and the check
    // accepts it.
    auto pItem = Load<CItemDef>(R"({"ID":7,"grafic":"any.png","category":2})");
    EXPECT_EQ(CheckText(*pItem), "");
}

TEST(CItemDefTest, SpritesComeFromTheFrameNames)
{
    CFakeGraphics graphics;
    auto pItem = Load<CItemDef>(R"({"ID":7,"grafic":"a.png"})");
    sg2d::SGNode* pSprite = pItem->CreateGraphicSprite();
    ASSERT_NE(pSprite, nullptr);
    EXPECT_EQ(CFakeGraphics::Get(pSprite)->strFrame, "a.png");
    EXPECT_EQ(CFakeGraphics::Get(pItem->CreateIconSprite())->strFrame, "a.png");
    // The item has no graficReq, so there is no sprite to build and the caller gets null.
    EXPECT_EQ(pItem->CreateGraphicReqSprite(), nullptr);
    EXPECT_FALSE(pItem->IsShopPack());
}

TEST(CItemDefTest, ResourcesDoNotCountInTheLocker)
{
    // The ids that do not count are 100 to 106, 129 and 131. The second loop takes their
    // neighbours 99, 107 and 130 to pin the borders, since 130 counts although it lies between two
    // that do not.
    for (int nId : {100, 101, 102, 103, 104, 105, 106, 129, 131})
        EXPECT_FALSE(Load<CItemDef>("{\"ID\":" + std::to_string(nId) + "}")->CountsInLocker()) << nId;
    for (int nId : {99, 107, 130, 135})
        EXPECT_TRUE(Load<CItemDef>("{\"ID\":" + std::to_string(nId) + "}")->CountsInLocker()) << nId;
}

TEST(CItemDefTest, ShopCategoryTexts)
{
    // Category 0 has an empty text, while numbers outside the named ones, tested with 11 and -1,
    // fall back to the "more" text.
    EXPECT_EQ(CItemDef::GetShopCategoryText(0), "");
    EXPECT_EQ(CItemDef::GetShopCategoryText(1), "##IDS_SHOP_CAT_RES##");
    EXPECT_EQ(CItemDef::GetShopCategoryText(3), "##IDS_SHOP_CAT_ACE##");
    EXPECT_EQ(CItemDef::GetShopCategoryText(10), "##IDS_SHOP_CAT_SBX##");
    EXPECT_EQ(CItemDef::GetShopCategoryText(11), "##IDS_SHOP_CAT_MORE##");
    EXPECT_EQ(CItemDef::GetShopCategoryText(-1), "##IDS_SHOP_CAT_MORE##");
}

TEST(CItemDefTest, PremiumPriceOfAnItemId)
{
    // GetPremiumPrice is static and finds the item through the content manager, so one must exist
    // before the call.
    CGameContentMgr content;
    AddDef<CItemDef>(content, R"({"ID":102,"pPrice":2.5})");
    EXPECT_EQ(CItemDef::GetPremiumPrice(102), 2.5f);
    CLogCapture log;
    // An unknown id costs 0 and leaves an error in the log, so a caller cannot tell it from a free
    // item by the price alone.
    EXPECT_EQ(CItemDef::GetPremiumPrice(999), 0.0f);
    EXPECT_TRUE(log.Contains("ERROR: CItemDef::GetPremiumPrice(): no item: 999"));
}
} // namespace
