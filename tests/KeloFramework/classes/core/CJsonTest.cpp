/*
 * Checks how a JSON tree becomes text, how text becomes a tree, and how object members are looked
 * up. The printing tests build a node or parse a short text and compare the printer's output
 * character for character, so the expected literals fix the number form, the escapes and the
 * layout. Tables of cases feed the parameterised tests, and their name column becomes part of the
 * test name, so it must be unique within its table. Trees are owned by CJson::Ptr, and raw
 * pointers taken from them are used only while that owner lives.
 */
#include "KeloFramework/classes/core/CJson.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// ---- number text ----

struct NumberCase
{
    const char* name;
    double fValue;
    const char* szText;
};

class CJsonNumberTextTest : public testing::TestWithParam<NumberCase>
{
};

TEST_P(CJsonNumberTextTest, PrintsTheNumberForm)
{
    CJson::Ptr number(CJson::CreateNumber(GetParam().fValue));
    EXPECT_EQ(CJsonPrinter::Print(number.get()), GetParam().szText);
    // The second argument asks for the formatted layout, which must leave a lone number as it is.
    EXPECT_EQ(CJsonPrinter::Print(number.get(), true), GetParam().szText);
}

// The value chooses the form. Whole numbers print all their digits, even past the int range;
// others print six decimals, and an exponent takes over below 0.000001 or above a billion in size.
// So 1000000000.5 becomes 1.000000e+09 and loses its half, while 1e20 is whole and keeps its 21
// digits. NaN and infinity have no JSON form and print as null.
const NumberCase kNumberCases[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"SmallInteger", 42.0, "42"},
    {"NegativeInteger", -7.0, "-7"},
    {"IntMax", 2147483647.0, "2147483647"},
    {"IntMin", -2147483648.0, "-2147483648"},
    {"UnsignedAboveIntMax", 4000000000.0, "4000000000"},
    {"MillisecondsBeyondInt", 1700000000123.0, "1700000000123"},
    {"HugeWholeHasNoExponent", 1e20, "100000000000000000000"},
    {"WidenedFloatTenth", static_cast<double>(0.1f), "0.100000"},
    {"Fraction", 2.5, "2.500000"},
    {"NegativeFraction", -2.9, "-2.900000"},
    {"SixDecimalsRound", 123456.7891234, "123456.789123"},
    {"JustAboveMicro", 0.000001, "0.000001"},
    {"BelowMicroIsExponent", 0.0000001, "1.000000e-07"},
    {"NegativeBelowMicro", -0.00000025, "-2.500000e-07"},
    {"NonWholeAboveBillionIsExponent", 1000000000.5, "1.000000e+09"},
    {"NaNIsNull", std::nan(""), "null"},
    {"InfinityIsNull", std::numeric_limits<double>::infinity(), "null"},
};
INSTANTIATE_TEST_SUITE_P(Numbers, CJsonNumberTextTest, testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A node holds an integer and a floating value that can be changed one by one, and the floating
// one decides. With 5 and 3.0 the text is 3, with 5 and 5.0 it is 5, and with 5 and 5.5 it is
// 5.500000.
TEST(CJsonPrinterTest, TwoValuedNumbersPrintTheIntegerOnlyWhileBothAgree)
{
    CJson::Ptr number(CJson::CreateNumber(3.0));
    number->valueint = 5; // integer value changed alone: the floating value is printed
    EXPECT_EQ(CJsonPrinter::Print(number.get()), "3");
    number->valuedouble = 5.0;
    EXPECT_EQ(CJsonPrinter::Print(number.get()), "5");
    number->valuedouble = 5.5;
    EXPECT_EQ(CJsonPrinter::Print(number.get()), "5.500000");
}

// ---- strings ----

struct StringCase
{
    const char* name;
    const char* szValue;
    const char* szText;
};

class CJsonStringTextTest : public testing::TestWithParam<StringCase>
{
};

TEST_P(CJsonStringTextTest, EscapesAsStored)
{
    CJson::Ptr text(cJSON_CreateString(GetParam().szValue));
    EXPECT_EQ(CJsonPrinter::Print(text.get()), GetParam().szText);
}

const StringCase kStringCases[] = {
    {"Plain", "abc", "\"abc\""},
    {"Empty", "", "\"\""},
    {"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"NamedControls", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
    {"OtherControls", "\x01\x1f", "\"\\u0001\\u001f\""},
    {"SlashUnchanged", "a/b", "\"a/b\""},
    {"DeleteAndUtf8Unchanged", "\x7f\xc3\xb1\xe2\x82\xac", "\"\x7f\xc3\xb1\xe2\x82\xac\""},
};
INSTANTIATE_TEST_SUITE_P(Strings, CJsonStringTextTest, testing::ValuesIn(kStringCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CJsonPrinterTest, AppendStringEscapesEveryByteOfTheView)
{
    std::string strText = "x=";
    CJsonPrinter::AppendString(strText, std::string_view("a\0b\"\x1f\x7f", 6));
    EXPECT_EQ(strText, "x=\"a\\u0000b\\\"\\u001f\x7f\"");
}

// The parser turns the escapes in the name into a real quote and newline, so the text only comes
// back the same if the printer escapes names as it does values.
TEST(CJsonPrinterTest, MemberNamesAreEscapedToo)
{
    CJson::Ptr tree = CJson::Parse("{\"a\\\"b\\n\":1}");
    ASSERT_TRUE(tree);
    EXPECT_EQ(CJsonPrinter::Print(tree.get()), "{\"a\\\"b\\n\":1}");
}

// ---- layout ----

const char* const kNested =
    "{\"b\":1,\"a\":[1,2.5,\"x\",{\"k\":true,\"e\":{}},[]],\"z\":{\"n\":null,\"f\":false},\"o\":{}}";

// Members stay in the order b, a, z, o instead of being sorted. Only the number changes its form,
// from 2.5 to 2.500000.
TEST(CJsonPrinterTest, CompactKeepsTreeOrderWithoutBlanks)
{
    CJson::Ptr tree = CJson::Parse(kNested);
    ASSERT_TRUE(tree);
    EXPECT_EQ(CJsonPrinter::Print(tree.get()),
              "{\"b\":1,\"a\":[1,2.500000,\"x\",{\"k\":true,\"e\":{}},[]],\"z\":{\"n\":null,\"f\":false},\"o\":{}}");
}

TEST(CJsonPrinterTest, FormattedIndentsMembersByTabs)
{
    CJson::Ptr tree = CJson::Parse(kNested);
    ASSERT_TRUE(tree);
    // Each object member gets its own line, while array elements stay on one line parted by a
    // comma and a blank. An array still adds a level: "a" stands at one tab, so the members of the
    // object inside its array stand at three and the closing brace at two. An empty object still
    // breaks the line before its brace, but an empty array is just [].
    EXPECT_EQ(CJsonPrinter::Print(tree.get(), true), "{\n"
                                                     "\t\"b\":\t1,\n"
                                                     "\t\"a\":\t[1, 2.500000, \"x\", {\n"
                                                     "\t\t\t\"k\":\ttrue,\n"
                                                     "\t\t\t\"e\":\t{\n"
                                                     "\t\t\t}\n"
                                                     "\t\t}, []],\n"
                                                     "\t\"z\":\t{\n"
                                                     "\t\t\"n\":\tnull,\n"
                                                     "\t\t\"f\":\tfalse\n"
                                                     "\t},\n"
                                                     "\t\"o\":\t{\n"
                                                     "\t}\n"
                                                     "}");
}

// Append keeps what the text already holds, and a null tree adds not even the word null.
TEST(CJsonPrinterTest, AppendAddsToTheTextAndNullPrintsNothing)
{
    std::string strText = "x=";
    CJson::Ptr tree = CJson::Parse("[1]");
    CJsonPrinter::Append(strText, tree.get());
    CJsonPrinter::Append(strText, nullptr);
    EXPECT_EQ(strText, "x=[1]");
}

// ---- parsing ----

struct ParseNumberCase
{
    const char* name;
    const char* szText;
    // Expected valueint, which differs from a plain truncation of fFloating once the value leaves
    // the int range.
    int nInteger;
    double fFloating;
};

class CJsonParseNumberTest : public testing::TestWithParam<ParseNumberCase>
{
};

TEST_P(CJsonParseNumberTest, KeepsFloatingValueAndTruncatedInteger)
{
    CJson::Ptr tree = CJson::Parse(std::string("{\"v\":") + GetParam().szText + "}");
    ASSERT_TRUE(tree);
    const cJSON* pNumber = CJson::FindMember(tree.get(), "v");
    ASSERT_TRUE(CJson::IsNumber(pNumber));
    EXPECT_EQ(pNumber->valueint, GetParam().nInteger);
    EXPECT_DOUBLE_EQ(pNumber->valuedouble, GetParam().fFloating);
}

// Fractions are cut toward zero. Above INT32_MAX the integer first wraps as an unsigned value
// would, so 3000000000 gives 3000000000 - 4294967296 = -1294967296. Past the unsigned range, or
// below INT32_MIN, it stays at the nearest int limit, while the floating value is kept in every
// row.
const ParseNumberCase kParseNumberCases[] = {
    {"Whole", "12", 12, 12.0},
    {"PositiveFraction", "2.9", 2, 2.9},
    {"NegativeFractionTowardZero", "-2.9", -2, -2.9},
    {"Exponent", "1.5e3", 1500, 1500.0},
    {"IntMin", "-2147483648", INT32_MIN, -2147483648.0},
    {"IntMax", "2147483647", INT32_MAX, 2147483647.0},
    // Unsigned 32-bit values keep their bits in the integer value.
    {"UnsignedRange", "3000000000", static_cast<int>(3000000000u), 3000000000.0},
    {"UnsignedMax", "4294967295", -1, 4294967295.0},
    {"BeyondUnsignedSaturates", "1e20", INT32_MAX, 1e20},
    {"BelowIntMinSaturates", "-3000000000", INT32_MIN, -3000000000.0},
};
INSTANTIATE_TEST_SUITE_P(Numbers, CJsonParseNumberTest, testing::ValuesIn(kParseNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CJsonParseTest, SkipsLeadingBlanksAndControlCharacters)
{
    CJson::Ptr tree = CJson::Parse(" \t\r\n\x01{\"a\":1}");
    ASSERT_TRUE(tree);
    EXPECT_EQ(CJsonPrinter::Print(tree.get()), "{\"a\":1}");
}

TEST(CJsonParseTest, TurnsUnicodeEscapesIntoUtf8)
{
    // The last two escapes are a surrogate pair and must join into one character: d83d and de00
    // give U+1F600, which takes four UTF-8 bytes, not two groups of three.
    CJson::Ptr tree = CJson::Parse("[\"\\u00f1\\u20ac\\ud83d\\ude00\"]");
    ASSERT_TRUE(tree);
    EXPECT_STREQ(tree->child->valuestring, "\xc3\xb1\xe2\x82\xac\xf0\x9f\x98\x80");
}

TEST(CJsonParseTest, RefusesTextWithoutAValue)
{
    // In order: nothing, blanks only, an unclosed object, an array cut after its comma, a cut
    // literal, an unclosed string and a missing colon. Each gives an empty pointer, not a partial
    // tree.
    for (const char* szText : {"", "   ", "{", "[1,", "nul", "\"open", "{\"a\" 1}"})
        EXPECT_FALSE(CJson::Parse(szText)) << szText;
}

TEST(CJsonParseTest, ReadsOnlyTheGivenLength)
{
    const std::string strText = "[1,2]garbage";
    // The view covers just "[1,2]", and more letters follow it in memory where a C string would
    // have its nul, so the parser has to stop by length.
    CJson::Ptr tree = CJson::Parse(std::string_view(strText).substr(0, 5));
    ASSERT_TRUE(tree);
    EXPECT_EQ(CJsonPrinter::Print(tree.get()), "[1,2]");
}

TEST(CJsonParseTest, ParseWholeAllowsOnlyBlanksAfterTheValue)
{
    using namespace std::string_literals;
    // The s suffix keeps the nul inside the string. A trailing nul or 0x01 counts as a blank here,
    // as does the leading newline.
    for (const std::string& strText : {"[1]"s, "[1] \r\n\t"s, "[1]\0"s, "\n[1]\x01"s})
    {
        CJson::Ptr tree = CJson::ParseWhole(strText);
        ASSERT_TRUE(tree) << strText;
        EXPECT_EQ(CJsonPrinter::Print(tree.get()), "[1]");
    }
    // A nul does not end the text: in the fifth string the bracket behind it is still seen and
    // refused.
    for (const std::string& strText : {""s, " "s, "[1] x"s, "[1][2]"s, "[1]\0["s, "[1"s})
        EXPECT_FALSE(CJson::ParseWhole(strText)) << strText;
}

TEST(CJsonParseTest, PrintingParsedTextGivesItBack)
{
    // The text comes back unchanged only because it is already in the printer's form; 0.25 would
    // return as 0.250000.
    const char* const szText = "{\"id\":\"u\",\"n\":-3,\"f\":0.250000,\"ms\":1700000000123,\"list\":[true,false,null]}";
    CJson::Ptr tree = CJson::Parse(szText);
    ASSERT_TRUE(tree);
    EXPECT_EQ(CJsonPrinter::Print(tree.get()), szText);
}

// ---- lookup ----

TEST(CJsonFindMemberTest, IgnoresAsciiCaseAndTakesTheFirstMatch)
{
    // Two names differ only in case, so the lookup for "kEY" must give 1, from the member that
    // comes first, although neither spelling matches exactly.
    CJson::Ptr tree = CJson::Parse("{\"Key\":1,\"KEY\":2,\"\xc3\x91\":3,\"OBJTYPE\":4}");
    ASSERT_TRUE(tree);
    EXPECT_EQ(CJson::FindMember(tree.get(), "key")->valueint, 1);
    EXPECT_EQ(CJson::FindMember(tree.get(), "kEY")->valueint, 1);
    EXPECT_EQ(CJson::FindMember(tree.get(), "objtype")->valueint, 4);
    // Only ASCII letters fold: the UTF-8 capital N with tilde does not match its small form.
    EXPECT_EQ(CJson::FindMember(tree.get(), "\xc3\xb1"), nullptr);
    // The whole name has to match: neither a shorter nor a longer one is accepted, and a null name
    // finds nothing.
    EXPECT_EQ(CJson::FindMember(tree.get(), "Ke"), nullptr);
    EXPECT_EQ(CJson::FindMember(tree.get(), "Keys"), nullptr);
    EXPECT_EQ(CJson::FindMember(tree.get(), nullptr), nullptr);
}

TEST(CJsonFindMemberTest, FindsNothingOutsideObjects)
{
    // The member sits in an object inside the array, so finding it would mean searching the
    // elements, which the lookup does not do.
    CJson::Ptr tree = CJson::Parse("[{\"a\":1}]");
    ASSERT_TRUE(tree);
    EXPECT_EQ(CJson::FindMember(tree.get(), "a"), nullptr);
    EXPECT_EQ(CJson::FindMember(nullptr, "a"), nullptr);
}
} // namespace
