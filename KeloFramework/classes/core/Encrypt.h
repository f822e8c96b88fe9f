#pragma once

#include <cstdint>
#include <string>

// Scrambling of stored texts. A text that carries no marker passes DecryptString unchanged.
// The output of EncryptString holds only letters, digits, "+", "/" and "=". This hides a text from a casual look;
// it is no encryption: files that hold secrets must also be readable by their owner only.
void EncryptString(const std::string& strText, std::string& strOut);
// The length of EncryptString's output for a text of the length that carries no marker.
uint64_t ScrambledSize(uint64_t uTextBytes);
void DecryptString(const std::string& strText, std::string& strOut);

// Rewrites a JSON text so that it carries no marker and so passes DecryptString, and EncryptString's check,
// unchanged: the last character of each marker, which in JSON can only stand inside a string, is written as a \u
// escape. The text parses to the same values; texts written without this read as before.
void EscapeMarkersInJson(std::string& strJson);

// The clock (whole seconds) that seeds EncryptString; tests point it at a clock of their own.
typedef uint32_t (*EncryptClockFunc)();
extern EncryptClockFunc g_pEncryptClock;
