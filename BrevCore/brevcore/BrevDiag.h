#pragma once

namespace BrevCoreLib
{
// Where the library's diagnostic lines go: standard output unless a sink is set (tests capture them). Every line
// passes through redactSecrets first. Safe to call from any thread; a sink must be too.
using DiagSink = void (*)(const char* szLine);

// Sets the sink (null restores standard output).
void setDiagSink(DiagSink pSink);

// Formats one diagnostic line (the format carries its own line break), redacts it and hands it to the sink.
void diag(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
} // namespace BrevCoreLib
