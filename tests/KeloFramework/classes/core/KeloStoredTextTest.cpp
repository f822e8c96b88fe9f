/*
 * Compares the printed form of a string map with cJSON's own output and parses JSON objects back
 * into such a map. Parsing merges into whatever the map already holds, and a refused text must
 * change nothing in it. Values that are not strings end up as their printed text.
 */
#include "KeloFramework/classes/core/KeloStoredText.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

namespace
{
// The typed conversions are tested through the key-value store's accessors.

TEST(StoredTextTest, PrintsAsCJsonPrintsStrings)
{
    const KeloStringMap values = {{"b", "quote \" backslash \\ slash / newline \n tab \t"},
                                  {"a", "controls \x01\x1f\b\f\r del \x7f"},
                                  {"c\"key", "Peñarol ⚽"},
                                  {"", ""}};
    cJSON* pObject = cJSON_CreateObject();
    for (const auto& [strKey, strValue] : values)
        cJSON_AddItemToObject(pObject, strKey.c_str(), cJSON_CreateString(strValue.c_str()));
    // cJSON allocates this text and leaves it to the caller to free; deleting the object also
    // deletes the strings added to it.
    char* szExpected = cJSON_PrintUnformatted(pObject);
    EXPECT_EQ(PrintStoredTextJson(values), szExpected);
    cJSON_free(szExpected);
    cJSON_Delete(pObject);
    EXPECT_EQ(PrintStoredTextJson({}), "{}");
}

// cJSON's strings end at a zero byte; the stored text keeps every byte of the map's strings.
TEST(StoredTextTest, PrintsZeroBytesEscaped)
{
    const KeloStringMap values = {{std::string("k\0", 2), std::string("a\0b", 3)}};
    EXPECT_EQ(PrintStoredTextJson(values), R"({"k\u0000":"a\u0000b"})");
}

TEST(StoredTextTest, ParseMergesMembersAndKeepsOtherValuesPrinted)
{
    KeloStringMap values = {{"keep", "k"}, {"s", "old"}};
    // The old "s" is replaced, "keep" stays, and of the two "d" members the later one wins. 1.5 is
    // stored with six decimals, the whole number 3 with none.
    ASSERT_TRUE(ParseStoredTextJson(
        R"({"s":"new","n":3,"f":1.5,"b":true,"z":null,"o":{"a":[1,"x"]},"d":"first","d":"second"})", values));
    const KeloStringMap expected = {{"keep", "k"},
                                    {"s", "new"},
                                    {"n", "3"},
                                    {"f", "1.500000"},
                                    {"b", "true"},
                                    {"z", "null"},
                                    {"o", R"({"a":[1,"x"]})"},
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
    // The key "a" also occurs in the Cut case, so storing members before the closing brace is
    // checked would turn "1" into "b".
    KeloStringMap values = {{"a", "1"}};
    EXPECT_FALSE(ParseStoredTextJson(GetParam().strText, values));
    EXPECT_EQ(values, (KeloStringMap{{"a", "1"}}));
}

// The length 11 takes in nine characters of valid JSON, the zero byte and the brace after it, so a
// parser that stopped at the zero byte would accept the text.
INSTANTIATE_TEST_SUITE_P(Texts, StoredTextBadJsonTest,
                         testing::Values(BadJsonCase{"Empty", ""}, BadJsonCase{"Garbage", "not json"},
                                         BadJsonCase{"Array", "[\"a\",\"b\"]"}, BadJsonCase{"String", "\"a\""},
                                         BadJsonCase{"Null", "null"}, BadJsonCase{"Cut", "{\"a\":\"b\""},
                                         BadJsonCase{"Trailing", "{\"b\":\"2\"} x"},
                                         BadJsonCase{"TrailingAfterZero", std::string("{\"b\":\"2\"}\0{", 11)}),
                         [](const testing::TestParamInfo<BadJsonCase>& info) { return info.param.name; });
} // namespace
