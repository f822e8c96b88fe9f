#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "platform/linux/CLaunchOptions.h"

#include <cstdio>

#include "tests/demo/program/CEngineDemo.h"

// The engine demonstration: the engine's scene, effects and controls over the game's bundle, for a number of frames,
// in a window or headless, with scripted input and screenshots.
int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CLaunchOptions options;
    if (!options.Parse(argc, argv))
    {
        std::fprintf(stderr, "%s\n%s", options.GetError().c_str(), CLaunchOptions::GetHelpText().c_str());
        return 2;
    }
    if (options.m_bHelp)
    {
        std::printf("%s", CLaunchOptions::GetHelpText().c_str());
        return 0;
    }
    if (!options.Check())
    {
        std::fprintf(stderr, "%s\n", options.GetError().c_str());
        return 2;
    }
    if (!options.m_strDataDir.empty())
        CKeloPlatformPaths::SetBundleDir(options.m_strDataDir);
    const int nFrames = options.GetFrames();
    if (nFrames == 0)
        return 0;
    CEngineDemo demo;
    return demo.Run({!options.m_bHeadless, static_cast<unsigned int>(nFrames), options.m_strScriptFile,
                     options.m_strScreenshotDir, options.m_shots, options.m_bWidgets});
}
