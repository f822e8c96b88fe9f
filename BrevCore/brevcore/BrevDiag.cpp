/*
 * Formats printf-style diagnostic lines, passes them through redactSecrets and hands them to one
 * process-wide sink.
 */
#include "BrevCore/brevcore/BrevDiag.h"

#include "BrevCore/brevcore/BrevRedact.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace BrevCoreLib
{
namespace
{
void writeToStdout(const char* szLine)
{
    std::fputs(szLine, stdout);
}

// Atomic because diag may load it on a worker thread while another thread sets it.
std::atomic<DiagSink> g_sink{&writeToStdout};
} // namespace

void setDiagSink(DiagSink pSink)
{
    g_sink.store(pSink ? pSink : &writeToStdout);
}

void diag(const char* szFormat, ...)
{
    char szBuffer[1024];
    va_list args;
    va_start(args, szFormat);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(copy, args);
    int length = std::vsnprintf(szBuffer, sizeof(szBuffer), szFormat, args);
    va_end(args);
    std::string line;
    // The returned length leaves out the terminator: 1023 characters fit the buffer, 1024 need the
    // second pass.
    if (length >= static_cast<int>(sizeof(szBuffer)))
    {
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), szFormat, copy);
        line.resize(static_cast<size_t>(length));
    }
    else if (length > 0)
        line.assign(szBuffer, static_cast<size_t>(length));
    va_end(copy);
    g_sink.load()(redactSecrets(line).c_str());
}
} // namespace BrevCoreLib
