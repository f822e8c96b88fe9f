/*
 * Checks bitmap-font labels from the parsing of a .fnt description to the pixels drawn. The
 * fixture writes a small font and a white atlas into the test bundle; the tests then load it
 * through the cached loader, or hand text straight to the parser, and compare characters, sizes,
 * glyph positions and log lines with figures worked out from that font. Loaded descriptions are
 * cached by name, so the cache is purged between tests and whenever the same name has to come from
 * another folder. Wrapping, alignment, UTF-8 decoding and bad descriptions run as tables of cases.
 */
#include "sg2d/SGConfiguration.h"
#include "sg2d/label_nodes/SGBMFontConfiguration.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/textures/SGTextureAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A 64 x 64 atlas: glyphs 8 x 16 pixels advancing 10, lines 32 high; the space has no image.
const char* const kFont = "info face=\"Test\" size=16 padding=1,2,3,4 spacing=1,1\n"
                          "common lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1 packed=0\n"
                          "page id=0 file=\"atlas.png\"\n"
                          "chars count=3\n"
                          "char id=65 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                          "char id=66 x=8 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                          "char id=66 x=16 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                          "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                          "kernings count=1\n"
                          "kerning first=65 second=66 amount=-2\n";

// Narrows 16-bit code units to chars so that a layout can be compared with a plain string. A unit
// above 0xFF would lose its high byte, so the wrap cases keep to ASCII.
std::string text(const std::vector<uint16_t>& units)
{
    return std::string(units.begin(), units.end());
}

class SGLabelBMFontGLTest : public SGSpriteGLTest
{
protected:
    void SetUp() override
    {
        SGSpriteGLTest::SetUp();
        WriteFile("fonts/test.fnt", kFont);
        // With every byte at 255 the atlas is opaque white, so a drawn glyph shows the label's own
        // colour, which the drawing test reads back.
        Pixels atlas{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
        WriteImage("fonts/atlas.png", atlas);
    }
    void TearDown() override
    {
        // The loader hands out the same configuration for a name it has seen, so without the purge
        // a later test could get one parsed from this test's files.
        SGLabelBMFont::purgeCachedData();
        SGSpriteGLTest::TearDown();
    }

    // Parses the text as a description named "fonts/case.fnt".
    static bool parse(const std::string& strText, SGBMFontConfiguration& config)
    {
        // No file of this name is written: the parser works on the text alone and uses the name in
        // messages, as in the "NoPage" case.
        return config.parseConfigText(strText, "fonts/case.fnt");
    }
};

// The font has four char lines but three characters, because id 66 comes twice and the second, at
// x=16, replaces the first at x=8. Padding 1,2,3,4 starts with the top and ends with the left,
// hence top 1 and left 4. The page line gives a bare "atlas.png", which comes back joined to the
// description's folder.
TEST_F(SGLabelBMFontGLTest, TheDescriptionGivesCharactersLineHeightPaddingAtlasAndKerning)
{
    SGBMFontConfiguration* pConfig = FNTConfigLoadFile("fonts/test.fnt");
    ASSERT_NE(nullptr, pConfig);
    EXPECT_EQ(pConfig, FNTConfigLoadFile("fonts/test.fnt"));
    EXPECT_EQ(32, pConfig->getCommonHeight());
    EXPECT_EQ(3u, pConfig->characterCount());
    ASSERT_NE(nullptr, pConfig->fontDef('B'));
    EXPECT_EQ(16, pConfig->fontDef('B')->rect.origin.x) << "the later definition wins";
    EXPECT_EQ(-2, pConfig->kerningAmount('A', 'B'));
    EXPECT_EQ(4, pConfig->getPadding().left);
    EXPECT_EQ(1, pConfig->getPadding().top);
    EXPECT_EQ((m_bundle / "fonts/atlas.png").string(), pConfig->getAtlasName());
}

struct BadFontCase
{
    const char* name;
    std::string text;
    bool bAccepted;
    // The complete log expected, in order. "{max}" marks where the texture limit goes, which is
    // known only at run time.
    std::vector<std::string> log;
};

class BadFontTest : public SGLabelBMFontGLTest, public ::testing::WithParamInterface<BadFontCase>
{
};

// A broken rule about the pages or the atlas fails the whole parse, while a bad glyph or kerning
// line is logged and skipped and the parse still succeeds. The whole log is compared, so one
// unexpected message fails the case.
TEST_P(BadFontTest, RuleBreakingDescriptionsAreRefusedOrTheirLinesSkipped)
{
    const BadFontCase& c = GetParam();
    SGLogCapture log;
    SGBMFontConfiguration config;
    EXPECT_EQ(c.bAccepted, parse(c.text, config));
    std::vector<std::string> expected = c.log;
    const std::string max = std::to_string(SGConfiguration::sharedConfiguration()->getMaxTextureSize());
    // The limit comes from the running configuration, so the table cannot hold it as a number. The
    // 5 is the length of "{max}".
    for (std::string& line : expected)
        if (size_t at = line.find("{max}"); at != std::string::npos)
            line.replace(at, 5, max);
    EXPECT_EQ(expected, log.Lines());
}

// These two strings must stay above the table: objects in one file are initialised in order, and
// the table's entries are built by joining them.
const std::string kCommon = "common lineHeight=32 scaleW=64 scaleH=64 pages=1\n";
const std::string kPage = "page id=0 file=\"atlas.png\"\n";
// In the last case glyph 66 starts at x=60 and is 8 wide, so it would end at 68 in an atlas 64
// wide.
const BadFontCase kBadFontCases[] = {
    {"TwoPages",
     "common lineHeight=32 scaleW=64 scaleH=64 pages=2\n" + kPage,
     false,
     {"SG2D: SGBMFontConfiguration::parseCommonArguments(): 2 pages: only one is supported"}},
    {"AtlasOverTheTextureLimit",
     "common lineHeight=32 scaleW=64 scaleH=900000 pages=1\n" + kPage,
     false,
     {"SG2D: SGBMFontConfiguration::parseCommonArguments(): atlas 64 x 900000 over the maximum texture size {max}"}},
    {"SecondPage",
     kCommon + "page id=1 file=\"atlas.png\"\n",
     false,
     {"SG2D: SGBMFontConfiguration::parseImageFileName(): page id 1: only page 0 is supported"}},
    {"AtlasInTheParentFolder",
     kCommon + "page id=0 file=\"../secret.png\"\n",
     false,
     {"SG2D: SGBMFontConfiguration::parseImageFileName(): atlas name outside the font's folder: \"../secret.png\""}},
    {"AbsoluteAtlas",
     kCommon + "page id=0 file=\"/etc/x.png\"\n",
     false,
     {"SG2D: SGBMFontConfiguration::parseImageFileName(): atlas name outside the font's folder: \"/etc/x.png\""}},
    {"NoPage", kCommon, false, {"SG2D: SGBMFontConfiguration::parseConfigFile(): no atlas page: fonts/case.fnt"}},
    {"BadAndOutsideGlyphsSkipped",
     kCommon + kPage +
         "chars count=2\nchar id=65 x=oops\nchar id=66 x=60 y=0 width=8 height=16 xoffset=0 "
         "yoffset=0 xadvance=10\nkernings count=1\nkerning first=65\n",
     true,
     {"SG2D: SGBMFontConfiguration::parseCharacterDefinition(): line skipped: char id=65 x=oops",
      "SG2D: SGBMFontConfiguration::parseCharacterDefinition(): glyph 66 outside the atlas: skipped",
      "SG2D: SGBMFontConfiguration::parseKerningEntry(): line skipped: kerning first=65"}},
};
// GoogleTest builds the test's name from this string, so case names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fonts, BadFontTest, ::testing::ValuesIn(kBadFontCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGLabelBMFontGLTest, MissingAndOversizedFilesGiveNoFontAndTheLabelKeepsItsOwn)
{
    // The padding of spaces alone reaches the limit, so the font text in front of it takes the
    // file over.
    WriteFile("fonts/huge.fnt", std::string(kFont) + std::string(kSGMaxFontDescriptionSize, ' '));
    SGLogCapture log;
    EXPECT_EQ(nullptr, FNTConfigLoadFile("fonts/none.fnt"));
    EXPECT_EQ(nullptr, FNTConfigLoadFile("fonts/huge.fnt"));
    SGLabelBMFont* pLabel = SGLabelBMFont::create("AB", "fonts/test.fnt");
    SGBMFontConfiguration* pConfig = pLabel->getConfiguration();
    // A failed load leaves both the configuration and the file name as they were. The log below
    // reports "none.fnt" as unreadable twice, so the earlier failure did not stop a second
    // attempt.
    pLabel->setFntFile("fonts/none.fnt");
    EXPECT_EQ(pConfig, pLabel->getConfiguration());
    EXPECT_STREQ("fonts/test.fnt", pLabel->getFntFile());
    EXPECT_EQ((std::vector<std::string>{
                  "SG2D: SGBMFontConfiguration::parseConfigFile(): cannot read the font description: fonts/none.fnt",
                  "SG2D: SGBMFontConfiguration::parseConfigFile(): font description over 1048576 bytes: "
                  "fonts/huge.fnt",
                  "SG2D: SGBMFontConfiguration::parseConfigFile(): cannot read the font description: fonts/none.fnt",
                  "SG2D: SGLabelBMFont::setFntFile(): no font from fonts/none.fnt: the label keeps its font"}),
              log.Lines());
}

// A missing font does not make create() fail: the label exists without glyphs but remembers its
// text, so setting a good font later lays out "AB" as two children.
TEST_F(SGLabelBMFontGLTest, ALabelWithoutAFontIsEmptyAndTakesOneLater)
{
    SGLogCapture log;
    SGLabelBMFont* pLabel = SGLabelBMFont::create("AB", "fonts/none.fnt");
    ASSERT_NE(nullptr, pLabel);
    EXPECT_EQ(nullptr, pLabel->getConfiguration());
    // Only the last line is compared, since the loader logs its own message before the label's.
    EXPECT_EQ(0u, pLabel->getChildrenCount());
    EXPECT_EQ("SG2D: SGLabelBMFont::initWithString(): no font from fonts/none.fnt: the label has none",
              log.Lines().back());
    pLabel->setFntFile("fonts/test.fnt");
    EXPECT_NE(nullptr, pLabel->getConfiguration());
    EXPECT_EQ(2u, pLabel->getChildrenCount());
    // The atlas starts with a quad a byte of the text, or the batch node's default without text.
    EXPECT_EQ(2u, pLabel->getTextureAtlas()->getCapacity());
    SGLabelBMFont* pEmpty = SGLabelBMFont::create();
    ASSERT_NE(nullptr, pEmpty);
    EXPECT_EQ(kSGDefaultSpriteBatchCapacity, pEmpty->getTextureAtlas()->getCapacity());
}

struct UTF8Case
{
    const char* name;
    const char* text;
    std::vector<uint16_t> units;
};

class UTF8Test : public ::testing::TestWithParam<UTF8Case>
{
};

// A character beyond 16 bits keeps its low 16 bits, so U+1F600 becomes 0xF600. A sequence cut off
// by the end of the text gives a single 0xFFFF however many of its bytes were there. A wrong
// continuation byte is swallowed with its lead byte: in "\xC3Z!" the Z is lost and decoding
// resumes at the exclamation mark.
TEST_P(UTF8Test, TextBecomesCodeUnitsAndBadSequencesBecomeFFFF)
{
    EXPECT_EQ(GetParam().units, sgUTF8ToCodeUnits(GetParam().text));
}

const UTF8Case kUTF8Cases[] = {
    {"Ascii", "Ho", {'H', 'o'}},
    {"TwoBytes", "\xC3\xB1", {0xF1}},
    {"ThreeBytes", "\xE2\x82\xAC", {0x20AC}},
    {"FourBytesTruncatedTo16Bits", "\xF0\x9F\x98\x80", {0xF600}},
    {"CutShortAtTheEnd", "A\xE2\x82", {'A', 0xFFFF}},
    {"LoneContinuation", "\x80Z", {0xFFFF, 'Z'}},
    {"BadContinuation", "\xC3Z!", {0xFFFF, '!'}},
};
INSTANTIATE_TEST_SUITE_P(Fonts, UTF8Test, ::testing::ValuesIn(kUTF8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A child's tag is the index of its code unit in the text, so the line break uses up tag 1 without
// making a child. Positions are glyph centres measured from the bottom: two lines of 32 make 64,
// so A sits at 64 - 8 = 56 and B at 32 - 8 = 24, both at x = 8 / 2 = 4.
TEST_F(SGLabelBMFontGLTest, LinesStackDownwardAndTagsFollowTheCodeUnits)
{
    SGLabelBMFont* pLabel = SGLabelBMFont::create("A\nB", "fonts/test.fnt");
    ASSERT_NE(nullptr, pLabel);
    EXPECT_TRUE(pLabel->getContentSize().equals(SGSize(10, 64)));
    ASSERT_NE(nullptr, pLabel->getChildByTag(0));
    ASSERT_NE(nullptr, pLabel->getChildByTag(2));
    EXPECT_EQ(nullptr, pLabel->getChildByTag(1));
    EXPECT_TRUE(pLabel->getChildByTag(0)->getPosition().equals(SGPoint(4, 56)));
    EXPECT_TRUE(pLabel->getChildByTag(2)->getPosition().equals(SGPoint(4, 24)));

    // Glyph sprites are reused by tag: tag 0 now serves for B, and tag 2 is hidden rather than
    // removed, so the count stays at two.
    pLabel->setString("B");
    EXPECT_EQ(2u, pLabel->getChildrenCount());
    EXPECT_FALSE(pLabel->getChildByTag(2)->isVisible());
    EXPECT_TRUE(pLabel->getContentSize().equals(SGSize(10, 32)));
    pLabel->setString("");
    EXPECT_TRUE(pLabel->getContentSize().equals(SGSize(10, 32))) << "an empty text keeps the size";
}

struct WrapCase
{
    const char* name;
    const char* text;
    float width;
    bool bWithoutSpaces;
    // The text after wrapping, with the inserted line breaks in it.
    std::string laidOut;
};

class WrapTest : public SGLabelBMFontGLTest, public ::testing::WithParamInterface<WrapCase>
{
};

TEST_P(WrapTest, TextWrapsToTheWidth)
{
    const WrapCase& c = GetParam();
    SGLabelBMFont* pLabel = SGLabelBMFont::create(c.text, "fonts/test.fnt");
    // A child the label did not make must not stall the wrapping.
    pLabel->addChild(SGSprite::createWithTexture(pLabel->getTexture()));
    pLabel->setLineBreakWithoutSpace(c.bWithoutSpaces);
    pLabel->setWidth(c.width);
    EXPECT_EQ(c.laidOut, text(pLabel->getCodeUnits()));
}

// At width 25 the first word fits, its B ending at 10 + 8 = 18, but the second starts at 30, so it
// moves down and the break takes the place of the space. Five advances of 10 fill a width of 50
// exactly and stay on one line. At width 5 even the first character does not fit, so a break comes
// before it too.
const WrapCase kWrapCases[] = {
    {"NoWidthNeverWraps", "AB AB", -1, false, "AB AB"},
    {"ZeroWidthNeverWraps", "AB AB", 0, false, "AB AB"},
    {"WordMovesWholeAndTheSpaceGoes", "AB AB", 25, false, "AB\nAB"},
    {"WideEnough", "AB AB", 50, false, "AB AB"},
    {"BreakAnywhere", "ABAB", 25, true, "AB\nAB"},
    {"CharacterWiderThanTheWidth", "AB", 5, true, "\nA\nB"},
};
INSTANTIATE_TEST_SUITE_P(Fonts, WrapTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AlignCase
{
    const char* name;
    const char* text;
    int alignment;
    // Expected centre x of the glyphs, by tag.
    std::vector<std::pair<int, float>> tagX;
};

class AlignTest : public SGLabelBMFontGLTest, public ::testing::WithParamInterface<AlignCase>
{
};

TEST_P(AlignTest, LinesShiftWithinTheLabelsWidth)
{
    const AlignCase& c = GetParam();
    SGLabelBMFont* pLabel = SGLabelBMFont::create(c.text, "fonts/test.fnt", -1, c.alignment, SGPointZero);
    for (const auto& [tag, x] : c.tagX)
        EXPECT_EQ(x, pLabel->getChildByTag(tag)->getPositionX()) << "tag " << tag;
}

// A line is measured to the right edge of its last glyph, not to its advance: A is 8 wide and AB
// 18, in a label 20 wide. Centring therefore shifts A by 10 - 4 = 6 and AB by 10 - 9 = 1; aligning
// right shifts them by 12 and 2. In the last case the first character has no glyph and takes no
// width, but still uses tag 0. Its literal is split because a hex escape would otherwise swallow
// the A.
const AlignCase kAlignCases[] = {
    {"Left", "A\nAB", kSGTextAlignmentLeft, {{0, 4}, {2, 4}, {3, 14}}},
    {"Centre", "A\nAB", kSGTextAlignmentCenter, {{0, 10}, {2, 5}, {3, 15}}},
    {"Right", "A\nAB", kSGTextAlignmentRight, {{0, 16}, {2, 6}, {3, 16}}},
    {"CharacterWithoutGlyphSkipped",
     "\xC3\xB1"
     "A",
     kSGTextAlignmentCenter,
     {{1, 5}}},
};
INSTANTIATE_TEST_SUITE_P(Fonts, AlignTest, ::testing::ValuesIn(kAlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGLabelBMFontGLTest, GlyphsDrawWhereTheLabelLaysThemOut)
{
    SGLabelBMFont* pLabel = SGLabelBMFont::create("A A", "fonts/test.fnt");
    pLabel->setColor(sgc3(0, 255, 0));
    // Anchored at its lower left corner, the label's own coordinates only need 10 added to give
    // frame pixels.
    pLabel->setAnchorPoint(SGPointZero);
    pLabel->setPosition(SGPoint(10, 10));
    DrawFrame(pLabel);
    // Glyph boxes: x 10..18 and 30..38, y 26..42 (the top 16 of the 32-pixel line).
    EXPECT_TRUE(ColorNear(PixelAt(14, 34), {0, 255, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(34, 34), {0, 255, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(24, 34), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(14, 20), {0, 0, 0, 0}, 0));
}

// Loads the font shipped in the real bundle, not the one SetUp wrote, once from each resolution
// folder.
TEST_F(SGLabelBMFontGLTest, TheGeneratedFontCoversAsciiAndLatin1InEveryResolution)
{
    SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    for (const char* szFolder : {"sd/", "hd/", "uhd/"})
    {
        SGFileUtils::sharedFileUtils()->setResourceDirectory(szFolder);
        // The name is the same in the three folders, so without the purge the later rounds would
        // get the first folder's configuration again.
        SGLabelBMFont::purgeCachedData();
        SGBMFontConfiguration* pConfig = FNTConfigLoadFile("Common/Fonts/font.fnt");
        ASSERT_NE(nullptr, pConfig) << szFolder;
        // The count matches the 95 printable ASCII characters, 0x20 to 0x7E, plus the 96 of
        // Latin-1 from 0xA0 to 0xFF.
        EXPECT_EQ(191u, pConfig->characterCount()) << szFolder;
        EXPECT_NE(nullptr, pConfig->fontDef(0xF1)) << szFolder;
        EXPECT_GT(pConfig->getCommonHeight(), 0);
    }
}
} // namespace
