#include "platform/linux/CLaunchOptions.h"

#include <algorithm>
#include <cstdlib>

namespace
{
bool ParseInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < 0 || value > 1000000000)
        return false;
    out = static_cast<int>(value);
    return true;
}
// "N,M,..." with every number from 1.
bool ParseIntList(const std::string& text, std::vector<int>& out)
{
    std::vector<int> values;
    size_t nStart = 0;
    while (nStart <= text.size())
    {
        const size_t nComma = std::min(text.find(',', nStart), text.size());
        int nValue = 0;
        if (!ParseInt(text.substr(nStart, nComma - nStart), nValue) || nValue == 0)
            return false;
        values.push_back(nValue);
        nStart = nComma + 1;
    }
    out = values;
    return true;
}
} // namespace

bool CLaunchOptions::Parse(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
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
        else if (arg == "--headless")
            m_bHeadless = true;
        else if (arg == "--window")
            m_bHeadless = false;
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
                m_strError = "--server takes an http:// or https:// address, not '" + text + "'";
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
    return true;
}

std::string CLaunchOptions::GetHelpText(const char* program)
{
    std::string text = "usage: ";
    text += program;
    text += " [options]\n"
            "  --headless          run without a window (the default)\n"
            "  --window            show the engine scene in a window\n"
            "  --frames N          stop after N frames\n"
            "  --script FILE       scripted touches, one a line: FRAME down|move|up X Y [FINGER]\n"
            "  --screenshot DIR    write the engine scene's last frame to DIR as PNG\n"
            "  --shots N,M,...     also write frames N, M, ...\n"
            "  --data DIR          the bundle folder (holding common/ and server/)\n"
            "  --backend NAME      the back end: offline (on the device, the default) or rest\n"
            "  --server URL        the rest back end's address (default: serverURL of the environment file)\n"
            "  --ca-file FILE      the CA bundle that verifies the rest back end over HTTPS (default: the system's)\n"
            "  --help              show this text\n";
    return text;
}
