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
    // The back end the game runs on: "offline" (the only one built so far).
    std::string m_strBackend = "offline";

private:
    std::string m_strError;
};
