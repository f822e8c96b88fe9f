/*
 * Gathers the client's settings from the bundle, the key-value store and the server, and answers
 * the game library's settings interfaces from them. Init reads the local sources in a fixed order,
 * because the config file supplies the build version and the environment name that later steps
 * use. LoadAppConfig then fetches the server's entity asynchronously and reports through
 * m_appConfigResult. The store and the storage manager are borrowed pointers, so they have to be
 * set before the calls that use them.
 */
#include "classes/client/system/CGlobalConfig.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/common/data/GameUtils.h"

#include <cjson/cJSON.h>

CGlobalConfig* CGlobalConfig::ms_pInstance = nullptr;

namespace
{
// A two-element array's element as text ("" when missing or not a string) and as a number (0 likewise).
std::string ElementText(const cJSON* pArray, int nIndex)
{
    const cJSON* pItem = cJSON_GetArrayItem(pArray, nIndex);
    return CJson::IsString(pItem) && pItem->valuestring ? pItem->valuestring : "";
}

int ElementInt(const cJSON* pArray, int nIndex)
{
    const cJSON* pItem = cJSON_GetArrayItem(pArray, nIndex);
    return CJson::IsNumber(pItem) ? CJson::IntegerOf(pItem->valuedouble) : 0;
}
} // namespace

CGlobalConfig::~CGlobalConfig()
{
    // Only the registered instance withdraws the registration; destroying another one leaves the
    // current one in place.
    if (ms_pInstance == this)
        SetInstance(nullptr);
}

void CGlobalConfig::SetInstance(CGlobalConfig* pInstance)
{
    // All four registrations change together, so the interfaces and GetInstance refer to the same
    // object, or to none after null.
    ms_pInstance = pInstance;
    IGameSettings::Register(pInstance);
    IContentSettings::Register(pInstance);
    INotificationSwitches::Register(pInstance);
}

bool CGlobalConfig::Init()
{
    Release();
    m_bOk = true;
    // Failure goes through the virtual Release, which clears the flag that Init returns.
    if (!LoadLocal())
        Release();
    return m_bOk;
}

void CGlobalConfig::Release()
{
    m_bOk = false;
}

bool CGlobalConfig::LoadLocal()
{
    const bool bConfig = LoadBundleFile(kConfigPath, m_localConfig);
    // The content versions accept only the section named after this number, so it must be in place
    // before the server's entity is read.
    m_appConfig.content_versions.buildVersion = m_localConfig.build_version;
    // The name is set while the config file is read: "PRO" gives "common/environment.PRO.json".
    const std::string strEnvironment = "common/environment." + m_localConfig.environmentName + ".json";
    // The environment file is not tried when the config file failed, as its name comes from there.
    const bool bEnvironment = bConfig && LoadBundleFile(strEnvironment, m_environment);
    // Runs after the config file, whose device settings the stored ones replace.
    const bool bDevice = LoadStoredDeviceSettings();
    m_bAppConfigLoaded = false;
    return bConfig && bEnvironment && bDevice;
}

bool CGlobalConfig::LoadBundleFile(const std::string& strRelativePath, IStorableObject& record)
{
    std::string strText;
    if (!GameUtils::ReadFile((CKeloPlatformPaths::GetBundleDir() / strRelativePath).string(), strText))
        return false;
    CJson::Ptr root = CJson::ParseWhole(strText);
    CDataSnapshot::CObjectItemHandler handler(root.get());
    if (!CJson::IsObject(root.get()) || !record.LoadFromSnapshot(handler))
    {
        g_pLogFunc("ERROR", "CGlobalConfig::Init(): not a JSON object: %s", strRelativePath.c_str());
        return false;
    }
    return true;
}

// Stored settings that cannot be read are logged and left alone: the file's settings stand, and the start goes on
// (failing here would stop every later start as well).
bool CGlobalConfig::LoadStoredDeviceSettings()
{
    if (m_pStore == nullptr)
        return true;
    const std::string strText = m_pStore->GetString(kDeviceSettingsKey, "");
    if (strText.empty())
        return true;
    CJson::Ptr root = CJson::ParseWhole(strText);
    // Reading into a separate record keeps a failed read from changing the current settings. On
    // success the whole record is replaced: a stored "default" section holding only a language
    // turns audio_music on, even if the bundle's file had it off.
    SDeviceSettings stored;
    CDataSnapshot::CObjectItemHandler handler(root.get());
    if (!CJson::IsObject(root.get()) || !stored.LoadFromSnapshot(handler))
    {
        g_pLogFunc("ERROR", "CGlobalConfig::Init(): the stored device settings are not a JSON object: ignored");
        return true;
    }
    m_localConfig.device_settings = stored;
    return true;
}

CKeloLatentResult* CGlobalConfig::LoadAppConfig()
{
    // A load in progress is never restarted, so its listener and its result remain paired.
    if (m_appConfigResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_appConfigResult.Start())
        return CKeloLatentResult::FailShared();
    m_appConfig.content_versions.buildVersion = m_localConfig.build_version;
    if (m_pStorageMgr == nullptr)
    {
        g_pLogFunc("ERROR", "CGlobalConfig::LoadAppConfig(): no storage manager");
        m_appConfigResult.Complete(false, -1);
        return &m_appConfigResult;
    }
    // The server writes this entity: its faults are logged and leave the defaults, never raised.
    CKeloLatentResult* pLoad =
        m_pStorageMgr->LoadEntity("appConfig", "", "singleton", &m_appConfig, CKeloStorageMgr::ELoad::kLenient);
    AddListener(pLoad, this, &CGlobalConfig::OnAppConfigLoaded);
    return &m_appConfigResult;
}

void CGlobalConfig::OnAppConfigLoaded(CKeloLatentResult* pResult)
{
    const bool bOk = pResult->GetState() == CKeloLatentObject::STATE_DONE;
    // A failed reload does not clear the flag once an earlier load has succeeded, and a new
    // LoadLocal does.
    m_bAppConfigLoaded = m_bAppConfigLoaded || bOk;
    if (!bOk)
        g_pLogFunc("WARN", "CGlobalConfig::LoadAppConfig(): the application config could not be loaded: error %d",
                   pResult->GetError());
    // Callers see -1 for any failure; the underlying error number appears only in the log.
    m_appConfigResult.Complete(bOk, bOk ? 0 : -1);
}

void CGlobalConfig::SaveDeviceSettings(const SDeviceSettings& settings)
{
    if (m_pStore == nullptr)
    {
        g_pLogFunc("ERROR", "CGlobalConfig::SaveDeviceSettings(): no key-value store");
        return;
    }
    // The record is written as a "default" section, the form LoadStoredDeviceSettings merges on
    // the next start. Only the store is updated here; m_localConfig keeps its own copy.
    CDataSnapshot::CObjectItemHandler handler(settings);
    m_pStore->SetString(kDeviceSettingsKey, CJsonPrinter::Print(handler.GetJSON(), false));
    if (!m_pStore->SaveToFile())
        g_pLogFunc("ERROR", "CGlobalConfig::SaveDeviceSettings(): the key-value store could not be written");
}

bool CGlobalConfig::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const cJSON* pRoot = handler.GetJSON();
    const cJSON* pCustom = cJSON_GetObjectItemCaseSensitive(pRoot, "custom2");
    // Each entry is itself an array: ["a", "b"] stores "b" under "a". A repeated key takes its
    // last value, and entries from an earlier load stay unless overwritten. A missing or non-array
    // member gives an empty loop.
    for (const cJSON* pPair = CJson::IsArray(pCustom) ? pCustom->child : nullptr; pPair; pPair = pPair->next)
        m_customValues[ElementText(pPair, 0)] = ElementText(pPair, 1);
    const cJSON* pVersions = cJSON_GetObjectItemCaseSensitive(pRoot, "contentVersions");
    for (const cJSON* pPair = CJson::IsArray(pVersions) ? pVersions->child : nullptr; pPair; pPair = pPair->next)
        m_contentFileVersions[ElementText(pPair, 0)] = ElementInt(pPair, 1);
    return true;
}

double CGlobalConfig::GetNumber(const std::string& strName, double fDefault)
{
    double fValue = fDefault;
    // The caller's default serves only names FindNumber does not know. A known setting absent from
    // the server's data answers with its own built-in default.
    return m_appConfig.game_settings.FindNumber(strName, fValue) ? fValue : fDefault;
}
