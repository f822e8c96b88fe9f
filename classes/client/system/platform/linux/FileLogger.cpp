/*
 * Formats each message once, sends it to the system log and then appends it to a file through a
 * plain descriptor. A negative descriptor means there is no file, and logging then ends after the
 * system log.
 */
#include "classes/client/system/platform/linux/FileLogger.h"

#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"

#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <syslog.h>
#include <unistd.h>

FileLogger* FileLogger::sharedInstance()
{
    static FileLogger s_logger(CKeloPlatformPaths::GetUserDataDir() / kFileName);
    return &s_logger;
}

FileLogger::FileLogger(const std::filesystem::path& path)
{
    // The mode counts only when the file is created; an existing file keeps its own.
    logFile = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

FileLogger::~FileLogger()
{
    if (logFile >= 0)
        ::close(logFile);
    logFile = -1;
}

void FileLogger::log(const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and the original is left for the
    // formatting.
    va_copy(copy, args);
    const int nLength = std::vsnprintf(nullptr, 0, szFormat, copy);
    va_end(copy);
    std::string strMessage(nLength > 0 ? static_cast<size_t>(nLength) : 0, '\0');
    // The extra byte is the string's own terminator.
    if (nLength > 0)
        std::vsnprintf(strMessage.data(), strMessage.size() + 1, szFormat, args);
    va_end(args);

    ::syslog(LOG_INFO, "%s", strMessage.c_str());
    if (logFile < 0)
        return;
    strMessage += '\n';
    size_t nWritten = 0;
    // A write may take only part: after 60 of 100 bytes the next one starts at 60 with 40 left.
    while (nWritten < strMessage.size())
    {
        const ssize_t nChunk = ::write(logFile, strMessage.data() + nWritten, strMessage.size() - nWritten);
        if (nChunk <= 0)
            return;
        nWritten += static_cast<size_t>(nChunk);
    }
    ::fsync(logFile);
}
