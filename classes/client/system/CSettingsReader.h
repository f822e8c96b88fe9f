#pragma once

#include <string>

struct cJSON;

// Typed reads of one member of a JSON object of settings that came from outside. An absent or null member gives
// the default; a member of another type gives the default too, with a warning naming the reader and the key.
class CSettingsReader
{
public:
    explicit CSettingsReader(const char* szWhere) : m_szWhere(szWhere) {}

    int ReadInt(const cJSON* pObject, const char* szKey, int nDefault) const;
    double ReadDouble(const cJSON* pObject, const char* szKey, double fDefault) const;
    bool ReadBool(const cJSON* pObject, const char* szKey, bool bDefault) const;
    std::string ReadString(const cJSON* pObject, const char* szKey, const std::string& strDefault) const;
    // The member when it is an object, else null (a member of another type is logged).
    const cJSON* ReadObject(const cJSON* pObject, const char* szKey) const;

private:
    const cJSON* Typed(const cJSON* pObject, const char* szKey, bool (*isType)(const cJSON*), const char* szType) const;

    const char* m_szWhere;
};
