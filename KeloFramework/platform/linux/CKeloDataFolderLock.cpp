/*
 * Takes a non-blocking exclusive flock on a file inside the folder and keeps the descriptor open,
 * since the lock lasts as long as it does. The descriptor and the normalised folder are
 * process-wide and change together, so one folder is held at a time.
 */
#include "KeloFramework/platform/linux/CKeloDataFolderLock.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
int g_nLockFd = -1;
std::filesystem::path g_heldDir;

// One spelling per folder: "a/b", "a/b/" and "a//b" are the same folder.
std::filesystem::path Folder(const std::filesystem::path& dir)
{
    // The empty component adds a trailing slash, so "a/b" and "a//b" both become "a/b/".
    return (dir / "").lexically_normal();
}
} // namespace

CKeloDataFolderLock::EResult CKeloDataFolderLock::Acquire(const std::filesystem::path& dir)
{
    if (IsHeld(dir))
        return EResult::Held;
    // Gives up another folder before trying this one, so a failed call leaves nothing held.
    Release();
    const std::filesystem::path file = dir / kFileName;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0)
    {
        g_pLogFunc("ERROR", "CKeloDataFolderLock::Acquire(): cannot open %s: %s", file.c_str(), std::strerror(errno));
        return EResult::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved because close may change errno.
        const int nErrno = errno;
        close(fd);
        if (nErrno == EWOULDBLOCK)
            return EResult::HeldElsewhere;
        g_pLogFunc("ERROR", "CKeloDataFolderLock::Acquire(): cannot lock %s: %s", file.c_str(), std::strerror(nErrno));
        return EResult::Failed;
    }
    g_nLockFd = fd;
    g_heldDir = Folder(dir);
    return EResult::Held;
}

bool CKeloDataFolderLock::IsHeld(const std::filesystem::path& dir)
{
    return g_nLockFd >= 0 && g_heldDir == Folder(dir);
}

void CKeloDataFolderLock::Release()
{
    if (g_nLockFd < 0)
        return;
    close(g_nLockFd);
    g_nLockFd = -1;
    g_heldDir.clear();
}
