#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "platform/linux/CFrameworkStartup.h"
#include "platform/linux/CLaunchOptions.h"

#include <cstdio>

namespace
{
const int kDefaultFrames = 60;
}

int main(int argc, char** argv)
{
    CLaunchOptions options;
    if (!options.Parse(argc, argv))
    {
        std::fprintf(stderr, "%s\n%s", options.GetError().c_str(), CLaunchOptions::GetHelpText(argv[0]).c_str());
        return 2;
    }
    if (options.m_bHelp)
    {
        std::printf("%s", CLaunchOptions::GetHelpText(argv[0]).c_str());
        return 0;
    }
    if (!options.m_strDataDir.empty())
        CKeloPlatformPaths::SetBundleDir(options.m_strDataDir);

    CFrameworkStartup startup;
    return startup.Run(options.m_nFrames >= 0 ? options.m_nFrames : kDefaultFrames, options);
}
