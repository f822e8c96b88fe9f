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
        String(pNode->valuestring);
        break;
    case cJSON_Array:
        Array(pNode, nDepth);
        break;
    case cJSON_Object:
        Object(pNode, nDepth);
        break;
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

void CJsonPrinter::String(const char* szText)
{
    static const char s_szHex[] = "0123456789abcdef";
    m_strOut += '"';
    for (const char* p = szText ? szText : ""; *p; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c)
        {
        case '"':
            m_strOut += "\\\"";
            break;
        case '\\':
            m_strOut += "\\\\";
            break;
        case '\b':
            m_strOut += "\\b";
            break;
        case '\f':
            m_strOut += "\\f";
            break;
        case '\n':
            m_strOut += "\\n";
            break;
        case '\r':
            m_strOut += "\\r";
            break;
        case '\t':
            m_strOut += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                const char szEscape[] = {'\\', 'u', '0', '0', s_szHex[c >> 4], s_szHex[c & 0xF]};
                m_strOut.append(szEscape, sizeof(szEscape));
            }
            else
                m_strOut += static_cast<char>(c);
            break;
        }
    }
    m_strOut += '"';
}

void CJsonPrinter::Object(const cJSON* pNode, int nDepth)
{
    m_strOut += '{';
    if (m_bFormatted)
        m_strOut += '\n';
    for (const cJSON* pChild = pNode->child; pChild; pChild = pChild->next)
    {
        Indent(nDepth + 1);
        String(pChild->string);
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
