#include "classes/client/system/platform/linux/AppController.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"
#include "classes/client/system/CSettingsReader.h"
#include "classes/client/system/platform/linux/CFrameCapture.h"

#include <cjson/cJSON.h>

AppController* AppController::ms_pRef = nullptr;

namespace
{
// The stand-ins' file is a few lines; anything much larger is not one.
const uint64_t kMaxConfigBytes = 64 * 1024;

std::string JoinVariables(const std::map<std::string, int>* pVariables)
{
    if (pVariables == nullptr)
        return "<none>";
    std::string strText = "{";
    for (const auto& [strName, nValue] : *pVariables)
        strText += (strText.size() > 1 ? "," : "") + strName + "=" + std::to_string(nValue);
    return strText + "}";
}

std::string OrNone(const std::string& strText)
{
    return strText.empty() ? "<none>" : strText;
}
} // namespace

AppController::AppController() = default;

AppController::~AppController()
{
    if (ms_pRef == this)
        ms_pRef = nullptr;
}

bool AppController::LoadStandInConfig()
{
    std::string strText;
    const bool bRead = CKeloSafeFile::Read(CKeloPlatformPaths::GetBundleDir() / kConfigPath, strText,
                                           kMaxConfigBytes) == CKeloSafeFile::EReadResult::Read;
    CJson::Ptr root = bRead ? CJson::ParseWhole(strText) : nullptr;
    if (!CJson::IsObject(root.get()))
    {
        g_pLogFunc("ERROR", "AppController::LoadStandInConfig(): no JSON object in %s: defaults used", kConfigPath);
        return false;
    }
    const CSettingsReader reader("AppController::LoadStandInConfig()");
    const cJSON* pRoot = root.get();
    SStandInConfig defaults;
    m_config.ageGate = reader.ReadString(pRoot, "ageGate", defaults.ageGate);
    m_config.termsOfServiceUrl = reader.ReadString(pRoot, "termsOfServiceUrl", "");
    m_config.privacyPolicyUrl = reader.ReadString(pRoot, "privacyPolicyUrl", "");
    m_config.eulaUrl = reader.ReadString(pRoot, "eulaUrl", "");
    m_config.nameIsRealSensitive = reader.ReadBool(pRoot, "nameIsRealSensitive", defaults.nameIsRealSensitive);
    m_config.offersWall = reader.ReadBool(pRoot, "offersWall", defaults.offersWall);
    m_config.adAvailable = reader.ReadBool(pRoot, "adAvailable", defaults.adAvailable);
    m_config.adRewarded = reader.ReadBool(pRoot, "adRewarded", defaults.adRewarded);
    m_config.txVerification = reader.ReadInt(pRoot, "txVerification", defaults.txVerification);
    m_config.remoteConfiguration.clear();
    const cJSON* pRemote = reader.ReadObject(pRoot, "remoteConfiguration");
    m_config.hasRemoteConfiguration = pRemote != nullptr;
    for (const cJSON* pItem = pRemote ? pRemote->child : nullptr; pItem; pItem = pItem->next)
    {
        if (!CJson::IsString(pItem) || pItem->string == nullptr)
        {
            g_pLogFunc("WARN", "AppController::LoadStandInConfig(): a remote value that is not text is skipped");
            continue;
        }
        m_config.remoteConfiguration.emplace_back(pItem->string, pItem->valuestring ? pItem->valuestring : "");
    }
    return true;
}

void AppController::Pump()
{
    for (size_t nDue = m_reports.size(); nDue > 0 && !m_reports.empty(); --nDue)
    {
        std::function<void()> report = std::move(m_reports.front());
        m_reports.pop_front();
        report();
    }
}

// --- Terms, age gate and offers ---

void AppController::ShowVerifyAgePopup()
{
    Record("ShowVerifyAgePopup");
    if (m_config.ageGate == "silent")
        return;
    Queue([this] { OnAgePendingShown(); });
    const bool bMet = m_config.ageGate == "met";
    Queue([this, bMet] { OnAgeCriteria(bMet); });
    if (m_config.nameIsRealSensitive)
        Queue([this] { OnNameIsRealSensitive(); });
}

void AppController::ShowOffers(int nShow)
{
    Record("ShowOffers " + std::to_string(nShow));
    const bool bActivate = nShow == 1;
    if (bActivate == m_bOffersActive)
        return;
    m_bOffersActive = bActivate;
    if (m_config.offersWall)
        Queue([this, bActivate] { OnOffersDrawing(bActivate); });
}

void AppController::OnAgeCriteria(bool bMet)
{
    m_bAgeVerified = bMet;
    m_bAgeVerificationPending = false;
    if (m_onAgeVerified)
        m_onAgeVerified(bMet);
}

void AppController::OnAgePendingShown()
{
    m_bAgeVerificationPending = true;
}

void AppController::OnNameIsRealSensitive()
{
    m_bNameIsRealSensitive = true;
    if (m_onNameIsRealSensitive)
        m_onNameIsRealSensitive();
}

void AppController::OnOffersDrawing(bool bPause)
{
    g_pLogFunc("INFO", "%s", bPause ? "pauseDrawing" : "restartDrawing");
    m_bShowingOffer = bPause;
    if (m_pauseCallback)
        m_pauseCallback(bPause);
}

// --- Ad mediation ---

void AppController::InitAdMediation()
{
    Record("InitAdMediation");
    Queue([this] { OnSessionStarted(); });
    if (m_config.hasRemoteConfiguration)
        Queue([this] { OnGameConfigurationReceived(); });
}

void AppController::CheckAdAvailable(const std::string& strZone)
{
    Record("CheckAdAvailable " + strZone);
    m_bIsThereAvailableAd = false;
    const bool bAvailable = m_config.adAvailable;
    Queue([this, bAvailable] { OnAdAvailability(bAvailable, 0); });
}

void AppController::ShowAd(const std::string& strZone)
{
    Record("ShowAd " + strZone);
    if (m_config.adAvailable && m_config.adRewarded)
        Queue([this] { OnAdRewarded(); });
    Queue([this] { OnAdWillClose(); });
}

bool AppController::GetConfigValue(const std::string& strKey, std::string& strValue) const
{
    if (!m_bHasGameConfiguration)
        return false;
    for (const auto& [strName, strText] : m_config.remoteConfiguration)
        if (strName == strKey)
        {
            strValue = strText;
            return true;
        }
    return false;
}

std::vector<std::string> AppController::GetConfigKeys() const
{
    std::vector<std::string> keys;
    if (m_bHasGameConfiguration)
        for (const auto& entry : m_config.remoteConfiguration)
            keys.push_back(entry.first);
    return keys;
}

void AppController::OnSessionStarted()
{
    m_bSessionStarted = true;
    if (m_onSessionStarted)
        m_onSessionStarted();
}

void AppController::OnSessionLoginError()
{
    if (m_onSessionLoginError)
        m_onSessionLoginError();
}

void AppController::OnGameConfigurationReceived()
{
    m_bHasGameConfiguration = true;
    if (m_onGameConfigurationReceived)
        m_onGameConfigurationReceived();
}

void AppController::OnAdAvailability(bool bAvailable, int nError)
{
    if (nError != 0 || !bAvailable)
        return;
    if (m_onAdAvailable)
        m_onAdAvailable();
    m_bIsThereAvailableAd = true;
}

void AppController::OnAdWillClose()
{
    if (m_onAdWillClose)
        m_onAdWillClose();
}

void AppController::OnAdRewarded()
{
    if (m_onAdRewarded)
        m_onAdRewarded();
}

// --- Analytics, purchase verification and install tracking ---

void AppController::RegisterPurchaseList(const std::vector<std::string>& productIds)
{
    std::string strCall = "RegisterPurchaseList";
    for (const std::string& strId : productIds)
        strCall += " " + strId;
    Record(strCall);
}

int AppController::RegisterEvent(const std::string& strName, const std::string& strParamName,
                                 const std::string& strParamValue, const std::map<std::string, int>* pVariables)
{
    Record("Event " + OrNone(strName) + ", " + OrNone(strParamName) + " = " + OrNone(strParamValue) +
           ", vars = " + JoinVariables(pVariables));
    return 0;
}

void AppController::RegisterInAppPurchase(const std::string& strTxId, const std::string& strInitialTxId)
{
    Record("InAppPurchase " + strTxId);
    const int nAnswer = m_config.txVerification;
    Queue([this, nAnswer, strTxId, strInitialTxId] { OnTxVerified(nAnswer, strTxId, strInitialTxId); });
}

void AppController::RegisterCurrencyBalance(int nCurrency, int nBalance)
{
    Record("CurrencyBalance " + std::to_string(nCurrency) + " " + std::to_string(nBalance));
}

void AppController::RegisterLevel(int nLevel)
{
    Record("Level " + std::to_string(nLevel));
}

void AppController::OnTxVerified(int nVerified, const std::string& strTxId, const std::string& strInitialTxId)
{
    if (m_onTxVerified)
        m_onTxVerified(nVerified, strTxId, strInitialTxId);
}

void AppController::MeasureAction(const std::string& strAction, const std::string& strValues)
{
    Record("MeasureAction " + strAction + (strValues.empty() ? "" : " " + strValues));
}
