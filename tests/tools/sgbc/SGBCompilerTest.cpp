/*
 * Tests the layout compiler in both directions: layout text is parsed into an SGBDocument and
 * encoded to bytes, and dump turns bytes back into text. One large sample goes through parse,
 * encode and dump, which do not look its class and property names up; compile does, and a table of
 * refused layouts pins down its exact messages. Those carry the file name, the line counted from 1
 * and often the node, so a change of wording or line counting breaks these tests. The last two
 * cover a warning and the list of images a layout names.
 */
#include "tools/sgbc/SGBCompiler.h"

#include "extensions/SGBReader/SGBDecoder.h"
#include "extensions/SGBReader/SGBEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/sgbc/SGBTextParser.h"
#include "tools/sgbc/SGBTextPrinter.h"

using namespace sg2d::extension;
using sgbc::SGBCompileContext;
using sgbc::SGBCompiler;

namespace
{
// Every property type with each of its enumeration names, every keyframe type and every easing, in the form the
// printer writes.
const char* const kEveryValue = R"(sequence 0 "Intro" 1.25 chain 1
sequence 7 "Loop \"x\"\n\x01" 0.5
autoplay 0
node Any.Class_Name member owner "m_pRoot" {
    timeline 0 {
        Position position {
            0 instant 1 2
            0.1 linear 3 4
            0.2 easeIn 2 5 6
            0.3 easeOut 0.5 7 8
            0.4 easeInOut 3 9 10
            0.5 elasticIn 0.3 11 12
            0.6 elasticOut 0.25 13 14
            0.7 elasticInOut 1 15 16
            0.8 bounceIn 17 18
            0.9 bounceOut 19 20
            1 bounceInOut 21 22
            1.1 backIn 23 24
            1.2 backOut 25 26
            1.3 backInOut -0 1e+20
            1.4 99 3.4028235e+38 -1.1754944e-38
        }
        ScaleLock scale {
            0 linear 0.5 2
        }
        Degrees rotation {
            0 linear 359.5
        }
        Byte opacity {
            0 linear 200
        }
        Color3 color {
            0 linear 1 2 3
        }
        Check visible {
            0 linear false
            0.5 linear true
        }
        SpriteFrame displayFrame {
            0 linear "GUI/Gui_game.plist" "a.png"
            1 linear "" "b.png"
        }
        Integer "other name" {
            0 linear
        }
    }
    timeline 7 {
    }
    Position position 10.5 -20 bottomLeft
    Position p1 1 2 topLeft
    Position p2 1 2 topRight
    Position p3 1 2 bottomRight
    Position p4 1 2 percent
    Position p5 1 2 scaled
    Position p6 1 2 17
    Size contentSize 50 50 absolute
    Size s1 1 2 percent
    Size s2 1 2 inset
    Size s3 1 2 hPercent
    Size s4 1 2 vPercent
    Size s5 1 2 scaled
    Point anchorPoint 0.5 0.5
    PointLock lock 1 2
    ScaleLock scale 1 1 absolute
    ScaleLock sc1 2 2 scaled
    Degrees rotation 90
    Integer tag -7
    Float f 0.1
    FloatVar fv 1 0.25
    Check visible true
    SpriteFrame displayFrame "GUI/Gui_game.plist" "grpEsp_iconNew@2x.png"
    Texture texture "GUI/bg.png"
    Byte opacity 255
    Color3 color 0 128 255
    Color4FVar startColor 1 0.5 0 1 0 0 0 0.5
    Flip flip true false
    BlendFunc blendFunc srcAlpha oneMinusSrcAlpha
    BlendFunc b1 zero one
    BlendFunc b2 srcColor oneMinusSrcColor
    BlendFunc b3 dstAlpha oneMinusDstAlpha
    BlendFunc b4 dstColor oneMinusDstColor
    BlendFunc b5 7 8
    FntFile fntFile "fonts/a.fnt"
    Text string "Hola, ¿qué tal?"
    FontTTF fontName "Arial"
    IntegerLabeled horizontalAlignment 2
    Block block "onPress:" owner
    Block bl1 "" none
    Block bl2 "x" root
    Animation animation "anims/a.plist" "run"
    SGBFile sgbFile "sub.sgbi"
    String title|1 "OK"
    BlockSGControl sgControl "onTap:" owner touchUpInside
    BlockSGControl c1 "a" root touchDown|dragInside|dragOutside|dragEnter|dragExit|touchUpOutside|touchCancel
    BlockSGControl c2 "b" 5 256
    FloatScale fontSize 12 scaled
    FloatScale fs1 12 absolute
    extra Integer custom -2147483648 platform 3
    extra Check flag true platform 255
    node SGNode {
    }
    node SGNode member root "m_pChild" {
        node SGNode {
        }
    }
}
)";

// The sample must be spelled exactly as the printer writes it, because the comparison is by
// character: -0 keeps its sign, 1e+20 its exponent, and the control byte in a sequence name comes
// back as \x01. Values without a name, such as easing 99 or position kind 17, must survive as
// plain numbers. A type added to the sample has to follow the printer's spacing too.
TEST(SGBCompilerTest, TextToBinaryToTextGivesTheSameTextAndBinaryToTextToBinaryTheSameBytes)
{
    SGBDocument document;
    std::string strError;
    // Any.Class_Name and property names such as p1 get through here, as parsing does not look them
    // up; compile refuses an unknown class.
    ASSERT_TRUE(sgbc::SGBTextParser::parse(kEveryValue, "every.sgbt", document, strError)) << strError;
    const std::vector<uint8_t> bytes = SGBEncoder::encode(document);

    std::string strText;
    ASSERT_TRUE(SGBCompiler::dump(bytes, strText, strError)) << strError;
    EXPECT_EQ(kEveryValue, strText) << strText;

    SGBDocument again;
    // The text from dump, not the sample, is parsed here, which shows that printed text is valid
    // input and encodes to the same bytes.
    ASSERT_TRUE(sgbc::SGBTextParser::parse(strText, "every.sgbt", again, strError)) << strError;
    EXPECT_EQ(bytes, SGBEncoder::encode(again));
}

TEST(SGBCompilerTest, DumpRefusesWhatTheReaderRefuses)
{
    std::string strText;
    std::string strError;
    // Four letters and two more bytes make six, so the reader runs out of data at offset 6, the
    // position the message names.
    EXPECT_FALSE(SGBCompiler::dump({'i', 'b', 'g', 's', 0x04, 0x00}, strText, strError));
    EXPECT_EQ("refused at byte 6: read past the end of the data", strError);
}

// One layout that must be refused, with the whole message it must give. The pointers are not
// owned, so what they point to has to last until the tests have run: literals do, and so does
// kLongNameText, a constant at namespace scope.
struct RefusalCase
{
    const char* name;
    const char* szText;
    const char* szMessage;             // "{layouts}" stands for the layouts folder
    const char* szSubLayout = nullptr; // "name.sgbt" then the text
    const char* szSubText = nullptr;
};

// Gives each case a new folder with an empty layouts folder and one sheet list, and points the
// compile context at them, so a sub-layout written for one case cannot be found by another.
class SGBCompilerRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
protected:
    void SetUp() override
    {
        m_dir = TestSupport::MakeTempDir("sgbc");
        std::filesystem::create_directories(m_dir / "sheets/GUI");
        std::filesystem::create_directories(m_dir / "layouts");
        // The temporary stream closes at the end of the statement, so the list is on disk before a
        // test compiles. GUI/Nope.plist gets no such list, which is why the case naming it is
        // refused.
        std::ofstream(m_dir / "sheets/GUI/Gui_game.txt") << "a.png\n";
        m_context.strLayoutsDir = (m_dir / "layouts").string();
        m_context.strSheetsDir = (m_dir / "sheets").string();
    }

    std::filesystem::path m_dir;
    SGBCompileContext m_context;
};

TEST_P(SGBCompilerRefusalTest, RefusesWithAMessageNamingTheFileAndTheNode)
{
    const RefusalCase& c = GetParam();
    // The second layout has to be on disk before compile runs, as compile looks for it in the
    // layouts folder under the name the first one gives.
    if (c.szSubLayout)
        std::ofstream(m_dir / "layouts" / c.szSubLayout) << c.szSubText;
    // The case's own text is passed in memory. The name case.sgbt serves the messages and the
    // cycle check, and no file of that name is written.
    SGBCompiler::Result result = SGBCompiler::compile(c.szText, "case.sgbt", m_context);
    EXPECT_FALSE(result.bOk);
    EXPECT_TRUE(result.bytes.empty());
    std::string strMessage = c.szMessage;
    // The folder differs on each run, so the expected text holds {layouts}, whose 9 characters are
    // replaced by the real path. Messages without it are compared as they stand.
    const size_t uAt = strMessage.find("{layouts}");
    if (uAt != std::string::npos)
        strMessage.replace(uAt, 9, m_context.strLayoutsDir);
    // Exactly one error is wanted, so a case may be wrong in one way only. ASSERT also ends the
    // test before errors[0] is read from an empty list.
    ASSERT_EQ(1u, result.errors.size()) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_EQ(strMessage, result.errors[0]);
}

// 70000 bytes is past 65535, the largest length that fits in 16 bits.
const std::string kLongName(70000, 'x');
// Must be defined above the cases, which take a pointer into it through c_str(). The string stands
// on the layout's second line, hence case.sgbt:2 in the message.
const std::string kLongNameText = "node SGLabelTTF {\n    Text string \"" + kLongName + "\"\n}\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SGBCompilerRefusalTest,
    ::testing::Values(
        RefusalCase{"UnknownClass", "node SGFoo {\n}\n", "case.sgbt:1: node SGFoo: unknown class SGFoo"},
        RefusalCase{"AbstractClass", "node SGMenuItem {\n}\n",
                    "case.sgbt:1: node SGMenuItem: unknown class SGMenuItem"},
        RefusalCase{"MenuWithoutMenuItems",
                    "node SGMenu {\n    node SGMenuItemImage {\n    }\n    node SGSprite {\n    }\n}\n",
                    "case.sgbt:4: node SGSprite: a menu takes menu items only, not SGSprite"},
        RefusalCase{"UnknownProperty", "node SGNode member owner \"m_pA\" {\n    Check bogus true\n}\n",
                    "case.sgbt:2: node SGNode \"m_pA\": unknown property bogus of class SGNode"},
        RefusalCase{"CaseMatters", "node SGSprite {\n    Check Visible true\n}\n",
                    "case.sgbt:2: node SGSprite: unknown property Visible of class SGSprite"},
        RefusalCase{"WrongType", "node SGLayer {\n    Integer visible 1\n}\n",
                    "case.sgbt:2: node SGLayer: property visible is Check, not Integer"},
        RefusalCase{"UnknownType", "node SGNode {\n    Bogus visible 1\n}\n",
                    "case.sgbt:2: unknown property type Bogus"},
        RefusalCase{"UnknownValue", "node SGNode {\n    Position position 1 2 9\n}\n",
                    "case.sgbt:2: node SGNode: property position has the unknown value 9"},
        RefusalCase{"RegularAfterExtra", "node SGNode {\n    extra Integer tag 1\n    Integer tag 2\n}\n",
                    "case.sgbt:3: regular property after an extra one"},
        RefusalCase{"MissingChainedSequence", "sequence 0 \"A\" 1 chain 4\nnode SGNode {\n}\n",
                    "case.sgbt:1: sequence \"A\" chains to sequence 4, which does not exist"},
        RefusalCase{"MissingAutoPlay", "autoplay 3\nnode SGNode {\n}\n",
                    "case.sgbt:2: auto-play sequence 3 does not exist"},
        RefusalCase{"SequenceNameTwice", "sequence 0 \"A\" 1\nsequence 1 \"A\" 1\nnode SGNode {\n}\n",
                    "case.sgbt:2: sequence name \"A\" is used twice"},
        RefusalCase{"TimelineOfNoSequence",
                    "node SGNode {\n    timeline 2 {\n        Degrees rotation {\n        }\n    }\n"
                    "    Degrees rotation 0\n}\n",
                    "case.sgbt:3: node SGNode: timeline of sequence 2, which does not exist"},
        RefusalCase{"TrackNotPlayable",
                    "sequence 0 \"A\" 1\nnode SGLayer {\n    timeline 0 {\n        Check isTouchEnabled {\n"
                    "        }\n    }\n    Check isTouchEnabled true\n}\n",
                    "case.sgbt:4: node SGLayer: the animation manager cannot play isTouchEnabled"},
        RefusalCase{"TrackOfTheWrongType",
                    "sequence 0 \"A\" 1\nnode SGNode {\n    timeline 0 {\n        Degrees position {\n"
                    "        }\n    }\n}\n",
                    "case.sgbt:4: node SGNode: track position must be Position, not Degrees"},
        RefusalCase{"TrackWithoutBaseProperty",
                    "sequence 0 \"A\" 1\nnode SGNode {\n    timeline 0 {\n        Degrees rotation {\n"
                    "            0 linear 5\n        }\n    }\n}\n",
                    "case.sgbt:4: node SGNode: track rotation has no base property rotation"},
        RefusalCase{"KeyframesBackInTime",
                    "sequence 0 \"A\" 1\nnode SGNode {\n    timeline 0 {\n        Degrees rotation {\n"
                    "            1 linear 5\n            0.5 linear 6\n        }\n    }\n    Degrees rotation 0\n}\n",
                    "case.sgbt:4: node SGNode: keyframes of rotation go back in time"},
        RefusalCase{"NineSliceAnchorBeforeItsFrame",
                    "node SGScale9Sprite {\n    Point anchorPoint 0 0\n"
                    "    SpriteFrame spriteFrame \"\" \"a.png\"\n}\n",
                    "case.sgbt:3: node SGScale9Sprite: the frame resets the anchor point set before it: set "
                    "anchorPoint after it"},
        RefusalCase{"ZeroByteInAString", "node SGLabelTTF {\n    Text string \"a\\x00b\"\n}\n",
                    "case.sgbt:2: node SGLabelTTF: a string holds a zero byte, which would end it early"},
        RefusalCase{"StringTooLong", kLongNameText.c_str(),
                    "case.sgbt:2: node SGLabelTTF: a string of 70000 bytes is longer than 65535"},
        RefusalCase{"FrameOfASheetTheBuildDoesNotMake",
                    "node SGSprite {\n    SpriteFrame displayFrame \"GUI/Nope.plist\" \"a.png\"\n}\n",
                    "case.sgbt:2: node SGSprite: property displayFrame takes frame a.png from sheet GUI/Nope.plist, "
                    "which the build does not make"},
        RefusalCase{"FileOutsideTheBundle", "node SGSprite {\n    SpriteFrame displayFrame \"\" \"../secret.png\"\n}\n",
                    "case.sgbt:2: node SGSprite: property displayFrame names a file outside the bundle: ../secret.png"},
        RefusalCase{"MissingSubLayout", "node SGBFile {\n    SGBFile sgbFile \"missing.sgbi\"\n}\n",
                    "case.sgbt:2: node SGBFile: sub-layout missing.sgbi is missing (no {layouts}/missing.sgbt)"},
        RefusalCase{"SubLayoutCycle", "node SGBFile {\n    SGBFile sgbFile \"a.sgb\"\n}\n",
                    "case.sgbt:2: node SGBFile: sub-layouts in a cycle: case -> a -> case", "a.sgbt",
                    "node SGBFile {\n    SGBFile sgbFile \"case.sgbi\"\n}\n"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(SGBCompilerTest, WarnsWhenThePlaceholdersFirstExtraPropertyWouldBeSkipped)
{
    SGBCompiler::Result result = SGBCompiler::compile(
        "node SGBFile {\n    SGBFile sgbFile \"\"\n    extra Integer tag 3\n    extra Degrees rotation 4\n}\n",
        "case.sgbt", SGBCompileContext{});
    EXPECT_TRUE(result.bOk);
    ASSERT_EQ(1u, result.warnings.size());
    EXPECT_EQ("case.sgbt:3: node SGBFile: the reader skips the first extra property (tag) of a sub-layout placeholder",
              result.warnings[0]);
}

TEST(SGBCompilerTest, ListsTheFramesAndImagesALayoutNamesOnce)
{
    SGBDocument document;
    std::string strError;
    ASSERT_TRUE(sgbc::SGBTextParser::parse(kEveryValue, "every.sgbt", document, strError)) << strError;
    // Order counts in this comparison: the timeline's keyframes come first, then displayFrame and
    // texture, as in the sample. The first of each pair is the sheet, left empty for an image
    // named on its own. The font, animation and sub-layout files in the sample are not part of the
    // list.
    const std::vector<std::pair<std::string, std::string>> expected = {{"GUI/Gui_game.plist", "a.png"},
                                                                       {"", "b.png"},
                                                                       {"GUI/Gui_game.plist", "grpEsp_iconNew@2x.png"},
                                                                       {"", "GUI/bg.png"}};
    EXPECT_EQ(expected, SGBCompiler::namedFrames(document));
}
} // namespace
