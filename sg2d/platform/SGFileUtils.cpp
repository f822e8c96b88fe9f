/*
 * Resolves resource names to files in the bundle and reads whole files into memory. A name is
 * tried under the resource directory, then directly under the bundle, and is returned unchanged if
 * neither holds a regular file. readFile does the actual reading without a message box, and
 * getFileData wraps it with one and a raw buffer. The resource directory belongs to the singleton
 * and goes with a purge, while the bundle path is process-wide and guarded by a mutex.
 */
#include "sg2d/platform/SGFileUtils.h"

#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGPropertyListReader.h"
#include "sg2d/sgMacros.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace sg2d
{
namespace
{
SGFileUtils* s_pSharedFileUtils = nullptr;

// Guards s_strBundlePath. getBundlePath returns a copy made under the lock, so a later
// setBundlePath cannot change text a caller holds.
std::mutex s_bundleMutex;
std::string s_strBundlePath;

bool IsRegularFile(const std::filesystem::path& path)
{
    // The error_code overload turns a missing or unreachable path into false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
} // namespace

SGFileUtils* SGFileUtils::sharedFileUtils()
{
    if (s_pSharedFileUtils == nullptr)
        s_pSharedFileUtils = new SGFileUtils();
    return s_pSharedFileUtils;
}

void SGFileUtils::purgeFileUtils()
{
    delete s_pSharedFileUtils;
    s_pSharedFileUtils = nullptr;
}

void SGFileUtils::setBundlePath(const std::string& strPath)
{
    std::lock_guard<std::mutex> lock(s_bundleMutex);
    s_strBundlePath = strPath;
}

std::string SGFileUtils::getBundlePath()
{
    {
        std::lock_guard<std::mutex> lock(s_bundleMutex);
        if (!s_strBundlePath.empty())
            return s_strBundlePath;
    }
    std::error_code error;
    // On Linux this link names the running executable, so the default does not depend on the
    // working directory. That directory is used only if the link cannot be read.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::current_path() : executable.parent_path()) / "bundle").string();
}

void SGFileUtils::setResourceDirectory(const char* szDirectory)
{
    m_strResourceDirectory = szDirectory ? szDirectory : "";
    // The slash is needed because fullPathFromRelativePath joins this text directly to the folder:
    // "hd/" and "ui" give "hd/ui".
    if (!m_strResourceDirectory.empty() && m_strResourceDirectory.back() != '/')
        m_strResourceDirectory += '/';
}

const char* SGFileUtils::fullPathFromRelativePath(const char* szRelativePath)
{
    SGAssert(szRelativePath != NULL);
    const std::filesystem::path relative(szRelativePath);
    if (relative.is_absolute())
        return szRelativePath;
    const std::filesystem::path bundle(getBundlePath());
    const std::filesystem::path folder = relative.parent_path();
    const std::filesystem::path name = relative.filename();
    // With the resource directory "hd/", the name "ui/a.png" is tried as hd/ui/a.png and then as
    // ui/a.png, both inside the bundle.
    for (const std::filesystem::path& candidate :
         {bundle / (m_strResourceDirectory + folder.string()) / name, bundle / folder / name})
    {
        if (!name.empty() && IsRegularFile(candidate))
            return SGString::create(candidate.lexically_normal().string())->getCString();
    }
    // This is the caller's own pointer, not a copy, so it lives only as long as the argument does.
    return szRelativePath;
}

const char* SGFileUtils::fullPathFromRelativeFile(const char* szFileName, const char* szRelativeFile)
{
    std::string strPath = fullPathFromRelativePath(szRelativeFile);
    // Keeps everything up to the last slash: "/b/ui/a.plist" becomes "/b/ui/". Without a slash
    // nothing is kept, and the result is the bare file name.
    strPath.erase(strPath.rfind('/') == std::string::npos ? 0 : strPath.rfind('/') + 1);
    return SGString::create(strPath + (szFileName ? szFileName : ""))->getCString();
}

SGDictionary* SGFileUtils::createSGDictionaryWithContentsOfFile(const std::string& strPlistName)
{
    const char* szFullPath = fullPathFromRelativePath(strPlistName.c_str());
    SGDictionary* pDictionary = SGPropertyListReader::readDictionary(szFullPath);
    return pDictionary ? pDictionary : new SGDictionary();
}

bool SGFileUtils::readFile(const char* szPath, std::vector<unsigned char>& data, std::string* pStrError)
{
    const auto refuse = [szPath, pStrError](const char* szReason)
    {
        if (pStrError)
            *pStrError = std::string(szReason) + ": " + szPath;
        else
            SGLog("SGFileUtils::readFile(): %s: %s", szReason, szPath);
    };
    data.clear();
    // Non-blocking, so that a FIFO in a file's place cannot hold the open; only regular files are read.
    const int fd = szPath ? open(szPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -1;
    if (fd < 0)
        return false;
    struct stat info;
    bool bRead = fstat(fd, &info) == 0;
    if (bRead && !S_ISREG(info.st_mode))
    {
        refuse("not a regular file");
        bRead = false;
    }
    else if (bRead && static_cast<uint64_t>(info.st_size) > kMaxFileBytes)
    {
        // The size is checked before the buffer is resized, so an oversized file costs no
        // allocation.
        refuse(("file larger than " + std::to_string(kMaxFileBytes) + " bytes").c_str());
        bRead = false;
    }
    if (bRead)
    {
        data.resize(static_cast<size_t>(info.st_size));
        size_t uDone = 0;
        while (bRead && uDone < data.size())
        {
            // read may deliver fewer bytes than asked, so the loop continues from uDone. An
            // interrupted call is retried, 0 means end of file and still counts as success, and
            // any other error fails the read.
            const ssize_t nRead = read(fd, data.data() + uDone, data.size() - uDone);
            if (nRead < 0 && errno == EINTR)
                continue;
            bRead = nRead >= 0;
            if (nRead <= 0)
                break;
            uDone += static_cast<size_t>(nRead);
        }
        // A file cut short while it was read gives what it held.
        data.resize(uDone);
    }
    close(fd);
    // A failed read leaves no partial content behind; the caller gets false and an empty vector.
    if (!bRead)
        data.clear();
    return bRead;
}

void SGFileUtils::reportReadFailure(const char* szPath)
{
    std::string strMessage = std::string("Get data from file(") + (szPath ? szPath : "") + ") failed!";
    SGMessageBox(strMessage.c_str(), "Notification");
}

unsigned char* SGFileUtils::getFileData(const char* szPath, const char* szMode, unsigned long* pSize)
{
    SGAssert(szPath != NULL && szMode != NULL && pSize != NULL);
    *pSize = 0;
    std::vector<unsigned char> data;
    if (!readFile(szPath, data))
    {
        reportReadFailure(szPath);
        return nullptr;
    }
    // An empty file still gets a one-byte buffer with size 0, so null means failure and nothing
    // else.
    unsigned char* pBuffer = new unsigned char[data.size() ? data.size() : 1];
    std::copy(data.begin(), data.end(), pBuffer);
    *pSize = data.size();
    return pBuffer;
}

std::string SGFileUtils::getWriteablePath()
{
    const char* szCache = std::getenv("XDG_CACHE_HOME");
    // Only an absolute value is accepted; a relative or empty one falls through to .cache under
    // HOME. The folder is not created here.
    if (szCache != nullptr && szCache[0] == '/')
        return std::string(szCache) + "/";
    const char* szHome = std::getenv("HOME");
    return std::string(szHome ? szHome : "") + "/.cache/";
}
} // namespace sg2d
