/*
 * Counts the renames of atomic saves and, as set, copies the folder or kills the process before
 * one of them. CKeloSafeFile::WriteAtomically calls in after flushing its temporary file and just
 * before renaming it. The settings and the count sit in one object behind a mutex, and each setter
 * restarts the count, so set both before the first save of interest.
 */
#include "KeloFramework/platform/linux/CKeloSaveHook.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace
{
struct SHook
{
    // Held during the copy as well, so that saves on several threads are numbered and copied one
    // at a time.
    std::mutex mutex;
    // The save to kill at (0: none), or -1 when the hook is off.
    long nKillAt = -1;
    long nSaves = 0;
    std::filesystem::path copies;
};

SHook& Hook()
{
    static SHook hook;
    return hook;
}
} // namespace

void CKeloSaveHook::KillAt(const char* szSave)
{
    SHook& hook = Hook();
    const std::lock_guard<std::mutex> lock(hook.mutex);
    hook.nSaves = 0;
    hook.nKillAt = -1;
    if (szSave == nullptr)
        return;
    char* pEnd = nullptr;
    const long nValue = std::strtol(szSave, &pEnd, 10);
    // "3" gives 3, while "3x", "0", "-2" and an empty text give 0. Saves are numbered from 1, so 0
    // never matches and they are only counted.
    hook.nKillAt = pEnd != szSave && *pEnd == '\0' && nValue > 0 ? nValue : 0;
}

void CKeloSaveHook::CopyBeforeEachSave(const char* szDir)
{
    SHook& hook = Hook();
    const std::lock_guard<std::mutex> lock(hook.mutex);
    hook.nSaves = 0;
    hook.copies = szDir != nullptr ? szDir : "";
}

void CKeloSaveHook::BeforeRename(const std::filesystem::path& path)
{
    SHook& hook = Hook();
    const std::lock_guard<std::mutex> lock(hook.mutex);
    if (hook.nKillAt < 0 && hook.copies.empty())
        return;
    const long nSave = ++hook.nSaves;
    const std::string strName = path.filename().string();
    if (!hook.copies.empty())
    {
        std::error_code error;
        const std::filesystem::path copy = hook.copies / std::to_string(nSave);
        std::filesystem::create_directories(copy, error);
        if (!error)
            std::filesystem::copy(path.parent_path(), copy, std::filesystem::copy_options::recursive, error);
        // A failed copy is logged and the save goes on.
        if (error)
            g_pLogFunc("ERROR", "CKeloSaveHook: save %ld: cannot copy the folder to %s: %s", nSave, copy.c_str(),
                       error.message().c_str());
    }
    if (nSave != hook.nKillAt)
    {
        g_pLogFunc("INFO", "CKeloSaveHook: save %ld: %s", nSave, strName.c_str());
        return;
    }
    g_pLogFunc("INFO", "CKeloSaveHook: save %ld: %s: killed in place of its rename", nSave, strName.c_str());
    // SIGKILL gives the process no chance to flush its streams, so buffered output would be lost
    // without this.
    std::fflush(nullptr);
    std::raise(SIGKILL);
}
