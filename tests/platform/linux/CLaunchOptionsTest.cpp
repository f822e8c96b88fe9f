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
    const char* backend;
    const char* server = "";
    const char* caFile = "";
};

const Case kCases[] = {
    {"Nothing", {}, true, "", -1, "", "offline"},
    {"Frames", {"--frames", "12"}, true, "", 12, "", "offline"},
    {"Data", {"--data", "/tmp/b"}, true, "", -1, "/tmp/b", "offline"},
    {"FramesNotANumber", {"--frames", "12x"}, false, "--frames takes a whole number, not '12x'", -1, "", ""},
    {"FramesNegative", {"--frames", "-3"}, false, "--frames takes a whole number, not '-3'", -1, "", ""},
    {"MissingValue", {"--data"}, false, "--data needs a value", -1, "", ""},
    {"Unknown", {"--fly"}, false, "unknown option '--fly'", -1, "", ""},
    {"BackendOffline", {"--backend", "offline"}, true, "", -1, "", "offline"},
    {"BackendRest", {"--backend", "rest"}, true, "", -1, "", "rest"},
    {"RestWithServerAndCa",
     {"--backend", "rest", "--server", "https://127.0.0.1:8443/v1", "--ca-file", "/tmp/ca.pem"},
     true,
     "",
     -1,
     "",
     "rest",
     "https://127.0.0.1:8443/v1",
     "/tmp/ca.pem"},
    {"PlainHttpServer",
     {"--server", "http://127.0.0.1:8080/v1"},
     true,
     "",
     -1,
     "",
     "offline",
     "http://127.0.0.1:8080/v1"},
    {"ServerOfAnotherScheme",
     {"--server", "file:///etc/passwd"},
     false,
     "--server takes an http:// or https:// address, not 'file:///etc/passwd'",
     -1,
     "",
     ""},
    {"ServerMissing", {"--server"}, false, "--server needs a value", -1, "", ""},
    {"CaFileMissing", {"--ca-file"}, false, "--ca-file needs a value", -1, "", ""},
    {"BackendOther", {"--backend", "cloud"}, false, "--backend takes offline or rest, not 'cloud'", -1, "", ""},
    {"BackendMissing", {"--backend"}, false, "--backend needs a value", -1, "", ""},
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
        EXPECT_EQ(options.m_strBackend, c.backend);
        EXPECT_EQ(options.m_strServerURL, c.server);
        EXPECT_EQ(options.m_strCaFile, c.caFile);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CLaunchOptionsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(CLaunchOptionsHelpTest, ListsTheOptions)
{
    const std::string help = CLaunchOptions::GetHelpText("game");
    for (const char* option : {"--headless", "--frames", "--data", "--backend", "--server", "--ca-file", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
} // namespace
