/*
 * Builds, runs and takes apart the client's services as one unit. Create makes the single manager
 * and runs Init, which creates the services in order of need and, only when all steps succeed,
 * registers the manager behind the game library's interfaces. The scheduler then calls update,
 * which passes the time on and finishes what a resume left to be done. Pause and Resume are the
 * common path for ads, terms and moves to and from the background. Shutdown, reached from Destroy,
 * the destructor and Init itself, deletes whatever exists, so that Init can run again.
 */
#include "classes/client/system/CSystemMgr.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/CKeloNativeUIMgr.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/platform/linux/CKeloNativeUIMgrLinuxWrapper.h"
#include "KeloFramework/platform/linux/CKeloNativeUIRecorder.h"
#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"
#include "classes/client/system/Ads.h"
#include "classes/client/system/AdsMgr.h"
#include "classes/client/system/CDefinitionPatcher.h"
#include "classes/client/system/CGameControllerBase.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/CMetrics.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/system/ISystemViewDirector.h"
#include "classes/client/system/MobileAppTracking.h"
#include "classes/client/system/Notifications.h"
#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/system/platform/linux/Ads_linux.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/client/system/platform/linux/CMetrics_linux.h"
#include "classes/client/system/platform/linux/CTerms_linux.h"
#include "classes/client/system/platform/linux/MobileAppTracking_linux.h"
#include "classes/client/system/platform/linux/Notifications_linux.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/common/CEngineGameGraphics.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CBulletinMgr.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/platform/SGApplication.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <vector>

CSystemMgr* CSystemMgr::ms_pInstance = nullptr;
CSystemMgr::SFactories CSystemMgr::ms_factories;

namespace
{
// A step's result, logged by name when it failed.
bool Step(bool bOk, const char* szStep)
{
    if (!bOk)
        g_pLogFunc("ERROR", "CSystemMgr::Init(): %s failed", szStep);
    return bOk;
}

// A plain function has no object, so the manager is looked up at the time of the call; after
// Destroy there is none and nothing happens.
void OnTermsPauseCallback(bool bPause)
{
    if (CSystemMgr* pMgr = CSystemMgr::GetInstance())
        pMgr->OnTermsPause(bPause ? 1 : 0);
}

// Installed as the pause hook of Ads. The matching Resume comes from OnAdClosed, once
// ConnectAdsCallbacks has connected it.
void OnAdShownPause()
{
    if (CSystemMgr* pMgr = CSystemMgr::GetInstance())
        pMgr->Pause();
}

// The reset to null is what the null checks throughout the class rely on after Shutdown.
template <typename T> void DeleteMember(T*& pMember)
{
    delete pMember;
    pMember = nullptr;
}
} // namespace

// Has to come before Create, as Init reads the factories. Without a viewDirector factory Init
// fails; the other two have defaults.
void CSystemMgr::SetFactories(SFactories factories)
{
    ms_factories = std::move(factories);
}

CSystemMgr::CSystemMgr() = default;

// A second call makes no second manager but runs Init again, which first shuts the running
// services down. After a failure the instance stays, without services, until the next Create or
// Destroy.
bool CSystemMgr::Create()
{
    if (ms_pInstance == nullptr)
        ms_pInstance = new CSystemMgr();
    return ms_pInstance->Init();
}

void CSystemMgr::Destroy()
{
    if (ms_pInstance == nullptr)
        return;
    CSystemMgr* pMgr = ms_pInstance;
    // Runs while GetInstance still returns the manager, so that code called during the teardown
    // can reach it.
    pMgr->Shutdown();
    ms_pInstance = nullptr;
    pMgr->release();
}

CSystemMgr::~CSystemMgr()
{
    Shutdown();
    m_adsMgrListener.Disconnect();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CSystemMgr::Init()
{
    Shutdown();
    // Set before the steps, because Shutdown does nothing without it and a failed start must still
    // delete what it created.
    m_bInitialised = true;
    m_bResumed = false;
    // Steps 2 to 10 make the terms step's result; every later step counts on its own.
    const bool bServices = InitServices();
    // The call stands before the &&, so these steps run even when an earlier one failed. If sound
    // fails, for example, bServices is false, yet the later steps still run and log their own
    // failures.
    const bool bPlatform = InitPlatformServices() && bServices;
    const bool bViews = InitViews();
    if (sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny())
        pDirector->getScheduler()->scheduleUpdateForTarget(this, 0, false);
    // The sound manager was started before the settings were loaded, with both switches on, so the
    // player's choices can only be applied now.
    if (m_pSound && m_pGlobalConfig)
    {
        m_pSound->SetEffectsEnabled(m_pGlobalConfig->m_localConfig.device_settings.audio_fx);
        m_pSound->SetMusicEnabled(m_pGlobalConfig->m_localConfig.device_settings.audio_music);
    }
    // One failed step takes down the services that did start. Shutdown also clears m_bInitialised,
    // which is the value returned.
    if (!bPlatform || !bViews)
        Shutdown();
    else
        RegisterInterfaces();
    return m_bInitialised;
}

// The game service comes before the global configuration, which takes its key-value store from it.
// Each manager is published before its Init, so code running inside that Init can already look it
// up.
bool CSystemMgr::InitServices()
{
    m_pSprites = new CSpriteMgr();
    CSpriteMgr::SetInstance(m_pSprites);
    bool bOk = Step(m_pSprites->Init(), "sprites");
    m_pResources = new CResourceMgr();
    CResourceMgr::SetInstance(m_pResources);
    bOk = Step(m_pResources->Init(), "resources") && bOk;
    m_pSound = new CSoundMgr();
    CSoundMgr::SetInstance(m_pSound);
    bOk = Step(m_pSound->Init(), "sound") && bOk;
    // A factory may return null; the step then fails, and the configuration below is given a null
    // store.
    m_pGameService = ms_factories.gameService ? ms_factories.gameService() : new CGameControllerBase();
    bOk = Step(m_pGameService != nullptr && m_pGameService->Init(), "game service") && bOk;
    m_pGlobalConfig = new CGlobalConfig();
    m_pGlobalConfig->SetKeyValueStore(m_pGameService ? m_pGameService->GetKeyValueStore() : nullptr);
    CGlobalConfig::SetInstance(m_pGlobalConfig);
    bOk = Step(m_pGlobalConfig->Init(), "global configuration") && bOk;
    m_pServersConfig = new CServersConfig();
    CServersConfig::SetInstance(m_pServersConfig);
    bOk = Step(m_pServersConfig->Init(), "servers configuration") && bOk;
    return bOk;
}

// The release() calls move ownership from smart pointers to plain members, which Shutdown deletes.
// The native UI has to exist before the terms built on it, and the ads before the ads manager,
// whose Init takes them.
bool CSystemMgr::InitPlatformServices()
{
    m_pPlatformNotifications = CKeloNotificationsMgr_linux::Create().release();
    CBulletinMgr::SetNotificationsMgr(m_pPlatformNotifications);
    std::unique_ptr<IKeloNativeUIView> pView =
        ms_factories.nativeUIView ? ms_factories.nativeUIView() : std::make_unique<CKeloNativeUIRecorder>();
    m_pNativeUI = CKeloNativeUIMgr::Create(std::move(pView)).release();
    m_pTerms = new CTerms_linux(m_pNativeUI);
    CTerms::SetInstance(m_pTerms);
    // The notifications manager and the native UI have no step of their own: a null in either
    // fails the terms step and is logged under that name.
    const bool bTerms = m_pTerms->Init() && m_pPlatformNotifications && m_pNativeUI;
    if (bTerms)
        m_pTerms->SetPauseCallback(&OnTermsPauseCallback);
    bool bOk = Step(bTerms, "terms");
    m_pMetrics = new CMetrics_linux();
    CMetrics::SetInstance(m_pMetrics);
    bOk = Step(m_pMetrics->Init(), "metrics") && bOk;
    m_pAds = new Ads_linux();
    Ads::SetPauseHook(&OnAdShownPause);
    bOk = Step(m_pAds->Init(), "ads") && bOk;
    m_pAdsMgr = new AdsMgr();
    m_pAdsMgr->SetUserDefaults(m_pGameService ? m_pGameService->GetUserDefaults() : nullptr);
    AdsMgr::SetInstance(m_pAdsMgr);
    bOk = Step(m_pAdsMgr->Init(m_pAds), "ads manager") && bOk;
    m_pLocalization = new CLocalizationMgr();
    CLocalizationMgr::SetInstance(m_pLocalization);
    bOk = Step(m_pLocalization->Init(), "localization") && bOk;
    m_pNotifications = new Notifications_linux(m_pGameService ? m_pGameService->GetUserDefaults() : nullptr,
                                               []() { return static_cast<int64_t>(std::time(nullptr)); });
    Notifications::SetInstance(m_pNotifications);
    bOk = Step(m_pNotifications->Init(), "notifications") && bOk;
    return bOk;
}

// The shaders are created and tried even when there is no view director, so both failures appear
// in the log.
bool CSystemMgr::InitViews()
{
    m_pViewDirector = ms_factories.viewDirector ? ms_factories.viewDirector() : nullptr;
    bool bOk = Step(m_pViewDirector != nullptr && m_pViewDirector->Init(), "view director");
    m_pShaders = new CShaderMgr();
    CShaderMgr::SetInstance(m_pShaders);
    bOk = Step(m_pShaders->Init(), "shaders") && bOk;
    return bOk;
}

void CSystemMgr::RegisterInterfaces()
{
    IDefinitionPatcher::Register(this);
    IGameDeviceStore::Register(this);
    IGameMessageBox::Register(this);
    IGameScreenState::Register(this);
    IGameLifecycle::Register(this);
    // The cast gives null when the game service does not implement the link, and null is then
    // registered.
    IGameServiceLink::Register(dynamic_cast<IGameServiceLink*>(m_pGameService));
    m_pGraphics = new CEngineGameGraphics();
    IGameGraphics::Register(m_pGraphics);
}

// An interface is reset only while it still points here, so a replacement registered in the
// meantime stays. This has to run before the game service is deleted, because the link is compared
// through it.
void CSystemMgr::UnregisterInterfaces()
{
    if (&IDefinitionPatcher::Get() == this)
        IDefinitionPatcher::Register(nullptr);
    if (&IGameDeviceStore::Get() == this)
        IGameDeviceStore::Register(nullptr);
    if (&IGameMessageBox::Get() == this)
        IGameMessageBox::Register(nullptr);
    if (&IGameScreenState::Get() == this)
        IGameScreenState::Register(nullptr);
    if (&IGameLifecycle::Get() == this)
        IGameLifecycle::Register(nullptr);
    if (m_pGameService && &IGameServiceLink::Get() == dynamic_cast<IGameServiceLink*>(m_pGameService))
        IGameServiceLink::Register(nullptr);
    if (m_pGraphics && &IGameGraphics::Get() == m_pGraphics)
        IGameGraphics::Register(nullptr);
    DeleteMember(m_pGraphics);
}

// Static instances are cleared before their objects are deleted, so a lookup during the teardown
// gives null and not a dangling pointer. The terms go before the native UI they were built on.
// Members not yet created are null, and deleting null does nothing, so a partly failed Init can be
// undone here too.
void CSystemMgr::Shutdown()
{
    if (!m_bInitialised)
        return;
    UnregisterInterfaces();
    // A manager taken apart is never called by the scheduler again.
    if (sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny())
        pDirector->getScheduler()->unscheduleUpdateForTarget(this);
    m_adsMgrListener.Disconnect();
    CSpriteMgr::SetInstance(nullptr);
    DeleteMember(m_pSprites);
    DeleteMember(m_pViewDirector);
    DeleteMember(m_pGameService);
    CLocalizationMgr::SetInstance(nullptr);
    DeleteMember(m_pLocalization);
    CResourceMgr::SetInstance(nullptr);
    DeleteMember(m_pResources);
    CBulletinMgr::SetNotificationsMgr(nullptr);
    DeleteMember(m_pPlatformNotifications);
    CSoundMgr::SetInstance(nullptr);
    DeleteMember(m_pSound);
    CShaderMgr::SetInstance(nullptr);
    DeleteMember(m_pShaders);
    CGlobalConfig::SetInstance(nullptr);
    DeleteMember(m_pGlobalConfig);
    CServersConfig::SetInstance(nullptr);
    DeleteMember(m_pServersConfig);
    CTerms::SetInstance(nullptr);
    DeleteMember(m_pTerms);
    DeleteMember(m_pNativeUI);
    CMetrics::SetInstance(nullptr);
    DeleteMember(m_pMetrics);
    Ads::SetPauseHook(nullptr);
    DeleteMember(m_pAds);
    AdsMgr::SetInstance(nullptr);
    DeleteMember(m_pAdsMgr);
    Notifications::SetInstance(nullptr);
    DeleteMember(m_pNotifications);
    MobileAppTracking::SetInstance(nullptr);
    DeleteMember(m_pInstallTracking);
    SWFLoader::PurgeAll();
    m_bInitialised = false;
    g_pLogFunc("INFO", "CSystemMgr::Shutdown(): every service is shut down");
}

void CSystemMgr::update(float fDt)
{
    // A long stall counts as kMaxFrameTime at most, so the services' timers do not jump by the
    // whole gap.
    fDt = std::min(fDt, kMaxFrameTime);
    if (AppController* pController = AppController::Ref())
        pController->Pump();
    if (m_pGameService)
        m_pGameService->Update(fDt);
    if (m_pResources)
        m_pResources->Update();
    if (m_pSound)
        m_pSound->Update(fDt);
    // Resume only leaves a flag, and the server time is synchronised here on the next update. The
    // flag is cleared first, so a resume without a loaded game or a server passes without
    // synchronising.
    if (m_bResumed)
    {
        m_bResumed = false;
        KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
        if (m_pGameService && m_pGameService->IsGameLoaded() && pServer)
        {
            CKeloLatentResult* pResult = pServer->SynchronizeTimestamp(kMaxTimeDiscrepancy);
            // A result that is already ready is handled at once; only a pending one gets a
            // listener.
            if (pResult && pResult->IsReady())
                OnTimeResynchronized(pResult);
            else if (pResult)
                AddListener(pResult, this, &CSystemMgr::OnTimeResynchronized);
        }
    }
    const bool bOffer = m_pTerms && m_pTerms->IsShowingOffer();
    // Only a change acts: an offer seen in 100 polls in a row gives one Pause at the first, and
    // one Resume at the poll that finds it gone.
    if (bOffer != m_bOfferShowing)
    {
        m_bOfferShowing = bOffer;
        if (bOffer)
            Pause();
        else
            Resume();
    }
    if (m_pAdsMgr)
        m_pAdsMgr->Update(fDt);
}

// The answer may come many frames after the request, so the game service is checked again. Any
// state but STATE_DONE leaves the session statistics unstarted.
void CSystemMgr::OnTimeResynchronized(CKeloLatentResult* pResult)
{
    if (pResult->GetState() == CKeloLatentObject::STATE_DONE && m_pGameService)
        m_pGameService->StartSessionStats();
}

// Pauses are not counted: after two calls from different sources, a single Resume sets everything
// going.
void CSystemMgr::Pause()
{
    if (sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny())
    {
        pDirector->stopAnimation();
        pDirector->pause();
    }
    if (m_pGameService)
        m_pGameService->Pause();
    if (m_pSound)
        m_pSound->Pause();
}

void CSystemMgr::Resume()
{
    m_bResumed = true;
    // The game service is resumed before the animation restarts, so the first new frame finds it
    // running.
    if (m_pGameService)
        m_pGameService->Resume();
    if (sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny())
    {
        pDirector->startAnimation();
        pDirector->resume();
    }
    if (m_pSound)
        m_pSound->Resume();
}

// The inner braces matter, because the save batch has to close before WriteHeld runs. Without a
// loaded game the save is skipped, but the server queues are flushed and the handlers called all
// the same.
void CSystemMgr::OnEnterBackground()
{
    {
        // The reminders scheduled below go out in one write.
        const CKeloSaveBatch saves;
        Pause();
        if (m_pGameService && m_pGameService->IsGameLoaded())
            m_pGameService->SaveGame(true);
        if (KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance())
            (void)pServer->FlushQueues();
        m_OnEnterBackground.Fire(this);
    }
    // The process may be stopped in the background: what any open batch (the frame's, the start-up's) holds is
    // written now.
    (void)CKeloSaveBatch::WriteHeld();
}

void CSystemMgr::OnEnterForeground()
{
    // Comes before the event, so its handlers find the game service and the sound resumed.
    Resume();
    m_OnEnterForeground.Fire(this);
}

void CSystemMgr::OnTermsPause(int nPause)
{
    // The offers wall reports here and through its flag; the frame's poll must not pause or resume it again.
    m_bOfferShowing = nPause == 1;
    if (nPause == 1)
        Pause();
    else
        Resume();
}

void CSystemMgr::OnAdClosed(AdsMgr* pAdsMgr)
{
    (void)pAdsMgr;
    Resume();
}

// Only 1 counts as consent. Either way the question is marked as asked, but a refusal also turns
// the three notification settings off. Without a notifications service nothing is recorded.
void CSystemMgr::OnNotificationsAnswer(int nAnswer)
{
    if (m_pNotifications == nullptr)
        return;
    CKeloUserDefaults* pDefaults = m_pGameService ? m_pGameService->GetUserDefaults() : nullptr;
    if (nAnswer == 1)
    {
        m_pNotifications->RegisterForNotifications();
        if (pDefaults)
            pDefaults->SetBool("askedForNotificationsByiOS", true);
    }
    else
    {
        if (pDefaults)
            pDefaults->SetBool("askedForNotificationsByiOS", false);
        if (m_pGlobalConfig)
        {
            // A copy of all device settings is changed and saved whole, which keeps the sound
            // switches and the rest as they were.
            CGlobalConfig::SDeviceSettings settings = m_pGlobalConfig->m_localConfig.device_settings;
            settings.notifs_city = false;
            settings.notifs_team = false;
            settings.notifs_manage = false;
            m_pGlobalConfig->SaveDeviceSettings(settings);
        }
    }
    if (pDefaults)
    {
        pDefaults->SetBool("askedForNotifications", true);
        (void)pDefaults->Synchronize();
    }
}

// Without an application the answer is false, and sharedApplication is not called. Only the iPad
// target counts as a tablet.
bool CSystemMgr::IsTablet() const
{
    return sg2d::SGApplication::hasSharedApplication() &&
           sg2d::SGApplication::sharedApplication()->getTargetPlatform() == sg2d::kTargetIpad;
}

void CSystemMgr::ClearPools()
{
    if (m_pViewDirector)
        m_pViewDirector->ClearPools();
}

bool CSystemMgr::IsAskedForNotificationsByiOS() const
{
    CKeloUserDefaults* pDefaults = m_pGameService ? m_pGameService->GetUserDefaults() : nullptr;
    return pDefaults && pDefaults->GetBool("askedForNotificationsByiOS", false);
}

// Init does not create this service; it is made on request. A repeated call replaces the old
// object, and Shutdown deletes the last one.
void CSystemMgr::CreateInstallTracking(const std::string& strFirst, const std::string& strSecond)
{
    (void)strFirst;
    (void)strSecond;
    delete m_pInstallTracking;
    m_pInstallTracking = new MobileAppTracking_linux();
    MobileAppTracking::SetInstance(m_pInstallTracking);
}

// The store belongs to the game service, so without that service the default is returned for any
// key.
std::string CSystemMgr::GetString(const std::string& strKey, const std::string& strDefault)
{
    CKeloKeyValueStore* pStore = m_pGameService ? m_pGameService->GetKeyValueStore() : nullptr;
    return pStore ? pStore->GetString(strKey, strDefault) : strDefault;
}

// Without a store the value is dropped, and a failed write is only logged; the caller learns of
// neither.
void CSystemMgr::SetStringAndSave(const std::string& strKey, const std::string& strValue)
{
    CKeloKeyValueStore* pStore = m_pGameService ? m_pGameService->GetKeyValueStore() : nullptr;
    if (pStore == nullptr)
        return;
    pStore->SetString(strKey, strValue);
    if (!pStore->SaveToFile())
        g_pLogFunc("ERROR", "CSystemMgr::SetStringAndSave(): the store cannot be written");
}

std::string CSystemMgr::GetLoginId()
{
    return IGameServerInfo::Get().GetLoggedUserId();
}

void CSystemMgr::Show(const std::string& strMessage, const std::string& strTitle)
{
    if (m_pNativeUI && m_pNativeUI->GetWrapper())
        m_pNativeUI->GetWrapper()->ShowMessage(strMessage, strTitle, "OK", "", "");
}

bool CSystemMgr::IsCityOnTop()
{
    return m_pViewDirector && m_pViewDirector->IsCityOnTop();
}

namespace
{
// The configuration keys of one ad zone. An entry's position in the table below is the zone number
// passed to AdsMgr, so reordering entries would give zones each other's rules.
struct SZoneKeys
{
    const char* szSessions;
    const char* szLevel;
    const char* szHits;
    const char* szSeconds;
    // Passed unchanged to AdsMgr::SetRuleKind: 0 for the after-match zone, 1 for the others.
    int nKind;
};

// The remote ad rules of each zone, in zone order.
const SZoneKeys kZoneKeys[] = {
    {"Ad_AfterMatch_No_Ads_Before_Session", "Ad_AfterMatch_No_Ads_Before_Level", "Ad_AfterMatch_Matches_Before_Ad",
     "Ad_AfterMatch_Seconds_Between_ads", 0},
    {"Ad_PuTeam_No_Ads_Before_Session", "Ad_PuTeam_No_Ads_Before_Level", "Ad_PuTeam_Hits_Before_Ad",
     "Ad_PuTeam_Seconds_Between_Ads", 1},
    {"Ad_Tickets_No_Ads_Before_Session", "Ad_Tickets_No_Ads_Before_Level", "Ad_Tickets_Hits_Before_Ad",
     "Ad_Tickets_Seconds_Between_Ads", 1},
    {"Ad_Accelerator_No_Ads_Before_Session", "Ad_Accelerator_No_Ads_Before_Level", "Ad_Accelerator_Hits_Before_Ad",
     "Ad_Accelerator_Seconds_Between_Ads", 1},
    {"Ad_Recovery_No_Ads_Before_Session", "Ad_Recovery_No_Ads_Before_Level", "Ad_Recovery_Hits_Before_Ad",
     "Ad_Recovery_Seconds_Between_Ads", 1},
};

// Fills the callbacks for session start and login error, neither of which needs a reaction here.
void DoNothing()
{
}

void OnConfigurationCallback()
{
    if (CSystemMgr* pMgr = CSystemMgr::GetInstance())
        pMgr->OnAdsConfigurationReceived();
}
} // namespace

// Not part of Init, so it has to be called once the services exist. The callbacks are set before
// StartSession, so a configuration that arrives during the start is not missed.
void CSystemMgr::ConnectAdsCallbacks()
{
    if (m_pAds)
    {
        m_pAds->SetSessionStartedCallback(&DoNothing);
        m_pAds->SetSessionLoginErrorCallback(&DoNothing);
        m_pAds->SetGameConfigurationReceivedCallback(&OnConfigurationCallback);
        m_pAds->StartSession();
    }
    if (m_pAdsMgr)
        m_adsMgrListener.Connect(m_pAdsMgr->OnAdWillClose, this, &CSystemMgr::OnAdClosed);
}

// Runs for each configuration received, and the new rules replace the earlier ones. Zone 2, for
// example, takes the third table entry, the Ad_Tickets keys.
void CSystemMgr::OnAdsConfigurationReceived()
{
    if (m_pAdsMgr)
    {
        for (int nZone = 0; nZone < static_cast<int>(std::size(kZoneKeys)); ++nZone)
        {
            const SZoneKeys& keys = kZoneKeys[nZone];
            m_pAdsMgr->SetMinSessions(nZone, GetRemoteConfigInt(m_pAds, keys.szSessions));
            m_pAdsMgr->SetMinLevel(nZone, GetRemoteConfigInt(m_pAds, keys.szLevel));
            m_pAdsMgr->SetHitsBeforeAd(nZone, GetRemoteConfigInt(m_pAds, keys.szHits));
            m_pAdsMgr->SetTimeInterval(nZone, GetRemoteConfigFloat(m_pAds, keys.szSeconds));
            m_pAdsMgr->SetZoneEnabled(nZone, true);
            m_pAdsMgr->SetRuleKind(nZone, keys.nKind);
        }
        m_pAdsMgr->SetGlobalTimeInterval(GetRemoteConfigFloat(m_pAds, "Ad_Global_Seconds_Between_Ads"));
    }
    // The flag stays: a later configuration patches again.
    if (m_bPatchPending)
        PatchDefinitions();
}

bool CSystemMgr::HasRemoteConfiguration() const
{
    return m_pAds && m_pAds->HasGameConfiguration();
}

// Reads decimal digits up to the first character that does not fit: "30s" gives 30, and text that
// does not start with a number gives 0.
int CSystemMgr::GetRemoteConfigInt(Ads* pAds, const std::string& strKey)
{
    return static_cast<int>(std::strtol(GetRemoteConfigString(pAds, strKey).c_str(), nullptr, 10));
}

float CSystemMgr::GetRemoteConfigFloat(Ads* pAds, const std::string& strKey)
{
    return std::strtof(GetRemoteConfigString(pAds, strKey).c_str(), nullptr);
}

// With no ads service the text is empty, which the two number readers turn into 0.
std::string CSystemMgr::GetRemoteConfigString(Ads* pAds, const std::string& strKey)
{
    return pAds ? pAds->GetConfigValue(strKey) : std::string();
}

// Needs the ads service, a received configuration and the game content. If one is missing nothing
// changes, and while m_bPatchPending is set the next configuration brings another attempt.
void CSystemMgr::PatchDefinitions()
{
    if (m_pAds == nullptr || !m_pAds->HasGameConfiguration() || CGameContentMgr::GetInstance() == nullptr)
        return;
    std::vector<std::string> keys;
    m_pAds->GetConfigKeys(keys);
    std::vector<CDefinitionPatcher::SPatch> patches;
    // Keys are not filtered here, so any ad rule keys that GetConfigKeys lists are handed over as
    // patches too.
    for (const std::string& strKey : keys)
        patches.push_back({strKey, m_pAds->GetConfigValue(strKey)});
    // Problems arrive through the callback as a reason and a detail, and go out as metric events
    // instead of being returned to the caller.
    CDefinitionPatcher::Apply(*CGameContentMgr::GetInstance(), patches,
                              [](const std::string& strReason, const std::string& strDetail)
                              { SGameMetricEvent("Patcher Error", strReason, strDetail).Send(); });
}
