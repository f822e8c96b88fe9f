#include "sg2d/platform/SGCommon.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace sg2d
{
namespace
{
void WriteToStandardOutput(const char* szLine)
{
    std::printf("%s\n", szLine);
    std::fflush(stdout);
}

std::mutex s_logMutex;
SGLogSink s_pLogSink = WriteToStandardOutput;

std::vector<SGMessageBoxRecord>& RecordedMessageBoxes()
{
    static std::vector<SGMessageBoxRecord> records;
    return records;
}

void RecordMessageBox(const char* szMessage, const char* szTitle)
{
    const char* szText = szMessage ? szMessage : "";
    if (szTitle)
        SGLog("Message box \"%s\": %s", szTitle, szText);
    else
        SGLog("Message box: %s", szText);
    RecordedMessageBoxes().push_back({szText, szTitle ? szTitle : "", szTitle != nullptr});
}

SGMessageBoxPresenter s_pMessageBoxPresenter = RecordMessageBox;

// "/any/where/sg2d/cocoa/SGObject.cpp" -> "sg2d/cocoa/SGObject": the engine file as assertions name it.
std::string EngineFileName(const char* szFile)
{
    std::string strFile = szFile ? szFile : "";
    size_t nStart = strFile.rfind("/sg2d/");
    if (nStart != std::string::npos)
        strFile.erase(0, nStart + 1);
    size_t nDot = strFile.rfind('.');
    size_t nSlash = strFile.rfind('/');
    if (nDot != std::string::npos && (nSlash == std::string::npos || nDot > nSlash))
        strFile.erase(nDot);
    return strFile;
}
} // namespace

void SGLog(const char* szFormat, ...)
{
    static const size_t kMaxLogLength = 16 * 1024;
    char szLine[kMaxLogLength + 8];
    std::strcpy(szLine, "SG2D: ");
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szLine + 6, kMaxLogLength, szFormat, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_pLogSink(szLine);
}

SGLogSink SGSetLogSink(SGLogSink pSink)
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    SGLogSink pPrevious = s_pLogSink;
    s_pLogSink = pSink ? pSink : WriteToStandardOutput;
    return pPrevious;
}

void sgAssertFailed(const char* szFunction, const char* szFile, int nLine, const char* szCondition)
{
    std::fprintf(stderr, "SG2D: Assertion failed: function %s, file %s, line %d: %s\n", szFunction,
                 EngineFileName(szFile).c_str(), nLine, szCondition);
    std::fflush(stderr);
    std::abort();
}

void SGMessageBox(const char* szMessage, const char* szTitle)
{
    s_pMessageBoxPresenter(szMessage, szTitle);
}

SGMessageBoxPresenter SGSetMessageBoxPresenter(SGMessageBoxPresenter pPresenter)
{
    SGMessageBoxPresenter pPrevious = s_pMessageBoxPresenter;
    s_pMessageBoxPresenter = pPresenter ? pPresenter : RecordMessageBox;
    return pPrevious;
}

std::vector<SGMessageBoxRecord> SGTakeRecordedMessageBoxes()
{
    std::vector<SGMessageBoxRecord> records;
    records.swap(RecordedMessageBoxes());
    return records;
}
} // namespace sg2d
