#include "classes/client/system/platform/linux/Ads_linux.h"

#include "classes/client/system/platform/linux/AppController.h"

void Ads_linux::CheckAdAvailable(const std::string& strZoneId)
{
    if (AppController* pController = AppController::Ref())
        pController->CheckAdAvailable(strZoneId);
}

bool Ads_linux::IsThereAvailableAd()
{
    AppController* pController = AppController::Ref();
    return pController && pController->IsThereAvailableAd();
}

bool Ads_linux::HasGameConfiguration()
{
    AppController* pController = AppController::Ref();
    return pController && pController->HasGameConfiguration();
}

std::string Ads_linux::GetConfigValue(const std::string& strKey)
{
    std::string strValue;
    AppController* pController = AppController::Ref();
    return pController && pController->GetConfigValue(strKey, strValue) ? strValue : "";
}

void Ads_linux::GetConfigKeys(std::vector<std::string>& out)
{
    if (AppController* pController = AppController::Ref())
        for (const std::string& strKey : pController->GetConfigKeys())
            out.push_back(strKey);
}

void Ads_linux::ShowAd(const std::string& strZoneId)
{
    if (ms_pauseHook)
        ms_pauseHook();
    if (AppController* pController = AppController::Ref())
        pController->ShowAd(strZoneId);
}

void Ads_linux::SetSessionStartedCallback(Callback callback)
{
    if (AppController* pController = AppController::Ref())
        pController->SetSessionStartedCallback(callback);
}

void Ads_linux::SetSessionLoginErrorCallback(Callback callback)
{
    if (AppController* pController = AppController::Ref())
        pController->SetSessionLoginErrorCallback(callback);
}

void Ads_linux::SetGameConfigurationReceivedCallback(Callback callback)
{
    if (AppController* pController = AppController::Ref())
        pController->SetGameConfigurationReceivedCallback(callback);
}

void Ads_linux::SetAdAvailableCallback(Callback callback)
{
    if (AppController* pController = AppController::Ref())
        pController->SetAdAvailableCallback(callback);
}

void Ads_linux::SetAdWillCloseCallback(Callback callback)
{
    if (AppController* pController = AppController::Ref())
        pController->SetAdWillCloseCallback(callback);
}

void Ads_linux::SetAdRewardedCallback(Callback callback)
{
    if (AppController* pController = AppController::Ref())
        pController->SetAdRewardedCallback(callback);
}

void Ads_linux::StartSession()
{
    if (AppController* pController = AppController::Ref())
        pController->InitAdMediation();
}
