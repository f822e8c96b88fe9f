/*
 * Masks secrets in a line of text in three passes: credentials inside URLs, then values that
 * follow a secret name, then e-mail addresses. In the middle pass redactSecrets walks the text and
 * lets the current character choose a helper for parameters, JSON members or headers. A helper
 * that matches appends the masked text and moves the index past the value; one that does not
 * returns false and leaves both untouched. isSecretName decides for all three helpers which names
 * count.
 */
#include "BrevCore/brevcore/BrevRedact.h"

#include <cctype>

namespace BrevCoreLib
{
namespace
{
const char* const kRedacted = "<redacted>";
const char* const kCredentials = "***";

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

bool isEmailLocalChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool isEmailDomainChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// The end (one past the closing quote) of the JSON string starting at text[start] == '"', or npos.
size_t jsonStringEnd(std::string_view text, size_t start)
{
    // A backslash skips the character after it, so an escaped quote does not end the string.
    for (size_t i = start + 1; i < text.size(); ++i)
    {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

size_t skipBlanks(std::string_view text, size_t i)
{
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

// "name=value" after '?', '&' or ';': the value runs to the next separator.
bool redactParameter(std::string_view text, size_t& i, std::string& out)
{
    // "?token=abc&x=1" becomes "?token=<redacted>&x=1". The index stops on the "&", so the main
    // loop then examines the next parameter.
    size_t nameEnd = i + 1;
    while (nameEnd < text.size() && isNameChar(text[nameEnd]))
        ++nameEnd;
    if (nameEnd == i + 1 || nameEnd >= text.size() || text[nameEnd] != '=' ||
        !isSecretName(text.substr(i + 1, nameEnd - i - 1)))
        return false;
    size_t valueEnd = nameEnd + 1;
    while (valueEnd < text.size() && std::string_view("&;# \t\r\n\"'").find(text[valueEnd]) == std::string_view::npos)
        ++valueEnd;
    out.append(text.substr(i, nameEnd + 1 - i)).append(kRedacted);
    i = valueEnd;
    return true;
}

// "name":"value" with a secret name: the string value is replaced.
bool redactJsonMember(std::string_view text, size_t& i, std::string& out)
{
    // The end lies past the closing quote, so subtracting 2 strips both quotes: for "token" at
    // index 0 the end is 7 and the name is the 5 characters from index 1.
    size_t keyEnd = jsonStringEnd(text, i);
    if (keyEnd == std::string_view::npos || !isSecretName(text.substr(i + 1, keyEnd - i - 2)))
        return false;
    size_t colon = skipBlanks(text, keyEnd);
    if (colon >= text.size() || text[colon] != ':')
        return false;
    size_t value = skipBlanks(text, colon + 1);
    if (value >= text.size() || text[value] != '"')
        return false;
    size_t valueEnd = jsonStringEnd(text, value);
    // A string cut off before its closing quote is masked to the end of the text; the extra 1
    // marks this case and is clamped below.
    if (valueEnd == std::string_view::npos)
        valueEnd = text.size() + 1;
    out.append(text.substr(i, value + 1 - i)).append(kRedacted).append("\"");
    i = valueEnd > text.size() ? text.size() : valueEnd;
    return true;
}

// "Name:value" or "name: value" at the start of a word, as header lines and log fields are written.
bool redactHeader(std::string_view text, size_t& i, std::string& out)
{
    // Without this check the scan, which moves on one character at a time, would also try the tail
    // of a longer word as a name.
    if (i > 0 && std::string_view(" \t\n[{(,|").find(text[i - 1]) == std::string_view::npos)
        return false;
    size_t nameEnd = i;
    while (nameEnd < text.size() && isNameChar(text[nameEnd]))
        ++nameEnd;
    if (nameEnd == i || nameEnd >= text.size() || text[nameEnd] != ':' || !isSecretName(text.substr(i, nameEnd - i)))
        return false;
    size_t value = skipBlanks(text, nameEnd + 1);
    size_t valueEnd = value;
    while (valueEnd < text.size() && std::string_view(" \t\r\n\",").find(text[valueEnd]) == std::string_view::npos)
        ++valueEnd;
    // With nothing after the colon there is nothing to mask, and the text is copied unchanged.
    if (valueEnd == value)
        return false;
    out.append(text.substr(i, value - i)).append(kRedacted);
    i = valueEnd;
    return true;
}

std::string redactEmails(const std::string& text)
{
    std::string out;
    // Everything before this index is already in the output; the backward search for the local
    // part must not cross it.
    size_t copied = 0;
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1))
    {
        size_t start = at;
        while (start > copied && isEmailLocalChar(text[start - 1]))
            --start;
        size_t end = at + 1;
        while (end < text.size() && isEmailDomainChar(text[end]))
            ++end;
        while (end > at + 1 && text[end - 1] == '.')
            --end;
        size_t dot = text.find('.', at + 1);
        // Requires a local part and a dot inside the domain with text on both sides, so "a@b"
        // stays. The "***" left by redactUrlCredentials holds no local-part characters, so the
        // host after it stays readable.
        if (start == at || dot == std::string::npos || dot + 1 >= end || dot == at + 1)
            continue;
        out.append(text, copied, start - copied).append(kRedacted);
        copied = end;
        // Makes the next search begin right after the masked address.
        at = end - 1;
    }
    out.append(text, copied, std::string::npos);
    return out;
}
} // namespace

bool isSecretName(std::string_view name)
{
    // Lower-cased and matched by part, so "Vantari-Session-Token" counts as secret, and so does
    // any longer name holding one of the parts.
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kParts[] = {"token",          "password",         "passwd", "secret",
                                         "email",          "session",          "apikey", "authorization",
                                         "validationcode", "verificationcode", "cookie"};
    for (const char* szPart : kParts)
        if (lower.find(szPart) != std::string::npos)
            return true;
    // Compared whole, so a name that merely contains this word is not masked.
    return lower == "internal";
}

std::string redactUrlCredentials(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t scheme = text.find("://"); scheme != std::string_view::npos; scheme = text.find("://", scheme + 3))
    {
        const size_t start = scheme + 3;
        size_t end = start;
        while (end < text.size() && std::string_view("/?#\" \t\r\n\"'<>").find(text[end]) == std::string_view::npos)
            ++end;
        const size_t at = text.substr(start, end - start).rfind('@');
        if (at == std::string_view::npos || start < copied)
            continue;
        out.append(text.substr(copied, start - copied)).append(kCredentials);
        // Copying resumes at the "@" itself, which keeps it and the host in the output.
        copied = start + at;
    }
    out.append(text.substr(copied));
    return out;
}

std::string redactSecrets(std::string_view text)
{
    const std::string withoutCredentials = redactUrlCredentials(text);
    text = withoutCredentials;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        char c = text[i];
        bool done = false;
        if (c == '?' || c == '&' || c == ';')
            done = redactParameter(text, i, out);
        else if (c == '"')
            done = redactJsonMember(text, i, out);
        else if (isNameChar(c))
            done = redactHeader(text, i, out);
        // Copies one character when no helper matched, so the index moves on in every round and
        // the loop ends.
        if (!done)
            out.push_back(text[i++]);
    }
    // Comes last and looks at the whole result, since an address needs no name in front of it to
    // be recognised.
    return redactEmails(out);
}
} // namespace BrevCoreLib
