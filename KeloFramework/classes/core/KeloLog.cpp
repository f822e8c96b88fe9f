#include "KeloFramework/classes/core/KeloLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

void LogMessage(const char* szLevel, const char* szFormat, ...)
{
    char szBuffer[4096];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szBuffer, sizeof(szBuffer), szFormat, args);
    va_end(args);
    // One write per line, the newline included, so that a cut message still ends its line and lines of other
    // threads are never glued into it.
    const std::string strLine = std::string(szLevel ? szLevel : "") + ": " + szBuffer + "\n";
    std::fwrite(strLine.data(), 1, strLine.size(), stdout);
}

KeloLogFunc g_pLogFunc = LogMessage;
