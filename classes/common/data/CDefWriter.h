#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <string>
#include <vector>

// Adds the keys of one saved definition to a JSON object it borrows, in call order.
class CDefWriter
{
public:
    explicit CDefWriter(cJSON* pObject) : m_pObject(pObject) {}

    void SaveProperty(const char* szName, bool bValue);
    void SaveProperty(const char* szName, int32_t nValue);
    void SaveProperty(const char* szName, uint32_t uValue);
    // Written in the shortest decimal form that reads back as the same float.
    void SaveProperty(const char* szName, float fValue);
    void SaveProperty(const char* szName, double dValue);
    void SaveProperty(const char* szName, const char* szValue);
    void SaveProperty(const char* szName, const std::string& strValue);

    // Adds an empty array or object under the name and returns it.
    cJSON* SaveInnerArray(const char* szName);
    cJSON* SaveInnerObject(const char* szName);
    // An array of the numbers (possibly empty).
    void SaveIntArray(const char* szName, const std::vector<int32_t>& values);

    static void AppendElement(cJSON* pArray, int32_t nValue);
    static void AppendElement(cJSON* pArray, float fValue);
    static void AppendElement(cJSON* pArray, const std::string& strValue);
    static cJSON* AppendInnerArray(cJSON* pArray);
    static cJSON* AppendInnerObject(cJSON* pArray);

    // A float as the double of its shortest round-trip decimal form.
    static double FloatToDouble(float fValue);

private:
    cJSON* m_pObject;
};
