/*
 * Escapes outside text for URLs and JSON. The path and query functions are percentEncode with
 * different sets of kept characters, and jsonQuote leaves the work to CJsonPrinter.
 */
#include "BrevCore/brevcore/BrevEscape.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cctype>
#include <string_view>

namespace BrevCoreLib
{
std::string percentEncode(const std::string& value, std::string_view keep)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value)
    {
        // The unsigned byte keeps the table indexes within 0 to 15 for non-ASCII text: byte C3
        // gives "%C3".
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool bUnreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                 (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (bUnreserved || keep.find(c) != std::string_view::npos)
            out.push_back(c);
        else
        {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    return out;
}

std::string escapePathSegment(const std::string& value)
{
    // Only a whole segment of dots is a path step that URL handling may fold away; "a..b" needs no
    // such care.
    if (value == ".")
        return "%2E";
    if (value == "..")
        return "%2E%2E";
    return percentEncode(value, "@:!$'()*,+");
}

std::string escapeQueryValue(const std::string& value)
{
    // "+" is not kept, because many servers read it as a space in a query.
    return percentEncode(value, "@:!$'()*,/?");
}

std::string jsonQuote(const std::string& value)
{
    std::string out;
    CJsonPrinter::AppendString(out, value);
    return out;
}

bool isDecimalInteger(const std::string& value)
{
    // Skips one leading minus: "-5" passes, while "-", "+5" and an empty text do not.
    size_t start = (!value.empty() && value[0] == '-') ? 1 : 0;
    if (start >= value.size())
        return false;
    for (size_t i = start; i < value.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(value[i])))
            return false;
    return true;
}
} // namespace BrevCoreLib
