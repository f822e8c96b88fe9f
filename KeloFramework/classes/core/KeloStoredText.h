#pragma once

#include <cstdint>
#include <map>
#include <string>

// Typed values as the key-value store and the user defaults keep them: every value is text.

// Entries by key, in byte-wise key order.
typedef std::map<std::string, std::string> KeloStringMap;

// "true" or "false".
std::string BoolToStoredText(bool bValue);
// Printed with "%d" and "%u".
std::string IntToStoredText(int32_t nValue);
std::string UIntToStoredText(uint32_t uValue);

// True exactly for "true" and "1".
bool StoredTextToBool(const std::string& strText);
// The leading decimal number as atoi and strtoul (base 10) read it; 0 when there is none.
int32_t StoredTextToInt(const std::string& strText);
uint32_t StoredTextToUInt(const std::string& strText);

// The map as one compact JSON object of string members in key order, every byte of keys and values escaped as
// CJsonPrinter writes strings.
std::string PrintStoredTextJson(const KeloStringMap& values);

// Merges a JSON object into the map, later members replacing earlier ones; a member that is no string is kept in its
// compact CJsonPrinter form. Returns false, leaving the map as it was, when the text is not one JSON object (blanks
// may follow it, nothing else).
[[nodiscard]] bool ParseStoredTextJson(const std::string& strText, KeloStringMap& values);
