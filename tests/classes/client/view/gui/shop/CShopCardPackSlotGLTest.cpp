#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/shop/CShopCardPackSlot.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"

#include <cjson/cJSON.h>

#include <algorithm>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
class CShopCardPackSlotGLTest : public shop_test::ShopGLTest
{
protected:
    CShopCardPackSlot* Tile(int32_t nPack)
    {
        CShopCardPackSlot::TSlotInitInfo info;
        info.pack = CGameContentMgr::GetInstance()->GetDef<CShopPackDef>(nPack);
        CShopCardPackSlot* pTile = ScreenKit::Make<CShopCardPackSlot>(info);
        if (pTile != nullptr)
            City()->GetScreensLayer()->addChild(pTile);
        return pTile;
    }
    static bool Available(CShopCardPackSlot* pTile)
    {
        return pTile->GetCoinButton()->GetControlButton()->isEnabled() &&
               Text(pTile->GetDescription()) == L(pTile->GetPack()->GetDescription());
    }
};

// A once-a-day pack goes grey for the rest of the day once bought; a tile made on the next server day offers it
// again.
TEST_F(CShopCardPackSlotGLTest, AOnceADayPackIsOfferedOnceADay)
{
    CLogCapture log;
    CShopCardPackSlot* pTile = Tile(5209);
    ASSERT_NE(pTile, nullptr);
    EXPECT_TRUE(Available(pTile));
    EXPECT_EQ(Text(pTile->GetCoinPrice()), GameUtils::FormatNumber(2500, 1));
    EXPECT_EQ(Text(pTile->GetCoins()), L("##IDS_REQ_HAVE##") + ": " + GameUtils::FormatNumber(Player().GetCoins(), 1));
    const int32_t nCoins = Player().GetCoins();
    pTile->OnBuyCoins();
    Frames(2);
    EXPECT_EQ(Player().GetCoins(), nCoins - 2500);
    EXPECT_TRUE(log.Contains("INFO: screen: push COpenCardPackLayer"));
    EXPECT_FALSE(Available(pTile));
    EXPECT_EQ(Text(pTile->GetDescription()), L("##IDS_SHOP_PACK_OFF##"));
    // The player's coins follow on the tile.
    EXPECT_EQ(Text(pTile->GetCoins()), L("##IDS_REQ_HAVE##") + ": " + GameUtils::FormatNumber(nCoins - 2500, 1));
    EXPECT_FALSE(Available(Tile(5202)));
    Clock() += 86400;
    EXPECT_TRUE(Available(Tile(5202)));
}

// Each pack's picture fills the middle of its tile: inside it, clear of the name above and the text below, and at
// least half as wide as the tile (a picture left at its icon size sat lost in an empty panel).
TEST_F(CShopCardPackSlotGLTest, EachPacksPictureFillsTheMiddleOfItsTile)
{
    for (int32_t nPack : {1060, 1061, 1062, 5202, 5209})
    {
        SCOPED_TRACE(nPack);
        CShopCardPackSlot* pTile = Tile(nPack);
        ASSERT_NE(pTile, nullptr);
        Frames(1);
        ASSERT_NE(pTile->GetPackImage(), nullptr);
        const NodeBounds::SBox tile = NodeBounds::BoxOf(pTile);
        const NodeBounds::SBox picture = NodeBounds::BoxOf(pTile->GetPackImage());
        EXPECT_TRUE(picture.Inside(tile)) << picture << " in " << tile;
        EXPECT_FALSE(picture.Overlaps(NodeBounds::BoxOf(pTile->GetName()))) << picture;
        EXPECT_FALSE(picture.Overlaps(NodeBounds::BoxOf(pTile->GetDescription()))) << picture;
        EXPECT_GE(picture.fRight - picture.fLeft, (tile.fRight - tile.fLeft) * 0.5f) << picture << " in " << tile;
        EXPECT_NEAR((picture.fLeft + picture.fRight) / 2, (tile.fLeft + tile.fRight) / 2, 2.0f) << picture;
    }
}

// Coins short: the coin packs' list opens once, nothing is bought, and the coins line follows what the player
// holds when the list closes.
TEST_F(CShopCardPackSlotGLTest, CoinsShortOfferTheCoinPacks)
{
    CLogCapture log;
    CShopCardPackSlot* pTile = Tile(5209);
    Player().AddCoins(2000 - Player().GetCoins());
    pTile->OnBuyCoins();
    Settle();
    ASSERT_NE(TopAs<CListPopUp>(), nullptr);
    EXPECT_EQ(Player().GetCoins(), 2000);
    EXPECT_EQ(Text(pTile->GetCoins()), L("##IDS_REQ_HAVE##") + ": " + GameUtils::FormatNumber(2000, 1));
    EXPECT_TRUE(Available(pTile));
    // A second press while the list is open opens no second one.
    pTile->OnBuyCoins();
    Settle();
    EXPECT_EQ(log.Count("INFO: screen: push CListPopUp"), 1u);

    Player().AddCoins(500);
    TopAs<CListPopUp>()->OnClose();
    Settle();
    EXPECT_EQ(TopAs<CListPopUp>(), nullptr);
    EXPECT_EQ(Text(pTile->GetCoins()), L("##IDS_REQ_HAVE##") + ": " + GameUtils::FormatNumber(2500, 1));
    EXPECT_EQ(Player().GetCoins(), 2500);
}

struct SBuyCase
{
    const char* name;
    int32_t nGems;
    bool bDropped;
    bool bOpened;
    bool bPremiumShop;
};

class CShopCardPackBuyTest : public CShopCardPackSlotGLTest, public testing::WithParamInterface<SBuyCase>
{
};

// A pack bought for gems opens once its command is done; short of gems the premium shop opens; a command that
// never ends done opens nothing.
TEST_P(CShopCardPackBuyTest, APackBoughtForGemsOpensOnlyWhenDone)
{
    CLogCapture log;
    Main().SetBoolProp("nonBuyersPopupShown", true);
    Player().AddPremium(GetParam().nGems - Player().GetPremium());
    CShopCardPackSlot* pTile = Tile(1061);
    EXPECT_EQ(Text(pTile->GetPremiumPrice()), "45");
    pTile->OnBuyPremium();
    if (GetParam().bDropped)
        DropCommands();
    Frames(2);
    Settle();
    EXPECT_EQ(log.Contains("INFO: screen: push COpenCardPackLayer"), GetParam().bOpened);
    EXPECT_EQ(TopAs<CPremiumShopPopUp>() != nullptr, GetParam().bPremiumShop);
    EXPECT_FALSE(pTile->IsBuying());
    EXPECT_EQ(Blocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CShopCardPackBuyTest,
                         testing::Values(SBuyCase{"Done", 50, false, true, false},
                                         SBuyCase{"Dropped", 50, true, false, false},
                                         SBuyCase{"GemsShort", 44, false, false, true}),
                         [](const testing::TestParamInfo<SBuyCase>& info) { return std::string(info.param.name); });

struct STutorialCase
{
    const char* name;
    int32_t nExt;
    int32_t nSold;
    bool bLogged;
};

class CShopCardPackTutorialTest : public CShopCardPackSlotGLTest, public testing::WithParamInterface<STutorialCase>
{
protected:
    bool SkipsFirstRun() const override { return false; }
};

// A tutorial step that names a pack of its own sells that pack on the tile; one naming no shop pack leaves the
// tile's pack, and says so.
TEST_P(CShopCardPackTutorialTest, ATutorialStepSellsItsOwnPack)
{
    CLogCapture log;
    auto* pStep = CGameContentMgr::GetInstance()->GetDef<CQuestTutorialActionDef>(56005);
    ASSERT_NE(pStep, nullptr);
    cJSON* pJson = pStep->Save();
    cJSON_ReplaceItemInObject(pJson, "ext", cJSON_CreateNumber(GetParam().nExt));
    ASSERT_TRUE(pStep->Load(pJson));
    cJSON_Delete(pJson);
    ASSERT_NE(CGameWorld::GetTutorialMgr()->StartAction(56005, true), -1);
    CShopCardPackSlot* pTile = Tile(5209);
    pTile->OnBuyCoins();
    EXPECT_EQ(pTile->GetPack()->GetID(), GetParam().nSold);
    EXPECT_EQ(log.Contains("WARN: CShopCardPackSlot::OnBuyCoins(): the tutorial's pack 99999 is no shop pack: ignored"),
              GetParam().bLogged);
}

INSTANTIATE_TEST_SUITE_P(Steps, CShopCardPackTutorialTest,
                         testing::Values(STutorialCase{"TheStepsPack", 1060, 1060, false},
                                         STutorialCase{"NoSuchPack", 99999, 5209, true}),
                         [](const testing::TestParamInfo<STutorialCase>& info)
                         { return std::string(info.param.name); });
} // namespace
