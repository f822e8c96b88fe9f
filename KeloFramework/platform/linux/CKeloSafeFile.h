#pragma once

#include <filesystem>
#include <string>

// Whole-file reads and writes of the framework's private files: a write replaces the file atomically with one
// readable by its owner only (mode 0600), and a file that cannot be used can be kept aside instead of overwritten.
class CKeloSafeFile
{
public:
    enum class EReadResult
    {
        Read,
        Missing,
        Failed
    };

    // Reads the whole file; the text is changed only when the result is Read. A failure other than a missing file
    // is logged.
    [[nodiscard]] static EReadResult Read(const std::filesystem::path& path, std::string& strOut);

    // Writes the text to a new owner-only file in the same folder, flushes it to the disk and renames it over the
    // path. On failure the file at the path is untouched, nothing is left behind, and the failure is logged.
    [[nodiscard]] static bool WriteAtomically(const std::filesystem::path& path, const std::string& strText);

    // Renames an existing file to "<name>.unreadable-<UTC time>" and logs the new name; nothing when there is no file.
    static void KeepAside(const std::filesystem::path& path);
};
