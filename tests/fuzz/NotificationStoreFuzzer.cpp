// The device's reminders file as a later run finds it: any bytes, read through every call that loads it, then a
// new reminder scheduled over it. Every id read is at least 1, and a scheduled reminder is found again with an id
// the file did not hold.
#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "tests/fuzz/FuzzSupport.h"

namespace
{
std::unique_ptr<CKeloNotificationsMgr_linux> g_pMgr;
std::string g_strHome;

void RemoveHome()
{
    std::error_code ec;
    std::filesystem::remove_all(g_strHome, ec);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    g_strHome = (std::filesystem::temp_directory_path() / "notification-fuzz-XXXXXX").string();
    if (mkdtemp(g_strHome.data()) == nullptr)
        std::abort();
    std::atexit(&RemoveHome);
    setenv("XDG_DATA_HOME", g_strHome.c_str(), 1);
    g_pMgr = CKeloNotificationsMgr_linux::Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    {
        std::ofstream file(g_pMgr->GetStoreFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(uSize));
    }
    const auto before = g_pMgr->GetScheduledNotifications();
    std::set<uint64_t> ids;
    for (const CKeloNotificationsMgr_linux::SScheduledNotification& entry : before)
    {
        if (entry.nId == 0)
            std::abort();
        ids.insert(entry.nId);
    }
    (void)g_pMgr->GetApplicationBadgeNumber();
    g_pMgr->ScheduleNotification("fuzz", 4102444800LL);
    const auto after = g_pMgr->GetScheduledNotifications();
    if (after.size() == before.size() + 1 && ids.count(after.back().nId) != 0)
        std::abort();
    return 0;
}
