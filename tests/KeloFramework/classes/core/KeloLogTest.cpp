#include "KeloFramework/classes/core/KeloLog.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(KeloLogTest, ALongMessageIsCutButKeepsItsLineApartFromTheNext)
{
    const std::string strLong(5000, 'x');
    testing::internal::CaptureStdout();
    LogMessage("INFO", "%s", strLong.c_str());
    LogMessage("ERROR", "next");
    const std::string strOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(strOut, "INFO: " + std::string(4095, 'x') + "\nERROR: next\n");
}

// A text from outside (another player's nick, a server reply) cannot start a line of its own nor drive the
// terminal: its control characters are written as escapes, the rest (UTF-8 included) as it is.
TEST(KeloLogTest, ControlCharactersOfAMessageAreEscaped)
{
    testing::internal::CaptureStdout();
    LogMessage("WARN", "chat line of %s", "Eve\nERROR: forged\r\t\x1B[2J\x7F\xC2\x9B\x01 Jos\xC3\xA9");
    const std::string strOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(strOut, "WARN: chat line of Eve\\nERROR: forged\\r\\t\\x1B[2J\\x7F\\u009B\\x01 Jos\xC3\xA9\n");
}
} // namespace
