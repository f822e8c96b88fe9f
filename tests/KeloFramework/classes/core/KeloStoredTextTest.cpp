#include "KeloFramework/classes/core/KeloStoredText.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
struct ReadCase
{
    const char* name;
    const char* szText;
    bool bBool;
    int32_t nInt;
    uint32_t uUInt;
};

class StoredTextReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(StoredTextReadTest, ReadsTypedValues)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(StoredTextToBool(c.szText), c.bBool);
    EXPECT_EQ(StoredTextToInt(c.szText), c.nInt);
    EXPECT_EQ(StoredTextToUInt(c.szText), c.uUInt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTextReadTest,
    testing::Values(ReadCase{"True", "true", true, 0, 0}, ReadCase{"One", "1", true, 1, 1},
                    ReadCase{"UpperTrue", "TRUE", false, 0, 0}, ReadCase{"Yes", "yes", false, 0, 0},
                    ReadCase{"TrueWithBlank", " true", false, 0, 0}, ReadCase{"Empty", "", false, 0, 0},
                    ReadCase{"NumberThenLetters", "12abc", false, 12, 12}, ReadCase{"Letters", "abc", false, 0, 0},
                    ReadCase{"MinusOne", "-1", false, -1, 4294967295u},
                    ReadCase{"LeadingBlanks", "  42", false, 42, 42},
                    ReadCase{"IntMin", "-2147483648", false, INT32_MIN, 2147483648u},
                    ReadCase{"UIntMax", "4294967295", false, -1, 4294967295u},
                    // Out of range: narrowed as glibc's atoi does, never undefined.
                    ReadCase{"TooBig", "4294967297", false, 1, 1}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(StoredTextTest, WritesTypedValues)
{
    EXPECT_EQ(BoolToStoredText(true), "true");
    EXPECT_EQ(BoolToStoredText(false), "false");
    EXPECT_EQ(IntToStoredText(-5), "-5");
    EXPECT_EQ(IntToStoredText(INT32_MIN), "-2147483648");
    EXPECT_EQ(UIntToStoredText(4294967295u), "4294967295");
}

TEST(StoredTextTest, PrintsAsCJsonPrintsStrings)
{
    const KeloStringMap values = {{"b", "quote \" backslash \\ slash / newline \n tab \t"},
                                  {"a", "controls \x01\x1f\b\f\r del \x7f"},
                                  {"c\"key", "Peñarol ⚽"},
                                  {"", ""}};
    cJSON* pObject = cJSON_CreateObject();
    for (const auto& [strKey, strValue] : values)
        cJSON_AddItemToObject(pObject, strKey.c_str(), cJSON_CreateString(strValue.c_str()));
    char* szExpected = cJSON_PrintUnformatted(pObject);
    EXPECT_EQ(PrintStoredTextJson(values), szExpected);
    cJSON_free(szExpected);
    cJSON_Delete(pObject);
    EXPECT_EQ(PrintStoredTextJson({}), "{}");
}

TEST(StoredTextTest, ParseMergesMembersAndKeepsOtherValuesPrinted)
{
    KeloStringMap values = {{"keep", "k"}, {"s", "old"}};
    ASSERT_TRUE(ParseStoredTextJson(
        R"({"s":"new","n":3,"f":1.5,"b":true,"z":null,"o":{"a":[1,"x"]},"d":"first","d":"second"})", values));
    const KeloStringMap expected = {
        {"keep", "k"},  {"s", "new"}, {"n", "3"}, {"f", "1.5"}, {"b", "true"}, {"z", "null"}, {"o", R"({"a":[1,"x"]})"},
        {"d", "second"}};
    EXPECT_EQ(values, expected);
}

struct BadJsonCase
{
    const char* name;
    std::string strText;
};

class StoredTextBadJsonTest : public testing::TestWithParam<BadJsonCase>
{
};

TEST_P(StoredTextBadJsonTest, IsRefusedAndLeavesTheMapAlone)
{
    KeloStringMap values = {{"a", "1"}};
    EXPECT_FALSE(ParseStoredTextJson(GetParam().strText, values));
    EXPECT_EQ(values, (KeloStringMap{{"a", "1"}}));
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredTextBadJsonTest,
                         testing::Values(BadJsonCase{"Empty", ""}, BadJsonCase{"Garbage", "not json"},
                                         BadJsonCase{"Array", "[\"a\",\"b\"]"}, BadJsonCase{"String", "\"a\""},
                                         BadJsonCase{"Null", "null"}, BadJsonCase{"Cut", "{\"a\":\"b\""},
                                         BadJsonCase{"Trailing", "{\"b\":\"2\"} x"},
                                         BadJsonCase{"TrailingAfterZero", std::string("{\"b\":\"2\"}\0{", 11)}),
                         [](const testing::TestParamInfo<BadJsonCase>& info) { return info.param.name; });
} // namespace
