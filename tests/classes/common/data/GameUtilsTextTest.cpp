#include "classes/common/IGameLocalization.h"
#include "classes/common/data/GameUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Separators that show in the expectations: "'" for thousands, "," for decimals.
class CSeparators final : public IGameLocalization
{
public:
    // Registration lasts as long as the object. Destroying it clears the registered localization,
    // so two of these must not overlap in one test.
    CSeparators() { Register(this); }
    ~CSeparators() override { Register(nullptr); }
    std::string Localize(const std::string& strId) override
    {
        if (strId == "##IDS_NUMBER_MIL##")
            return "'";
        // Ids other than the two separators come back unchanged, so an unexpected lookup would
        // show up in the compared text.
        return strId == "##IDS_NUMBER_DECIMAL##" ? "," : strId;
    }
    std::string LocalizeParam(const std::string& strId, const std::string&) override { return strId; }
    int GetLanguageType() override { return 0; }
};

struct SNumberCase
{
    const char* name;
    int nValue;
    // 1 asks for the short form with K and m, 0 for the full number with thousands separators.
    int nMode;
    const char* szExpected;
};

class FormatNumberTest : public testing::TestWithParam<SNumberCase>
{
};

TEST_P(FormatNumberTest, WritesTheLocalizedNumber)
{
    // Must be created before the call, since the formatter gets its separators through the
    // registered localization.
    CSeparators separators;
    EXPECT_EQ(GameUtils::FormatNumber(GetParam().nValue, GetParam().nMode), GetParam().szExpected);
}

// The short form truncates thousands but rounds millions to two decimals: 1999 gives "1K", while
// 1999999 gives "2,00m". Negative values are not shortened, so -5000 stays as it is, without a
// separator. In the full form the sign does not count as a digit, so -123 gets no separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumberTest,
    testing::Values(SNumberCase{"ShortBelowThousand", 999, 1, "999"}, SNumberCase{"ShortThousand", 1000, 1, "1K"},
                    SNumberCase{"ShortThousandsTruncate", 1999, 1, "1K"},
                    SNumberCase{"ShortBelowMillion", 999999, 1, "999K"},
                    SNumberCase{"ShortMillion", 1000000, 1, "1,00m"}, SNumberCase{"ShortMillions", 1234567, 1, "1,23m"},
                    SNumberCase{"ShortFloatRoundingKept", 1999999, 1, "2,00m"},
                    SNumberCase{"ShortNegativeStaysPlain", -5000, 1, "-5000"},
                    SNumberCase{"FullThousand", 1000, 0, "1'000"}, SNumberCase{"FullMillions", 1234567, 0, "1'234'567"},
                    SNumberCase{"FullNegative", -1000, 0, "-1'000"}, SNumberCase{"FullNegativeShort", -123, 0, "-123"},
                    SNumberCase{"FullHundred", 100, 0, "100"}, SNumberCase{"FullZero", 0, 0, "0"}),
    [](const auto& info) { return info.param.name; });

TEST(GameUtilsTextTest, FormatDecimalUsesTheLocalizedSeparator)
{
    CSeparators separators;
    EXPECT_EQ(GameUtils::FormatDecimal(2.5f), "2,50");
}

struct STimeCase
{
    const char* name;
    int nSeconds;
    // When true, zero hours and minutes are left out: one day gives "1d 0s" instead of "1d 0h 0m
    // 0s".
    bool bSkip;
    // Upper limit on the units written, counted from the largest one present.
    int nMaxUnits;
    // Smallest unit to write: 0 goes down to seconds, 1 stops at minutes.
    int nSmallest;
    const char* szExpected;
};

class FormatTimeTest : public testing::TestWithParam<STimeCase>
{
};

TEST_P(FormatTimeTest, WritesTheUnits)
{
    const STimeCase& c = GetParam();
    EXPECT_EQ(GameUtils::FormatTime(c.nSeconds, c.bSkip, c.nMaxUnits, c.nSmallest), c.szExpected);
}

// 90061 is 86400 + 3600 + 60 + 1, one of each unit. Text that does not begin with days keeps a
// leading blank, as in " 1h 0s", and zero seconds are written even when zeros are skipped. With a
// budget of one unit, 100000 seconds lose their 3h 46m 40s and leave "1d". Negative times, and
// times below the smallest unit, give an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTimeTest,
                         testing::Values(STimeCase{"AllUnits", 90061, true, 4, 0, "1d 1h 1m 1s"},
                                         STimeCase{"DaySkipsZeros", 86400, true, 4, 0, "1d 0s"},
                                         STimeCase{"DayKeepsZeros", 86400, false, 4, 0, "1d 0h 0m 0s"},
                                         STimeCase{"HourLeadsWithSpace", 3600, true, 4, 0, " 1h 0s"},
                                         STimeCase{"SecondsOnly", 45, true, 4, 0, " 45s"},
                                         STimeCase{"Negative", -5, true, 4, 0, ""},
                                         STimeCase{"TwoUnits", 90061, true, 2, 0, "1d 1h"},
                                         STimeCase{"BelowSmallestUnit", 59, true, 2, 1, ""},
                                         STimeCase{"MinuteAtSmallestUnit", 60, true, 2, 1, " 1m"},
                                         STimeCase{"BudgetStopsAfterDays", 100000, true, 1, 0, "1d"}),
                         [](const auto& info) { return info.param.name; });

// Unlike FormatTime, this free function writes no leading blank, and after the first non-zero unit
// it writes each smaller one even when zero: 3605 gives "1h 0m 5s".
TEST(GameUtilsTextTest, FormatSecondsDHMSWritesFromTheFirstNonZeroUnit)
{
    EXPECT_EQ(FormatSecondsDHMS(90061), "1d 1h 1m 1s");
    EXPECT_EQ(FormatSecondsDHMS(86400), "1d 0h 0m 0s");
    EXPECT_EQ(FormatSecondsDHMS(3605), "1h 0m 5s");
    EXPECT_EQ(FormatSecondsDHMS(65), "1m 5s");
    EXPECT_EQ(FormatSecondsDHMS(5), "5s");
}

struct SKeepCase
{
    const char* name;
    std::vector<std::string> delimiters;
    const char* szText;
    std::vector<std::string> expected;
    // Equals the number of pieces when a delimiter was found, but is 0 when none was, although the
    // whole text is still put into the output.
    int nCount;
};

class TokenizeKeepDelimitersTest : public testing::TestWithParam<SKeepCase>
{
};

TEST_P(TokenizeKeepDelimitersTest, KeepsTheDelimiters)
{
    std::vector<std::string> out;
    EXPECT_EQ(GameUtils::TokenizeKeepDelimiters(GetParam().delimiters, GetParam().szText, out), GetParam().nCount);
    EXPECT_EQ(out, GetParam().expected);
}

// The delimiter found earliest in the text wins, whatever its place in the list. At the same
// position the list order decides, so "<<" must be listed before "<" to be matched whole;
// otherwise "x<<y" is cut at two single "<". No empty piece is added between neighbouring
// delimiters or at the end.
INSTANTIATE_TEST_SUITE_P(Cases, TokenizeKeepDelimitersTest,
                         testing::Values(SKeepCase{"EarlierInListWins", {"<", "<<"}, "x<<y", {"x", "<", "<", "y"}, 4},
                                         SKeepCase{"LongerFirstInList", {"<<", "<"}, "x<<y", {"x", "<<", "y"}, 3},
                                         SKeepCase{"NoDelimiterGivesTheWholeText", {"<"}, "xy", {"xy"}, 0},
                                         SKeepCase{
                                             "EarliestPositionWins", {">", "<"}, "a<b>", {"a", "<", "b", ">"}, 4}),
                         [](const auto& info) { return info.param.name; });

struct SReplaceCase
{
    const char* name;
    const char* szText;
    const char* szFrom;
    const char* szTo;
    const char* szExpected;
};

class ReplaceAllTest : public testing::TestWithParam<SReplaceCase>
{
};

TEST_P(ReplaceAllTest, ReplacesLeftToRight)
{
    std::string strText = GetParam().szText;
    GameUtils::ReplaceAll(strText, GetParam().szFrom, GetParam().szTo);
    EXPECT_EQ(strText, GetParam().szExpected);
}

// The search goes on behind the inserted text, so replacing "a" by "aa" in "aa" ends with four
// letters instead of matching its own output again. An empty pattern leaves the text alone.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTest,
                         testing::Values(SReplaceCase{"Every", "a.b.c", ".", ",", "a,b,c"},
                                         SReplaceCase{"InsertedTextNotSearched", "aa", "a", "aa", "aaaa"},
                                         SReplaceCase{"Removal", "x--y--", "--", "", "xy"},
                                         SReplaceCase{"EmptyPatternChangesNothing", "abc", "", "z", "abc"}),
                         [](const auto& info) { return info.param.name; });

struct STruncateCase
{
    const char* name;
    std::string strText;
    // Limit in bytes, not characters, with the three dots included.
    unsigned uMax;
    std::string strExpected;
};

class TruncateTest : public testing::TestWithParam<STruncateCase>
{
};

TEST_P(TruncateTest, NeverCutsInsideACharacter)
{
    EXPECT_EQ(GameUtils::TruncateWithEllipsis(GetParam().strText, GetParam().uMax), GetParam().strExpected);
}

// A limit of 25 leaves 22 bytes of text before the dots. In the four-byte case, a limit of 6
// leaves 3 bytes, which would end inside the character, so just the "a" stays. A limit below three
// still gives the three dots, so the result can be longer than the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateTest,
    testing::Values(STruncateCase{"ShortUnchanged", "abc", 25, "abc"},
                    STruncateCase{"ExactUnchanged", std::string(25, 'a'), 25, std::string(25, 'a')},
                    STruncateCase{"ThirtyBytesToTwentyFive", std::string(30, 'a'), 25, std::string(22, 'a') + "..."},
                    // "é" is two bytes: the cut at 4 bytes would fall inside the third one.
                    STruncateCase{"BacksOffToACharacterBoundary", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 7,
                                  "\xC3\xA9\xC3\xA9..."},
                    STruncateCase{"FourByteCharacter", "a\xF0\x9F\x98\x80xyz", 6, "a..."},
                    STruncateCase{"MaxBelowThree", "abcd", 2, "..."}),
    [](const auto& info) { return info.param.name; });

TEST(GameUtilsTextTest, CaseMappingLeavesBytesAboveAsciiUnchanged)
{
    // The literal is split after \xB1 because a hex escape takes in as many hex digits as follow,
    // and the next letter "a" is one.
    EXPECT_EQ(GameUtils::ToUpper("ma\xC3\xB1"
                                 "ana 9z"),
              "MA\xC3\xB1"
              "ANA 9Z");
    // The two bytes of a capital "Ñ" stay as they are while the "O" changes, and the lone \xFF,
    // which is not valid UTF-8, passes through too.
    EXPECT_EQ(GameUtils::ToLower("\xC3\x91O\xFF"), "\xC3\x91o\xFF");
}

TEST(GameUtilsTextTest, DecodeCharCodeReadsOneCharacter)
{
    EXPECT_EQ(GameUtils::DecodeCharCode("a"), 97);
    // The two bytes carry the bits 3 and 41 of the code: 3 * 64 + 41 = 233.
    EXPECT_EQ(GameUtils::DecodeCharCode("\xC3\xA9"), 233);
    EXPECT_EQ(GameUtils::DecodeCharCode(""), 0);
}

TEST(GameUtilsTextTest, NumbersAreClampedAndDaysStartAtMidnight)
{
    EXPECT_EQ(GameUtils::ClampInt(5, 0, 3), 3);
    EXPECT_EQ(GameUtils::ClampInt(-1, 0, 3), 0);
    // With the limits crossed, the upper one wins: 1 between 4 and 2 gives 2. The float version
    // does the same below.
    EXPECT_EQ(GameUtils::ClampInt(1, 4, 2), 2);
    EXPECT_EQ(GameUtils::ClampFloat(0.5f, 0.f, 1.f), 0.5f);
    EXPECT_EQ(GameUtils::ClampFloat(2.f, 3.f, 1.f), 1.f);
    // Five seconds into day 3 goes back to the start of that day, in whole days of 86400 seconds.
    EXPECT_EQ(GameUtils::DayStart(86400 * 3 + 5), 86400 * 3);
}

TEST(GameUtilsTextTest, LoginInputChecks)
{
    // Six characters are refused and seven accepted, which fixes the shortest password length.
    EXPECT_FALSE(GameUtils::IsValidPassword("123456"));
    EXPECT_TRUE(GameUtils::IsValidPassword("1234567"));
    EXPECT_FALSE(GameUtils::IsValidEmail(""));
    EXPECT_FALSE(GameUtils::IsValidEmail("name.example.com"));
    EXPECT_TRUE(GameUtils::IsValidEmail("name@example.com"));
    EXPECT_TRUE(GameUtils::IsValidLoginName("name"));
    // An "@" is refused in a login name, though an email address needs one, so the same text can't
    // pass both checks here.
    EXPECT_FALSE(GameUtils::IsValidLoginName("name@example.com"));
}
} // namespace
