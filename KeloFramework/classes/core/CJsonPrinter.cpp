/*
 * Walks a cJSON tree depth first and appends its text to one string that the whole walk shares.
 * Append wraps the caller's string in a printer, Value picks the writer by node type, and Object
 * and Array call Value again for their children, one level deeper. Text already in the string
 * stays in front.
 */
#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cjson/cJSON.h>

#include <charconv>
#include <cmath>

std::string CJsonPrinter::Print(const cJSON* pNode, bool bFormatted)
{
    std::string strOut;
    Append(strOut, pNode, bFormatted);
    return strOut;
}

void CJsonPrinter::Append(std::string& strOut, const cJSON* pNode, bool bFormatted)
{
    // Nothing is written for a null pointer, so Print then returns an empty string and not "null".
    if (pNode == nullptr)
        return;
    CJsonPrinter printer(strOut, bFormatted);
    printer.Value(pNode, 0);
}

void CJsonPrinter::Value(const cJSON* pNode, int nDepth)
{
    switch (pNode->type & 0xFF)
    {
    case cJSON_False:
        m_strOut += "false";
        break;
    case cJSON_True:
        m_strOut += "true";
        break;
    case cJSON_Number:
        Number(pNode);
        break;
    case cJSON_String:
        AppendString(m_strOut, pNode->valuestring ? pNode->valuestring : "");
        break;
    case cJSON_Array:
        Array(pNode, nDepth);
        break;
    case cJSON_Object:
        Object(pNode, nDepth);
        break;
    // Raw text is copied without escaping, so it must already be valid JSON.
    case cJSON_Raw:
        if (pNode->valuestring)
            m_strOut += pNode->valuestring;
        break;
    default:
        m_strOut += "null";
        break;
    }
}

void CJsonPrinter::Number(const cJSON* pNode)
{
    const double fValue = pNode->valuedouble;
    // Doubles need at most 309 digits before the point; to_chars writes as printf does in the C locale.
    char szBuffer[400];
    std::to_chars_result result;
    if (!std::isfinite(fValue))
    {
        m_strOut += "null";
        return;
    }
    // The order of the tests matters. 3000000000 has the integer value -1294967296, which
    // disagrees, so the next branch writes it as a whole number before its size could select an
    // exponent. 0.5 becomes 0.500000 and 1234567890.5 becomes 1.234568e+09.
    if (static_cast<double>(pNode->valueint) == fValue)
        result = std::to_chars(szBuffer, szBuffer + sizeof(szBuffer), pNode->valueint);
    else if (std::floor(fValue) == fValue)
        result = std::to_chars(szBuffer, szBuffer + sizeof(szBuffer), fValue, std::chars_format::fixed, 0);
    else if (std::fabs(fValue) < 1.0e-6 || std::fabs(fValue) > 1.0e9)
        result = std::to_chars(szBuffer, szBuffer + sizeof(szBuffer), fValue, std::chars_format::scientific, 6);
    else
        result = std::to_chars(szBuffer, szBuffer + sizeof(szBuffer), fValue, std::chars_format::fixed, 6);
    m_strOut.append(szBuffer, result.ptr);
}

void CJsonPrinter::AppendString(std::string& strOut, std::string_view text)
{
    static const char s_szHex[] = "0123456789abcdef";
    strOut += '"';
    // Runs of bytes that need no escape are copied whole.
    size_t uPlain = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not compare as below 0x20.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Writes the run before this byte and starts the next one after it. For a"b the quote at 1
        // writes a, sets uPlain to 2, and b follows after the loop.
        strOut.append(text, uPlain, i - uPlain);
        uPlain = i + 1;
        switch (c)
        {
        case '"':
            strOut += "\\\"";
            break;
        case '\\':
            strOut += "\\\\";
            break;
        case '\b':
            strOut += "\\b";
            break;
        case '\f':
            strOut += "\\f";
            break;
        case '\n':
            strOut += "\\n";
            break;
        case '\r':
            strOut += "\\r";
            break;
        case '\t':
            strOut += "\\t";
            break;
        default:
        {
            const char szEscape[] = {'\\', 'u', '0', '0', s_szHex[c >> 4], s_szHex[c & 0xF]};
            strOut.append(szEscape, sizeof(szEscape));
            break;
        }
        }
    }
    // When the last byte was escaped, uPlain equals the text's size and this adds nothing.
    strOut.append(text, uPlain, std::string_view::npos);
    strOut += '"';
}

void CJsonPrinter::Object(const cJSON* pNode, int nDepth)
{
    m_strOut += '{';
    if (m_bFormatted)
        m_strOut += '\n';
    for (const cJSON* pChild = pNode->child; pChild; pChild = pChild->next)
    {
        Indent(nDepth + 1);
        AppendString(m_strOut, pChild->string ? pChild->string : "");
        m_strOut += m_bFormatted ? ":\t" : ":";
        Value(pChild, nDepth + 1);
        if (pChild->next)
            m_strOut += ',';
        if (m_bFormatted)
            m_strOut += '\n';
    }
    Indent(nDepth);
    m_strOut += '}';
}

void CJsonPrinter::Array(const cJSON* pNode, int nDepth)
{
    m_strOut += '[';
    for (const cJSON* pChild = pNode->child; pChild; pChild = pChild->next)
    {
        // Elements stay on the array's line, but the depth still grows, so members of an object in
        // a top-level array get two tabs.
        Value(pChild, nDepth + 1);
        if (pChild->next)
            m_strOut += m_bFormatted ? ", " : ",";
    }
    m_strOut += ']';
}

void CJsonPrinter::Indent(int nDepth)
{
    if (m_bFormatted)
        m_strOut.append(static_cast<size_t>(nDepth), '\t');
}
