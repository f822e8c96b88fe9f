#include "platform/linux/CContentStartup.h"

#include "classes/common/data/CGameContentMgr.h"

#include <cstdio>

bool CContentStartup::Run(const std::filesystem::path& bundleDir)
{
    CGameContentMgr contentMgr;
    contentMgr.SetBundleDir(bundleDir);
    if (!contentMgr.Init())
    {
        std::fprintf(stderr, "the content manager could not be started\n");
        return false;
    }
    contentMgr.LoadAll();
    for (const CGameContentMgr::SFileReport& report : contentMgr.GetLoadReport())
    {
        if (report.bRead)
            std::printf("  %s (%s): %d\n", report.strFile.c_str(), report.strClass.c_str(), report.nDefinitions);
        else
            std::printf("  %s (%s): skipped\n", report.strFile.c_str(), report.strClass.c_str());
    }
    std::printf("content: %zu definitions from %zu design files\n", contentMgr.GetDefinitionCount(),
                contentMgr.GetLoadReport().size());
    return contentMgr.GetDefinitionCount() > 0;
}
