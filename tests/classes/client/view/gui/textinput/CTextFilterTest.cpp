/*
 * Runs CTextFilter over a table of UTF-8 strings written as byte escapes, so a row can hold a cut
 * or malformed sequence as well as whole characters. Each row passes its input, mode and line feed
 * flag to Filter and compares the returned string. A separate test covers dropping the last
 * character and counting characters.
 */
#include "classes/client/view/gui/textinput/CTextFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FilterCase
{
    const char* name;
    // Decides which characters pass: with 2 "12ab3" gives "123", with 0 "a b" gives "ab". A number
    // the filter doesn't know, such as 7, gives an empty string.
    int mode;
    std::string input;
    std::string expected;
    // A field of several lines.
    bool lineFeeds = false;
};

class CTextFilterTest : public testing::TestWithParam<FilterCase>
{
};

TEST_P(CTextFilterTest, KeepsTheAcceptedWholeCharacters)
{
    EXPECT_EQ(GetParam().expected, CTextFilter::Filter(GetParam().input, GetParam().mode, GetParam().lineFeeds));
}

// Leading spaces are judged on what has been kept so far: "_ ab" loses the underscore, so the
// space behind it is leading too and "ab" remains.
const FilterCase kCases[] = {
    {"AccentedNameWhole", 3, "Ni\xC3\xB1o a\xC3\xB1o", "Ni\xC3\xB1o a\xC3\xB1o"},
    {"UnderscoreDropped", 3, "A_b", "Ab"},
    {"LeadingSpacesRemoved", 3, "  ab", "ab"},
    {"LeadingSpaceAfterADroppedCharacter", 3, "_ ab", "ab"},
    {"DigitsOnly", 2, "12ab3", "123"},
    {"LettersOnly", 0, "a b", "ab"},
    {"NoAccentsInLettersMode", 0, "\xC3\xA9t\xC3\xA9", "t"},
    {"NameModeTakesSpaceDashDot", 1, "J. Smith-Jones 2", "J. Smith-Jones "},
    {"CircumflexRefused", 3, "\xC3\xAA\xC3\xA8", "\xC3\xA8"},
    {"AnyKeepsAllButLeadingSpaces", 4, "  a_b \xE2\x82\xAC", "a_b \xE2\x82\xAC"},
    {"FourByteCharacterPassesInModeAny", 4, "a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80z"},
    {"FourByteCharacterSwallowsNothing", 3, "a\xF0\x9F\x98\x80-z", "a-z"},
    {"StrayContinuationBytesDropped", 4, "a\x80\xAD-b", "a-b"},
    {"CutSequenceAtTheEndDropped", 4, "ab\xE2\x82", "ab"},
    {"CutSequenceKeepsWhatFollows", 3,
     "a\xC3"
     "b",
     "ab"},
    {"OverlongDropped", 4,
     "\xC0\xAF"
     "x",
     "x"},
    {"SurrogateDropped", 4,
     "\xED\xA0\x80"
     "x",
     "x"},
    {"UnknownModeTakesNothing", 7, "abc", ""},
    // A name a player types never holds what a terminal or a log would act on.
    {"AnyDropsControlCharacters", 4,
     "a\x1B[2Jb\tc\rd\x7F"
     "e\xC2\x9B"
     "f\ng\x01",
     "a[2Jbcdefg"},
    {"SeveralLinesKeepLineFeedsOnly", 4, "a\nb\tc\r\n", "a\nbc\n", true},
    {"LineFeedsOnlyInModeAny", 3, "a\nb", "ab", true},
};

INSTANTIATE_TEST_SUITE_P(Modes, CTextFilterTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(CTextFilterEditTest, TheLastWholeCharacterGoes)
{
    EXPECT_EQ("Ni", CTextFilter::DropLastChar("Ni\xC3\xB1"));
    EXPECT_EQ("a", CTextFilter::DropLastChar("a\xF0\x9F\x98\x80"));
    // The stray continuation byte goes together with the b before it.
    EXPECT_EQ("a", CTextFilter::DropLastChar("ab\x80"));
    EXPECT_EQ("", CTextFilter::DropLastChar(""));
    // Seven bytes, three characters: two, one and four bytes long.
    EXPECT_EQ(3u, CTextFilter::CountChars("\xC3\xB1"
                                          "a\xF0\x9F\x98\x80"));
}
} // namespace
