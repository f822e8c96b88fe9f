#pragma once

#include <string>
#include <string_view>

namespace BrevCoreLib
{
// Escaping of outside text for request URLs and JSON bodies, so that no value can add a path step, a parameter or
// a JSON member. Ordinary ids, type names, tokens and e-mail addresses come out unchanged.

// Every byte outside the unreserved characters (ASCII letters and digits, "-._~") and the kept ones as "%XX"
// (upper-case hex).
std::string percentEncode(const std::string& value, std::string_view keep = {});

// One path segment (also a matrix-parameter value): every byte outside the unreserved characters and
// "@:!$'()*,+" is percent-encoded, and the segments "." and ".." are encoded whole.
std::string escapePathSegment(const std::string& value);

// One query value: as a path segment, but "/" and "?" stay and "+" is encoded.
std::string escapeQueryValue(const std::string& value);

// The value as a JSON string literal in double quotes, escaped as CJsonPrinter writes strings.
std::string jsonQuote(const std::string& value);

// Whether the text is a plain decimal integer (an optional minus sign and at least one digit).
bool isDecimalInteger(const std::string& value);
} // namespace BrevCoreLib
