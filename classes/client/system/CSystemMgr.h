#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/IDefinitionPatcher.h"
#include "classes/common/IGameDeviceStore.h"
#include "classes/common/IGameLifecycle.h"
#include "classes/common/IGameMessageBox.h"
#include "classes/common/IGameScreenState.h"
#include "sg2d/cocoa/SGObject.h"

#include <functional>
#include <memory>
#include <string>

class Ads;
class AdsMgr;
class CEngineGameGraphics;
class CGameControllerBase;
class CGlobalConfig;
class CKeloLatentResult;
class CKeloNativeUIMgr;
class CKeloNotificationsMgr_linux;
class CLocalizationMgr;
class CMetrics;
class CResourceMgr;
class CServersConfig;
class CShaderMgr;
class CSoundMgr;
class CSpriteMgr;
class CTerms;
class IKeloNativeUIView;
class ISystemViewDirector;
class MobileAppTracking;
class Notifications;

// The client's one global owner of services: it builds them in order, runs them every frame, pauses and resumes
// them (background, the offers wall, ads), saves and flushes on the way to the background, and registers itself and
// its services for the game library's small interfaces while they exist.
class CSystemMgr : public sg2d::SGObject,
                   public IDefinitionPatcher,
                   public IGameDeviceStore,
                   public IGameMessageBox,
                   public IGameScreenState,
                   public IGameLifecycle
{
public:
    // The parts that live above this library or that the platform chooses; the launch gives them before Create.
    struct SFactories
    {
        // The game service (a plain controller base when not given).
        std::function<CGameControllerBase*()> gameService;
        // The view director (the step fails when not given).
        std::function<ISystemViewDirector*()> viewDirector;
        // Where native alerts show: a window's message boxes or the headless recorder.
        std::function<std::unique_ptr<IKeloNativeUIView>()> nativeUIView;
    };

    // The largest frame time the game is given, in seconds.
    static constexpr float kMaxFrameTime = 0.05f;
    // The largest clock discrepancy the server interface accepts when it synchronises after a resume.
    static constexpr int kMaxTimeDiscrepancy = 3800;

    static void SetFactories(SFactories factories);
    // Makes the manager and initialises it; false (the failed steps logged by name) when a step failed, and then
    // nothing of it is left running.
    [[nodiscard]] static bool Create();
    static CSystemMgr* GetInstance() { return ms_pInstance; }
    // Lets the manager go (tests and the process's end).
    static void Destroy();

    ~CSystemMgr() override;

    [[nodiscard]] bool Init();
    void Shutdown();
    void update(float fDt) override;
    void Pause();
    void Resume();
    void OnEnterBackground();
    void OnEnterForeground();
    void OnTermsPause(int nPause);
    void OnAdClosed(AdsMgr* pAdsMgr);
    void OnNotificationsAnswer(int nAnswer);

    // Remote configuration and ad callbacks.
    void ConnectAdsCallbacks();
    void OnAdsConfigurationReceived();
    void PatchDefinitions() override;
    bool HasRemoteConfiguration() const;
    static int GetRemoteConfigInt(Ads* pAds, const std::string& strKey);
    static float GetRemoteConfigFloat(Ads* pAds, const std::string& strKey);
    static std::string GetRemoteConfigString(Ads* pAds, const std::string& strKey);

    bool IsTablet() const;
    void ClearPools();
    bool IsAskedForNotificationsByiOS() const;
    void CreateInstallTracking(const std::string& strFirst, const std::string& strSecond);

    bool IsInitialised() const { return m_bInitialised; }
    bool IsPatchPending() const { return m_bPatchPending; }
    CGameControllerBase* GetGameService() const { return m_pGameService; }
    CGlobalConfig* GetGlobalConfig() const { return m_pGlobalConfig; }
    CServersConfig* GetServersConfig() const { return m_pServersConfig; }
    CLocalizationMgr* GetLocalization() const { return m_pLocalization; }
    CResourceMgr* GetResources() const { return m_pResources; }
    CSoundMgr* GetSound() const { return m_pSound; }
    ISystemViewDirector* GetViewDirector() const { return m_pViewDirector; }
    CKeloNativeUIMgr* GetNativeUI() const { return m_pNativeUI; }
    CKeloNotificationsMgr_linux* GetPlatformNotifications() const { return m_pPlatformNotifications; }
    CTerms* GetTerms() const { return m_pTerms; }
    CMetrics* GetMetrics() const { return m_pMetrics; }
    Ads* GetAds() const { return m_pAds; }
    AdsMgr* GetAdsMgr() const { return m_pAdsMgr; }
    Notifications* GetNotifications() const { return m_pNotifications; }
    MobileAppTracking* GetInstallTracking() const { return m_pInstallTracking; }

    TEvent<CSystemMgr*> m_OnEnterBackground;
    TEvent<CSystemMgr*> m_OnEnterForeground;

    // IDefinitionPatcher.
    bool IsGameConfigReady() override { return HasRemoteConfiguration(); }
    void SetPatchPending(bool bPending) override { m_bPatchPending = bPending; }
    // IGameDeviceStore: the game service's "GameData.dat".
    std::string GetString(const std::string& strKey, const std::string& strDefault) override;
    void SetStringAndSave(const std::string& strKey, const std::string& strValue) override;
    std::string GetLoginId() override;
    // IGameMessageBox: the native UI's alert.
    void Show(const std::string& strMessage, const std::string& strTitle) override;
    // IGameScreenState.
    bool IsCityOnTop() override;
    // IGameLifecycle.
    TEvent<CSystemMgr*>* GetBackgroundEvent() override { return &m_OnEnterBackground; }
    TEvent<CSystemMgr*>* GetForegroundEvent() override { return &m_OnEnterForeground; }

private:
    CSystemMgr();

    // Each builds one member; false (logged by the step's name) when it failed.
    [[nodiscard]] bool InitServices();
    [[nodiscard]] bool InitPlatformServices();
    [[nodiscard]] bool InitViews();
    void RegisterInterfaces();
    void UnregisterInterfaces();
    void OnTimeResynchronized(CKeloLatentResult* pResult);

    bool m_bInitialised = false;
    CGlobalConfig* m_pGlobalConfig = nullptr;
    CServersConfig* m_pServersConfig = nullptr;
    CGameControllerBase* m_pGameService = nullptr;
    CLocalizationMgr* m_pLocalization = nullptr;
    CResourceMgr* m_pResources = nullptr;
    CSoundMgr* m_pSound = nullptr;
    CSpriteMgr* m_pSprites = nullptr;
    ISystemViewDirector* m_pViewDirector = nullptr;
    CShaderMgr* m_pShaders = nullptr;
    CKeloNotificationsMgr_linux* m_pPlatformNotifications = nullptr;
    CKeloNativeUIMgr* m_pNativeUI = nullptr;
    CTerms* m_pTerms = nullptr;
    CMetrics* m_pMetrics = nullptr;
    Ads* m_pAds = nullptr;
    MobileAppTracking* m_pInstallTracking = nullptr;
    AdsMgr* m_pAdsMgr = nullptr;
    Notifications* m_pNotifications = nullptr;
    CEngineGameGraphics* m_pGraphics = nullptr;
    bool m_bResumed = false;
    bool m_bOfferShowing = false;
    bool m_bPatchPending = false;
    TEventListener<AdsMgr*> m_adsMgrListener;

    static CSystemMgr* ms_pInstance;
    static SFactories ms_factories;
};
