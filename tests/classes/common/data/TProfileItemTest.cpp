/*
 * Checks how a profile item, and the team profile that uses such items for its shirt and crest
 * layers, are stored and read back. The block tests compare exact JSON text, so key order and
 * omitted keys count as part of the format. The text tests cover the short "id:base-detail;" form,
 * whose colours are palette indices, and so run on a fixture that starts a new game first. Load
 * tests on a single item prefill it, which lets a case tell a value left alone from one reset.
 */
#include "classes/common/data/TProfileItem.h"

#include "classes/common/data/TTeamProfile.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
// An item with ID -2 is empty and saves no colours. With a real ID both BC and DC are written,
// while frameColor stays out of the block even when it is set, as here to 4,4,4.
TEST(TProfileItemTest, ADefaultItemSavesOnlyItsEmptyId)
{
    EXPECT_EQ(SaveBlock(TProfileItem()), R"({"pII":-2})");
    TProfileItem item;
    item.itemId = 7;
    item.baseColor = {1, 2, 3};
    item.detailColor = {250, 0, 9};
    item.frameColor = {4, 4, 4};
    EXPECT_EQ(SaveBlock(item), R"({"pII":7,"BC":[1,2,3],"DC":[250,0,9]})");
}

struct SItemLoadCase
{
    const char* name;
    const char* szStored;
    int32_t nItemId;
    SColorRGB base;
    SColorRGB detail;
};

class TProfileItemLoadTest : public testing::TestWithParam<SItemLoadCase>
{
};

// The 9s and 8s are neither black nor any stored colour, so they survive only if the load leaves
// the colours untouched.
TEST_P(TProfileItemLoadTest, LoadsOverWhatTheItemHeld)
{
    TProfileItem item;
    item.baseColor = {9, 9, 9};
    item.detailColor = {8, 8, 8};
    LoadBlock(item, GetParam().szStored);
    EXPECT_EQ(item.itemId, GetParam().nItemId);
    EXPECT_EQ(item.baseColor, GetParam().base);
    EXPECT_EQ(item.detailColor, GetParam().detail);
}

// ID -2 ends the load before the colours, so the stored 1,1,1 is ignored. A missing ID reads as 0,
// which is not the empty ID, so the colours are read too and come out black. Elements keep their
// low byte: 256 gives 0, 511 gives 255 and -1 gives 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, TProfileItemLoadTest,
    testing::Values(
        SItemLoadCase{"EmptyKeepsColours", R"({"pII":-2,"BC":[1,1,1]})", -2, {9, 9, 9}, {8, 8, 8}},
        SItemLoadCase{"NoIdReadsZeroAndBlack", R"({})", 0, {0, 0, 0}, {0, 0, 0}},
        SItemLoadCase{
            "LowBytesAndMissingElements", R"({"pII":3,"BC":[256,511,-1],"DC":[7]})", 3, {0, 255, 255}, {7, 0, 0}},
        SItemLoadCase{
            "MistypedElementsReadZero", R"({"pII":3,"BC":["r",2,3],"DC":[{},"z",1]})", 3, {0, 2, 3}, {0, 0, 1}}),
    [](const auto& info) { return info.param.name; });

// The shirt is stored flat under its own keys and keeps its colours even with ID -2, whereas an
// empty crest layer is reduced to its ID.
TEST(TTeamProfileTest, ADefaultProfileSavesFourEmptyLayersAndThreeEmptyTrophies)
{
    EXPECT_EQ(SaveBlock(TTeamProfile()),
              R"({"teamName":"","trophyIds":[-1,-1,-1],"shirtDID":-2,"shirtBC":[255,255,255],"shirtDC":[255,255,255],)"
              R"("numShieldElements":4,"shieldItem0":{"pII":-2},"shieldItem1":{"pII":-2},"shieldItem2":{"pII":-2},)"
              R"("shieldItem3":{"pII":-2}})");
}

struct STrophyCase
{
    const char* name;
    const char* szStored;
    // The list as held in memory, which may be empty or longer than the three saved.
    std::vector<int32_t> loaded;
    // Searched for as a part of the saved text, so the other profile keys don't matter here.
    const char* szSavedTrophies;
};

class TTeamProfileTrophyTest : public testing::TestWithParam<STrophyCase>
{
};

TEST_P(TTeamProfileTrophyTest, TrophiesFillToThreeAndSaveThree)
{
    TTeamProfile profile;
    LoadBlock(profile, GetParam().szStored);
    EXPECT_EQ(profile.trophyIds, GetParam().loaded);
    EXPECT_NE(SaveBlock(profile).find(GetParam().szSavedTrophies), std::string::npos) << SaveBlock(profile);
}

// A stored array is padded with -1 up to three, but a longer one stays whole in memory and loses
// its fourth entry on saving. Without an array the list is empty and the padding happens on
// saving. A mistyped entry becomes -1, not 0 as in a colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, TTeamProfileTrophyTest,
    testing::Values(
        STrophyCase{"One", R"({"trophyIds":[7]})", {7, -1, -1}, R"("trophyIds":[7,-1,-1])"},
        STrophyCase{"Four", R"({"trophyIds":[1,2,3,4]})", {1, 2, 3, 4}, R"("trophyIds":[1,2,3])"},
        STrophyCase{"Absent", R"({})", {}, R"("trophyIds":[-1,-1,-1])"},
        STrophyCase{"NotAnArray", R"({"trophyIds":5})", {}, R"("trophyIds":[-1,-1,-1])"},
        STrophyCase{"MistypedAreEmptySlots", R"({"trophyIds":["x",4,{}]})", {-1, 4, -1}, R"("trophyIds":[-1,4,-1])"}),
    [](const auto& info) { return info.param.name; });

// Missing keys do not fall back to the defaults of a new profile: the shirt ID reads 0 instead of
// -2, the detail colour black instead of white, and the four default layers are gone.
TEST(TTeamProfileTest, AProfileWithoutLayerCountHasNoLayers)
{
    TTeamProfile profile;
    LoadBlock(profile, R"({"teamName":"Reds","shirtBC":[1,2,3]})");
    EXPECT_TRUE(profile.shieldLayers.empty());
    EXPECT_EQ(profile.shirt.itemId, 0);
    EXPECT_EQ(profile.shirt.baseColor, (SColorRGB{1, 2, 3}));
    EXPECT_EQ(profile.shirt.detailColor, (SColorRGB{0, 0, 0}));
    EXPECT_EQ(SaveBlock(profile), R"({"teamName":"Reds","trophyIds":[-1,-1,-1],"shirtDID":0,"shirtBC":[1,2,3],)"
                                  R"("shirtDC":[0,0,0],"numShieldElements":0})");
}

// The frame colour is not in the stored text, so a loaded layer has it white.
TEST(TTeamProfileTest, AStoredProfileRoundTrips)
{
    const char* szStored = R"({"teamName":"Blues","trophyIds":[4,-1,9],"shirtDID":31,"shirtBC":[10,20,30],)"
                           R"("shirtDC":[40,50,60],"numShieldElements":2,"shieldItem0":{"pII":12,"BC":[200,0,0],)"
                           R"("DC":[0,0,0]},"shieldItem1":{"pII":-2}})";
    TTeamProfile profile;
    LoadBlock(profile, szStored);
    EXPECT_EQ(SaveBlock(profile), szStored);
    EXPECT_EQ(profile.shieldLayers[0].frameColor, (SColorRGB{255, 255, 255}));
}

// The count fits an int32_t, so it reaches the limit check as a large positive number. Layers
// below the limit are still read, and a negative count empties the list left by the previous load.
TEST(TTeamProfileTest, AnAbsurdLayerCountFromAnotherPlayerIsCut)
{
    CLogCapture log;
    TTeamProfile profile;
    LoadBlock(profile, R"({"numShieldElements":2000000000,"shieldItem1":{"pII":5}})");
    EXPECT_EQ(profile.shieldLayers.size(), static_cast<size_t>(TTeamProfile::kMaxShieldLayers));
    EXPECT_EQ(profile.shieldLayers[1].itemId, 5);
    EXPECT_TRUE(log.Contains("WARN: TTeamProfile::Load(): too many crest layers: 2000000000, kept 64"));
    LoadBlock(profile, R"({"numShieldElements":-3})");
    EXPECT_TRUE(profile.shieldLayers.empty());
}

// The text form reads and writes palette indices of the local player's palette.
class TProfileItemTextTest : public CRecordTest
{
protected:
    TProfileItemTextTest() { NewGame(); }
};

struct SWriteCase
{
    const char* name;
    SColorRGB base;
    SColorRGB detail;
    const char* szText;
    // Differs from base when that colour is not in the palette, since the text can hold only an
    // index.
    SColorRGB readBase;
    SColorRGB readDetail;
};

class TProfileItemToTextTest : public TProfileItemTextTest, public testing::WithParamInterface<SWriteCase>
{
};

// A colour outside the palette is written as the nearest palette colour, so that what is written reads back.
TEST_P(TProfileItemToTextTest, WritesPaletteIndicesThatReadBack)
{
    TProfileItem item;
    item.itemId = 31;
    item.baseColor = GetParam().base;
    item.detailColor = GetParam().detail;
    EXPECT_EQ(item.ToString(), GetParam().szText);
    TProfileItem read;
    read.FromString(item.ToString());
    EXPECT_EQ(read.itemId, 31);
    EXPECT_EQ(read.baseColor, GetParam().readBase);
    EXPECT_EQ(read.detailColor, GetParam().readDetail);
}

// The palette entries used are 0 white, 1 black, 2 red, 3 green and 4 blue. 190,20,10 is nearest
// to 200,0,0 and is written as 2; 1,2,3 is nearest to black and is written as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TProfileItemToTextTest,
    testing::Values(SWriteCase{"PaletteColours", {255, 255, 255}, {0, 0, 200}, "31:0-4;", {255, 255, 255}, {0, 0, 200}},
                    SWriteCase{"NearestColours", {190, 20, 10}, {1, 2, 3}, "31:2-1;", {200, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

struct STextCase
{
    const char* name;
    const char* szText;
    int32_t nItemId;
    SColorRGB base;
    SColorRGB detail;
};

class TProfileItemFromTextTest : public TProfileItemTextTest, public testing::WithParamInterface<STextCase>
{
};

TEST_P(TProfileItemFromTextTest, ReadsATokenOrMakesAnEmptyLayer)
{
    TProfileItem item;
    item.itemId = 99;
    item.baseColor = {5, 5, 5};
    item.detailColor = {6, 6, 6};
    item.FromString(GetParam().szText);
    EXPECT_EQ(item.itemId, GetParam().nItemId);
    EXPECT_EQ(item.baseColor, GetParam().base);
    EXPECT_EQ(item.detailColor, GetParam().detail);
}

// Empty text leaves the item as it was, while malformed text turns it into an empty layer with
// black colours. In "20:-1--1;" the dash right after the colon is a sign and the next one
// separates the indices; both are -1, outside the palette, and so read as black.
INSTANTIATE_TEST_SUITE_P(
    Cases, TProfileItemFromTextTest,
    testing::Values(STextCase{"EmptyChangesNothing", "", 99, {5, 5, 5}, {6, 6, 6}},
                    STextCase{"NoSemicolon", "20:3-2", 20, {0, 200, 0}, {200, 0, 0}},
                    STextCase{"TrailingTextIgnored", "20:3-2xyz", 20, {0, 200, 0}, {200, 0, 0}},
                    STextCase{"IndexOutsideThePaletteIsBlack", "20:999-0", 20, {0, 0, 0}, {255, 255, 255}},
                    // What older writers made of colours outside the palette.
                    STextCase{"MinusOneIndices", "20:-1--1;", 20, {0, 0, 0}, {0, 0, 0}},
                    STextCase{"MinusOneBase", "20:-1-4;", 20, {0, 0, 0}, {0, 0, 200}},
                    STextCase{"NoColon", "20", -2, {0, 0, 0}, {0, 0, 0}},
                    STextCase{"NoDash", "20:3", -2, {0, 0, 0}, {0, 0, 0}},
                    STextCase{"NoNumbers", "a:b-c", -2, {0, 0, 0}, {0, 0, 0}},
                    STextCase{"EmptyPieces", ":-;", -2, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return info.param.name; });
} // namespace
