#pragma once

// The framework's log: one line per message, "LEVEL: message". Levels: "DEBUG", "INFO", "WARN", "ERROR", "FATAL".
typedef void (*KeloLogFunc)(const char* szLevel, const char* szFormat, ...);

// Writes "%s: %s\n" (level, message) to standard output in one write; the message is cut to fit a 4096-byte
// buffer, and the line always ends with its newline.
void LogMessage(const char* szLevel, const char* szFormat, ...) __attribute__((format(printf, 2, 3)));

// Every framework and game log line goes through this pointer (tests point it at a capture sink).
extern KeloLogFunc g_pLogFunc;
