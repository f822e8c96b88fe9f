/*
 * Checks CProfileMgr as holder of the item catalogue and colour palette, as reader and writer of
 * crest strings, as generator of random crests and kits, and as judge of album prizes. A fixture
 * loads the content, with files replaced where a test needs its own catalogue or prizes; many
 * tests then start a game and use its player's manager, while others initialise a manager of their
 * own. Palette indices link the parts: strings store them, random tints come from the palette, and
 * a won prize can append a colour.
 */
#include "classes/common/data/CProfileMgr.h"

#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CProfileItemDef.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
constexpr SColorRGB kWhite{255, 255, 255};
constexpr SColorRGB kBlack{0, 0, 0};
constexpr SColorRGB kRed{200, 0, 0};
constexpr SColorRGB kGreen{0, 200, 0};
constexpr SColorRGB kBlue{0, 0, 200};

// The local player's palette: 0 white, 1 black, 2 red, 3 green, 4 blue.
class CProfileMgrTest : public CRecordTest
{
protected:
    // The base loads the content first and NewGame runs after it, so a derived fixture's replaced
    // files are in place when the player's manager reads them.
    explicit CProfileMgrTest(const std::map<std::string, std::string>& replacedFiles = {})
        : CRecordTest(replacedFiles), m_player(NewGame())
    {
    }

    static TProfileItem Layer(int32_t nItem, SColorRGB base, SColorRGB detail)
    {
        TProfileItem layer;
        layer.itemId = nItem;
        layer.baseColor = base;
        layer.detailColor = detail;
        return layer;
    }
    // A manager of the content's catalogue without an owner.
    static std::unique_ptr<CProfileMgr> MakeMgr()
    {
        auto pMgr = std::make_unique<CProfileMgr>();
        EXPECT_TRUE(pMgr->Init(nullptr, {}));
        return pMgr;
    }
    static std::string
    PrizeJson(int32_t nID, int nCondition, int32_t nGraphic, int nQuantity,
              const std::string& strLists = R"("categories":[],"countries":[],"positions":[],"ids":[])")
    {
        // strLists is spliced in as raw text before the closing brace, so it must be a
        // comma-separated run of keys without braces of its own.
        return "{\"ID\":" + std::to_string(nID) + ",\"condition\":" + std::to_string(nCondition) +
               ",\"graphicId\":" + std::to_string(nGraphic) + ",\"quantity\":" + std::to_string(nQuantity) + "," +
               strLists + "}";
    }

    CGamePlayerData& m_player;
};

TEST_F(CProfileMgrTest, TheCatalogueAndPaletteComeFromTheInitialItems)
{
    const CProfileMgr& mgr = m_player.GetProfileMgr();
    EXPECT_EQ(mgr.GetPalette(), (std::vector<SColorRGB>{kWhite, kBlack, kRed, kGreen, kBlue}));
    EXPECT_EQ(mgr.GetItems(1, 1).size(), 1u);
    EXPECT_TRUE(mgr.GetItems(7, 7).empty());
    const CProfileMgr::TItemList crestPieces = mgr.GetCategoryItems(1);
    ASSERT_EQ(crestPieces.size(), 3u);
    EXPECT_EQ(crestPieces[0]->GetID(), 21);
    EXPECT_EQ(crestPieces[2]->GetID(), 12);
    EXPECT_EQ(CProfileMgr::Get(), &mgr);
    EXPECT_EQ(CProfileMgr::GetPaletteIndex(kGreen), 3);
    EXPECT_EQ(CProfileMgr::GetPaletteIndex({1, 2, 3}), -1);
    EXPECT_EQ(CProfileMgr::GetPaletteColor(4), kBlue);
    // Five colours make 4 the last valid index; one past it and -1 both give black instead of
    // failing.
    EXPECT_EQ(CProfileMgr::GetPaletteColor(5), kBlack);
    EXPECT_EQ(CProfileMgr::GetPaletteColor(-1), kBlack);
}

TEST_F(CProfileMgrTest, TheCrestStringOfTheExampleReadsAndWritesBack)
{
    const std::vector<TProfileItem> layers = {Layer(12, kBlue, kWhite), Layer(20, kGreen, kWhite), TProfileItem(),
                                              TProfileItem()};
    // Item 12 in blue and white writes as "12:4-0;" from palette indices 4 and 0. Empty layers
    // write nothing, and reading fills the list up to four again.
    EXPECT_EQ(CProfileMgr::BuildProfileString(layers), "12:4-0;20:3-0;");
    const std::vector<TProfileItem> parsed = CProfileMgr::ParseProfileString("12:4-0;20:3-0;");
    ASSERT_EQ(parsed.size(), 4u);
    EXPECT_EQ(parsed[0], Layer(12, kBlue, kWhite));
    EXPECT_EQ(parsed[1], Layer(20, kGreen, kWhite));
    EXPECT_EQ(parsed[2], TProfileItem::MakeEmptyLayer());
    EXPECT_EQ(CProfileMgr::BuildProfileString(parsed), "12:4-0;20:3-0;");
}

struct SParseCase
{
    const char* name;
    const char* szText;
    // -2 is the item ID of an empty layer; a text with fewer than four tokens is padded with it.
    std::vector<int32_t> itemIds;
    const char* szWritten;
};

class CCrestStringTest : public CProfileMgrTest, public testing::WithParamInterface<SParseCase>
{
};

TEST_P(CCrestStringTest, ParsesEveryReadableTokenAndKeepsTheRest)
{
    const std::vector<TProfileItem> layers = CProfileMgr::ParseProfileString(GetParam().szText);
    std::vector<int32_t> itemIds;
    for (const TProfileItem& layer : layers)
        itemIds.push_back(layer.itemId);
    EXPECT_EQ(itemIds, GetParam().itemIds);
    EXPECT_EQ(CProfileMgr::BuildProfileString(layers), GetParam().szWritten);
}

// An unreadable token keeps its slot on reading but is skipped on writing:
// "12:4-0;garbage;20:3-0;" reads as 12, -2, 20, -2 and writes "12:4-0;20:3-0;", where item 20 is
// in second place. The empty text between two separators is no token, so "12:0-1;;20:2-3" gives
// item 20 the second slot. In "12:-1-2;" the base index -1 reads as black, which writes as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CCrestStringTest,
    testing::Values(SParseCase{"Empty", "", {-2, -2, -2, -2}, ""},
                    SParseCase{"FiveLayers",
                               "12:0-0;20:1-1;21:2-2;12:3-3;20:4-4;",
                               {12, 20, 21, 12, 20},
                               "12:0-0;20:1-1;21:2-2;12:3-3;20:4-4;"},
                    SParseCase{"AdjacentSeparators", "12:0-1;;20:2-3", {12, 20, -2, -2}, "12:0-1;20:2-3;"},
                    SParseCase{"UnknownItemIsDroppedWhenWritten", "7:0-0;12:2-2;", {7, 12, -2, -2}, "12:2-2;"},
                    // A token from another player that cannot be read is an empty layer; the others stay.
                    SParseCase{"UnreadableToken", "12:4-0;garbage;20:3-0;", {12, -2, 20, -2}, "12:4-0;20:3-0;"},
                    SParseCase{"TokenWithoutDash", "12:4;20:3-0;", {-2, 20, -2, -2}, "20:3-0;"},
                    SParseCase{"OldMinusOneToken", "12:-1-2;", {12, -2, -2, -2}, "12:1-2;"}),
    [](const auto& info) { return info.param.name; });

TEST_F(CProfileMgrTest, AnIndexOutsideThePaletteDrawsBlackAndAForeignColourWritesItsNearest)
{
    const std::vector<TProfileItem> layers = CProfileMgr::ParseProfileString("12:999-2;");
    EXPECT_EQ(layers[0].baseColor, kBlack);
    EXPECT_EQ(layers[0].detailColor, kRed);
    EXPECT_EQ(layers[0].frameColor, kWhite);
    // Every written token reads back: (250, 240, 230) is nearest to white, (10, 20, 180) to blue.
    const std::string strText = CProfileMgr::BuildLayerString(Layer(20, {250, 240, 230}, {10, 20, 180}));
    // The distances per channel are 5, 15, 25 to white against 250, 240, 230 to black, and 10, 20,
    // 20 to blue against 10, 20, 180 to black. Reading back therefore gives the palette colours,
    // not the original ones.
    EXPECT_EQ(strText, "20:0-4;");
    EXPECT_EQ(CProfileMgr::ParseProfileString(strText)[0], Layer(20, kWhite, kBlue));
}

TEST_F(CProfileMgrTest, ARandomCrestHasThreeTintedLayersAndAnEmptyFourth)
{
    for (uint32_t uSeed = 1; uSeed < 60; ++uSeed)
    {
        m_random.SetState(uSeed);
        std::vector<TProfileItem> crest;
        m_player.GetProfileMgr().GenerateRandomShield(crest);
        ASSERT_EQ(crest.size(), 4u);
        // The catalogue has one piece for each of these three places, so the items are the same
        // for every seed tried and the colours are what varies.
        EXPECT_EQ(crest[0].itemId, 12);
        EXPECT_EQ(crest[1].itemId, 20);
        EXPECT_EQ(crest[2].itemId, 21);
        EXPECT_EQ(crest[3], TProfileItem());
        for (int i = 1; i <= 2; ++i)
        {
            EXPECT_NE(crest[i].baseColor, crest[i].detailColor) << uSeed;
            EXPECT_NE(crest[i].baseColor, kBlack) << uSeed;
            EXPECT_NE(crest[i].detailColor, kBlack) << uSeed;
        }
    }
}

// Catalogue: a base piece that keeps its colours, a blazon and red.
class CTmCrestTest : public CProfileMgrTest
{
protected:
    CTmCrestTest()
        : CProfileMgrTest({{"ProfileItems.json", R"([{"ID":40,"category":1,"subcategory":0,"tm":true},
                            {"ID":20,"category":1,"subcategory":1},{"ID":502,"category":2,"color":"200,0,0"},
                            {"ID":41,"category":0,"subcategory":2,"tm":true}])"}})
    {
    }
};

TEST_F(CTmCrestTest, ACrestPieceThatKeepsItsColoursMakesTheWholeCrest)
{
    std::vector<TProfileItem> crest;
    // Piece 40 carries the tm flag, so the blazon is left out although item 20 exists, and red is
    // not used although the palette has it.
    MakeMgr()->GenerateRandomShield(crest);
    EXPECT_EQ(crest,
              (std::vector<TProfileItem>{Layer(40, kWhite, kWhite), TProfileItem(), TProfileItem(), TProfileItem()}));
}

TEST_F(CTmCrestTest, AKitThatKeepsItsColoursIsUntinted)
{
    TProfileItem kit;
    kit.frameColor = {1, 2, 3};
    MakeMgr()->GenerateRandomShirt(kit);
    EXPECT_EQ(kit.itemId, 41);
    EXPECT_EQ(kit.baseColor, kWhite);
    EXPECT_EQ(kit.detailColor, kWhite);
    EXPECT_EQ(kit.frameColor, (SColorRGB{1, 2, 3}));
}

struct SPaletteCase
{
    const char* name;
    std::vector<SColorRGB> palette;
    SColorRGB base;
    SColorRGB detail;
};

// A blazon and the case's colours.
std::string PaletteItems(const std::vector<SColorRGB>& palette)
{
    // For {kRed} this gives the blazon and {"ID":600,"category":2,"color":"200,0,0"}. IDs count up
    // from 600, so two equal colours are still two items.
    std::string strJson = R"([{"ID":20,"category":1,"subcategory":1})";
    int32_t nID = 600;
    for (const SColorRGB& color : palette)
        strJson += R"(,{"ID":)" + std::to_string(nID++) + R"(,"category":2,"color":")" + std::to_string(color.r) + "," +
                   std::to_string(color.g) + "," + std::to_string(color.b) + R"("})";
    return strJson + "]";
}

class CShortPaletteTest : public CRecordTest, public testing::WithParamInterface<SPaletteCase>
{
protected:
    // googletest sets the parameter before it constructs the fixture, so GetParam() can already be
    // used for the base class.
    CShortPaletteTest() : CRecordTest({{"ProfileItems.json", PaletteItems(GetParam().palette)}}) {}
};

// Without two usable colours the draws give up and take the first two palette colours.
TEST_P(CShortPaletteTest, RandomColoursEndWithoutTwoUsableColours)
{
    CProfileMgr mgr;
    EXPECT_TRUE(mgr.Init(nullptr, {}));
    std::vector<TProfileItem> crest;
    mgr.GenerateRandomShield(crest);
    EXPECT_EQ(crest[1].itemId, 20);
    EXPECT_EQ(crest[1].baseColor, GetParam().base);
    EXPECT_EQ(crest[1].detailColor, GetParam().detail);
}

// Usable means two different colours that are not black. {kRed} lacks a second entry, which reads
// as black; {kBlack, kRed} is taken in palette order, black included; {kRed, kRed} gives equal
// base and detail. With no palette at all both are black.
INSTANTIATE_TEST_SUITE_P(Cases, CShortPaletteTest,
                         testing::Values(SPaletteCase{"Empty", {}, kBlack, kBlack},
                                         SPaletteCase{"OnlyBlack", {kBlack}, kBlack, kBlack},
                                         SPaletteCase{"OneColour", {kRed}, kRed, kBlack},
                                         SPaletteCase{"OneColourAndBlack", {kBlack, kRed}, kBlack, kRed},
                                         SPaletteCase{"TwiceTheSame", {kRed, kRed}, kRed, kRed}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CProfileMgrTest, ARandomKitIsAKitItemInPaletteColoursOrUntinted)
{
    TProfileItem kit;
    kit.frameColor = {1, 2, 3};
    m_player.GetProfileMgr().GenerateRandomShirt(kit);
    EXPECT_TRUE(kit.itemId == 30 || kit.itemId == 31);
    // An untinted kit is white, which is palette index 0, so the check covers both outcomes.
    EXPECT_GE(CProfileMgr::GetPaletteIndex(kit.baseColor), 0);
    EXPECT_GE(CProfileMgr::GetPaletteIndex(kit.detailColor), 0);
    EXPECT_EQ(kit.frameColor, (SColorRGB{1, 2, 3}));
}

// A prize of every card, for 15 cards, that gives a colour.
class CAlbumPrizeTest : public CProfileMgrTest
{
protected:
    CAlbumPrizeTest() : CProfileMgrTest({{"AlbumPrizes.json", "[" + PrizeJson(900, 1, 505, 15) + "]"}}) {}
};

TEST_F(CAlbumPrizeTest, APrizeIsWonOnceWhenTheCountReachesItsQuantity)
{
    CProfileMgr& mgr = m_player.GetProfileMgr();
    std::vector<int32_t> won;
    struct SListener
    {
        std::vector<int32_t>* pWon;
        void On(const CAlbumPrizeDef* pPrize) { pWon->push_back(pPrize->GetID()); }
    } listener{&won};
    // Declared after listener and so destroyed first, before the object it points to.
    TEventListener<const CAlbumPrizeDef*> connection;
    connection.Connect(mgr.OnAlbumPrizeWon, &listener, &SListener::On);
    // The 13 starting cards and this one make 14, one short; 33001 makes 15 and wins.
    m_player.AddCard(33000, false);
    EXPECT_EQ(mgr.GetAlbumPrizeProgress(*m_content.GetDef<CAlbumPrizeDef>(900)), 14);
    EXPECT_TRUE(won.empty());
    m_player.AddCard(33001, false);
    EXPECT_EQ(won, std::vector<int32_t>{900});
    EXPECT_TRUE(mgr.IsAlbumPrizeWon(900));
    EXPECT_EQ(mgr.GetPalette().back(), (SColorRGB{10, 10, 10}));
    m_player.AddCard(33002, false);
    m_player.AddCard(33002, false);
    EXPECT_EQ(won, std::vector<int32_t>{900});
    // Card 33002 is the sixteenth, yet a won prize reports its quantity, 15.
    EXPECT_EQ(mgr.GetAlbumPrizeProgress(*m_content.GetDef<CAlbumPrizeDef>(900)), 15);
    EXPECT_NE(SaveText(m_player).find(R"("albumpzIds":[900])"), std::string::npos);
}

struct SPrizeCase
{
    const char* name;
    int32_t nCondition;
    // The prize's four lists as design text.
    const char* szLists;
    int nProgress;
};

class CPrizeProgressTest : public CProfileMgrTest, public testing::WithParamInterface<SPrizeCase>
{
};

// Over the starting cards: 20000 to 20012, categories i mod 5, Spanish up to 20005 and Italian after, positions
// 0 1 1 1 1 2 2 2 2 3 3 0 1.
TEST_P(CPrizeProgressTest, CountsTheCardsThatMatchTheCondition)
{
    const CAlbumPrizeDef* pPrize =
        AddDef<CAlbumPrizeDef>(PrizeJson(950, GetParam().nCondition, 12, 100, GetParam().szLists));
    EXPECT_EQ(m_player.GetProfileMgr().GetAlbumPrizeProgress(*pPrize), GetParam().nProgress);
}

// Categories 0, 0, 4 add up per list entry: category 0 has cards 0, 5 and 10, category 4 has 4 and
// 9, so 3 + 3 + 2 = 8. Pairs join country and position by index: ESP with 1 gives cards 1 to 4 and
// ITA with 2 gives 6 to 8, in all 7. With a single position, ITA takes it and counts 3, and ESP
// counts nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPrizeProgressTest,
    testing::Values(
        SPrizeCase{"AllCards", 1, R"("categories":[],"countries":[],"positions":[],"ids":[])", 13},
        SPrizeCase{"Categories", 1, R"("categories":[0,0,4],"countries":[],"positions":[],"ids":[])", 8},
        SPrizeCase{"Countries", 2, R"("categories":[],"countries":["ITA","FRA"],"positions":[],"ids":[])", 7},
        SPrizeCase{"Positions", 3, R"("categories":[],"countries":[],"positions":[0,3],"ids":[])", 4},
        SPrizeCase{"Ids", 4, R"("categories":[],"countries":[],"positions":[],"ids":[20000,20012,33333])", 2},
        SPrizeCase{"Pairs", 5, R"("categories":[],"countries":["ESP","ITA"],"positions":[1,2],"ids":[])", 7},
        // Countries without a position of their own count as no match.
        SPrizeCase{"PairsWithShortPositions", 5,
                   R"("categories":[],"countries":["ITA","ESP"],"positions":[2],"ids":[])", 3},
        SPrizeCase{"Nothing", 0, R"("categories":[],"countries":[],"positions":[],"ids":[])", 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(CProfileMgrTest, AfterAReloadWonColoursFollowTheInitialOnesByPrizeId)
{
    AddDef<CAlbumPrizeDef>(PrizeJson(902, 0, 506, 1));
    AddDef<CAlbumPrizeDef>(PrizeJson(901, 0, 507, 1));
    CLogCapture log;
    CProfileMgr mgr;
    EXPECT_TRUE(mgr.Init(&m_player, {902, 901, 999}));
    // Prize 901 gives (2, 2, 2) and 902 gives (1, 1, 1). The order is by prize ID, neither that of
    // the list passed in nor that in which the definitions were added.
    EXPECT_EQ(mgr.GetPalette(), (std::vector<SColorRGB>{kWhite, kBlack, kRed, kGreen, kBlue, {2, 2, 2}, {1, 1, 1}}));
    EXPECT_TRUE(log.Contains("WARN: CProfileMgr::Init(): won album prize 999 has no definition"));
    // Condition 0 counts no cards, so the 1 comes from a won prize reporting its quantity.
    EXPECT_EQ(mgr.GetAlbumPrizeProgress(*m_content.GetDef<CAlbumPrizeDef>(901)), 1);
}
} // namespace
