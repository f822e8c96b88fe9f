#pragma once

#include "sg2d/platform/SGFrameLoopDriver.h"
#include "sg2d/platform/SGTouchScript.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The application's side of the platform services, reached by the service wrappers through Ref: the flags and
// callbacks of the publisher's terms, age gate and offers, the ad mediation with its remote game configuration and
// analytics, and install tracking. A desktop has none of these services, so in-process stand-ins answer: they are
// configured from "server/StandInServices.json", record every call, and report back on Pump, the main thread's
// per-frame step (tests pump by hand).
namespace sg2d
{
class SGApplication;
class SGHeadlessFrameLoopDriver;
} // namespace sg2d
class CFrameCapture;
class CKeloSaveBatch;

class AppController : public sg2d::SGFrameObserver
{
public:
    static constexpr const char* kConfigPath = "server/StandInServices.json";

    // How the game runs: in a window or headless, for a number of frames or until its natural end, with scripted
    // input and screenshots.
    struct SLaunchOptions
    {
        bool bWindow = false;
        // 0: a window runs until closed; a headless run stops after the city scene's first frame.
        unsigned int uFrames = 0;
        std::string strScriptFile;
        std::string strScreenshotDir;
        std::vector<int> shots;
        // Draw on the GL view's surface as it is (tests share one headless context).
        bool bKeepSurface = false;
    };
    // The portrait surface, in pixels (the view director picks the art for it).
    static constexpr int kSurfaceWidth = 640;
    static constexpr int kSurfaceHeight = 960;
    // A headless run without a frame count that has not reached the city after this long on the frame loop's clock
    // fails (1800 frames at the game's 60 frames a second; fewer when the director runs slower).
    static constexpr int kMaxStartupSeconds = 30;
    // A headless scripted run without a frame count ends this many frames after its script's last line took effect
    // (the city reached), so that what the line started has settled in the last screenshot.
    static constexpr unsigned int kScriptEndFrames = 30;

    struct SStandInConfig
    {
        // The age gate's answer: "met", "notMet", or "silent" (no answer until a test reports one).
        std::string ageGate = "met";
        std::string termsOfServiceUrl;
        std::string privacyPolicyUrl;
        std::string eulaUrl;
        bool nameIsRealSensitive = false;
        // Whether activating the offers wall covers the game (pause and restart reports).
        bool offersWall = true;
        // The remote game configuration; none unless the file gives one.
        bool hasRemoteConfiguration = false;
        std::vector<std::pair<std::string, std::string>> remoteConfiguration;
        bool adAvailable = true;
        bool adRewarded = true;
        // The verification answer of a registered purchase: -1 unverified, 0 invalid, 1 valid, 2 and above invalid.
        int txVerification = -1;
    };

    using BoolCallback = void (*)(bool);
    using Callback = void (*)();
    using TxVerifiedCallback = void (*)(int nVerified, const std::string& strTxId, const std::string& strInitialTxId);

    // The launched controller (null before).
    static AppController* Ref() { return ms_pRef; }
    static void SetRef(AppController* pController) { ms_pRef = pController; }

    AppController();
    ~AppController();
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    // Makes the surface and the frame-loop driver, starts the stand-in services and runs the application until a
    // normal end (window closed, the frames run, SIGINT or SIGTERM), which takes the background path first.
    // Returns the process exit code: 1 when the game could not start or ended on a fatal error.
    int Launch(const SLaunchOptions& options, sg2d::SGApplication& app);
    // Ends the run after this frame with the code (the first request wins).
    void RequestStop(int nExitCode);
    // The start-up reached the city: a headless run without a frame count ends after this frame.
    void OnCityReached();
    // Whether the city scene has drawn its first frame, asked after every frame.
    void SetCityTest(std::function<bool()> test) { m_cityTest = std::move(test); }
    // The start-up's current step, named when a headless run does not reach the city.
    void SetStepSource(std::function<std::string()> source) { m_stepSource = std::move(source); }
    // Who carries out the script's game lines (tap, drag, wait, open); not owned.
    void SetScriptHandler(sg2d::SGTouchScript::Handler* pHandler) { m_pScriptHandler = pHandler; }
    bool IsWindow() const { return m_launch.bWindow; }
    bool IsCityReached() const { return m_bCityReached; }

    void willDrawFrame(unsigned int uFrame) override;
    void didDrawFrame(unsigned int uFrame) override;

    // Reads the stand-ins' file of the bundle; a missing or broken file is logged and the defaults stay.
    bool LoadStandInConfig();
    SStandInConfig& GetStandInConfig() { return m_config; }
    // Delivers the reports queued before this call, in order.
    void Pump();
    size_t GetPendingReports() const { return m_reports.size(); }
    // Every call the stand-ins were asked, one line each ("ShowAd 4f2c9a1e").
    const std::vector<std::string>& GetCalls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    // Terms, age gate and offers.
    const std::string& TermsOfServiceUrl() const { return m_config.termsOfServiceUrl; }
    const std::string& PrivacyPolicyUrl() const { return m_config.privacyPolicyUrl; }
    const std::string& EulaUrl() const { return m_config.eulaUrl; }
    bool AgeVerificationPending() const { return m_bAgeVerificationPending; }
    bool AgeVerified() const { return m_bAgeVerified; }
    bool IsShowingOffer() const { return m_bShowingOffer; }
    bool AreOffersActive() const { return m_bOffersActive; }
    void ShowVerifyAgePopup();
    // Only exactly 1 activates the offers wall; any other value deactivates it.
    void ShowOffers(int nShow);
    void SetPauseCallback(BoolCallback callback) { m_pauseCallback = callback; }
    void SetAgeVerificationCallback(BoolCallback callback) { m_onAgeVerified = callback; }
    void SetNameIsRealSensitiveCallback(Callback callback) { m_onNameIsRealSensitive = callback; }

    // Ad mediation.
    void InitAdMediation();
    void SetSessionStartedCallback(Callback callback) { m_onSessionStarted = callback; }
    void SetSessionLoginErrorCallback(Callback callback) { m_onSessionLoginError = callback; }
    void SetGameConfigurationReceivedCallback(Callback callback) { m_onGameConfigurationReceived = callback; }
    void SetAdAvailableCallback(Callback callback) { m_onAdAvailable = callback; }
    void SetAdWillCloseCallback(Callback callback) { m_onAdWillClose = callback; }
    void SetAdRewardedCallback(Callback callback) { m_onAdRewarded = callback; }
    void CheckAdAvailable(const std::string& strZone);
    bool IsThereAvailableAd() const { return m_bIsThereAvailableAd; }
    bool HasGameConfiguration() const { return m_bHasGameConfiguration; }
    // Always ends with a close report, also when the stand-in has no ad to show.
    void ShowAd(const std::string& strZone);
    // False when the configuration has no such key.
    bool GetConfigValue(const std::string& strKey, std::string& strValue) const;
    std::vector<std::string> GetConfigKeys() const;

    // Analytics and purchase verification.
    void SetTxVerificationCallback(TxVerifiedCallback callback) { m_onTxVerified = callback; }
    void RegisterPurchaseList(const std::vector<std::string>& productIds);
    // Returns the service's error code (0).
    int RegisterEvent(const std::string& strName, const std::string& strParamName, const std::string& strParamValue,
                      const std::map<std::string, int>* pVariables);
    // The verification answer is reported on a later pump.
    void RegisterInAppPurchase(const std::string& strTxId, const std::string& strInitialTxId);
    void RegisterCurrencyBalance(int nCurrency, int nBalance);
    void RegisterLevel(int nLevel);

    // Install tracking: one action with its values as text.
    void MeasureAction(const std::string& strAction, const std::string& strValues);

    // The services' reports (the stand-ins queue them; tests may call them directly).
    void OnAgeCriteria(bool bMet);
    void OnAgePendingShown();
    void OnNameIsRealSensitive();
    void OnOffersDrawing(bool bPause);
    void OnSessionStarted();
    void OnSessionLoginError();
    void OnGameConfigurationReceived();
    void OnAdAvailability(bool bAvailable, int nError);
    void OnAdWillClose();
    void OnAdRewarded();
    void OnTxVerified(int nVerified, const std::string& strTxId, const std::string& strInitialTxId);

private:
    // The platform services that run from launch: terms and offers, install tracking.
    void StartPlatformServices();
    // A headless run without a frame count: whether it ends after this frame.
    bool IsHeadlessRunOver(unsigned int uFrame) const;
    // Whether the headless frame loop's clock has run past the start-up limit.
    bool IsStartupTimeOver() const;
    void OnWindowEvent(int nEvent);
    void Record(const std::string& strCall) { m_calls.push_back(strCall); }
    void Queue(std::function<void()> report) { m_reports.push_back(std::move(report)); }

    SStandInConfig m_config;
    std::vector<std::string> m_calls;
    std::deque<std::function<void()>> m_reports;

    bool m_bAgeVerificationPending = true;
    bool m_bAgeVerified = false;
    bool m_bNameIsRealSensitive = false;
    bool m_bShowingOffer = false;
    bool m_bOffersActive = false;
    bool m_bIsThereAvailableAd = false;
    bool m_bHasGameConfiguration = false;
    bool m_bSessionStarted = false;

    BoolCallback m_pauseCallback = nullptr;
    Callback m_onSessionStarted = nullptr;
    Callback m_onSessionLoginError = nullptr;
    Callback m_onGameConfigurationReceived = nullptr;
    Callback m_onAdAvailable = nullptr;
    Callback m_onAdWillClose = nullptr;
    Callback m_onAdRewarded = nullptr;
    TxVerifiedCallback m_onTxVerified = nullptr;
    BoolCallback m_onAgeVerified = nullptr;
    Callback m_onNameIsRealSensitive = nullptr;

    SLaunchOptions m_launch;
    sg2d::SGApplication* m_pApp = nullptr;
    sg2d::SGFrameLoopDriver* m_pDriver = nullptr;
    const sg2d::SGHeadlessFrameLoopDriver* m_pHeadlessDriver = nullptr;
    std::unique_ptr<CFrameCapture> m_pCapture;
    // The saves of one frame are written once, at its end.
    std::unique_ptr<CKeloSaveBatch> m_pFrameSaves;
    std::function<bool()> m_cityTest;
    std::function<std::string()> m_stepSource;
    sg2d::SGTouchScript::Handler* m_pScriptHandler = nullptr;
    bool m_bCityReached = false;
    bool m_bStopRequested = false;
    int m_nExitCode = 0;

    static AppController* ms_pRef;
};
