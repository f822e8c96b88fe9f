#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TestSupport.h"

// Runs of the game executable the build names in GAME_EXECUTABLE (or of the demo in DEMO_EXECUTABLE), over the test
// bundle.
namespace GameRun
{
struct SRunResult
{
    int nExit = -1;
    std::string strOutput;
};

// Runs the executable with a private user data folder; strPrefix comes first on the command line (an environment
// change or a wrapper such as xvfb-run). Every part is a fixed text or a temporary folder of the test, never
// outside input. Standard error is read with standard output.
inline SRunResult RunGame(const std::string& strDataHome, const std::string& strArgs, const std::string& strPrefix = "",
                          const char* szExecutableVariable = "GAME_EXECUTABLE")
{
    SRunResult result;
    const char* szExe = std::getenv(szExecutableVariable);
    if (szExe == nullptr)
        return result;
    // Headless whatever the display: the game opens a window by default where one can.
    const std::string strCommand = strPrefix + " env XDG_DATA_HOME='" + strDataHome + "' '" + szExe + "' --data '" +
                                   TestSupport::BundleDir().string() + "' --headless " + strArgs + " 2>&1";
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (pPipe == nullptr)
        return result;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pPipe) != nullptr)
        result.strOutput += buffer.data();
    const int nStatus = pclose(pPipe);
    result.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return result;
}

inline bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace GameRun
