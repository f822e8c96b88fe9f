#include "KeloFramework/classes/core/KeloStoredText.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
// Escapes as cJSON prints strings: quote, backslash and control characters; every other byte is copied.
void AppendJsonString(std::string& strOut, const std::string& strText)
{
    strOut += '"';
    size_t uPlain = 0;
    for (size_t i = 0; i < strText.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(strText[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        strOut.append(strText, uPlain, i - uPlain);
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
            char szEscape[8];
            std::snprintf(szEscape, sizeof(szEscape), "\\u%04x", static_cast<unsigned>(c));
            strOut += szEscape;
        }
    }
    strOut.append(strText, uPlain, std::string::npos);
    strOut += '"';
}

std::string PrintedMember(const cJSON* pItem)
{
    if (cJSON_IsString(pItem))
        return pItem->valuestring;
    std::unique_ptr<char, decltype(&cJSON_free)> szPrinted(cJSON_PrintUnformatted(pItem), cJSON_free);
    return szPrinted ? szPrinted.get() : std::string();
}
} // namespace

std::string BoolToStoredText(bool bValue)
{
    return bValue ? "true" : "false";
}

std::string IntToStoredText(int32_t nValue)
{
    char szText[16];
    std::snprintf(szText, sizeof(szText), "%d", nValue);
    return szText;
}

std::string UIntToStoredText(uint32_t uValue)
{
    char szText[16];
    std::snprintf(szText, sizeof(szText), "%u", uValue);
    return szText;
}

bool StoredTextToBool(const std::string& strText)
{
    return strText == "true" || strText == "1";
}

int32_t StoredTextToInt(const std::string& strText)
{
    // atoi is strtol narrowed to int, without atoi's undefined behaviour on numbers out of range.
    return static_cast<int32_t>(std::strtol(strText.c_str(), nullptr, 10));
}

uint32_t StoredTextToUInt(const std::string& strText)
{
    return static_cast<uint32_t>(std::strtoul(strText.c_str(), nullptr, 10));
}

std::string PrintStoredTextJson(const KeloStringMap& values)
{
    size_t uSize = 2;
    for (const auto& [strKey, strValue] : values)
        uSize += strKey.size() + strValue.size() + 6;
    std::string strOut;
    strOut.reserve(uSize);
    strOut += '{';
    for (const auto& [strKey, strValue] : values)
    {
        if (strOut.size() > 1)
            strOut += ',';
        AppendJsonString(strOut, strKey);
        strOut += ':';
        AppendJsonString(strOut, strValue);
    }
    strOut += '}';
    return strOut;
}

bool ParseStoredTextJson(const std::string& strText, KeloStringMap& values)
{
    // The terminating zero is part of the buffer, so that trailing bytes (an embedded zero among them) fail the parse.
    const char* szEnd = nullptr;
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> pRoot(
        cJSON_ParseWithLengthOpts(strText.c_str(), strText.size() + 1, &szEnd, true), cJSON_Delete);
    if (!cJSON_IsObject(pRoot.get()) || szEnd != strText.c_str() + strText.size())
        return false;
    for (const cJSON* pItem = pRoot->child; pItem != nullptr; pItem = pItem->next)
        if (pItem->string != nullptr)
            values[pItem->string] = PrintedMember(pItem);
    return true;
}
