#pragma once

#include <string>

// The game executable's command line.
class CLaunchOptions
{
public:
    // Reads argv; returns false (with the reason in GetError) for an unknown option or a missing value.
    [[nodiscard]] bool Parse(int argc, const char* const* argv);

    static std::string GetHelpText(const char* program);

    const std::string& GetError() const { return m_strError; }

    bool m_bHelp = false;
    bool m_bHeadless = true;
    int m_nFrames = -1;
    std::string m_strDataDir;
    // The back end the game runs on: "offline" (on the device) or "rest".
    std::string m_strBackend = "offline";
    // The REST back end's address (an http:// or https:// URL); empty for the environment file's.
    std::string m_strServerURL;
    // The CA bundle that verifies the REST back end's certificate; empty for the system's.
    std::string m_strCaFile;

private:
    std::string m_strError;
};
