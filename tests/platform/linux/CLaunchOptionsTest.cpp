#include "platform/linux/CLaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Case
{
    const char* name;
    std::vector<const char*> args;
    bool ok;
    const char* error;
    int frames;
    const char* data;
};

const Case kCases[] = {
    {"Nothing", {}, true, "", -1, ""},
    {"Frames", {"--frames", "12"}, true, "", 12, ""},
    {"Data", {"--data", "/tmp/b"}, true, "", -1, "/tmp/b"},
    {"FramesNotANumber", {"--frames", "12x"}, false, "--frames takes a whole number, not '12x'", -1, ""},
    {"FramesNegative", {"--frames", "-3"}, false, "--frames takes a whole number, not '-3'", -1, ""},
    {"MissingValue", {"--data"}, false, "--data needs a value", -1, ""},
    {"Unknown", {"--fly"}, false, "unknown option '--fly'", -1, ""},
};

class CLaunchOptionsTest : public testing::TestWithParam<Case>
{
};

TEST_P(CLaunchOptionsTest, Parses)
{
    const Case& c = GetParam();
    std::vector<const char*> argv = {"game"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CLaunchOptions options;
    EXPECT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), c.ok);
    EXPECT_EQ(options.GetError(), c.error);
    if (c.ok)
    {
        EXPECT_EQ(options.m_nFrames, c.frames);
        EXPECT_EQ(options.m_strDataDir, c.data);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CLaunchOptionsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(CLaunchOptionsHelpTest, ListsTheOptions)
{
    const std::string help = CLaunchOptions::GetHelpText("game");
    for (const char* option : {"--headless", "--frames", "--data", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
}
