/*
 * Reads members of a JSON object by type. The readers share one lookup that returns the member or
 * null, and each turns null into its default, so a bad value never stops the caller.
 */
#include "classes/client/system/CSettingsReader.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/KeloLog.h"

#include <cjson/cJSON.h>

const cJSON* CSettingsReader::Typed(const cJSON* pObject, const char* szKey, bool (*isType)(const cJSON*),
                                    const char* szType) const
{
    const cJSON* pMember = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    // An absent or null member gives the default silently; only a wrong type is logged. cJSON's
    // lookup accepts a null object, so the null of ReadObject can be passed on.
    if (pMember == nullptr || cJSON_IsNull(pMember))
        return nullptr;
    if (isType(pMember))
        return pMember;
    g_pLogFunc("WARN", "%s: \"%s\" is not %s: its default is used", m_szWhere, szKey, szType);
    return nullptr;
}

int CSettingsReader::ReadInt(const cJSON* pObject, const char* szKey, int nDefault) const
{
    const cJSON* pMember = Typed(pObject, szKey, &CJson::IsNumber, "a number");
    return pMember ? CJson::IntegerOf(pMember->valuedouble) : nDefault;
}

double CSettingsReader::ReadDouble(const cJSON* pObject, const char* szKey, double fDefault) const
{
    const cJSON* pMember = Typed(pObject, szKey, &CJson::IsNumber, "a number");
    return pMember ? pMember->valuedouble : fDefault;
}

bool CSettingsReader::ReadBool(const cJSON* pObject, const char* szKey, bool bDefault) const
{
    const cJSON* pMember = Typed(pObject, szKey, &CJson::IsBool, "a boolean");
    return pMember ? CJson::IsTrue(pMember) : bDefault;
}

std::string CSettingsReader::ReadString(const cJSON* pObject, const char* szKey, const std::string& strDefault) const
{
    const cJSON* pMember = Typed(pObject, szKey, &CJson::IsString, "a string");
    // An empty string in the JSON is a value and does not give way to the default.
    return pMember && pMember->valuestring ? std::string(pMember->valuestring) : strDefault;
}

const cJSON* CSettingsReader::ReadObject(const cJSON* pObject, const char* szKey) const
{
    // The returned object still belongs to the parsed tree and must not outlive it.
    return Typed(pObject, szKey, &CJson::IsObject, "an object");
}
