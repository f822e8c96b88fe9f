/*
 * Provides the engine's log, assertion failure and message box, with a replaceable function behind
 * the log and the box. A log line is formatted, escaped and then passed to the sink under a mutex.
 * The default message box presenter logs the box and stores it until SGTakeRecordedMessageBoxes
 * collects it. Assertion failures bypass the sink and go straight to standard error.
 */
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
    // The flag keeps a null title distinct from an empty one, since both are stored as an empty
    // string.
    RecordedMessageBoxes().push_back({szText, szTitle ? szTitle : "", szTitle != nullptr});
}

SGMessageBoxPresenter s_pMessageBoxPresenter = RecordMessageBox;

// Log lines carry names from outside (files, layouts, texts): a control character would start a forged line or
// drive the terminal, so each is written as an escape ("\n", "\x1B"; a C1 control in UTF-8 as "\u009B").
std::string Escaped(const char* szText)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string strOut;
    for (const char* p = szText; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        // Reading one byte ahead stays inside the text: the current byte is not the terminator, so
        // at worst this is the terminator.
        const auto next = static_cast<unsigned char>(p[1]);
        // UTF-8 encodes C1 controls as 0xC2 followed by 0x80 to 0x9F. Other characters led by
        // 0xC2, such as 0xC2 0xA9, pass through unchanged.
        const bool bC1 = c == 0xC2 && next >= 0x80 && next <= 0x9F;
        if (!bC1 && c >= 0x20 && c != 0x7F)
        {
            strOut.push_back(static_cast<char>(c));
            continue;
        }
        const unsigned char code = bC1 ? next : c;
        // Skips the second byte of a C1 pair, which the escape already covers.
        p += bC1 ? 1 : 0;
        if (code == '\n' || code == '\r' || code == '\t')
            strOut.append(code == '\n' ? "\\n" : code == '\r' ? "\\r" : "\\t");
        else
            strOut.append(bC1 ? "\\u00" : "\\x").append({kHex[code >> 4], kHex[code & 0x0F]});
    }
    return strOut;
}

// "/any/where/sg2d/cocoa/SGObject.cpp" -> "sg2d/cocoa/SGObject": the engine file as assertions name it.
std::string EngineFileName(const char* szFile)
{
    std::string strFile = szFile ? szFile : "";
    size_t nStart = strFile.rfind("/sg2d/");
    if (nStart != std::string::npos)
        strFile.erase(0, nStart + 1);
    size_t nDot = strFile.rfind('.');
    size_t nSlash = strFile.rfind('/');
    // A dot counts as an extension only after the last slash, so a dot in a directory name cuts
    // nothing.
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
    // Writes after the 6-byte prefix and stops at 16383 bytes plus the terminator, which the 8
    // spare bytes make room for. Escaping comes later, so the sink can receive a longer line.
    std::vsnprintf(szLine + 6, kMaxLogLength, szFormat, args);
    va_end(args);
    const std::string strLine = Escaped(szLine);
    // Held while the sink runs, so a sink must not call SGLog or SGSetLogSink: the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_pLogSink(strLine.c_str());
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
    // The swap hands over the stored boxes and leaves the list empty in one step.
    records.swap(RecordedMessageBoxes());
    return records;
}
} // namespace sg2d
