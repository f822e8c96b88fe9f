#include "platform/linux/CLaunchOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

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
    {"ServerOfAnotherSchemeWithCredentials",
     {"--server", "htps://ana:Pw-9@api.example.com/v1"},
     false,
     "--server takes an http:// or https:// address, not 'htps://***@api.example.com/v1'",
     -1,
     "",
     ""},
    {"ServerMissing", {"--server"}, false, "--server needs a value", -1, "", ""},
    {"CaFileMissing", {"--ca-file"}, false, "--ca-file needs a value", -1, "", ""},
    {"BackendOther", {"--backend", "cloud"}, false, "--backend takes offline or rest, not 'cloud'", -1, "", ""},
    {"BackendMissing", {"--backend"}, false, "--backend needs a value", -1, "", ""},
    {"ShotsWithoutScreenshot", {"--shots", "2"}, false, "--shots needs --screenshot DIR", -1, "", ""},
    {"ShotPastTheLastFrame",
     {"--frames", "5", "--screenshot", "/tmp/s", "--shots", "2,6"},
     false,
     "--shots: frame 6 is past the last frame (5)",
     -1,
     "",
     ""},
    {"ShotPastTheDefaultFrames",
     {"--screenshot", "/tmp/s", "--shots", "61"},
     false,
     "--shots: frame 61 is past the last frame (60)",
     -1,
     "",
     ""},
    {"ShotOnTheLastFrame", {"--frames", "5", "--screenshot", "/tmp/s", "--shots", "5"}, true, "", 5, "", "offline"},
    {"NoFramesButAScreenshot",
     {"--frames", "0", "--screenshot", "/tmp/s"},
     false,
     "--frames 0 shows no engine scene: --screenshot, --script and --window need frames",
     -1,
     "",
     ""},
    {"TimeoutZero",
     {"--timeout", "0"},
     false,
     "--timeout takes a number of seconds from 1 to 3600, not '0'",
     -1,
     "",
     ""},
    {"SeedNotANumber",
     {"--seed", "x1"},
     false,
     "--seed takes a whole number from 0 to 2147483647, not 'x1'",
     -1,
     "",
     ""},
    {"SeedTooLarge",
     {"--seed", "2147483648"},
     false,
     "--seed takes a whole number from 0 to 2147483647, not '2147483648'",
     -1,
     "",
     ""},
    {"SeedMissing", {"--seed"}, false, "--seed needs a value", -1, "", ""},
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

struct STimeoutCase
{
    const char* name;
    std::vector<const char*> args;
    // The transport's seconds to connect, without more of a reply, and for the whole transfer.
    long connect;
    long stalled;
    long whole;
};

class CLaunchOptionsTimeoutTest : public testing::TestWithParam<STimeoutCase>
{
};

// A timeout the player gives is the one every wait of a request runs to, so a reply that starts after a few
// seconds within it is read; without one a server that does not answer is given up after the transport's few
// seconds, and a whole transfer after the default.
TEST_P(CLaunchOptionsTimeoutTest, SetsTheTransportsWaits)
{
    const STimeoutCase& c = GetParam();
    std::vector<const char*> argv = {"game", "--ca-file", "/tmp/ca.pem"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CLaunchOptions options;
    ASSERT_TRUE(options.Parse(static_cast<int>(argv.size()), argv.data())) << options.GetError();
    const BrevCoreLib::BrevCore::SSettings transport = options.GetTransport();
    EXPECT_EQ(transport.caFile, "/tmp/ca.pem");
    EXPECT_EQ(transport.connectTimeoutSeconds, c.connect);
    EXPECT_EQ(transport.lowSpeedTimeSeconds, c.stalled);
    EXPECT_EQ(transport.transferTimeoutSeconds, c.whole);
}

INSTANTIATE_TEST_SUITE_P(Table, CLaunchOptionsTimeoutTest,
                         testing::Values(STimeoutCase{"NoneGiven", {}, 4, 4, 20},
                                         STimeoutCase{"TheDefaultsLength", {"--timeout", "20"}, 20, 20, 20},
                                         STimeoutCase{"Short", {"--timeout", "2"}, 2, 2, 2}),
                         [](const testing::TestParamInfo<STimeoutCase>& info) { return info.param.name; });

TEST(CLaunchOptionsTest, TheSeedAndTheFirstRunSkipAreKept)
{
    const char* argv[] = {"game", "--seed", "42", "--skip-first-run"};
    CLaunchOptions options;
    ASSERT_TRUE(options.Parse(4, argv)) << options.GetError();
    EXPECT_TRUE(options.m_bSeed);
    EXPECT_EQ(42u, options.m_uSeed);
    EXPECT_TRUE(options.m_bSkipFirstRun);
    CLaunchOptions none;
    ASSERT_TRUE(none.Parse(1, argv));
    EXPECT_FALSE(none.m_bSeed);
    EXPECT_FALSE(none.m_bSkipFirstRun);
}

namespace
{
// Sets or clears the display variables while it lives.
class CDisplayScope
{
public:
    explicit CDisplayScope(const char* szDisplay)
    {
        for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        {
            const char* szValue = std::getenv(szName);
            m_saved.emplace_back(szName, szValue != nullptr ? std::optional<std::string>(szValue) : std::nullopt);
            unsetenv(szName);
        }
        if (szDisplay != nullptr)
            setenv("DISPLAY", szDisplay, 1);
    }
    ~CDisplayScope()
    {
        for (const auto& [strName, value] : m_saved)
        {
            if (value)
                setenv(strName.c_str(), value->c_str(), 1);
            else
                unsetenv(strName.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

struct DisplayCase
{
    const char* name;
    const char* display;
    std::vector<const char*> args;
    bool headless;
    const char* checkError;
};

class CLaunchOptionsDisplayTest : public testing::TestWithParam<DisplayCase>
{
};
} // namespace

// The game opens a window where a display is present, else runs headless; --headless forces it, --window without a
// display is refused when the options are checked.
TEST_P(CLaunchOptionsDisplayTest, ChoosesTheWindowByTheDisplay)
{
    const DisplayCase& c = GetParam();
    const CDisplayScope display(c.display);
    std::vector<const char*> argv = {"game"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CLaunchOptions options(CLaunchOptions::kNoFrameLimit, CLaunchOptions::EDisplayDefault::WindowWithDisplay);
    ASSERT_TRUE(options.Parse(static_cast<int>(argv.size()), argv.data())) << options.GetError();
    EXPECT_EQ(c.headless, options.m_bHeadless);
    EXPECT_EQ(c.checkError[0] == '\0', options.Check());
    EXPECT_EQ(c.checkError, options.GetError());
}

INSTANTIATE_TEST_SUITE_P(Table, CLaunchOptionsDisplayTest,
                         testing::Values(DisplayCase{"WithADisplayAWindow", ":0", {}, false, ""},
                                         DisplayCase{"WithoutADisplayHeadless", nullptr, {}, true, ""},
                                         DisplayCase{"HeadlessForcedWithADisplay", ":0", {"--headless"}, true, ""},
                                         DisplayCase{
                                             "WindowWithoutADisplayRefused",
                                             nullptr,
                                             {"--window"},
                                             false,
                                             "--window needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set"}),
                         [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

TEST(CLaunchOptionsDisplayTest, TheDemoStaysHeadlessByDefault)
{
    const CDisplayScope display(":0");
    const char* argv[] = {"demo"};
    CLaunchOptions options;
    ASSERT_TRUE(options.Parse(1, argv));
    EXPECT_TRUE(options.m_bHeadless);
}

TEST(CLaunchOptionsHelpTest, TheGamesHelpListsItsOwnOptions)
{
    const std::string help =
        CLaunchOptions::GetHelpText(CLaunchOptions::kNoFrameLimit, CLaunchOptions::EDisplayDefault::WindowWithDisplay);
    for (const char* option : {"--seed N", "--skip-first-run", "the default with a display", "FRAME tap NAME",
                               "FRAME drag NAME DX DY", "FRAME wait CLASSNAME", "FRAME open CLASSNAME", "+N"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.find("--widgets"), std::string::npos);
}

TEST(CLaunchOptionsHelpTest, ListsTheOptions)
{
    const std::string help = CLaunchOptions::GetHelpText();
    for (const char* option : {"usage: ./run [options]\n", "--headless",
                               "--frames N          run the engine scene for "
                               "N frames (default 60; 0 shows no scene)\n",
                               "--data", "--backend", "--server", "--ca-file", "--widgets",
                               "--timeout SECONDS   the longest a server request may take (default 20)\n"
                               "                      and, when given, the longest it waits to connect or for more of "
                               "its reply\n                      (default 4)\n",
                               "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
} // namespace

namespace
{
struct CheckCase
{
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class CLaunchOptionsCheckTest : public testing::TestWithParam<CheckCase>
{
};

// What the options name is looked at before anything runs; "%d" stands for a temporary folder of the test.
TEST_P(CLaunchOptionsCheckTest, RefusesWhatCannotBeUsed)
{
    const std::filesystem::path dir = TestSupport::MakeTempDir("options");
    std::ofstream(dir / "bad.txt") << "1 down 10\n";
    const auto expand = [&](std::string text)
    {
        const size_t at = text.find("%d");
        return at == std::string::npos ? text : text.replace(at, 2, dir.string());
    };
    std::vector<std::string> args = {"game"};
    for (const std::string& arg : GetParam().args)
        args.push_back(expand(arg));
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    CLaunchOptions options;
    ASSERT_TRUE(options.Parse(static_cast<int>(argv.size()), argv.data())) << options.GetError();
    EXPECT_FALSE(options.Check());
    EXPECT_EQ(options.GetError(), expand(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CLaunchOptionsCheckTest,
    testing::Values(CheckCase{"DataNotAFolder", {"--data", "%d/bad.txt"}, "--data: not a folder: %d/bad.txt"},
                    CheckCase{"CaFileAFolder", {"--ca-file", "%d"}, "--ca-file: the CA file cannot be read: %d"},
                    CheckCase{"ScriptMissing", {"--script", "%d/none"}, "--script: cannot read '%d/none'"},
                    CheckCase{"ScriptAFolder", {"--script", "%d"}, "--script: cannot read '%d'"},
                    CheckCase{"ScriptADevice", {"--script", "/dev/zero"}, "--script: cannot read '/dev/zero'"},
                    CheckCase{
                        "ScreenshotAFile", {"--screenshot", "%d/bad.txt"}, "--screenshot: not a folder: %d/bad.txt"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });
} // namespace
