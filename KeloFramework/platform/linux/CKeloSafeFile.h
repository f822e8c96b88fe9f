#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Whole-file reads of regular files, and writes of the framework's private files: a write replaces the file atomically
// with one readable by its owner only (mode 0600), and a file that cannot be used can be kept aside instead of
// overwritten.
class CKeloSafeFile
{
public:
    enum class EReadResult
    {
        Read,
        Missing,
        // The file could not be read whole: damaged (not a regular file, larger than the bound, a symbolic link
        // that leads nowhere or in a loop), or a read error.
        Failed,
        // The file is there but this user may not read it. It is not damaged, so it must be left where it is.
        Refused
    };

    // Private files are small; a larger one is not ours.
    static constexpr uint64_t kMaxReadBytes = 32u * 1024u * 1024u;

    // Reads the whole file, a regular one of at most uMaxBytes; the text is changed only when the result is Read. A
    // failure other than a missing file is logged with the file's path.
    [[nodiscard]] static EReadResult Read(const std::filesystem::path& path, std::string& strOut,
                                          uint64_t uMaxBytes = kMaxReadBytes);

    // Writes the text to a new owner-only file in the same folder, flushes it to the disk and renames it over the
    // path. On failure the file at the path is untouched, nothing is left behind, and the failure is logged (and
    // given in the error text, when asked for). A symbolic link at the path is replaced, never written through.
    // Each outcome is told to CKeloWriteFailures; CKeloWriteFault can make the write fail.
    [[nodiscard]] static bool WriteAtomically(const std::filesystem::path& path, const std::string& strText,
                                              std::string* pstrError = nullptr);

    // Renames an existing file (a symbolic link itself, not what it points to) to "<name>.<kind>-<UTC time>" and
    // logs the new name, which it returns; nothing (an empty name) when there is no file or it cannot be renamed.
    static std::string KeepAside(const std::filesystem::path& path, const char* szKind = "unreadable");

    // Removes the temporary files that writes of the path left when a process was killed mid-write; only the holder
    // of the folder's lock (CKeloDataFolderLock) does: another process's may be writes still running.
    static void RemoveLeftovers(const std::filesystem::path& path);
};
