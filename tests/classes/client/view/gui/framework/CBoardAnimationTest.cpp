/*
 * Checks how LED board animations and texts are read from JSON and text formats, turned into
 * bitmaps and handed out by their manager. The first tests feed short strings to the parser, the
 * loader and the text composer, and compare the resulting rows, fields and log lines. The manager
 * tests then cover the whole path from two JSON texts to named animations, a font and live texts
 * that must be given back. The last group loads the shipped bundle instead and checks the data
 * itself: frame timing, glyph shapes, and whether the font covers the labels and player names the
 * board shows.
 */
#include "classes/client/view/gui/framework/CBoardAnimation.h"

#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/view/gui/framework/CBoardAnimationMgr.h"
#include "classes/client/view/gui/framework/CBoardTextAnimation.h"
#include "classes/common/data/GameUtils.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <utf8.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace
{
using TLedBitmap = CBoardAnimation::TLedBitmap;

// A bitmap as text rows, lowest first: '#' lit, '.' dark.
std::vector<std::string> Rows(const TLedBitmap& bitmap)
{
    std::vector<std::string> rows;
    // The parser's row order is kept, so the first string of an expected list is the bottom row of
    // the board.
    for (const CBoardAnimation::TLedRow& row : bitmap)
    {
        std::string text;
        for (bool bLit : row)
            text += bLit ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

// One parser input with the rows it must give. The name becomes part of the gtest case name, so it
// must be unique in the table and hold only letters, digits and underscores.
struct ParseCase
{
    const char* name;
    const char* text;
    std::vector<std::string> rows;
};

class ParseBitmapTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseBitmapTest, EachCharacterGivesSixLedsMostSignificantBitFirst)
{
    EXPECT_EQ(GetParam().rows, Rows(CBoardAnimation::ParseBitmap(GetParam().text)));
}

// A character's value is its distance from '0', written as six bits. 'o' is 111, so 111 - 48 = 63
// lights all six LEDs; 'P' is 80, which gives 32 and lights only the leftmost; '1' gives 1 and
// lights only the rightmost. '/' is 47, one below '0', and the low six bits of -1 are again 63. A
// comma ends a row, so two commas around one field give three rows.
const ParseCase kParseCases[] = {
    {"zero_then_small_o_is_six_dark_then_six_lit", "0o", {"......######"}},
    {"o_comma_zero_is_two_rows_lowest_first", "o,0", {"######", "......"}},
    {"bits_five_to_zero", "1", {".....#"}},
    {"thirty_two_is_the_leftmost_led", "P", {"#....."}},
    {"empty_fields_give_empty_rows", ",o,", {"", "######", ""}},
    {"empty_text_is_one_empty_row", "", {""}},
    // Bytes below the digit zero keep the low six bits of their distance from it.
    {"a_byte_below_zero_wraps", "/", {"######"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ParseBitmapTest, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds an animation from one JSON object. The check inside is an EXPECT, so after a failed load
// the caller still gets an animation and its own checks run as well.
CBoardAnimation Load(const char* szJson)
{
    CBoardAnimation animation;
    cJSON* pItem = cJSON_Parse(szJson);
    EXPECT_TRUE(animation.Load(pItem));
    // The JSON tree is gone before the caller reads anything, so the animation must not keep
    // pointers into it, for example to its ID.
    cJSON_Delete(pItem);
    return animation;
}

TEST(CBoardAnimationTest, ReadsEveryKeyAndMovesOnlyWithAMoveTime)
{
    // The values all differ from the defaults that the second animation below shows, so a key that
    // is not read makes a check fail.
    CBoardAnimation moving = Load(R"({"ID":"tiro","frameTime":0.1,"totalTime":2,"loopFrame":1,"moveTime":1.5,
        "moveInitX":-6,"moveInitY":12,"moveDesplX":130,"moveDesplY":2,"frames":["o","0","oo"]})");
    EXPECT_EQ("tiro", moving.GetID());
    EXPECT_FLOAT_EQ(0.1f, moving.GetFrameTime());
    EXPECT_FLOAT_EQ(2.0f, moving.GetTotalTime());
    EXPECT_EQ(1, moving.GetLoopFrame());
    // Only the moveTime makes this one scripted; the animation below has none and comes out
    // static.
    EXPECT_EQ(CBoardAnimation::kScripted, moving.GetKind());
    EXPECT_FLOAT_EQ(-6, moving.GetMoveInit().x);
    EXPECT_FLOAT_EQ(12, moving.GetMoveInit().y);
    EXPECT_FLOAT_EQ(130, moving.GetMoveDespl().x);
    EXPECT_FLOAT_EQ(2, moving.GetMoveDespl().y);
    ASSERT_EQ(3u, moving.GetFrames().size());
    // Frame 2 is "oo": two characters of six LEDs make a row 12 wide.
    EXPECT_EQ(12, CBoardAnimation::WidthOf(moving.GetFrames()[2]));
    // An animation read from JSON has no rectangle of its own. Its size stays zero, which stands
    // for the whole board.
    EXPECT_EQ(0, moving.GetRect().size.width) << "the board's width";
    EXPECT_EQ(0, moving.GetRect().size.height);

    // With just an ID and frames, the missing times and the loop frame must read as zero.
    CBoardAnimation still = Load(R"({"ID":"pitando","frames":["o"]})");
    EXPECT_EQ(CBoardAnimation::kStatic, still.GetKind());
    EXPECT_FLOAT_EQ(0, still.GetTotalTime());
    EXPECT_EQ(0, still.GetLoopFrame());
}

TEST(CBoardAnimationTest, ALoopFramePastTheFramesReturnsToTheLastOne)
{
    // The capture has to exist before Load runs, because the warning is written during the load.
    CLogCapture log;
    CBoardAnimation animation = Load(R"({"ID":"far","frameTime":0.1,"loopFrame":7,"frames":["o","0"]})");
    // Two frames have the indices 0 and 1, so a loopFrame of 7 is brought back to 1. The load
    // still succeeds; the bad value only costs a warning.
    EXPECT_EQ(1, animation.GetLoopFrame());
    EXPECT_TRUE(log.Contains("WARN: CBoardAnimation::Load(): far: loopFrame 7 outside its 2 frames, 1 taken"));
}

TEST(CBoardAnimationTest, FramesWithoutAFrameTimeDoNotCycle)
{
    CLogCapture log;
    CBoardAnimation animation = Load(R"({"ID":"spin","frames":["o","0"]})");
    // Two frames would normally cycle, but without a frameTime there is no step from one to the
    // next, so the first frame stays up and the warning says so.
    EXPECT_FALSE(animation.Cycles());
    EXPECT_TRUE(log.Contains("WARN: CBoardAnimation::Load(): spin: 2 frames without a frameTime, the first one stays"));
}

// Glyphs two rows high: A lit on the bottom row, B on the top row, space dark; code 0 fully lit.
const char* const kFont = R"([{"ID":0,"format":"o,o"},{"ID":32,"format":"0,0"},{"ID":65,"format":"o,0"},
    {"ID":66,"format":"0,o"},{"ID":233,"format":"1,1"},{"ID":67,"format":"1"}])";

// One text with the rows it must compose to. The text is a std::string because some cases hold raw
// bytes that are not valid UTF-8.
struct TextCase
{
    const char* name;
    std::string text;
    std::vector<std::string> rows;
};

class ComposeTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(ComposeTest, AppendsEachGlyphRowByRow)
{
    // The font is parsed from JSON again for each case, so these cases exercise ParseFont together
    // with Compose.
    const CBoardTextAnimation::TFont font = CBoardAnimationMgr::ParseFont(kFont);
    EXPECT_EQ(GetParam().rows, Rows(CBoardTextAnimation::Compose(GetParam().text, font)));
}

// Glyphs are set side by side. In "AB" the bottom row is A's six lit LEDs and then B's six dark
// ones. The bytes c3 a9 are one character, code 233, whose rows each light the last LED. In "zA"
// the unknown first letter gives the glyph of code 0, and the result stays six LEDs wide. Replaced
// bytes find no glyph in this font and add no columns. The literal before "B" is split because B
// is a hexadecimal digit and would otherwise join the escape.
const TextCase kTextCases[] = {
    {"two_letters", "AB", {"######......", "......######"}},
    {"a_missing_second_letter_adds_nothing", "Az", {"######", "......"}},
    {"empty_is_a_space", "", {"......", "......"}},
    {"a_missing_first_letter_shows_code_0", "zA", {"######", "######"}},
    {"two_byte_character", "A\xc3\xa9", {"######.....#", "...........#"}},
    // Rows of a glyph beyond the first one's height are dropped.
    {"rows_beyond_the_first_glyph_are_dropped", "CA", {".....#######"}},
    {"invalid_bytes_are_replaced",
     std::string("A\xff\xfe"
                 "B"),
     {"######......", "......######"}},
    {"a_cut_sequence_is_replaced", std::string("A\xc3"), {"######", "......"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComposeTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CBoardTextAnimationTest, ALongTextIsCutAtACharacterBoundary)
{
    // The text has 500 letters, so the check shows a cut only while kMaxChars is below 500.
    const CBoardTextAnimation::TFont font = CBoardAnimationMgr::ParseFont(kFont);
    const TLedBitmap bitmap = CBoardTextAnimation::Compose(std::string(500, 'A'), font);
    ASSERT_EQ(2u, bitmap.size());
    // Glyph A is six LEDs wide, so the width divided by six is the number of characters kept.
    EXPECT_EQ(static_cast<int>(CBoardTextAnimation::kMaxChars) * 6, CBoardAnimation::WidthOf(bitmap));
}

// The name "one" comes twice, and only the second has a totalTime of 3, which tells the two apart.
// The bare string and the object without an ID must not make the whole load fail.
const char* const kAnimations = R"([{"ID":"one","frames":["o"]},{"ID":"two","totalTime":1,"frames":["0"]},
    {"ID":"one","totalTime":3,"frames":["oo"]},"not an object",{"frames":["o"]}])";

TEST(CBoardAnimationMgrTest, ALaterDefinitionTakesTheNameAndTextsLiveUntilGivenBack)
{
    CBoardAnimationMgr mgr;
    ASSERT_TRUE(mgr.LoadTexts(kAnimations, kFont));
    ASSERT_NE(nullptr, mgr.FindAnimation("one"));
    EXPECT_FLOAT_EQ(3, mgr.FindAnimation("one")->GetTotalTime());
    EXPECT_NE(nullptr, mgr.FindAnimation("two"));
    EXPECT_EQ(nullptr, mgr.FindAnimation("three"));
    // Six is the number of glyphs in kFont: codes 0, 32, 65, 66, 67 and 233.
    EXPECT_EQ(6u, mgr.GetFont().size());

    CBoardAnimationMgr::TTextInfo info;
    info.text = "AB";
    info.kind = CBoardAnimation::kFromRight;
    // The hold time of the request comes back below as the total time of the animation.
    info.holdTime = 3;
    info.rect = sg2d::SGRect(25, 19, 100, 8);
    CBoardTextAnimation* pText = mgr.CreateTextAnimation(info);
    ASSERT_NE(nullptr, pText);
    EXPECT_EQ(CBoardAnimation::kFromRight, pText->GetKind());
    EXPECT_FLOAT_EQ(3, pText->GetTotalTime());
    EXPECT_FLOAT_EQ(25, pText->GetRect().origin.x);
    EXPECT_FLOAT_EQ(100, pText->GetRect().size.width);
    // The composed text is a single frame. Moving it across the board is a matter of its kind, not
    // of further frames.
    ASSERT_EQ(1u, pText->GetFrames().size());
    EXPECT_EQ(1u, mgr.GetLiveTextCount());

    // Passing a named animation must change nothing: it belongs to the loaded set, so it stays
    // findable and the live count stays at one.
    mgr.DestroyTextAnimation(mgr.FindAnimation("one"));
    EXPECT_EQ(1u, mgr.GetLiveTextCount()) << "a named animation is not a live text";
    EXPECT_NE(nullptr, mgr.FindAnimation("one"));
    // The text ends here, so pText is not read again after this call.
    mgr.DestroyTextAnimation(pText);
    EXPECT_EQ(0u, mgr.GetLiveTextCount());
}

TEST(CBoardAnimationMgrTest, UnreadableFilesLeaveItEmptyButLoaded)
{
    CLogCapture log;
    CBoardAnimationMgr mgr;
    // The first text is valid JSON but an object, the second is no JSON at all. Both lead to the
    // same kind of error line, and the load still returns true with nothing in either table.
    EXPECT_TRUE(mgr.LoadTexts("{\"ID\":\"x\"}", "not json"));
    EXPECT_TRUE(mgr.IsLoaded());
    EXPECT_TRUE(mgr.GetAnimations().empty());
    EXPECT_TRUE(mgr.GetFont().empty());
    EXPECT_TRUE(
        log.Contains("ERROR: CBoardAnimationMgr::Load(): common/content/design/ledAnimations.json: not a JSON array"));
    EXPECT_TRUE(
        log.Contains("ERROR: CBoardAnimationMgr::Load(): common/content/design/ledFont.json: not a JSON array"));
    // Being loaded and being empty are separate states: the manager was loaded while empty, and
    // only Clear takes the loaded flag back.
    mgr.Clear();
    EXPECT_FALSE(mgr.IsLoaded());
}

// What the shipped board data must hold for the texts and animations the match shows.
class ShippedLedDataTest : public testing::Test
{
protected:
    // The bundle directory must be set before Load, which finds the shipped files through it. If
    // the load fails, gtest skips the test body, so the tests can rely on a loaded manager.
    void SetUp() override
    {
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        ASSERT_TRUE(m_mgr.Load());
    }
    // The directory is static state shared by the whole process, so it is emptied again for the
    // tests that follow.
    void TearDown() override { CKeloPlatformPaths::SetBundleDir({}); }

    // Gives the whole file as bytes, with no line end conversion. A file that can't be opened
    // gives an empty string, and Label then reports its keys as missing.
    static std::string ReadText(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The label of a key in a language file.
    static std::string Label(const std::string& strFile, const std::string& strKey)
    {
        // The key goes into the pattern as it is, so it must not contain characters with a meaning
        // in regular expressions. The '#' and '_' of the keys used below have none.
        const std::regex tag("<tag id=\"" + strKey + "\"><label>([^<]*)</label>");
        std::smatch match;
        // The fallback carries the key, so a failed glyph check on it names the label that was not
        // found.
        return std::regex_search(strFile, match, tag) ? match[1].str() : std::string("<missing " + strKey + ">");
    }
    // The codes of a text's characters the font lacks, in hexadecimal.
    std::string Missing(const std::string& strText) const
    {
        std::u16string units;
        // The font is looked up by UTF-16 unit. A character above U+FFFF would become two
        // surrogate units, each looked up separately.
        utf8::utf8to16(strText.begin(), strText.end(), std::back_inserter(units));
        std::string strMissing;
        char szCode[16];
        for (char16_t unit : units)
            if (m_mgr.GetFont().count(unit) == 0)
            {
                // A unit has at most four hexadecimal digits, so with the space and the end mark
                // six bytes are needed. A missing é adds "00e9 ".
                std::snprintf(szCode, sizeof(szCode), "%04x ", static_cast<unsigned>(unit));
                strMissing += szCode;
            }
        return strMissing;
    }

    CBoardAnimationMgr m_mgr;
};

TEST_F(ShippedLedDataTest, TheMatchAnimationsCycleSoundly)
{
    for (const char* szName : {"pitando", "tiro", "change", "lesion"})
        ASSERT_NE(nullptr, m_mgr.FindAnimation(szName)) << szName;
    int nMultiFrame = 0;
    for (const auto& [strName, pAnimation] : m_mgr.GetAnimations())
    {
        ASSERT_FALSE(pAnimation->GetFrames().empty()) << strName;
        // A single frame needs neither a frame time nor a loop frame, so only longer animations
        // are checked.
        if (pAnimation->GetFrames().size() < 2)
            continue;
        ++nMultiFrame;
        EXPECT_GT(pAnimation->GetFrameTime(), 0.0f) << strName;
        EXPECT_LT(pAnimation->GetLoopFrame(), static_cast<int>(pAnimation->GetFrames().size())) << strName;
    }
    // Without this count the loop would also pass if no shipped animation had several frames.
    EXPECT_GE(nMultiFrame, 2);
    EXPECT_GT(m_mgr.FindAnimation("pitando")->GetLoopFrame(), 0) << "the whistle loops over its sound waves";
}

TEST_F(ShippedLedDataTest, EveryGlyphHasOneRowCount)
{
    ASSERT_TRUE(m_mgr.GetFont().count(0));
    // Code 0 gives the reference height. Compose takes the height of the first glyph and drops
    // rows beyond it, so glyphs of different heights would lose rows in some texts.
    const size_t uRows = m_mgr.GetFont().at(0).size();
    for (const auto& [nCode, glyph] : m_mgr.GetFont())
    {
        EXPECT_EQ(uRows, glyph.size()) << "code " << nCode;
        // Rows of one glyph must also be equally wide, or the letters after it would start at
        // different columns in different rows.
        for (const CBoardAnimation::TLedRow& row : glyph)
            EXPECT_EQ(glyph[0].size(), row.size()) << "code " << nCode;
    }
    for (char c : std::string(" 0123456789abcxyzABCXYZ!?.,:'-"))
        EXPECT_TRUE(m_mgr.GetFont().count(static_cast<unsigned char>(c))) << c;
}

TEST_F(ShippedLedDataTest, EveryLedTextOfEveryLanguageHasItsGlyphs)
{
    const std::filesystem::path texts = TestSupport::BundleDir() / "common/resources/texts";
    // Whole-board texts are shown in capitals, strip texts in small letters.
    const std::vector<std::pair<const char*, bool>> keys = {{"##IDS_LED_MIDTIME##", true}, {"##IDS_LED_END##", true},
                                                            {"##IDS_LED_GOL##", true},     {"##IDS_LED_001##", true},
                                                            {"##IDS_LED_002##", true},     {"##IDS_LED_003##", false}};
    for (const char* szLanguage : {"en_EN", "es_ES", "de_DE", "zh_CN"})
    {
        // A language file has the name of its folder, as in en_EN/en_EN.xml.
        const std::string strFile = ReadText(texts / szLanguage / (std::string(szLanguage) + ".xml"));
        for (const auto& [szKey, bUpper] : keys)
        {
            const std::string strLabel = Label(strFile, szKey);
            // The check uses the letter case the board shows, because a font can have a capital
            // without its small letter or the other way round.
            const std::string strShown = bUpper ? GameUtils::ToUpper(strLabel) : GameUtils::ToLower(strLabel);
            EXPECT_EQ("", Missing(strShown)) << szLanguage << " " << szKey << " \"" << strLabel << "\"";
        }
    }
    // These two words are checked as they stand, without a language file.
    for (const char* szLiteral : {"change", "injury"})
        EXPECT_EQ("", Missing(szLiteral));
}

TEST_F(ShippedLedDataTest, EveryPlayersShortNameHasItsGlyphs)
{
    cJSON* pCards = cJSON_Parse(ReadText(TestSupport::BundleDir() / "common/content/design/CardDefs.json").c_str());
    ASSERT_TRUE(cJSON_IsArray(pCards));
    const cJSON* pCard = nullptr;
    cJSON_ArrayForEach(pCard, pCards)
    {
        for (const char* szKey : {"name", "surname"})
        {
            const cJSON* pName = cJSON_GetObjectItemCaseSensitive(pCard, szKey);
            if (cJSON_IsString(pName))
            {
                // The added ". " brings the dot and the space into the check along with the
                // letters of the name. An empty result means nothing is missing; otherwise the
                // failure prints the missing codes.
                EXPECT_EQ("", Missing(GameUtils::ToLower(std::string(pName->valuestring) + ". ")))
                    << pName->valuestring;
            }
        }
    }
    cJSON_Delete(pCards);
}
} // namespace
