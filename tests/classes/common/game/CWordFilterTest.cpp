/*
 * Runs the word filter over a table of texts and compares both the edited text and the returned
 * flag. The filter splits a text into tokens, matches whole tokens against the forbidden words and
 * puts one dash in place of each match, keeping the separators.
 */
#include "classes/common/game/CWordFilter.h"

#include <gtest/gtest.h>

namespace
{
// A key is the word's first two bytes, not characters, so the key "m\xC3" ends inside a letter.
// The last word is split into two literals because the hex escape would otherwise take in the
// following "a".
const CWordFilter::WordTable kWords = {{"ba", {"bad", "bads"}},
                                       {"ug", {"ugly"}},
                                       {"\xC3\xB1", {"\xC3\xB1o\xC3\xB1o"}},
                                       {"m\xC3", {"m\xC3\xA1s"}},
                                       {"p\xC3",
                                        {"p\xC3\xBF"
                                         "a"}}};

struct SFilterCase
{
    const char* szName;
    const char* szText;
    const char* szResult;
    bool bFound;
};

const SFilterCase kCases[] = {
    {"ShortTokensAreAllowed", "no!", "no!", false},
    {"EveryOccurrenceBetweenSeparators", "so bad.bad", "so -.-", true},
    {"CaseIsIgnored", "Bad!", "-!", true},
    {"WholeTokensOnly", "baddies badly", "baddies badly", false},
    {"LongerWordOfTheSameBeginning", "bads, ugly", "-, -", true},
    {"EmptyText", "", "", false},
    {"OnlySeparators", " ?*", " ?*", false},
    // The inverted marks separate as whole characters; letters that hold their second bytes do not.
    {"InvertedMarksAreCharacters",
     "\xC2\xA1"
     "bad \xC2\xBF"
     "bad\xC2\xBF",
     "\xC2\xA1- \xC2\xBF-\xC2\xBF", true},
    {"LettersHoldingTheMarkBytes",
     "\xC2\xA1m\xC3\xA1s p\xC3\xBF"
     "a!",
     "\xC2\xA1- -!", true},
    {"MultiByteWord", "\xC3\xB1o\xC3\xB1o bad", "- -", true},
};

class CWordFilterTest : public testing::TestWithParam<SFilterCase>
{
};

TEST_P(CWordFilterTest, ReplacesForbiddenTokens)
{
    const SFilterCase& c = GetParam();
    std::string strText = c.szText;
    EXPECT_EQ(CWordFilter::Filter(strText, kWords), c.bFound);
    EXPECT_EQ(strText, c.szResult);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CWordFilterTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(CWordFilterTokensTest, TokensJoinBackToTheText)
{
    // Separators are tokens of their own, with no empty token between the adjacent comma and
    // space.
    EXPECT_EQ(CWordFilter::Tokenize("a, b."), (std::vector<std::string>{"a", ",", " ", "b", "."}));
    EXPECT_EQ(CWordFilter::Tokenize(""), (std::vector<std::string>{""}));
    EXPECT_EQ(CWordFilter::Tokenize("word"), (std::vector<std::string>{"word"}));
}
} // namespace
