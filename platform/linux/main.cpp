#include "platform/linux/CLaunchOptions.h"

#include <cstdio>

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
    std::printf("game: nothing to run yet\n");
    return 0;
}
