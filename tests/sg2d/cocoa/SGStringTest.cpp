/*
 * Checks the counted string: conversion to numbers and truth values, creation from raw bytes and
 * from a format, comparison and copying. The create functions return strings the test does not
 * release, whereas copy() returns one the caller must. A table drives the conversions, with one
 * row checked for all three results.
 */
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGStringTest : public SGEngineTest
{
};

struct ConversionCase
{
    const char* name;
    const char* text;
    int intValue;
    float floatValue;
    bool boolValue;
};

class SGStringConversionTest : public SGEngineTest, public ::testing::WithParamInterface<ConversionCase>
{
};

TEST_P(SGStringConversionTest, ConvertsLikeTheCLibrary)
{
    const ConversionCase& c = GetParam();
    SGString* pString = SGString::create(c.text);
    EXPECT_EQ(c.intValue, pString->intValue());
    EXPECT_FLOAT_EQ(c.floatValue, pString->floatValue());
    EXPECT_EQ(c.boolValue, pString->boolValue());
}

// The texts that count as false here are the empty one, "0" and "false", matched exactly: "False"
// and "0.0" are true although both convert to 0. Number parsing skips leading space and stops at
// the first character that does not fit, so " 42abc" gives 42.
const ConversionCase kConversionCases[] = {
    {"Empty", "", 0, 0.0f, false},           {"Zero", "0", 0, 0.0f, false},
    {"LowerFalse", "false", 0, 0.0f, false}, {"CapitalFalse", "False", 0, 0.0f, true},
    {"True", "true", 0, 0.0f, true},         {"Decimal", "3.75", 3, 3.75f, true},
    {"Negative", "-12", -12, -12.0f, true},  {"LeadingSpaceAndTrailingText", " 42abc", 42, 42.0f, true},
    {"ZeroPointZero", "0.0", 0, 0.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Texts, SGStringConversionTest, ::testing::ValuesIn(kConversionCases),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST_F(SGStringTest, DataEndsAtTheFirstZeroByte)
{
    const unsigned char bytes[] = {'a', 'b', 0, 'c'};
    // All four bytes are passed, but the zero at index 2 ends the text, so 'c' is lost. With a
    // size of 2 no zero lies within the given range, and the size alone sets the length.
    SGString* pString = SGString::createWithData(bytes, sizeof(bytes));
    ASSERT_NE(nullptr, pString);
    EXPECT_STREQ("ab", pString->getCString());
    EXPECT_EQ(2u, SGString::createWithData(bytes, 2)->length());
    EXPECT_EQ(nullptr, SGString::createWithData(nullptr, 4));
}

TEST_F(SGStringTest, FormatsAndCutsAtTheScratchBuffer)
{
    EXPECT_STREQ("7 of 9", SGString::createWithFormat("%d of %s", 7, "9")->getCString());
    std::string strLong(200000, 'x');
    // Longer output is cut, not refused: 102399 is 100 * 1024 - 1, which leaves one byte for the
    // terminating zero.
    EXPECT_EQ(102399u, SGString::createWithFormat("%s", strLong.c_str())->length());
}

TEST_F(SGStringTest, ComparesAndEqualsByText)
{
    SGString* pString = SGString::create("abc");
    EXPECT_EQ(0, pString->compare("abc"));
    EXPECT_LT(pString->compare("abd"), 0);
    EXPECT_TRUE(pString->isEqual(SGString::create("abc")));
    EXPECT_FALSE(pString->isEqual(SGString::create("abd")));
    EXPECT_FALSE(pString->isEqual(nullptr));
    // An object of another class must compare as unequal rather than be read as a string.
    SGObject notAString;
    EXPECT_FALSE(pString->isEqual(&notAString));
}

TEST_F(SGStringTest, CopyIsANewStringWithTheSameText)
{
    SGString* pString = SGString::create("text");
    SGString* pCopy = static_cast<SGString*>(pString->copy());
    EXPECT_NE(pString, pCopy);
    EXPECT_EQ(1u, pCopy->retainCount());
    EXPECT_STREQ("text", pCopy->getCString());
    pCopy->release();
}
} // namespace
