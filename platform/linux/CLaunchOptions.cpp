#include "platform/linux/CLaunchOptions.h"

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
            "  --headless          run without a window (the only mode so far)\n"
            "  --frames N          stop after N frames\n"
            "  --data DIR          the bundle folder (holding common/ and server/)\n"
            "  --backend NAME      the back end: offline (on the device, the default) or rest\n"
            "  --server URL        the rest back end's address (default: serverURL of the environment file)\n"
            "  --ca-file FILE      the CA bundle that verifies the rest back end over HTTPS (default: the system's)\n"
            "  --help              show this text\n";
    return text;
}
