#include "KeloFramework/classes/core/KeloLog.h"

#include <cstdarg>
#include <cstdio>

void LogMessage(const char* szLevel, const char* szFormat, ...)
{
    char szBuffer[4096];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szBuffer, sizeof(szBuffer), szFormat, args);
    va_end(args);
    std::printf("%s: %s\n", szLevel, szBuffer);
}

KeloLogFunc g_pLogFunc = LogMessage;
