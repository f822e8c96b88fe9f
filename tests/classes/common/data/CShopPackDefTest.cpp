/*
 * Checks shop pack definitions from JSON text through validation to the sprites they show. A pack
 * refers to its content by objectId, which is looked up in the content manager alive at that
 * moment, so each lookup test builds the manager and registers the items first. Sprite tests also
 * need the fake graphics in place, since the frame name is read back from the sprite it made.
 * Validation and sprite choice run from case tables, and the fallbacks for a missing item or a
 * cycle of packs have tests of their own.
 */
#include "classes/common/data/CShopPackDef.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CShopPackDefTest, LoadsItsKeysAfterTheItemOnes)
{
    auto pPack = Load<CShopPackDef>(
        R"({"ID":1000,"category":1,"iconColor":"255,255,255","objectId":101,"quantity":60,"price":0.99,
        "available":false,"currencyType":1,"adAllowed":true,"productIdiTunes":"gems.s","productIfGooglePlay":"gems_s"})");
    EXPECT_EQ(pPack->GetObjectId(), 101);
    EXPECT_EQ(pPack->GetQuantity(), 60);
    // Compared as float: 0.99 has no exact binary form, so a double literal would not match. The
    // save prints it with six decimals, as 0.990000.
    EXPECT_EQ(pPack->GetPrice(), 0.99f);
    EXPECT_FALSE(pPack->IsAvailable());
    EXPECT_EQ(pPack->GetCurrencyType(), 1);
    EXPECT_TRUE(pPack->IsAdAllowed());
    EXPECT_EQ(pPack->GetProductIdiTunes(), "gems.s");
    EXPECT_EQ(pPack->GetProductIfGooglePlay(), "gems_s");
    EXPECT_TRUE(pPack->IsShopPack());
    EXPECT_EQ(
        SaveText(*pPack),
        R"({"ID":1000,"category":1,"iconColor":"255,255,255","objectId":101,"quantity":60,"price":0.990000,"available":false,)"
        R"("currencyType":1,"adAllowed":true,"productIdiTunes":"gems.s","productIfGooglePlay":"gems_s"})");
    ReloadSaved(*pPack);
}

TEST(CShopPackDefTest, DefaultsAreLeftOutOfTheSave)
{
    // A value that is present but no boolean reads as false, whereas an absent key gives true.
    // That is why the save must write false and may omit true.
    auto pPack = Load<CShopPackDef>(R"({"ID":3,"available":"yes"})");
    EXPECT_FALSE(pPack->IsAvailable());
    auto pDefault = Load<CShopPackDef>(R"({"ID":3})");
    EXPECT_TRUE(pDefault->IsAvailable());
    EXPECT_FALSE(pDefault->IsAdAllowed());
    EXPECT_EQ(SaveText(*pDefault), R"({"ID":3,"iconColor":"255,255,255"})");
    EXPECT_TRUE(ReloadSaved(*pDefault)->IsAvailable());
}

struct SCheckCase
{
    // Becomes the suffix of the test name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* szJson;
    // The whole expected report, compared exactly, so the order of messages and their line breaks
    // count; empty means that the pack passes.
    const char* szErrors;
};

class CShopPackDefCheckTest : public testing::TestWithParam<SCheckCase>
{
};

TEST_P(CShopPackDefCheckTest, ReportsQuantityPriceAndItem)
{
    CGameContentMgr content;
    // The one item that exists, so objectId 100 is valid and 55 in the last case is not.
    AddDef<CItemDef>(content, R"({"ID":100,"category":1})");
    EXPECT_EQ(CheckText(*Load<CShopPackDef>(GetParam().szJson)), GetParam().szErrors);
}

// A missing price is an error just while the pack is on sale, and availability defaults to true,
// so the second case fails and the third passes. In the last case the item's own check reports
// first, and the negative quantity and price bring the same messages as zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CShopPackDefCheckTest,
    testing::Values(SCheckCase{"Good", R"({"ID":9,"category":1,"objectId":100,"quantity":5,"price":10})", ""},
                    SCheckCase{"OnSaleWithoutPrice", R"({"ID":9,"category":1,"objectId":100,"quantity":5})",
                               "Paquete 9: El precio no puede ser 0\n"},
                    SCheckCase{"NotOnSaleWithoutPrice",
                               R"({"ID":9,"category":1,"objectId":100,"quantity":5,"available":false})", ""},
                    SCheckCase{"Everything", R"({"ID":9,"objectId":55,"quantity":-1,"price":-2})",
                               "Item 9: La categoria no  es valida\n"
                               "Paquete 9: La cantidad no puede ser 0\n"
                               "Paquete 9: El precio no puede ser 0\n"
                               "Paquete 9: La id de item es invalida\n"}),
    [](const auto& info) { return info.param.name; });

struct SSpriteCase
{
    const char* name;
    const char* szItemJson;
    const char* szGraphic;
    const char* szIcon;
};

class CShopPackDefSpriteTest : public testing::TestWithParam<SSpriteCase>
{
};

// The subcat of the contained item decides the graphic: with 0 or 1 the pack shows its own
// pack.png, with 5 or no subcat it shows the item's coin.png. The icon comes from the item in all
// four cases.
TEST_P(CShopPackDefSpriteTest, ShowsItsOwnOrTheItemsGraphic)
{
    CFakeGraphics graphics;
    CGameContentMgr content;
    AddDef<CItemDef>(content, GetParam().szItemJson);
    auto pPack = Load<CShopPackDef>(R"({"ID":9,"grafic":"pack.png","objectId":100})");
    EXPECT_EQ(CFakeGraphics::Get(pPack->CreateGraphicSprite())->strFrame, GetParam().szGraphic);
    EXPECT_EQ(CFakeGraphics::Get(pPack->CreateIconSprite())->strFrame, GetParam().szIcon);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CShopPackDefSpriteTest,
    testing::Values(SSpriteCase{"Subcat0", R"({"ID":100,"grafic":"coin.png","subcat":0})", "pack.png", "coin.png"},
                    SSpriteCase{"Subcat1", R"({"ID":100,"grafic":"coin.png","subcat":1})", "pack.png", "coin.png"},
                    SSpriteCase{"Subcat5", R"({"ID":100,"grafic":"coin.png","subcat":5})", "coin.png", "coin.png"},
                    SSpriteCase{"NoSubcat", R"({"ID":100,"grafic":"coin.png"})", "coin.png", "coin.png"}),
    [](const auto& info) { return info.param.name; });

TEST(CShopPackDefTest, PackWithoutItemShowsItsOwnGraphic)
{
    CFakeGraphics graphics;
    CGameContentMgr content;
    CLogCapture log;
    // No item 77 is registered, so both sprites fall back to the pack's own graphic and the log
    // names the pack and the item.
    auto pPack = Load<CShopPackDef>(R"({"ID":9,"grafic":"pack.png","objectId":77})");
    EXPECT_EQ(CFakeGraphics::Get(pPack->CreateGraphicSprite())->strFrame, "pack.png");
    EXPECT_EQ(CFakeGraphics::Get(pPack->CreateIconSprite())->strFrame, "pack.png");
    EXPECT_TRUE(log.Contains("ERROR: CShopPackDef::CreateGraphicSprite(): pack 9 has no item 77"));
}

TEST(CShopPackDefTest, PacksThatContainEachOtherStopAtTheFirstRepeat)
{
    CFakeGraphics graphics;
    CGameContentMgr content;
    CLogCapture log;
    // With subcat 5 each pack hands the choice on to its content: 1 asks 2, 2 asks 1, and the
    // repeat ends the walk with the graphic of pack 1. Without that stop the two would call each
    // other forever.
    auto* pA = AddDef<CShopPackDef>(content, R"({"ID":1,"grafic":"a.png","subcat":5,"objectId":2})");
    AddDef<CShopPackDef>(content, R"({"ID":2,"grafic":"b.png","subcat":5,"objectId":1})");
    EXPECT_EQ(CFakeGraphics::Get(pA->CreateGraphicSprite())->strFrame, "a.png");
    EXPECT_EQ(CFakeGraphics::Get(pA->CreateIconSprite())->strFrame, "a.png");
    EXPECT_TRUE(log.Contains("ERROR: CShopPackDef::CreateGraphicSprite(): pack 1 contains itself"));
    // The shortest cycle: the pack is its own content, so the first step is already the repeat.
    auto* pSelf = AddDef<CShopPackDef>(content, R"({"ID":3,"grafic":"c.png","subcat":5,"objectId":3})");
    EXPECT_EQ(CFakeGraphics::Get(pSelf->CreateGraphicSprite())->strFrame, "c.png");
}
} // namespace
