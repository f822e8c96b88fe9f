/*
 * Turns argv into the option fields, settles what the options imply together, and builds the help
 * text and the transport settings from them. Parse works on the words alone and ends in
 * CheckCombination, which needs every option read because the rules there compare one with
 * another. Check comes after a successful Parse: it looks at the file system, loads the script and
 * relies on the headless choice Parse has settled. Failures in both leave their reason in
 * m_strError and return false, so the caller prints a single message.
 */
#include "platform/linux/CLaunchOptions.h"

#include "BrevCore/brevcore/BrevRedact.h"
#include "sg2d/platform/SGTouchScript.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace
{
// Accepts a decimal number from 0 to nMax that fills the whole text, and leaves out untouched
// otherwise, so a field keeps its default after a bad value.
bool ParseInt(const std::string& text, int& out, long nMax = 1000000000)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // The end pointer stops at the first character that is no digit, so "12x" is refused here. A
    // number too big for long comes back from strtol as the largest long, which the default limit
    // refuses as well.
    if (*end != '\0' || value < 0 || value > nMax)
        return false;
    out = static_cast<int>(value);
    return true;
}
// "N,M,..." with every number from 1.
bool ParseIntList(const std::string& text, std::vector<int>& out)
{
    std::vector<int> values;
    size_t nStart = 0;
    // The test is <= so that an empty last item is still looked at and refused. "3,5" has size 3:
    // the items start at 0 and 2, and the next start, 4, ends the loop. "3," has size 2 and a
    // second start at 2, where the item is empty and ParseInt fails. An empty text fails the same
    // way.
    while (nStart <= text.size())
    {
        // Without a further comma find gives npos, and min turns that into the end of the text, so
        // the last item needs no case of its own.
        const size_t nComma = std::min(text.find(',', nStart), text.size());
        int nValue = 0;
        if (!ParseInt(text.substr(nStart, nComma - nStart), nValue) || nValue == 0)
            return false;
        values.push_back(nValue);
        nStart = nComma + 1;
    }
    // The list is handed over only once every item is good; a failure leaves the caller's list as
    // it was.
    out = values;
    return true;
}
} // namespace

// Reads the options from left to right and stops at the first bad one, with the fields set before
// it keeping their new values. An option given twice takes its last value. --help does not end the
// loop, so a bad option after it still fails.
bool CLaunchOptions::Parse(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Takes the next argument as the current option's value, whatever it looks like, and moves
        // i past it so that the loop does not read it as an option. When the arguments run out it
        // writes the error itself, and the callers just return false.
        auto value = [&](std::string& out)
        {
            if (i + 1 >= argc)
            {
                m_strError = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h")
            m_bHelp = true;
        else if (arg == "--headless" || arg == "--window")
        {
            m_bHeadless = arg == "--headless";
            // Records that the choice was explicit; otherwise CheckCombination would replace
            // m_bHeadless with the default.
            m_bDisplayChosen = true;
        }
        else if (arg == "--skip-first-run")
            m_bSkipFirstRun = true;
        else if (arg == "--seed")
        {
            if (!value(text))
                return false;
            int nSeed = 0;
            // The limit is raised from ParseInt's default of 1000000000 so that the whole range of
            // a non-negative int can be a seed.
            if (!ParseInt(text, nSeed, INT32_MAX))
                return Fail("--seed takes a whole number from 0 to 2147483647, not '" + text + "'");
            // Seed 0 is valid, so a separate flag tells it from no seed at all.
            m_bSeed = true;
            m_uSeed = static_cast<uint32_t>(nSeed);
        }
        else if (arg == "--widgets")
            m_bWidgets = true;
        else if (arg == "--script" || arg == "--screenshot")
        {
            if (!value(arg == "--script" ? m_strScriptFile : m_strScreenshotDir))
                return false;
        }
        else if (arg == "--shots")
        {
            if (!value(text))
                return false;
            if (!ParseIntList(text, m_shots))
            {
                m_strError = "--shots takes frame numbers separated by commas, not '" + text + "'";
                return false;
            }
        }
        else if (arg == "--frames")
        {
            if (!value(text))
                return false;
            if (!ParseInt(text, m_nFrames))
            {
                m_strError = "--frames takes a whole number, not '" + text + "'";
                return false;
            }
        }
        else if (arg == "--timeout")
        {
            if (!value(text))
                return false;
            // Zero is refused because m_nTimeoutSeconds uses it for "not given", which
            // GetTransport relies on.
            if (!ParseInt(text, m_nTimeoutSeconds, 3600) || m_nTimeoutSeconds == 0)
                return Fail("--timeout takes a number of seconds from 1 to 3600, not '" + text + "'");
        }
        else if (arg == "--data")
        {
            if (!value(m_strDataDir))
                return false;
        }
        else if (arg == "--backend")
        {
            if (!value(text))
                return false;
            if (text != "offline" && text != "rest")
            {
                m_strError = "--backend takes offline or rest, not '" + text + "'";
                return false;
            }
            m_strBackend = text;
        }
        else if (arg == "--server")
        {
            if (!value(text))
                return false;
            if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0)
            {
                // The message ends up on standard error, so the address goes through
                // redactUrlCredentials before it is quoted.
                m_strError = "--server takes an http:// or https:// address, not '" +
                             BrevCoreLib::redactUrlCredentials(text) + "'";
                return false;
            }
            m_strServerURL = text;
        }
        else if (arg == "--ca-file")
        {
            if (!value(m_strCaFile))
                return false;
        }
        else
        {
            m_strError = "unknown option '" + arg + "'";
            return false;
        }
    }
    return CheckCombination();
}

bool CLaunchOptions::Fail(const std::string& strError)
{
    m_strError = strError;
    return false;
}

bool CLaunchOptions::HasDisplay()
{
    // A variable that is set but empty counts as no display.
    const auto isSet = [](const char* szName) { return std::getenv(szName) && *std::getenv(szName); };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

BrevCoreLib::BrevCore::SSettings CLaunchOptions::GetTransport() const
{
    BrevCoreLib::BrevCore::SSettings transport;
    transport.caFile = m_strCaFile;
    transport.transferTimeoutSeconds = kDefaultTimeoutSeconds;
    // The player's timeout is the one every wait runs to: a reply that starts after a few seconds within it is read.
    if (m_nTimeoutSeconds > 0)
    {
        transport.connectTimeoutSeconds = m_nTimeoutSeconds;
        transport.lowSpeedTimeSeconds = m_nTimeoutSeconds;
        transport.transferTimeoutSeconds = m_nTimeoutSeconds;
    }
    return transport;
}

bool CLaunchOptions::CheckCombination()
{
    // A request for help succeeds whatever else was combined with it, and leaves the display
    // choice unsettled.
    if (m_bHelp)
        return true;
    // Has to run before the --frames 0 rule, which reads m_bHeadless: a window picked because a
    // display is present is refused there just like an explicit --window.
    if (!m_bDisplayChosen)
        m_bHeadless = m_eDisplayDefault == EDisplayDefault::Headless || !HasDisplay();
    const int nFrames = GetFrames();
    if (nFrames == 0 && (!m_strScreenshotDir.empty() || !m_strScriptFile.empty() || !m_bHeadless))
        return Fail("--frames 0 shows no engine scene: --screenshot, --script and --window need frames");
    if (!m_shots.empty() && m_strScreenshotDir.empty())
        return Fail("--shots needs --screenshot DIR");
    // Frames count from 1 and the last one is included: with 60 frames, shot 60 passes and 61
    // fails. A negative count means no limit, so there is no last frame to compare with.
    for (int nShot : m_shots)
        if (nFrames >= 0 && nShot > nFrames)
            return Fail("--shots: frame " + std::to_string(nShot) + " is past the last frame (" +
                        std::to_string(nFrames) + ")");
    return true;
}

bool CLaunchOptions::Check()
{
    // The overloads taking an error code report a failed lookup as false instead of throwing, so
    // it ends in the same message as a wrong path.
    std::error_code error;
    if (!m_strDataDir.empty() && !std::filesystem::is_directory(m_strDataDir, error))
        return Fail("--data: not a folder: " + m_strDataDir);
    // A folder that does not exist yet passes; only an existing path that is something else is
    // refused.
    if (!m_strScreenshotDir.empty() && std::filesystem::exists(m_strScreenshotDir, error) &&
        !std::filesystem::is_directory(m_strScreenshotDir, error))
        return Fail("--screenshot: not a folder: " + m_strScreenshotDir);
    if (!m_strCaFile.empty() && !std::filesystem::is_regular_file(m_strCaFile, error))
        return Fail("--ca-file: the CA file cannot be read: " + m_strCaFile);
    std::string strError;
    // This script is loaded only to find its errors before the run starts, and is dropped on
    // return.
    sg2d::SGTouchScript script;
    if (!m_strScriptFile.empty() && !script.loadFile(m_strScriptFile, strError))
        return Fail("--script: " + strError);
    const char* szDriver = std::getenv("SDL_VIDEODRIVER");
    // SDL picks a video driver of its own choice (an offscreen one among them) when told to.
    if (!m_bHeadless && !HasDisplay() && (szDriver == nullptr || *szDriver == '\0'))
        return Fail("--window needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return true;
}

// The two parameters switch separate parts of the text: a negative nDefaultFrames, such as
// kNoFrameLimit, selects the game's options, while eDisplay selects only the wording about the
// default display. Pass the values given to the constructor, or the text will describe other
// defaults than the ones in force.
std::string CLaunchOptions::GetHelpText(int nDefaultFrames, EDisplayDefault eDisplay)
{
    const bool bGame = nDefaultFrames < 0;
    std::string strHelp = "usage: ./run [options]\n";
    if (eDisplay == EDisplayDefault::WindowWithDisplay)
        strHelp += "  --headless          run without a window (the default without a display)\n"
                   "  --window            show the game in a window (the default with a display: DISPLAY or\n"
                   "                      WAYLAND_DISPLAY set)\n";
    else
        strHelp += "  --headless          run without a window (the default)\n"
                   "  --window            show the scene in a window (needs a display)\n";
    if (!bGame)
        strHelp += "  --widgets           the demo opens on the common widgets (a list, tabs, a name, a popup)\n"
                   "  --frames N          run the engine scene for N frames (default " +
                   std::to_string(nDefaultFrames) + "; 0 shows no scene)\n";
    else
        strHelp +=
            "  --frames N          run N frames (default: a window runs until it is closed, a headless run until\n"
            "                      the city scene shows, or with --script until a few frames after its last line)\n";
    strHelp +=
        "  --script FILE       scripted input, one line each: FRAME down|move|up X Y [FINGER], FRAME text TEXT,\n"
        "                      FRAME key backspace|return, and the game's FRAME tap NAME, FRAME drag NAME DX DY,\n"
        "                      FRAME wait CLASSNAME, FRAME open CLASSNAME [ARG...], FRAME idle SECONDS (the game\n"
        "                      left untouched that long, headless a second a frame); FRAME is a frame from 1, or\n"
        "                      +N: N frames after the line before took effect\n"
        "  --screenshot DIR    write the last frame to DIR as PNG\n"
        "  --shots N,M,...     also write frames N, M, ... (with --screenshot, none past the last frame)\n"
        "  --data DIR          the bundle folder (holding common/ and server/; default: \"bundle\" beside the game)\n"
        "  --backend NAME      the back end: offline (on the device, the default) or rest\n"
        "  --server URL        the rest back end's address (default: serverURL of the environment file)\n"
        "  --ca-file FILE      the CA bundle that verifies the rest back end over HTTPS (default: the system's)\n";
    if (bGame)
        strHelp += "  --seed N            the game's random draws start from N, so a run repeats them every time\n"
                   "  --skip-first-run    a new game joins the proposed world without the welcome screen, counts\n"
                   "                      every tutorial and hint as seen and its club takes the new player's\n"
                   "                      name; an existing game is kept\n";
    // The connection default is read from a fresh SSettings, so the text follows the transport
    // when that value changes.
    strHelp += "  --timeout SECONDS   the longest a server request may take (default " +
               std::to_string(kDefaultTimeoutSeconds) +
               ")\n"
               "                      and, when given, the longest it waits to connect or for more of its reply\n"
               "                      (default " +
               std::to_string(BrevCoreLib::BrevCore::SSettings().connectTimeoutSeconds) +
               ")\n"
               "  --help              show this text\n";
    return strHelp;
}
