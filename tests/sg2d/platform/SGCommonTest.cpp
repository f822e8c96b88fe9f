/*
 * Checks the text the engine writes: the log prefix, the length limit, the escaping of control
 * characters and the assertion message.
 */
#include "sg2d/platform/SGCommon.h"

#include "sg2d/cocoa/SGGeometry.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGCommonTest : public SGEngineTest
{
};

TEST_F(SGCommonTest, LogLinesCarryThePrefixAndAreCutAtSixteenKilobytes)
{
    SGLogCapture capture;
    SGLog("%s has %d", "node", 3);
    std::string strLong(20000, 'x');
    SGLog("%s", strLong.c_str());
    ASSERT_EQ(2u, capture.Lines().size());
    EXPECT_EQ("SG2D: node has 3", capture.Lines()[0]);
    // The prefix "SG2D: " adds 6 characters to a message cut at 16383, giving 16389.
    EXPECT_EQ(6u + 16 * 1024 - 1, capture.Lines()[1].size());
}

// A name from outside cannot start a line of its own nor drive the terminal: control characters are escaped.
TEST_F(SGCommonTest, ControlCharactersOfALineAreEscaped)
{
    SGLogCapture capture;
    // The bytes C2 85 are the UTF-8 form of the control character U+0085 and are escaped, while C3
    // A9 is a printable letter and passes unchanged.
    SGLog("no font for \"%s\"", "Sans\nSG2D: forged\t\x1B[0m\xC2\x85\xC3\xA9");
    ASSERT_EQ(1u, capture.Lines().size());
    EXPECT_EQ("SG2D: no font for \"Sans\\nSG2D: forged\\t\\x1B[0m\\u0085\xC3\xA9\"", capture.Lines()[0]);
}

TEST_F(SGCommonTest, AssertionNamesTheFunctionTheEngineFileAndTheLine)
{
    // The negative width breaks the rule. The pattern accepts any line number, so edits to the
    // geometry code do not break it.
    EXPECT_DEATH(SGRect(0, 0, -1, 0),
                 "SG2D: Assertion failed: function setRect, file sg2d/cocoa/SGGeometry, line [0-9]+: "
                 "width >= 0.0f && height >= 0.0f");
}
} // namespace
