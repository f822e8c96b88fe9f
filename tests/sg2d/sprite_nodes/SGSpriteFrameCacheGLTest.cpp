/*
 * Loads sprite sheets into the shared sprite-frame cache and checks which frames come out, with
 * what geometry and texture, and what happens to sheets that cannot be read. Small helpers build
 * the property-list text, and the fixture writes it into a temporary bundle, or the test parses it
 * from memory and hands the cache a dictionary. From there a sheet goes through the loader under
 * test, and the frames are looked up again by name. The format and bad-sheet tests run over tables
 * of cases, while the remaining tests cover reloading, texture lookup, name clashes, aliases,
 * content scale and copying. The cache is shared state that the fixture purges after a test, so a
 * test fills it from scratch.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/platform/SGPropertyListReader.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Fetches the shared cache afresh on each call instead of keeping a pointer, because the fixture
// purges that cache between tests and a stored pointer would outlive it.
SGSpriteFrameCache* cache()
{
    return SGSpriteFrameCache::sharedSpriteFrameCache();
}

// Builds a whole sheet from frame entries that are already joined into one string. When strTexture
// is empty the metadata gets no textureFileName key, so the loader has to work out the image from
// the plist's own name: "ui.plist" then needs "ui.png" beside it.
std::string Sheet(int nFormat, const std::string& strFrames, const std::string& strTexture = "")
{
    std::string strMetadata = Str("format", std::to_string(nFormat));
    if (!strTexture.empty())
        strMetadata += Str("textureFileName", strTexture);
    return Plist(Dict(Entry("frames", Dict(strFrames)) + Entry("metadata", Dict(strMetadata))));
}

// One frame named "f" in each sheet format, all describing the same trimmed, rotated-or-not image.
struct FormatCase
{
    const char* name;
    int nFormat;
    // The inside of the frame's dictionary; the test wraps it in Dict() and files it under the key
    // "f".
    std::string strEntry;
    // From here on come the expected values, in pixels.
    SGRect rect;
    bool bRotated;
    SGPoint offset;
    SGSize originalSize;
};

class FormatTest : public SGSpriteGLTest, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(FormatTest, ReadsTheFrameInPixels)
{
    const FormatCase& c = GetParam();
    // The image has to be there before the load, since a sheet whose texture is missing adds no
    // frames.
    WriteImage("sheet.png", Solid(64, 64, 255, 255, 255, 255));
    WriteFile("sheet.plist", Sheet(c.nFormat, Entry("f", Dict(c.strEntry))));
    cache()->addSpriteFramesWithFile("sheet.plist");

    SGSpriteFrame* pFrame = cache()->spriteFrameByName("f");
    ASSERT_NE(nullptr, pFrame);
    EXPECT_TRUE(pFrame->getRectInPixels().equals(c.rect));
    EXPECT_EQ(c.bRotated, pFrame->isRotated());
    EXPECT_TRUE(pFrame->getOffsetInPixels().equals(c.offset));
    EXPECT_TRUE(pFrame->getOriginalSizeInPixels().equals(c.originalSize));
    // Compares pointers: the frame must hold the very texture that the texture cache keeps under
    // the bare name "sheet.png", not a second copy of the image.
    EXPECT_EQ(SGTextureCache::sharedTextureCache()->textureForKey("sheet.png"), pFrame->getTexture());
}

// Some entries carry values that the loader must change or ignore. In format 0 a negative original
// size loses its sign, so -40 by -12 becomes 40 by 12. Format 1 has no rotation, so its "rotated"
// key leaves the frame unrotated. Format 3 takes the position from textureRect but the size from
// spriteSize: {{2,4},{99,99}} with {20,10} gives (2, 4, 20, 10), and the 99s would show up in the
// result if the wrong size were used.
const FormatCase kFormatCases[] = {
    {"Format0", 0,
     Str("x", "2") + Str("y", "4") + Str("width", "20") + Str("height", "10") + Str("offsetX", "4") +
         Str("offsetY", "-2") + Str("originalWidth", "40") + Str("originalHeight", "40"),
     SGRect(2, 4, 20, 10), false, SGPoint(4, -2), SGSize(40, 40)},
    {"Format0NegativeOriginalSize", 0,
     Str("x", "0") + Str("y", "0") + Str("width", "8") + Str("height", "8") + Str("originalWidth", "-40") +
         Str("originalHeight", "-12"),
     SGRect(0, 0, 8, 8), false, SGPoint(0, 0), SGSize(40, 12)},
    {"Format1", 1, Str("frame", "{{2,4},{20,10}}") + Str("offset", "{4,-2}") + Str("sourceSize", "{40,40}"),
     SGRect(2, 4, 20, 10), false, SGPoint(4, -2), SGSize(40, 40)},
    {"Format1IgnoresRotated", 1,
     Str("frame", "{{2,4},{20,10}}") + Str("offset", "{0,0}") + Str("sourceSize", "{20,10}") + Str("rotated", "1"),
     SGRect(2, 4, 20, 10), false, SGPoint(0, 0), SGSize(20, 10)},
    {"Format2Rotated", 2,
     Str("frame", "{{2,4},{20,10}}") + Str("offset", "{4,-2}") + Str("sourceSize", "{40,40}") +
         "<key>rotated</key><true/>",
     SGRect(2, 4, 20, 10), true, SGPoint(4, -2), SGSize(40, 40)},
    {"Format2NotRotated", 2,
     Str("frame", "{{2,4},{20,10}}") + Str("offset", "{0,0}") + Str("sourceSize", "{20,10}") +
         "<key>rotated</key><false/>",
     SGRect(2, 4, 20, 10), false, SGPoint(0, 0), SGSize(20, 10)},
    {"Format3", 3,
     Str("spriteSize", "{20,10}") + Str("spriteOffset", "{4,-2}") + Str("spriteSourceSize", "{40,40}") +
         Str("textureRect", "{{2,4},{99,99}}") + "<key>textureRotated</key><true/>",
     SGRect(2, 4, 20, 10), true, SGPoint(4, -2), SGSize(40, 40)},
};

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(SGSpriteFrameCacheGLTest, FormatTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SGSpriteFrameCacheGLTest : public SGSpriteGLTest
{
protected:
    // Writes the image and its sheet but loads nothing, so a test can decide when the cache first
    // sees them. The frame's name "a.png" is just a key in the sheet; no image of that name is
    // written.
    void WriteUiSheet()
    {
        WriteImage("ui.png", Solid(32, 32, 255, 0, 0, 255));
        WriteFile("ui.plist", Sheet(1, Entry("a.png", Dict(Str("frame", "{{0,0},{8,8}}") + Str("offset", "{0,0}") +
                                                           Str("sourceSize", "{8,8}")))));
    }
};

TEST_F(SGSpriteFrameCacheGLTest, LoadsASheetOncePerNameUntilItsFramesAreRemoved)
{
    WriteUiSheet();
    cache()->addSpriteFramesWithFile("ui.plist");
    ASSERT_NE(nullptr, cache()->spriteFrameByName("a.png"));
    EXPECT_TRUE(cache()->isLoaded("ui.plist"));

    // The file changes on disk; a second load does not read it again.
    WriteFile("ui.plist", Sheet(1, Entry("b.png", Dict(Str("frame", "{{0,0},{8,8}}")))));
    // The name is already marked as loaded, so this call returns without finding "b.png".
    cache()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("b.png"));

    // Removal goes by what the file says at this moment. It now lists "b.png", which was never
    // loaded, so "a.png" stays in the cache while the sheet's loaded mark is cleared. That cleared
    // mark is what lets the next load read the new content.
    cache()->removeSpriteFramesFromFile("ui.plist");
    EXPECT_FALSE(cache()->isLoaded("ui.plist"));
    EXPECT_NE(nullptr, cache()->spriteFrameByName("a.png")) << "only the frames the file names now are removed";
    cache()->addSpriteFramesWithFile("ui.plist");
    EXPECT_NE(nullptr, cache()->spriteFrameByName("b.png"));
}

TEST_F(SGSpriteFrameCacheGLTest, ASheetWithoutMetadataIsFormat0WithThePlistsPNG)
{
    WriteImage("art/items.png", Solid(16, 16, 0, 255, 0, 255));
    // The entry leaves out "y" and both offsets as well as the metadata. Missing numbers count as
    // 0, which gives the rect (1, 0, 3, 5).
    WriteFile(
        "art/items.plist",
        Plist(Dict(Entry("frames", Dict(Entry("i", Dict(Str("x", "1") + Str("width", "3") + Str("height", "5") +
                                                        Str("originalWidth", "3") + Str("originalHeight", "5"))))))));
    cache()->addSpriteFramesWithFile("art/items.plist");
    SGSpriteFrame* pFrame = cache()->spriteFrameByName("i");
    ASSERT_NE(nullptr, pFrame);
    EXPECT_TRUE(pFrame->getRectInPixels().equals(SGRect(1, 0, 3, 5)));
    // The 16-pixel width identifies the texture as art/items.png, found by swapping the plist's
    // extension and keeping its folder.
    EXPECT_EQ(16u, pFrame->getTexture()->getPixelsWide());
}

TEST_F(SGSpriteFrameCacheGLTest, TheMetadataTextureIsTakenFromThePlistsFolder)
{
    WriteImage("art/other.png", Solid(8, 4, 0, 0, 255, 255));
    // The metadata says just "other.png", yet the image lies in "art". The name is resolved
    // against the plist's folder, and differs from the plist's so that the fallback to
    // "art/sheet.png" cannot pass for it.
    WriteFile("art/sheet.plist", Sheet(2, Entry("x", Dict(Str("frame", "{{0,0},{4,4}}"))), "other.png"));
    cache()->addSpriteFramesWithFile("art/sheet.plist");
    SGSpriteFrame* pFrame = cache()->spriteFrameByName("x");
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ(8u, pFrame->getTexture()->getPixelsWide());
}

TEST_F(SGSpriteFrameCacheGLTest, AMissingTextureAddsNothingAndIsTriedAgain)
{
    // The sheet itself is valid and only its image is absent at this point.
    WriteFile("ui.plist", Sheet(1, Entry("a.png", Dict(Str("frame", "{{0,0},{8,8}}")))));
    cache()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("a.png"));
    // A failed load must not leave the loaded mark behind, or the second call below would skip the
    // file and "a.png" could not appear even with the image in place.
    EXPECT_FALSE(cache()->isLoaded("ui.plist"));

    WriteImage("ui.png", Solid(8, 8, 255, 0, 0, 255));
    cache()->addSpriteFramesWithFile("ui.plist");
    EXPECT_NE(nullptr, cache()->spriteFrameByName("a.png"));
}

// The two sheets differ in texture width (8 and 16) and in frame width (1 and 2), so the checks
// can tell whose frame was kept. Both values must come from the first sheet; a mix would mean that
// the later sheet had overwritten part of the frame.
TEST_F(SGSpriteFrameCacheGLTest, TheFirstSheetDefiningANameWins)
{
    WriteImage("one.png", Solid(8, 8, 255, 0, 0, 255));
    WriteImage("two.png", Solid(16, 16, 255, 0, 0, 255));
    WriteFile("one.plist", Sheet(1, Entry("same", Dict(Str("frame", "{{0,0},{1,1}}")))));
    WriteFile("two.plist", Sheet(1, Entry("same", Dict(Str("frame", "{{0,0},{2,2}}")))));
    cache()->addSpriteFramesWithFile("one.plist");
    cache()->addSpriteFramesWithFile("two.plist");
    EXPECT_EQ(8u, cache()->spriteFrameByName("same")->getTexture()->getPixelsWide());
    EXPECT_EQ(1.0f, cache()->spriteFrameByName("same")->getRectInPixels().size.width);
}

TEST_F(SGSpriteFrameCacheGLTest, AliasesFindTheFrameUntilItsSheetIsRemoved)
{
    WriteImage("buttons.png", Solid(32, 32, 255, 0, 0, 255));
    // The aliases are an array of strings inside the frame's own dictionary, next to its geometry.
    WriteFile("buttons.plist",
              Sheet(3, Entry("btn_ok.png",
                             Dict(Str("spriteSize", "{8,8}") + Str("spriteSourceSize", "{8,8}") +
                                  Str("textureRect", "{{0,0},{8,8}}") + Entry("aliases", Strings({"ok", "accept"}))))));
    cache()->addSpriteFramesWithFile("buttons.plist");
    SGSpriteFrame* pFrame = cache()->spriteFrameByName("btn_ok.png");
    ASSERT_NE(nullptr, pFrame);
    // An alias leads to the same object as the real name, not to a copy.
    EXPECT_EQ(pFrame, cache()->spriteFrameByName("ok"));
    EXPECT_EQ(pFrame, cache()->spriteFrameByName("accept"));
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("cancel"));

    // Removing the sheet has to drop the alias along with the frame, otherwise "ok" would still
    // lead to a frame that the cache has given up. From here on pFrame is not used.
    cache()->removeSpriteFramesFromFile("buttons.plist");
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("btn_ok.png"));
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("ok"));
}

TEST_F(SGSpriteFrameCacheGLTest, PointsArePixelsOverTheContentScale)
{
    // With a factor of 2, a frame of 64 by 32 pixels measures 32 by 16 points and its offset of
    // (4, 2) becomes (2, 1). The pixel getters keep the numbers written in the sheet.
    SGDirector::sharedDirector()->setContentScaleFactor(2.0f);
    std::string strSheet = Sheet(1, Entry("wide", Dict(Str("frame", "{{0,0},{64,32}}") + Str("offset", "{4,2}") +
                                                       Str("sourceSize", "{64,32}"))));
    SGDictionary* pSheet = SGPropertyListReader::readDictionaryFromData(strSheet.data(), strSheet.size(), "test");
    ASSERT_NE(nullptr, pSheet);
    // No texture is needed here, because the test looks at geometry alone.
    cache()->addSpriteFramesWithDictionary(pSheet, nullptr);
    // The reader gives the caller a reference to release. The frame is examined after this, so it
    // must not depend on the dictionary staying alive.
    pSheet->release();

    SGSpriteFrame* pFrame = cache()->spriteFrameByName("wide");
    ASSERT_NE(nullptr, pFrame);
    EXPECT_TRUE(pFrame->getRectInPixels().size.equals(SGSize(64, 32)));
    EXPECT_TRUE(pFrame->getRect().size.equals(SGSize(32, 16)));
    EXPECT_TRUE(pFrame->getOffset().equals(SGPoint(2, 1)));
    EXPECT_TRUE(pFrame->getOriginalSize().equals(SGSize(32, 16)));
}

// Sheets from outside that the cache cannot read are logged and skipped; the program goes on.
struct BadSheetCase
{
    const char* name;
    std::string strSheet;
    // The full text of the one line that the load must log.
    const char* szLogLine;
    // A frame that must survive next to the bad one, or null when the cache must end up empty.
    const char* szFrameKept;
};

class BadSheetTest : public SGSpriteGLTest, public ::testing::WithParamInterface<BadSheetCase>
{
};

TEST_P(BadSheetTest, IsLoggedAndSkipped)
{
    const BadSheetCase& c = GetParam();
    SGDictionary* pSheet = SGPropertyListReader::readDictionaryFromData(c.strSheet.data(), c.strSheet.size(), "t");
    ASSERT_NE(nullptr, pSheet);
    // Capturing starts after the parsing, so the lines compared below come from the cache and not
    // from the reader.
    SGLogCapture log;
    cache()->addSpriteFramesWithDictionary(pSheet, nullptr);
    pSheet->release();
    // Compares the whole list, so a second message or a missing one fails as well.
    EXPECT_EQ(std::vector<std::string>{c.szLogLine}, log.Lines());
    if (c.szFrameKept)
        EXPECT_NE(nullptr, cache()->spriteFrameByName(c.szFrameKept));
    else
        EXPECT_EQ(0u, cache()->frameCount());
}

// A bad format rejects the whole sheet, while a bad frame is skipped and a good neighbour "b" is
// still added. The numeric cases sit where a conversion could go wrong: 4294967297 is 2^32 + 1 and
// would turn into the valid format 1 if cut to 32 bits; -2147483648 has no positive counterpart in
// a 32-bit int, which matters because format 0 drops the sign of original sizes; 1e999 is too
// large even for a double.
const BadSheetCase kBadSheetCases[] = {
    {"FormatAboveThree", Sheet(4, Entry("a", Dict(Str("frame", "{{0,0},{1,1}}")))),
     "SG2D: SGSpriteFrameCache::addSpriteFramesWithDictionary(): unsupported sheet format: 4", nullptr},
    {"NegativeFormat", Sheet(-1, Entry("a", Dict(Str("frame", "{{0,0},{1,1}}")))),
     "SG2D: SGSpriteFrameCache::addSpriteFramesWithDictionary(): unsupported sheet format: -1", nullptr},
    {"FrameNotADictionary", Sheet(1, Str("c", "x") + Entry("b", Dict(Str("frame", "{{0,0},{1,1}}")))),
     "SG2D: SGSpriteFrameCache::addSpriteFramesWithDictionary(): frame skipped: not a dictionary: c", "b"},
    {"NegativeSpriteSize",
     Sheet(3, Entry("c", Dict(Str("spriteSize", "{-4,8}") + Str("textureRect", "{{0,0},{4,8}}"))) +
                  Entry("b", Dict(Str("spriteSize", "{4,8}") + Str("textureRect", "{{0,0},{4,8}}")))),
     "SG2D: SGSpriteFrameCache::addSpriteFramesWithDictionary(): frame skipped: negative, undefined or out-of-range "
     "size or position: c",
     "b"},
    {"OriginalWidthPastInt",
     Sheet(0, Entry("c", Dict(Str("width", "4") + Str("height", "4") + Str("originalWidth", "-2147483648") +
                              Str("originalHeight", "99999999999")))),
     "SG2D: SGSpriteFrameCache::addSpriteFramesWithDictionary(): frame skipped: negative, undefined or out-of-range "
     "size or position: c",
     nullptr},
    {"PositionPastFloat", Sheet(0, Entry("c", Dict(Str("x", "1e999") + Str("width", "4") + Str("height", "4")))),
     "SG2D: SGSpriteFrameCache::addSpriteFramesWithDictionary(): frame skipped: negative, undefined or out-of-range "
     "size or position: c",
     nullptr},
    {"FormatPastInt",
     Plist(Dict(Entry("frames", Dict(Entry("a", Dict(Str("frame", "{{0,0},{1,1}}"))))) +
                Entry("metadata", Dict(Str("format", "4294967297"))))),
     "SG2D: SGSpriteFrameCache::addSpriteFramesWithDictionary(): unsupported sheet format: 4294967297", nullptr},
};

INSTANTIATE_TEST_SUITE_P(SGSpriteFrameCacheGLTest, BadSheetTest, ::testing::ValuesIn(kBadSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty frame name never reaches the cache: the property-list reader refuses the file.
TEST_F(SGSpriteFrameCacheGLTest, ASheetWithAnEmptyFrameNameIsRefusedWhole)
{
    // With the image in place, an empty cache can only come from the refused plist, not from a
    // missing texture.
    WriteImage("ui.png", Solid(8, 8, 255, 0, 0, 255));
    // "b" is a valid frame. It must not get in either, since the reader refuses the document
    // before the cache sees a single entry.
    WriteFile("ui.plist", Sheet(1, Entry("", Dict(Str("frame", "{{0,0},{1,1}}"))) +
                                       Entry("b", Dict(Str("frame", "{{0,0},{1,1}}")))));
    SGLogCapture log;
    cache()->addSpriteFramesWithFile("ui.plist");
    EXPECT_EQ(std::vector<std::string>{"SG2D: SGPropertyListReader::readDictionary(): refused " +
                                       (m_bundle / "ui.plist").string() +
                                       ": a dictionary key is empty or holds a zero character"},
              log.Lines());
    EXPECT_EQ(0u, cache()->frameCount());
}

TEST_F(SGSpriteFrameCacheGLTest, ACopiedFrameSharesTheTextureAndGeometry)
{
    WriteUiSheet();
    cache()->addSpriteFramesWithFile("ui.plist");
    SGSpriteFrame* pFrame = cache()->spriteFrameByName("a.png");
    // copy() gives the caller a reference of its own, hence the release at the end. The frame from
    // the lookup belongs to the cache and is not released here.
    SGSpriteFrame* pCopy = static_cast<SGSpriteFrame*>(pFrame->copy());
    EXPECT_NE(pFrame, pCopy);
    EXPECT_EQ(pFrame->getTexture(), pCopy->getTexture());
    EXPECT_TRUE(pCopy->getRectInPixels().equals(pFrame->getRectInPixels()));
    pCopy->release();
}
} // namespace
