#pragma once

#include <string>
#include <vector>

namespace sg2d
{
// Receives each engine log line ("SG2D: " and the message, without a newline).
typedef void (*SGLogSink)(const char* szLine);

// The engine's log: formats into a 16 KB buffer (cut to fit) and hands "SG2D: <message>" to the sink;
// the default sink writes the line and a newline to standard output. Any thread may log: lines never interleave.
void SGLog(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));

// Points the engine log at another sink (null restores the default one); returns the previous sink.
SGLogSink SGSetLogSink(SGLogSink pSink);

// Reports a failed engine assertion (function, engine source file, line, condition) on standard error
// and stops the program. Engine assertions are for programming errors only.
[[noreturn]] void sgAssertFailed(const char* szFunction, const char* szFile, int nLine, const char* szCondition);

// Shows the message (and the title; either may be null) with a single "OK" button. Returns at once; nothing is
// told when the user closes it. Main thread only.
void SGMessageBox(const char* szMessage, const char* szTitle);

// Shows a message box on the platform. The default presenter is the headless one: it logs the box
// ("Message box "<title>": <message>", or "Message box: <message>" without a title) and records it.
typedef void (*SGMessageBoxPresenter)(const char* szMessage, const char* szTitle);
// Null restores the headless presenter; returns the previous one.
SGMessageBoxPresenter SGSetMessageBoxPresenter(SGMessageBoxPresenter pPresenter);

// A message box the headless presenter was asked to show.
struct SGMessageBoxRecord
{
    std::string strMessage;
    std::string strTitle;
    bool bHasTitle = false;
};
// The boxes recorded since the previous call, oldest first; the record starts empty again.
std::vector<SGMessageBoxRecord> SGTakeRecordedMessageBoxes();
} // namespace sg2d
