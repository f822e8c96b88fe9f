/*
 * Reads typed values out of a borrowed cJSON object. Named values go through Find, and the plain
 * readers never raise: a missing key gives the default. Required structures and array elements
 * report through RaiseDataError, after which null or a default is returned so that reading can go
 * on. The reader frees nothing, and the pointers it returns stay part of the caller's tree.
 */
#include "classes/common/data/CDefReader.h"

#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/KeloLog.h"

#include <cmath>
#include <limits>

namespace
{
const char* const kArrayPlace = "CDataSnapshot::CArrayItemHandler::Length";
const char* const kObjectPlace = "CDataSnapshot::CObjectItemHandler::LoadProperty";
const char* const kElementPlace = "CDataSnapshot::CArrayItemHandler::LoadElement";
const int kCodeNoJson = 0;
const int kCodeWrongType = 2;

// A JSON number as an unsigned 32-bit value, wrapping negative values as a C conversion of an int would.
uint32_t ToUnsigned(double dValue)
{
    // The range tests come before the casts because converting a double outside the target type's
    // range is undefined. Thus -1 goes through int32_t to 4294967295, 5000000000 stops at
    // 4294967295, and -3000000000 stops at the int32_t minimum, which becomes 2147483648.
    if (std::isnan(dValue))
        return 0;
    if (dValue >= 0.0)
        return dValue >= 4294967295.0 ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(dValue);
    if (dValue <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return static_cast<uint32_t>(std::numeric_limits<int32_t>::min());
    return static_cast<uint32_t>(static_cast<int32_t>(dValue));
}
}

const cJSON* CDefReader::Find(const char* szName) const
{
    return m_pObject ? cJSON_GetObjectItem(m_pObject, szName) : nullptr;
}

void CDefReader::LoadProperty(const char* szName, bool& bOut, bool bDefault) const
{
    const cJSON* pItem = Find(szName);
    // Only a JSON true counts: a member holding 1 or "true" reads as false, not as the default.
    bOut = pItem ? cJSON_IsTrue(pItem) != 0 : bDefault;
}

void CDefReader::LoadProperty(const char* szName, int32_t& nOut, int32_t nDefault) const
{
    const cJSON* pItem = Find(szName);
    // The default is for an absent key only; a present null or text reads 0. cJSON's valueint is
    // already limited to the int range.
    nOut = pItem ? (cJSON_IsNumber(pItem) ? pItem->valueint : 0) : nDefault;
}

void CDefReader::LoadProperty(const char* szName, uint32_t& uOut, uint32_t uDefault) const
{
    const cJSON* pItem = Find(szName);
    // Taken from valuedouble because valueint stops at the int maximum and would lose a value such
    // as 3000000000.
    uOut = pItem ? (cJSON_IsNumber(pItem) ? ToUnsigned(pItem->valuedouble) : 0u) : uDefault;
}

void CDefReader::LoadProperty(const char* szName, float& fOut, float fDefault) const
{
    const cJSON* pItem = Find(szName);
    fOut = pItem ? (cJSON_IsNumber(pItem) ? static_cast<float>(pItem->valuedouble) : 0.0f) : fDefault;
}

void CDefReader::LoadProperty(const char* szName, double& dOut, double dDefault) const
{
    const cJSON* pItem = Find(szName);
    dOut = pItem ? (cJSON_IsNumber(pItem) ? pItem->valuedouble : 0.0) : dDefault;
}

void CDefReader::LoadProperty(const char* szName, std::string& strOut, const char* szDefault) const
{
    const cJSON* pItem = Find(szName);
    // cJSON_IsString is false for null, so this one test covers both an absent key and a wrong
    // type. The default must not be null, as it is assigned to a std::string.
    strOut = cJSON_IsString(pItem) ? pItem->valuestring : szDefault;
}

const cJSON* CDefReader::FindArray(const char* szName) const
{
    const cJSON* pItem = Find(szName);
    return cJSON_IsArray(pItem) ? pItem : nullptr;
}

const cJSON* CDefReader::RequireArray(const char* szName) const
{
    const cJSON* pArray = FindArray(szName);
    if (pArray == nullptr)
        RaiseDataError(kArrayPlace, kCodeNoJson, std::string("no array: ") + szName);
    return pArray;
}

const cJSON* CDefReader::RequireObject(const char* szName) const
{
    const cJSON* pItem = Find(szName);
    if (cJSON_IsObject(pItem))
        return pItem;
    RaiseDataError(kObjectPlace, kCodeNoJson, std::string("no object: ") + szName);
    // A CDefReader built over this null has no object and gives defaults for its plain properties.
    return nullptr;
}

void CDefReader::LoadElement(const cJSON* pElement, int32_t& nOut, int32_t nDefault)
{
    nOut = IsNumberElement(pElement) ? pElement->valueint : nDefault;
}

void CDefReader::LoadElement(const cJSON* pElement, float& fOut, float fDefault)
{
    fOut = IsNumberElement(pElement) ? static_cast<float>(pElement->valuedouble) : fDefault;
}

bool CDefReader::IsNumberElement(const cJSON* pElement)
{
    // A missing element is silent; only one that is present with another type raises.
    if (pElement == nullptr)
        return false;
    if (cJSON_IsNumber(pElement))
        return true;
    RaiseDataError(kElementPlace, kCodeWrongType, "element is no number");
    return false;
}

void CDefReader::LoadIntArray(const char* szName, std::vector<int32_t>& values) const
{
    values.clear();
    const cJSON* pElement = nullptr;
    // The loop macro accepts null, so a missing array raises in RequireArray and leaves the list
    // empty.
    cJSON_ArrayForEach(pElement, RequireArray(szName))
    {
        int32_t nValue = 0;
        LoadElement(pElement, nValue, 0);
        // A bad element keeps its place: [4,"x",6] becomes {4, 0, 6}, so later entries do not
        // shift.
        values.push_back(nValue);
    }
}

void CDefReader::LoadElement(const cJSON* pElement, std::string& strOut, const char* szDefault)
{
    // Set first, so that both a missing element and one of the wrong type end with the default.
    strOut = szDefault;
    if (pElement == nullptr)
        return;
    if (cJSON_IsString(pElement))
        strOut = pElement->valuestring;
    else
        RaiseDataError(kElementPlace, kCodeWrongType, "element is no string");
}

bool CDefReader::CheckElementIsArray(const cJSON* pElement)
{
    // Null fails this test too, so here a missing element raises, unlike in LoadElement.
    if (cJSON_IsArray(pElement))
        return true;
    RaiseDataError(kElementPlace, kCodeWrongType, "element is no array");
    return false;
}

bool CDefReader::CheckElementIsObject(const cJSON* pElement)
{
    if (cJSON_IsObject(pElement))
        return true;
    RaiseDataError(kElementPlace, kCodeWrongType, "element is no object");
    return false;
}

void CDefReader::RaiseDataError(const char* szPlace, int nCode, const std::string& strDetail)
{
    // Logged before raising, since the detail is not passed on to the exception, which gets only
    // the place and code.
    g_pLogFunc("ERROR", "CDefReader::RaiseDataError(): bad design data: %s", strDetail.c_str());
    CKeloException::Raise(szPlace, nCode);
}
