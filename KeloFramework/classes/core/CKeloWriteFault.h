#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Writes of the framework's private files made to fail as on a full disk, for tests and developers' runs: the atomic
// write asks before its bytes go out, and a fault names the errno they fail with.
class CKeloWriteFault
{
public:
    // The errno that the write of the path fails with, 0 to let it go on; asked at each write.
    using TFault = std::function<int(const std::filesystem::path& path)>;
    // An empty function fails no write.
    static void Set(TFault fault);
    // "NAME[:N],...": the first N writes (every write, without N) of the files of those names fail with ENOSPC.
    static void SetFullDisk(const std::string& strFiles);
    // True when the write of the path may go on; false, with errno set to the fault's, when it fails.
    [[nodiscard]] static bool Allows(const std::filesystem::path& path);
};
