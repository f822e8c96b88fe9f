/*
 * Checks at start-up that the bundle's design files load, using a content manager that lives only
 * as long as the call. The manager is pointed at the bundle, started and told to load; its report
 * then gives one printed line per file and decides the result.
 */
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
    bool bComplete = true;
    for (const CGameContentMgr::SFileReport& report : contentMgr.GetLoadReport())
    {
        if (!report.bRead)
            std::printf("  %s (%s): skipped\n", report.strFile.c_str(), report.strClass.c_str());
        else if (!report.bLoaded)
            std::fprintf(stderr, "  %s (%s): missing, unreadable or not a JSON array\n", report.strFile.c_str(),
                         report.strClass.c_str());
        else
            std::printf("  %s (%s): %d\n", report.strFile.c_str(), report.strClass.c_str(), report.nDefinitions);
        // Every file the game reads is needed: a start without one of them would run with a part of the game gone.
        bComplete = bComplete && (!report.bRead || report.bLoaded);
    }
    std::printf("content: %zu definitions from %zu design files\n", contentMgr.GetDefinitionCount(),
                contentMgr.GetLoadReport().size());
    // The count is tested too, because an empty report leaves bComplete true. A skipped file does
    // not count against the start; one with bRead set and bLoaded clear does.
    return bComplete && contentMgr.GetDefinitionCount() > 0;
}
