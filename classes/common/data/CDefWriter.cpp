/*
 * Builds design JSON by adding members to an object and elements to arrays. Every node is attached
 * to its parent on creation, so the tree owns it and callers fill the returned inner nodes without
 * deleting them. Floats pass through FloatToDouble first, so that they are saved as short
 * decimals.
 */
#include "classes/common/data/CDefWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Finds the shortest decimal, from 6 digits up, that reads back as the same float. For 0.1f six
// digits print "0.1", which converts back exactly, so 0.1 is saved instead of 0.10000000149011612.
// 16777216 fails at 6 and 7 digits and succeeds at 8.
double CDefWriter::FloatToDouble(float fValue)
{
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(fValue))
        return 0.0;
    char szText[32];
    // Nine significant digits are enough to identify any IEEE single-precision float, so the loop
    // needs no more.
    for (int nDigits = 6; nDigits <= 9; ++nDigits)
    {
        std::snprintf(szText, sizeof(szText), "%.*g", nDigits, static_cast<double>(fValue));
        const double dValue = std::strtod(szText, nullptr);
        if (static_cast<float>(dValue) == fValue)
            return dValue;
    }
    return static_cast<double>(fValue);
}

void CDefWriter::SaveProperty(const char* szName, bool bValue)
{
    // cJSON appends without looking for the name, so saving a name twice leaves two members, of
    // which a lookup finds the first.
    cJSON_AddItemToObject(m_pObject, szName, cJSON_CreateBool(bValue));
}

void CDefWriter::SaveProperty(const char* szName, int32_t nValue)
{
    cJSON_AddItemToObject(m_pObject, szName, cJSON_CreateNumber(nValue));
}

void CDefWriter::SaveProperty(const char* szName, uint32_t uValue)
{
    cJSON_AddItemToObject(m_pObject, szName, cJSON_CreateNumber(uValue));
}

void CDefWriter::SaveProperty(const char* szName, float fValue)
{
    cJSON_AddItemToObject(m_pObject, szName, cJSON_CreateNumber(FloatToDouble(fValue)));
}

void CDefWriter::SaveProperty(const char* szName, double dValue)
{
    cJSON_AddItemToObject(m_pObject, szName, cJSON_CreateNumber(dValue));
}

// Without this overload a string literal would convert to bool rather than to std::string.
void CDefWriter::SaveProperty(const char* szName, const char* szValue)
{
    cJSON_AddItemToObject(m_pObject, szName, cJSON_CreateString(szValue));
}

void CDefWriter::SaveProperty(const char* szName, const std::string& strValue)
{
    SaveProperty(szName, strValue.c_str());
}

cJSON* CDefWriter::SaveInnerArray(const char* szName)
{
    cJSON* pArray = cJSON_CreateArray();
    // Attached while still empty, so an empty list is saved as [] and not left out.
    cJSON_AddItemToObject(m_pObject, szName, pArray);
    return pArray;
}

cJSON* CDefWriter::SaveInnerObject(const char* szName)
{
    cJSON* pObject = cJSON_CreateObject();
    cJSON_AddItemToObject(m_pObject, szName, pObject);
    return pObject;
}

void CDefWriter::SaveIntArray(const char* szName, const std::vector<int32_t>& values)
{
    cJSON* pArray = SaveInnerArray(szName);
    for (int32_t nValue : values)
        AppendElement(pArray, nValue);
}

void CDefWriter::AppendElement(cJSON* pArray, int32_t nValue)
{
    cJSON_AddItemToArray(pArray, cJSON_CreateNumber(nValue));
}

void CDefWriter::AppendElement(cJSON* pArray, float fValue)
{
    cJSON_AddItemToArray(pArray, cJSON_CreateNumber(FloatToDouble(fValue)));
}

void CDefWriter::AppendElement(cJSON* pArray, const std::string& strValue)
{
    cJSON_AddItemToArray(pArray, cJSON_CreateString(strValue.c_str()));
}

cJSON* CDefWriter::AppendInnerArray(cJSON* pArray)
{
    cJSON* pInner = cJSON_CreateArray();
    cJSON_AddItemToArray(pArray, pInner);
    return pInner;
}

cJSON* CDefWriter::AppendInnerObject(cJSON* pArray)
{
    cJSON* pInner = cJSON_CreateObject();
    cJSON_AddItemToArray(pArray, pInner);
    return pInner;
}
