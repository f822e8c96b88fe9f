#include "BrevCore/metric/MetricNative.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "platform/linux/CGameLaunch.h"
#include "platform/linux/CLaunchOptions.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // Progress lines reach a pipe or a file as they are printed, in order with the error lines, and none is lost
    // when the process ends abruptly.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    constexpr auto kDisplay = CLaunchOptions::EDisplayDefault::WindowWithDisplay;
    CLaunchOptions options(CLaunchOptions::kNoFrameLimit, kDisplay);
    if (!options.Parse(argc, argv))
    {
        std::fprintf(stderr, "%s\n%s", options.GetError().c_str(),
                     CLaunchOptions::GetHelpText(CLaunchOptions::kNoFrameLimit, kDisplay).c_str());
        return 2;
    }
    if (options.m_bHelp)
    {
        std::printf("%s", CLaunchOptions::GetHelpText(CLaunchOptions::kNoFrameLimit, kDisplay).c_str());
        return 0;
    }
    if (!options.Check())
    {
        std::fprintf(stderr, "%s\n", options.GetError().c_str());
        return 2;
    }
    if (!options.m_strDataDir.empty())
        CKeloPlatformPaths::SetBundleDir(options.m_strDataDir);
    // The device header tells the back end the size of the game's view.
    Metrics::MetricNative::setScreenFrame(AppController::kSurfaceWidth, AppController::kSurfaceHeight);
    return CGameLaunch::Run(options);
}
