#pragma once

#include "classes/client/system/Ads.h"

// The ads interface over the application controller's ad mediation stand-in.
class Ads_linux : public Ads
{
public:
    bool Init() override { return IsReady(); }
    void Release() override { (void)IsReady(); }
    void CheckAdAvailable(const std::string& strZoneId) override;
    bool IsThereAvailableAd() override;
    bool HasGameConfiguration() override;
    std::string GetConfigValue(const std::string& strKey) override;
    void GetConfigKeys(std::vector<std::string>& out) override;
    // Pauses the game first; the controller's close report ends every show.
    void ShowAd(const std::string& strZoneId) override;
    void SetSessionStartedCallback(Callback callback) override;
    void SetSessionLoginErrorCallback(Callback callback) override;
    void SetGameConfigurationReceivedCallback(Callback callback) override;
    void SetAdAvailableCallback(Callback callback) override;
    void SetAdWillCloseCallback(Callback callback) override;
    void SetAdRewardedCallback(Callback callback) override;
    void StartSession() override;
};
