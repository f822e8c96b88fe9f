#pragma once

#include <filesystem>

// Occasional diagnostics that outlive the run: every message goes to the system log and is appended, with a line
// break, to "application.log" in the user data folder (readable by its owner only), synchronised before log returns.
class FileLogger
{
public:
    static constexpr const char* kFileName = "application.log";

    // The process's logger over the user data folder, made on first use.
    static FileLogger* sharedInstance();

    // A logger over the given file, created empty when missing; a file that cannot be opened leaves only the system
    // log.
    explicit FileLogger(const std::filesystem::path& path);
    ~FileLogger();
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    // The message is the format's output; it is never used as a format again.
    void log(const char* szFormat, ...) __attribute__((format(printf, 2, 3)));

    bool hasFile() const { return logFile >= 0; }

private:
    int logFile = -1;
};
