#include "BrevCore/brevcore/BrevEscape.h"

#include <gtest/gtest.h>

using namespace BrevCoreLib;

namespace
{
struct EscapeCase
{
    const char* name;
    std::string (*escape)(const std::string&);
    std::string input;
    const char* expected;
};

const EscapeCase kCases[] = {
    {"PathOrdinaryId", &escapePathSegment, "5e0000000000000000000001", "5e0000000000000000000001"},
    {"PathTypeName", &escapePathSegment, "gameEvent-Data_1.x~", "gameEvent-Data_1.x~"},
    {"PathKeepsSubDelimiters", &escapePathSegment, "a@b:c!$'()*,+", "a@b:c!$'()*,+"},
    {"PathSlashBlankQueryFragment", &escapePathSegment, "a/b c?d#e", "a%2Fb%20c%3Fd%23e"},
    {"PathMatrixAndPercent", &escapePathSegment, "a;b=c&d%", "a%3Bb%3Dc%26d%25"},
    {"PathDot", &escapePathSegment, ".", "%2E"},
    {"PathDotDot", &escapePathSegment, "..", "%2E%2E"},
    {"PathDotsInsideStay", &escapePathSegment, "...", "..."},
    {"PathNonAsciiAndControl", &escapePathSegment, "ñ\n", "%C3%B1%0A"},
    {"PathNulByte", &escapePathSegment, std::string("a\0b", 3), "a%00b"},
    {"QueryOrdinaryEmail", &escapeQueryValue, "ana.garcia@example.com", "ana.garcia@example.com"},
    {"QueryKeepsSlashAndQuestionMark", &escapeQueryValue, "a/b?c", "a/b?c"},
    {"QueryPlusAmpersandEquals", &escapeQueryValue, "a+b&c=d", "a%2Bb%26c%3Dd"},
    {"QuerySemicolonFragmentBlank", &escapeQueryValue, "a;b#c d", "a%3Bb%23c%20d"},
    {"QueryEmpty", &escapeQueryValue, "", ""},
    {"JsonPlain", &jsonQuote, "abc", "\"abc\""},
    {"JsonQuoteAndBackslash", &jsonQuote, "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"JsonControl", &jsonQuote, "\t\x1f", "\"\\t\\u001f\""},
    {"JsonNonAscii", &jsonQuote, "año", "\"año\""},
};

class BrevEscapeTest : public ::testing::TestWithParam<EscapeCase>
{
};
} // namespace

TEST_P(BrevEscapeTest, Escapes)
{
    EXPECT_EQ(GetParam().escape(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, BrevEscapeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST(BrevEscape, DecimalIntegers)
{
    for (const char* szYes : {"0", "3", "-12", "2147483647"})
        EXPECT_TRUE(isDecimalInteger(szYes)) << szYes;
    for (const char* szNo : {"", "-", "1.5", " 3", "3 ", "0x1", "3,\"a\":1", "+3"})
        EXPECT_FALSE(isDecimalInteger(szNo)) << szNo;
}
