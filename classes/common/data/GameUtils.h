#pragma once

#include "classes/common/SColorRGB.h"

#include <cstdint>
#include <string>
#include <vector>

// Text, number and file helpers shared by the game's rules.
namespace GameUtils
{
// The largest file ReadFile takes; the game's own files are far smaller.
inline constexpr uint64_t kMaxFileBytes = 16u * 1024u * 1024u;

// Reads the whole file (a regular one of at most kMaxFileBytes) into strOut. On failure shows the message box "Error al
// leer el fichero " + path titled "Error de lectura", logs, and returns false.
[[nodiscard]] bool ReadFile(const std::string& strPath, std::string& strOut);

// Appends the pieces of the text between occurrences of the delimiter, dropping empty pieces; the piece
// after the last delimiter counts only when a piece was appended before it, so a text without the
// delimiter gives none. Returns the number of pieces appended.
int Tokenize(const std::string& strDelimiter, const std::string& strText, std::vector<std::string>& out);

// The pieces between separators, in order; empty pieces between separators are kept, a separator at the
// very end adds no empty piece and an empty text gives no piece.
std::vector<std::string> Split(const std::string& strText, char cSeparator);

// The texts with the separator between neighbours.
std::string Join(const std::vector<std::string>& texts, char cSeparator);

// The C library's decimal conversion: leading blanks, an optional sign and the leading digits;
// 0 when there are none. Values beyond 32 bits are clamped.
int ToInt(const std::string& strText);

// Three numbers separated by "," (Tokenize: empty pieces dropped), each kept in 8 bits as atoi reads it;
// any other text gives white.
SColorRGB ParseColor(const std::string& strText);
// "r,g,b" in decimal.
std::string FormatColor(const SColorRGB& color);

// True for bytes that begin with the gzip magic (0x1f 0x8b).
bool IsGzip(const std::string& strBytes);
// Inflates gzip bytes into the text; false (with a log line) for broken data or more than uMaxSize bytes.
[[nodiscard]] bool InflateGzip(const std::string& strBytes, std::string& strOut, size_t uMaxSize);

// Shortens the UTF-8 text to at most nMax characters (code points) or, with bCountBytes, nMax bytes, never
// cutting inside a character; true when it was cut.
bool CutUtf8(std::string& strText, size_t nMax, bool bCountBytes);

// The device-local day of the month of the time (seconds since 1970), a space and the localized month name
// ("##IDS_MONTH_1##" to "##IDS_MONTH_12##").
std::string FormatDate(int32_t nTime);

// The start of the server day (a multiple of 86400) that holds the time in seconds since 1970.
int32_t DayStart(int32_t nTime);
// floorf(x + 0.5).
float Round(float fValue);
// The value raised to the minimum, then lowered to the maximum (the maximum wins when min > max).
float ClampFloat(float fValue, float fMin, float fMax);
int ClampInt(int nValue, int nMin, int nMax);

// Like Tokenize with several delimiters, each found delimiter appended as an entry of its own (the earliest
// wins, on equal positions the one earlier in the list). A text without any delimiter is appended whole and
// 0 is returned; otherwise the number of entries appended.
int TokenizeKeepDelimiters(const std::vector<std::string>& delimiters, const std::string& strText,
                           std::vector<std::string>& out);
// Replaces every occurrence of strFrom, left to right, never searching the inserted text again. An empty
// pattern changes nothing.
void ReplaceAll(std::string& strText, const std::string& strFrom, const std::string& strTo);
// Copies with the ASCII letters mapped; every other byte (UTF-8 sequences included) stays unchanged.
std::string ToUpper(const std::string& strText);
std::string ToLower(const std::string& strText);
// A text longer than uMaxLength bytes is cut at the last character boundary within uMaxLength - 3 bytes and
// "..." appended; a shorter text is returned unchanged.
std::string TruncateWithEllipsis(const std::string& strText, unsigned uMaxLength);
// The code of a one-character UTF-8 text (the byte itself below 0x80, else the low six bits of every byte).
int DecodeCharCode(const char* szText);

// Mode 1: abbreviated ("1.23m", "999K"); any other mode: the localized thousands separator every three digits.
std::string FormatNumber(int nValue, int nMode);
// "%.2f" with the localized decimal separator.
std::string FormatDecimal(float fValue);
// Days, hours, minutes and seconds ("1d 1h 1m 1s"), at most nMaxUnits of them, none below nSmallestUnit
// (0 seconds .. 3 days); with bSkipZeroUnits a zero unit after the first written one is left out.
std::string FormatTime(int nSeconds, bool bSkipZeroUnits, int nMaxUnits, int nSmallestUnit);

// Login input: an e-mail needs an "@", a password 7 bytes or more, a login name no "@".
bool IsValidEmail(const std::string& strText);
bool IsValidPassword(const std::string& strText);
bool IsValidLoginName(const std::string& strText);
} // namespace GameUtils

// "1d 1h 1m 1s", "1h 0m 5s", "1m 5s", "5s": every unit from the first non-zero one down.
std::string FormatSecondsDHMS(int nSeconds);
