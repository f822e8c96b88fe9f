#pragma once

#include <string>
#include <vector>

// The game's interface to the ad mediation service: its session, ad availability, showing an ad, the remote game
// configuration it delivers, and its callbacks. The base does nothing; the platform implementation forwards to the
// application controller.
class Ads
{
public:
    using Callback = void (*)();

    virtual ~Ads() = default;

    virtual bool Init() { return true; }
    virtual void Release() {}
    virtual bool IsReady() { return true; }
    virtual void CheckAdAvailable(const std::string& strZoneId) { (void)strZoneId; }
    virtual bool IsThereAvailableAd() { return false; }
    virtual bool HasGameConfiguration() { return false; }
    virtual std::string GetConfigValue(const std::string& strKey)
    {
        (void)strKey;
        return "";
    }
    virtual void GetConfigKeys(std::vector<std::string>& out) { (void)out; }
    virtual void ShowAd(const std::string& strZoneId) = 0;
    virtual void SetSessionStartedCallback(Callback callback) { (void)callback; }
    virtual void SetSessionLoginErrorCallback(Callback callback) { (void)callback; }
    virtual void SetGameConfigurationReceivedCallback(Callback callback) { (void)callback; }
    virtual void SetAdAvailableCallback(Callback callback) { (void)callback; }
    virtual void SetAdWillCloseCallback(Callback callback) { (void)callback; }
    virtual void SetAdRewardedCallback(Callback callback) { (void)callback; }
    virtual void StartSession() {}

    // What showing an ad calls first to pause the game (the system manager's pause); null: nothing.
    static void SetPauseHook(Callback hook) { ms_pauseHook = hook; }

protected:
    static Callback ms_pauseHook;
};
