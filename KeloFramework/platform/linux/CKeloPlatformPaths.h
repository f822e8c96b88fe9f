#pragma once

#include <filesystem>
#include <string>

// Where the application keeps its files: its name, its private folder of user data and the bundle of shipped data.
class CKeloPlatformPaths
{
public:
    // The name of the application's user data folder ("KeloFootball" unless set). Returns false, keeping the old
    // name, for a name that is empty, "." or ".." or holds a "/".
    [[nodiscard]] static bool SetApplicationName(const std::string& strName);
    static const std::string& GetApplicationName();

    // $XDG_DATA_HOME/<application name> (~/.local/share/<application name> when unset or not absolute); missing
    // folders are created readable by their owner only (mode 0700). Failures are logged; the path is always returned.
    static std::filesystem::path GetUserDataDir();

    // The folder holding common/ and server/ ("bundle" beside the executable unless set).
    static void SetBundleDir(const std::filesystem::path& dir);
    static std::filesystem::path GetBundleDir();
};
