#pragma once

#include <filesystem>

// One game process per folder of user data: an advisory lock on a file in the folder, held for the life of the
// process (the system releases it when the process ends, however it ends). Only the holder tidies the folder.
class CKeloDataFolderLock
{
public:
    enum class EResult
    {
        Held,
        // Another process holds the folder: this one must not use it.
        HeldElsewhere,
        // The lock file could not be opened or locked for another reason (logged); nobody is known to hold it.
        Failed
    };

    static constexpr const char* kFileName = "game.lock";

    // Locks the folder for this process; a folder it holds already is Held at once.
    [[nodiscard]] static EResult Acquire(const std::filesystem::path& dir);
    // Whether this process holds the lock of the folder.
    static bool IsHeld(const std::filesystem::path& dir);
    // Gives the lock up (tests; the process's end does it otherwise).
    static void Release();
};
