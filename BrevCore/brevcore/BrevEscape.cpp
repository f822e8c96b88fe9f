#include "BrevCore/brevcore/BrevEscape.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cctype>
#include <string_view>

namespace BrevCoreLib
{
namespace
{
std::string percentEncode(const std::string& value, std::string_view keep)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value)
    {
        unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || keep.find(c) != std::string_view::npos)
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
}

std::string escapePathSegment(const std::string& value)
{
    if (value == ".")
        return "%2E";
    if (value == "..")
        return "%2E%2E";
    return percentEncode(value, "@:!$'()*,+");
}

std::string escapeQueryValue(const std::string& value)
{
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
    size_t start = (!value.empty() && value[0] == '-') ? 1 : 0;
    if (start >= value.size())
        return false;
    for (size_t i = start; i < value.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(value[i])))
            return false;
    return true;
}
}
