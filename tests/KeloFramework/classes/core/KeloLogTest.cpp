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
} // namespace
