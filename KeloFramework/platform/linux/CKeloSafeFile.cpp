/*
 * Reads whole files under a size bound and replaces files so that a reader finds either the old
 * text or the complete new one. A write goes to a temporary file beside the target, is flushed,
 * renamed over the target, and then the folder is flushed; that order is what makes it survive a
 * crash. The temporary name has a fixed shape, which the clean-up of leftovers relies on to
 * recognise files of a write that was cut short. Failures are logged here, and callers get only
 * the result.
 */
#include "KeloFramework/platform/linux/CKeloSafeFile.h"

#include "KeloFramework/classes/core/CKeloWriteFailures.h"
#include "KeloFramework/classes/core/CKeloWriteFault.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloDataFolderLock.h"
#include "KeloFramework/platform/linux/CKeloSaveHook.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
void LogFailure(const char* szMethod, const char* szWhat, const std::filesystem::path& path, int nErrno)
{
    g_pLogFunc("ERROR", "CKeloSafeFile::%s(): %s: %s: %s", szMethod, szWhat, path.c_str(), std::strerror(nErrno));
}

// Reads to the end, or fails (errno EFBIG) once more than uMaxBytes came.
bool ReadAll(int fd, std::string& strOut, uint64_t uMaxBytes)
{
    char buffer[65536];
    for (;;)
    {
        // Checked before every read, so the text can pass the bound by at most one buffer before
        // the read fails. The size was compared earlier, but the file may have grown since. A file
        // of exactly uMaxBytes still succeeds, as its next read returns 0.
        if (strOut.size() > uMaxBytes)
        {
            errno = EFBIG;
            return false;
        }
        const ssize_t nRead = read(fd, buffer, sizeof(buffer));
        if (nRead == 0)
            return true;
        if (nRead < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        strOut.append(buffer, static_cast<size_t>(nRead));
    }
}

bool WriteAll(int fd, const std::string& strText)
{
    size_t uDone = 0;
    while (uDone < strText.size())
    {
        // write may take only part of the text, so each round goes on from uDone: of 10 bytes with
        // 4 taken, the next call offers the last 6.
        const ssize_t nWritten = write(fd, strText.data() + uDone, strText.size() - uDone);
        if (nWritten < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        uDone += static_cast<size_t>(nWritten);
    }
    return true;
}

// Makes the rename itself durable; a failure here leaves a complete file either way, so it is only logged.
void SyncFolder(const std::filesystem::path& dir)
{
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0)
        LogFailure("WriteAtomically", "cannot flush folder", dir, errno);
    if (fd >= 0)
        close(fd);
}

// Every field has a fixed width, largest unit first, so names that end in the stamp sort by time.
std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char szStamp[32];
    std::strftime(szStamp, sizeof(szStamp), "%Y%m%dT%H%M%SZ", &utc);
    return szStamp;
}
} // namespace

CKeloSafeFile::EReadResult CKeloSafeFile::Read(const std::filesystem::path& path, std::string& strOut,
                                               uint64_t uMaxBytes)
{
    // Non-blocking, so that a FIFO put in the file's place cannot hold the open for ever.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return EReadResult::Missing;
        // Decided before logging, because the log call may change errno.
        const bool bRefused = errno == EACCES || errno == EPERM;
        LogFailure("Read", "cannot open", path, errno);
        return bRefused ? EReadResult::Refused : EReadResult::Failed;
    }
    struct stat info;
    std::string strText;
    // Starts as Failed, so that each refusing branch below only has to log.
    EReadResult eResult = EReadResult::Failed;
    // The checks use the open descriptor, not the path, so the file examined is the one read even
    // if the path is replaced meanwhile. Once it is known to be a regular file, the non-blocking
    // flag needed for the open is cleared again.
    if (fstat(fd, &info) != 0)
        LogFailure("Read", "cannot read", path, errno);
    else if (!S_ISREG(info.st_mode))
        g_pLogFunc("ERROR", "CKeloSafeFile::Read(): not a regular file: %s", path.c_str());
    else if (static_cast<uint64_t>(info.st_size) > uMaxBytes)
        g_pLogFunc("ERROR", "CKeloSafeFile::Read(): file larger than %llu bytes: %s",
                   static_cast<unsigned long long>(uMaxBytes), path.c_str());
    else if (fcntl(fd, F_SETFL, 0) != 0 || !ReadAll(fd, strText, uMaxBytes))
        LogFailure("Read", "cannot read", path, errno);
    else
        eResult = EReadResult::Read;
    close(fd);
    if (eResult == EReadResult::Read)
        strOut = std::move(strText);
    return eResult;
}

// The first step that fails is remembered in szFailed, and the later steps are skipped, but
// closing the descriptor and removing the temporary file still happen. Up to the rename the target
// has not been touched, so a failure leaves the old file in use.
bool CKeloSafeFile::WriteAtomically(const std::filesystem::path& path, const std::string& strText,
                                    std::string* pstrError)
{
    const std::filesystem::path dir = path.parent_path();
    // The single way out for failures: it logs, tells CKeloWriteFailures, fills the caller's text
    // when there is one, and returns false so that the caller can return its result directly.
    const auto fail = [&](const char* szWhat, const std::filesystem::path& about, int nErrno)
    {
        LogFailure("WriteAtomically", szWhat, about, nErrno);
        const std::string strWhy = std::string(szWhat) + ": " + about.string() + ": " + std::strerror(nErrno);
        CKeloWriteFailures::Failed(path.string(), strWhy);
        if (pstrError != nullptr)
            *pstrError = strWhy;
        return false;
    };
    // For "defaults.json" this gives ".defaults.json.tmp-XXXXXX", whose X's mkostemp replaces in
    // place. It must be in the target's folder, since a rename is atomic only within one file
    // system. RemoveLeftovers matches this same pattern, so change both together.
    std::string strTemp = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    // The temporary file is created with mode 0600, before any byte of the text reaches it.
    const int fd = mkostemp(strTemp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail("cannot create a temporary file in", dir, errno);
    const char* szFailed = nullptr;
    if (fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        szFailed = "cannot restrict the mode of";
    else if (!CKeloWriteFault::Allows(path) || !WriteAll(fd, strText))
        szFailed = "cannot write";
    else if (fsync(fd) != 0)
        szFailed = "cannot flush";
    // Saved now, as close may overwrite errno and the message would then give the wrong reason.
    int nErrno = errno;
    // A failed close counts as a failed write, but an earlier failure keeps its own message and
    // errno.
    if (close(fd) != 0 && szFailed == nullptr)
    {
        szFailed = "cannot close";
        nErrno = errno;
    }
    // Looked up before the rename, after which the link can no longer be seen. lstat examines the
    // link and not its target.
    struct stat info;
    const bool bLink = lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    // Called once the temporary file is complete and flushed but the target is still the old one.
    // The hook may kill the process here.
    if (szFailed == nullptr)
        CKeloSaveHook::BeforeRename(path);
    if (szFailed == nullptr && std::rename(strTemp.c_str(), path.c_str()) != 0)
    {
        szFailed = "cannot replace";
        nErrno = errno;
    }
    if (szFailed != nullptr)
    {
        unlink(strTemp.c_str());
        return fail(szFailed, path, nErrno);
    }
    // Saves never write through a link: the rename replaced the link itself. Said once, as the link is gone now.
    if (bLink)
        g_pLogFunc("WARN",
                   "CKeloSafeFile::WriteAtomically(): %s was a symbolic link: the saved file replaced it, and what it "
                   "pointed to is left as it was",
                   path.c_str());
    // Must follow the rename, since it is the changed folder entry that is being flushed.
    SyncFolder(dir);
    CKeloWriteFailures::Written(path.string());
    return true;
}

std::string CKeloSafeFile::KeepAside(const std::filesystem::path& path, const char* szKind)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return "";
    const std::string strBase = path.string() + "." + szKind + "-" + UtcStamp();
    std::string strAside = strBase;
    // rename would silently replace an existing file, so a free name is sought first: when the
    // plain stamp is taken within the same second, "-2" is tried, then "-3". lstat makes a link
    // that leads nowhere count as taken too.
    for (int n = 2; lstat(strAside.c_str(), &info) == 0; ++n)
        strAside = strBase + "-" + std::to_string(n);
    if (std::rename(path.c_str(), strAside.c_str()) != 0)
    {
        LogFailure("KeepAside", (std::string("cannot keep an ") + szKind + " file aside").c_str(), path, errno);
        return "";
    }
    const std::string strName = std::filesystem::path(strAside).filename().string();
    g_pLogFunc("WARN", "CKeloSafeFile::KeepAside(): %s file kept aside: %s -> %s", szKind, path.c_str(),
               strName.c_str());
    return strName;
}

void CKeloSafeFile::RemoveLeftovers(const std::filesystem::path& path)
{
    if (!CKeloDataFolderLock::IsHeld(path.parent_path()))
        return;
    // For "save.json" the prefix is ".save.json.tmp-", 15 characters, so only names of exactly 21
    // characters match. The exact length keeps files that merely begin alike from being deleted.
    const std::string strPrefix = "." + path.filename().string() + ".tmp-";
    std::error_code error;
    // A path without a folder has an empty parent, which the iterator cannot open, so "." stands
    // in for it.
    std::filesystem::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        const std::string strName = it->path().filename().string();
        // mkostemp's six characters follow the prefix.
        if (strName.size() != strPrefix.size() + 6 || strName.compare(0, strPrefix.size(), strPrefix) != 0 ||
            !it->is_regular_file(error))
            continue;
        if (unlink(it->path().c_str()) == 0)
            g_pLogFunc("WARN",
                       "CKeloSafeFile::RemoveLeftovers(): removed a temporary file an interrupted write left: %s",
                       it->path().c_str());
    }
}
