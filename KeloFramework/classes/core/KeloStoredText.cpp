/*
 * Converts booleans and 32-bit integers to and from text, and whole string maps to and from a JSON
 * object.
 */
#include "KeloFramework/classes/core/KeloStoredText.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>

std::string BoolToStoredText(bool bValue)
{
    return bValue ? "true" : "false";
}

std::string IntToStoredText(int32_t nValue)
{
    // Room for the longest value, "-2147483648", with its terminating zero: 12 bytes.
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
    // A minus sign is accepted and wraps: "-1" gives 4294967295.
    return static_cast<uint32_t>(std::strtoul(strText.c_str(), nullptr, 10));
}

std::string PrintStoredTextJson(const KeloStringMap& values)
{
    // Two braces, plus per member four quotes, a colon and a comma. Only a reservation: escapes
    // may make the text longer, and the string then grows.
    size_t uSize = 2;
    for (const auto& [strKey, strValue] : values)
        uSize += strKey.size() + strValue.size() + 6;
    std::string strOut;
    strOut.reserve(uSize);
    strOut += '{';
    for (const auto& [strKey, strValue] : values)
    {
        // Anything beyond the opening brace means a member is already written, so a comma must
        // come first.
        if (strOut.size() > 1)
            strOut += ',';
        CJsonPrinter::AppendString(strOut, strKey);
        strOut += ':';
        CJsonPrinter::AppendString(strOut, strValue);
    }
    strOut += '}';
    return strOut;
}

bool ParseStoredTextJson(const std::string& strText, KeloStringMap& values)
{
    const CJson::Ptr pRoot = CJson::ParseWhole(strText);
    // Checked before the map is touched, so a failed parse changes nothing.
    if (!CJson::IsObject(pRoot.get()))
        return false;
    // Nested objects and arrays are not walked into; each is printed as one value under its own
    // key.
    for (const cJSON* pItem = pRoot->child; pItem != nullptr; pItem = pItem->next)
        if (pItem->string != nullptr)
            values[pItem->string] = CJson::IsString(pItem) ? pItem->valuestring : CJsonPrinter::Print(pItem);
    return true;
}
