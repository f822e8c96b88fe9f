/*
 * Builds cJSON trees from text and gives each number node an integer value of our own making, so
 * that parsed, created and reset numbers agree on one conversion, IntegerOf. Both public parsers
 * run through ParseValue, and the type tests run through TypeOf, which accepts null.
 */
#include "KeloFramework/classes/core/CJson.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
int TypeOf(const cJSON* pNode)
{
    return pNode ? (pNode->type & 0xFF) : cJSON_Invalid;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(const char* szA, const char* szB)
{
    for (; *szA && *szB; ++szA, ++szB)
        if (AsciiLower(*szA) != AsciiLower(*szB))
            return false;
    // The loop stops at the end of the shorter name, so this is true only when both ended: "ab"
    // does not match "abc".
    return *szA == *szB;
}

// cJSON saturates its integer values; ours follow IntegerOf.
void FixIntegerValues(cJSON* pNode)
{
    // Siblings are walked by the loop and children by recursion, so the stack grows with nesting,
    // not with length. A null node does nothing, which lets ParseValue pass on a failed parse.
    for (; pNode; pNode = pNode->next)
    {
        if (TypeOf(pNode) == cJSON_Number)
            pNode->valueint = CJson::IntegerOf(pNode->valuedouble);
        else if (pNode->child)
            FixIntegerValues(pNode->child);
    }
}
} // namespace

void CJson::SDeleter::operator()(cJSON* pNode) const
{
    cJSON_Delete(pNode);
}

CJson::Ptr CJson::Parse(std::string_view text)
{
    return ParseValue(text, false);
}

CJson::Ptr CJson::ParseWhole(std::string_view text)
{
    return ParseValue(text, true);
}

CJson::Ptr CJson::ParseValue(std::string_view text, bool bWhole)
{
    if (text.empty())
        return nullptr;
    const char* szEnd = nullptr;
    // The last argument leaves text after the value to the check below, which needs szEnd.
    Ptr tree(cJSON_ParseWithLengthOpts(text.data(), text.size(), &szEnd, false));
    // The bytes cJSON skips as blanks before a value.
    const auto IsBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    if (tree && bWhole && !std::all_of(szEnd, text.data() + text.size(), IsBlank))
        return nullptr;
    FixIntegerValues(tree.get());
    return tree;
}

cJSON* CJson::FindMember(const cJSON* pObject, const char* szName)
{
    if (szName == nullptr || !IsObject(pObject))
        return nullptr;
    for (cJSON* pChild = pObject->child; pChild; pChild = pChild->next)
        if (pChild->string && SameNameIgnoringCase(pChild->string, szName))
            return pChild;
    return nullptr;
}

cJSON* CJson::CreateNumber(double fValue)
{
    cJSON* pNumber = cJSON_CreateNumber(fValue);
    if (pNumber)
        pNumber->valueint = IntegerOf(fValue);
    return pNumber;
}

void CJson::SetNumber(cJSON* pNumber, double fValue)
{
    pNumber->valuedouble = fValue;
    pNumber->valueint = IntegerOf(fValue);
}

int32_t CJson::IntegerOf(double fValue)
{
    // NaN fails every comparison below and would otherwise end as the lowest integer.
    if (std::isnan(fValue))
        return 0;
    const double fWhole = std::trunc(fValue);
    if (fWhole >= -2147483648.0 && fWhole <= 2147483647.0)
        return static_cast<int32_t>(fWhole);
    // Converting a double beyond the int32_t range directly is undefined, so it goes through
    // uint32_t: 4294967295.0 gives -1 and 3000000000.0 gives -1294967296.
    if (fWhole > 0.0 && fWhole <= 4294967295.0)
        return static_cast<int32_t>(static_cast<uint32_t>(fWhole));
    return fWhole > 0.0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

bool CJson::IsObject(const cJSON* pNode)
{
    return TypeOf(pNode) == cJSON_Object;
}

bool CJson::IsArray(const cJSON* pNode)
{
    return TypeOf(pNode) == cJSON_Array;
}

bool CJson::IsNumber(const cJSON* pNode)
{
    return TypeOf(pNode) == cJSON_Number;
}

bool CJson::IsString(const cJSON* pNode)
{
    return TypeOf(pNode) == cJSON_String;
}

bool CJson::IsBool(const cJSON* pNode)
{
    return TypeOf(pNode) == cJSON_True || TypeOf(pNode) == cJSON_False;
}

bool CJson::IsTrue(const cJSON* pNode)
{
    return TypeOf(pNode) == cJSON_True;
}
