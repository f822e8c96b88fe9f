/*
 * Works out the application's folders afresh on each call from the environment, the password
 * database and two values kept in function-local statics, the application name and the bundle
 * folder. Setting either value changes only what later calls return, so set them before other code
 * asks for a path. Asking for the user data folder also creates it, while the bundle folder is
 * only named, not checked.
 */
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string& ApplicationName()
{
    static std::string strName = "KeloFootball";
    return strName;
}

std::filesystem::path& BundleDir()
{
    static std::filesystem::path dir;
    return dir;
}

// A HOME that is empty or relative is passed over, as a relative one would move the data with the
// working folder. The user's password entry comes next, and the current folder is the last resort.
std::filesystem::path HomeDir()
{
    const char* szHome = std::getenv("HOME");
    if (szHome != nullptr && szHome[0] == '/')
        return szHome;
    const passwd* pEntry = getpwuid(getuid());
    if (pEntry != nullptr && pEntry->pw_dir != nullptr)
        return pEntry->pw_dir;
    g_pLogFunc("ERROR", "CKeloPlatformPaths::GetUserDataDir(): no home folder: using the current folder");
    return std::filesystem::current_path();
}

// Creates each missing folder of the path with mode 0700, as the XDG base directory rules ask.
void CreateOwnerOnlyFolders(const std::filesystem::path& dir)
{
    // Walking "/home/u/.local" yields "/", "home", "u" and ".local", so current grows to "/",
    // "/home", "/home/u" and "/home/u/.local", each parent being made before its child.
    std::filesystem::path current;
    for (const std::filesystem::path& part : dir)
    {
        current /= part;
        // EEXIST is the usual case for the upper folders, which keep the mode they have.
        if (mkdir(current.c_str(), 0700) != 0 && errno != EEXIST)
        {
            g_pLogFunc("ERROR", "CKeloPlatformPaths::GetUserDataDir(): cannot create folder: %s: %s", current.c_str(),
                       std::strerror(errno));
            return;
        }
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so the end result is
    // checked here. stat follows links, so a link to a folder passes.
    struct stat info;
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        g_pLogFunc("ERROR", "CKeloPlatformPaths::GetUserDataDir(): not a folder: %s", dir.c_str());
}
} // namespace

bool CKeloPlatformPaths::SetApplicationName(const std::string& strName)
{
    if (strName.empty() || strName == "." || strName == ".." || strName.find('/') != std::string::npos)
    {
        g_pLogFunc("ERROR", "CKeloPlatformPaths::SetApplicationName(): not a folder name: \"%s\"", strName.c_str());
        return false;
    }
    ApplicationName() = strName;
    return true;
}

const std::string& CKeloPlatformPaths::GetApplicationName()
{
    // The reference is to the stored name itself, so a caller that keeps it sees later changes.
    return ApplicationName();
}

std::filesystem::path CKeloPlatformPaths::GetUserDataDir()
{
    const char* szDataHome = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path base =
        szDataHome != nullptr && szDataHome[0] == '/' ? std::filesystem::path(szDataHome) : HomeDir() / ".local/share";
    const std::filesystem::path dir = base / ApplicationName();
    CreateOwnerOnlyFolders(dir);
    return dir;
}

void CKeloPlatformPaths::SetBundleDir(const std::filesystem::path& dir)
{
    BundleDir() = dir;
}

std::filesystem::path CKeloPlatformPaths::GetBundleDir()
{
    // An empty path means "not set", so setting an empty one brings the default back.
    if (!BundleDir().empty())
        return BundleDir();
    std::error_code error;
    // The link names the running executable, so /opt/game/kelo gives /opt/game/bundle whatever the
    // working folder is.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : executable.parent_path()) / "bundle";
}
