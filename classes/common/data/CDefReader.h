#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <string>
#include <vector>

// Reads the keys of one design JSON object, borrowing it. Member names match regardless of letter case
// (the first match wins); an absent key gives the caller's default. Number readers read 0 from a value of
// another JSON type; a string reader keeps the default for a value that is no string. Structures that a
// definition needs (required arrays and objects, array elements of one type) raise the framework's data
// exception when they are missing or of the wrong type, and reading goes on with defaults.
class CDefReader
{
public:
    explicit CDefReader(const cJSON* pObject) : m_pObject(cJSON_IsObject(pObject) ? pObject : nullptr) {}

    bool HasObject() const { return m_pObject != nullptr; }

    void LoadProperty(const char* szName, bool& bOut, bool bDefault) const;
    void LoadProperty(const char* szName, int32_t& nOut, int32_t nDefault) const;
    void LoadProperty(const char* szName, uint32_t& uOut, uint32_t uDefault) const;
    void LoadProperty(const char* szName, float& fOut, float fDefault) const;
    void LoadProperty(const char* szName, double& dOut, double dDefault) const;
    void LoadProperty(const char* szName, std::string& strOut, const char* szDefault) const;

    // The member when it is an array, else null.
    const cJSON* FindArray(const char* szName) const;
    // The member when it is an array; else raises the data exception (code 0) and gives null.
    const cJSON* RequireArray(const char* szName) const;
    // The member when it is an object; else raises the data exception (code 0) and gives null.
    const cJSON* RequireObject(const char* szName) const;
    // Replaces the list with the numbers of a required array (0 for an element of another type).
    void LoadIntArray(const char* szName, std::vector<int32_t>& values) const;

    // Elements of an array: a missing element (null) gives the default, one of the wrong JSON type raises
    // the data exception (code 2) and gives the default.
    static void LoadElement(const cJSON* pElement, int32_t& nOut, int32_t nDefault);
    static void LoadElement(const cJSON* pElement, float& fOut, float fDefault);
    static void LoadElement(const cJSON* pElement, std::string& strOut, const char* szDefault);
    // An element that must be an array or an object: true when it is; else raises code 2.
    static bool CheckElementIsArray(const cJSON* pElement);
    static bool CheckElementIsObject(const cJSON* pElement);

    // Logs the fault and raises the framework's data exception with the given place text and code.
    static void RaiseDataError(const char* szPlace, int nCode, const std::string& strDetail);

private:
    const cJSON* Find(const char* szName) const;
    // True for a number; a present element of another type raises code 2.
    static bool IsNumberElement(const cJSON* pElement);

    const cJSON* m_pObject;
};
