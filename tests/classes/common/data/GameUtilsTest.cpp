/*
 * Checks the text-cutting, number and file helpers of GameUtils against fixed expectations.
 * Tokenize and Split share one case type, a text with its expected pieces, so their different
 * treatment of empty pieces can be compared row by row. The parameterized tests take their rows
 * from the suite instantiated below each of them, while single behaviours stand in plain tests.
 * The file tests work in temporary directories, and the failing read is observed through a fake
 * message box and a log capture.
 */
#include "classes/common/data/GameUtils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
using TPieces = std::vector<std::string>;

// A text and the pieces it is cut into.
struct SPiecesCase
{
    // Becomes the suffix of the generated test name, so it must be unique within its suite and
    // made of letters and digits, as GoogleTest requires.
    const char* name;
    const char* szText;
    TPieces expected;
};

class TokenizeTest : public testing::TestWithParam<SPiecesCase>
{
};

TEST_P(TokenizeTest, AppendsTheNonEmptyPieces)
{
    // The vector starts with one element to show that Tokenize appends to what the caller already
    // holds instead of clearing it.
    TPieces out{"kept"};
    const int nCount = GameUtils::Tokenize(",", GetParam().szText, out);
    TPieces expected{"kept"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(out, expected);
    // The count covers the pieces added by this call and not the element that was there before:
    // "10,20,30" returns 3 while the vector then holds 4.
    EXPECT_EQ(nCount, static_cast<int>(GetParam().expected.size()));
}

// The text after the last delimiter counts as a piece when an earlier non-empty one was found:
// "10,20,30" ends with "30", but "10" and ",10" give nothing. A caller that passes a single value
// without a delimiter therefore gets an empty list.
INSTANTIATE_TEST_SUITE_P(Cases, TokenizeTest,
                         testing::Values(SPiecesCase{"ThreeNumbers", "10,20,30", {"10", "20", "30"}},
                                         SPiecesCase{"NoDelimiterGivesNone", "10", {}},
                                         SPiecesCase{"EmptyText", "", {}},
                                         SPiecesCase{"EmptyPiecesDropped", "10,,20,", {"10", "20"}},
                                         SPiecesCase{"LeadingDelimiter", ",10,20", {"10", "20"}},
                                         SPiecesCase{"LastPieceNeedsAnEarlierOne", ",10", {}}),
                         [](const auto& info) { return info.param.name; });

TEST(GameUtilsTest, TokenizeTakesMultiCharacterDelimiters)
{
    TPieces out;
    EXPECT_EQ(GameUtils::Tokenize("::", "a::b::c", out), 3);
    EXPECT_EQ(out, (TPieces{"a", "b", "c"}));
}

class SplitTest : public testing::TestWithParam<SPiecesCase>
{
};

TEST_P(SplitTest, KeepsInnerEmptyPieces)
{
    EXPECT_EQ(GameUtils::Split(GetParam().szText, ','), GetParam().expected);
}

// Unlike Tokenize, Split keeps an empty piece in front of a separator, so positions stay aligned:
// "3,,7" has three pieces. An empty rest at the end is dropped, which is why "3," gives one piece,
// "," gives one empty piece and the empty text gives none.
INSTANTIATE_TEST_SUITE_P(Cases, SplitTest,
                         testing::Values(SPiecesCase{"Plain", "3,4,7", {"3", "4", "7"}},
                                         SPiecesCase{"InnerEmpty", "3,,7", {"3", "", "7"}},
                                         SPiecesCase{"TrailingSeparator", "3,", {"3"}},
                                         SPiecesCase{"LeadingSeparator", ",3", {"", "3"}},
                                         SPiecesCase{"OnlySeparator", ",", {""}}, SPiecesCase{"Empty", "", {}},
                                         SPiecesCase{"NoSeparator", "abc", {"abc"}}),
                         [](const auto& info) { return info.param.name; });

TEST(GameUtilsTest, JoinPutsTheSeparatorBetweenNeighbours)
{
    EXPECT_EQ(GameUtils::Join({"a", "b", "c"}, ':'), "a:b:c");
    EXPECT_EQ(GameUtils::Join({"a"}, ':'), "a");
    EXPECT_EQ(GameUtils::Join({}, ':'), "");
    // Empty elements still count as neighbours, so two of them leave a single separator.
    EXPECT_EQ(GameUtils::Join({"", ""}, ','), ",");
}

struct SToIntCase
{
    const char* name;
    const char* szText;
    int nExpected;
};

class ToIntTest : public testing::TestWithParam<SToIntCase>
{
};

TEST_P(ToIntTest, ConvertsLikeTheCLibrary)
{
    EXPECT_EQ(GameUtils::ToInt(GetParam().szText), GetParam().nExpected);
}

// Conversion stops at the first character that is no digit, and text without digits gives 0, so a
// caller can't tell "abc" from "0". Values out of range stick to the limits of a 32-bit int; the
// lower one is written as a subtraction because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Cases, ToIntTest,
                         testing::Values(SToIntCase{"Plain", "42", 42}, SToIntCase{"Negative", "-17", -17},
                                         SToIntCase{"LeadingBlanks", "  8", 8}, SToIntCase{"TrailingText", "12abc", 12},
                                         SToIntCase{"NoDigits", "abc", 0}, SToIntCase{"Empty", "", 0},
                                         SToIntCase{"SignOnly", "-", 0},
                                         SToIntCase{"ClampedHigh", "99999999999999999999", 2147483647},
                                         SToIntCase{"ClampedLow", "-99999999999999999999", -2147483647 - 1}),
                         [](const auto& info) { return info.param.name; });

TEST(GameUtilsTest, RoundGoesHalfUp)
{
    EXPECT_EQ(GameUtils::Round(1.5f), 2.0f);
    EXPECT_EQ(GameUtils::Round(1.49f), 1.0f);
    // A half goes towards positive infinity, so -1.5 gives -1, where std::round would give -2.
    EXPECT_EQ(GameUtils::Round(-1.5f), -1.0f);
}

TEST(GameUtilsTest, ReadFileReadsTheWholeFile)
{
    const std::filesystem::path path = TestSupport::MakeTempDir("read") / "a.json";
    // The explicit length of 7 keeps the zero byte and what follows it; without it the string
    // would end after "[1,". The temporary stream is closed at the end of this statement, so the
    // content is on disk before ReadFile opens it.
    std::ofstream(path, std::ios::binary) << std::string("[1,\0 2]", 7);
    std::string strText = "old";
    EXPECT_TRUE(GameUtils::ReadFile(path.string(), strText));
    EXPECT_EQ(strText, std::string("[1,\0 2]", 7));
}

TEST(GameUtilsTest, ReadFileOfAMissingFileShowsTheReadError)
{
    // Both captures must exist before the call, since they record what ReadFile shows and logs
    // while it runs.
    DefTest::CFakeMessageBox messageBox;
    CLogCapture log;
    const std::string strPath = (TestSupport::MakeTempDir("read") / "missing.json").string();
    std::string strText = "old";
    EXPECT_FALSE(GameUtils::ReadFile(strPath, strText));
    // A failed read empties the output too, so the caller's former text does not survive it.
    EXPECT_EQ(strText, "");
    // Asserted rather than expected, because the next lines index the first message and must not
    // run on an empty list.
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].first, "Error al leer el fichero " + strPath);
    EXPECT_EQ(messageBox.shown[0].second, "Error de lectura");
    EXPECT_TRUE(log.Contains("ERROR: GameUtils::ReadFile(): cannot read file: " + strPath));
}
} // namespace
