#pragma once

namespace sg2d
{
// Receives each engine log line ("SG2D: " and the message, without a newline).
typedef void (*SGLogSink)(const char* szLine);

// The engine's log: formats into a 16 KB buffer (cut to fit) and hands "SG2D: <message>" to the sink;
// the default sink writes the line and a newline to standard output.
void SGLog(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));

// Points the engine log at another sink (null restores the default one); returns the previous sink.
SGLogSink SGSetLogSink(SGLogSink pSink);

// Reports a failed engine assertion (function, engine source file, line, condition) on standard error
// and stops the program. Engine assertions are for programming errors only.
[[noreturn]] void sgAssertFailed(const char* szFunction, const char* szFile, int nLine, const char* szCondition);
} // namespace sg2d
