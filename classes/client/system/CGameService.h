#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameControllerBase.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/game/CAwaitedResults.h"

#include <string>

class CChatMgr;
class CGameCmdMgr;
class CGameRandomizer;
class CGameWorld;
class CGameSession;
class CGameTimeMgr;
class CKeloTimeMgr;
class CPaymentsService;
class CPrivateChatMgr;

// The game controller: it owns the game's managers, starts the server interface and logs the player in, loads,
// creates, saves and stops the game, drives the game every frame, and shows the connection, session and
// maintenance popups.
class CGameService : public CGameControllerBase, public IGameServiceLink
{
public:
    // The start-up result's value: the client-version status.
    using TConnectResult = int;
    enum EVersionStatus
    {
        kVersionUpToDate = 0,
        kVersionNewerExists = 1,
        kVersionUpdateRequired = 2,
        kVersionBlocked = 3
    };
    // Why the start-up failed (its result's error).
    enum EStartupError
    {
        kStartupFailed = 0,         // the controller did not start or the configuration did not load
        kStartupVersionRefused = 1, // the client version must be updated or is blocked
    };
    // Why the connection failed (its result's error).
    enum EConnectError
    {
        kConnectFailed = 0,          // no server, or the user could not be created
        kConnectRefused = 1,         // the credentials were refused or never answered
        kConnectNoUserInfo = 2,      // the user's information did not load
        kConnectNoInternalToken = 3, // the logged user's internal token did not come
        kConnectUnknownAccount = 4,  // a platform account the back end does not know: offer to associate it
    };
    enum EPopupState
    {
        kPopupNone = 0,
        kPopupSessionError = 1,
        kPopupConnectionLost = 2,
        kPopupRestoringSession = 3,
        kPopupMaintenance = 4
    };
    using SCredentials = KeloServer::CKeloServer::SLoginCredentials;

    CGameService();
    ~CGameService() override;

    // The system manager's game controller.
    static CGameService* GetInstance();
    static void SetInstance(CGameService* pService);

    bool Init() override;
    int Shutdown() override;
    bool Start(const KeloServer::CKeloServer::SStartupInfo& info) override;
    int Stop() override;
    void Update(float fDt) override;

    // Start-up, connection and login.
    TKeloLatentResult<TConnectResult>* Startup(const KeloServer::CKeloServer::SStartupInfo& info);
    CKeloLatentResult* Connect();
    const SCredentials& GetCredentials() const { return m_credentials; }
    const SCredentials& GetLastGoodCredentials() const { return m_lastGood; }
    void SetCredentials(const SCredentials& credentials);
    void ClearUserCache();
    void ResetStoredLogin();
    void LoadCredentials();
    void SaveCredentials();
    bool IsLoggedIn() override;
    static std::string FormatVersion(const CGlobalConfig::SVersion& version);
    static int GetVersionStatus();

    // Loading, the world, universes, saving.
    CKeloLatentResult* LoadGame();
    TKeloLatentResult<bool>* NewGame(const std::string& strUniverse);
    const std::string& GetUniverse() const;
    bool CreateWorld();
    // Offers the starter pack until its expiration (for ever when the main record has none).
    void AddStarterPackOffer();
    bool StartChats();
    CKeloLatentResult* ChangeUniverse(const std::string& strUniverse);
    TKeloLatentResult<bool>* SaveGame(bool bImmediate) override;
    CKeloLatentResult* KeepGameOnDevice() override;
    void StopGame();
    void StartSessionStats() override;
    void EndSessionStats();
    void OpenSupportPage();
    // Opens an address from the configuration in the system browser (https only).
    static void OpenURL(const std::string& strAddress, const char* szWho);
    // The support page's address for the given base (every value percent-encoded).
    static std::string MakeSupportURL(const std::string& strBase);

    // Pause, resume and the service popups.
    void Pause() override;
    void Resume() override;
    void SetConnectionPopupsAllowed(bool bAllowed);
    void SetPopupState(int nState);

    // IGameServiceLink.
    CKeloTimeMgr* GetTimeMgr() override;
    CGameWorld* GetWorld() override { return m_pWorld; }
    CGameCmdMgr* GetCmdMgr() override { return m_pCmdMgr; }
    bool IsControllerStarted() override { return IsStarted(); }
    float GetLastSaveTime() override { return static_cast<float>(m_nLastSaveTime); }
    void BlockInput() override;
    void UnblockInput() override;

    CGameRandomizer* GetRandomizer() const { return m_pRandomizer; }
    CPaymentsService* GetPaymentsService() const { return m_pPayments; }
    CChatMgr* GetChatMgr() const { return m_pChatMgr; }
    CPrivateChatMgr* GetPrivateChatMgr() const { return m_pPrivateChatMgr; }
    bool IsGameLoaded() const override { return m_bGameLoaded; }
    bool IsGameRunning() const { return m_bGameRunning; }
    bool AreUpdatesSuspended() const { return m_bUpdatesSuspended; }
    bool IsRestartRequested() const { return m_bRestartRequested; }
    bool IsSessionRestorePending() const { return m_bSessionRestorePending; }
    bool IsConnectionLostPopupPending() const { return m_bConnectionLostPopupPending; }
    int GetPopupState() const { return m_nPopupState; }

    TEvent<int> m_evGameStarted;
    TEvent<int> m_evPopupHidden;
    TEvent<bool> m_evSaveStarted;
    TEvent<bool> m_evSaveFinished;
    // The application going to the background and coming back (fired on every Pause and Resume, whatever the
    // session does then): screens with a running countdown hold it meanwhile.
    TEvent<CGameService*> m_evApplicationPaused;
    TEvent<CGameService*> m_evApplicationResumed;

    // The popup-shown event: the service link's, which the screens that take input hear.
    static TEvent<int>& PopupShownEvent() { return IGameServiceLink::OnPopupShown(); }

    // The internal user's new secret: 32 lowercase hex digits of random bytes; empty without a random source.
    static std::string MakeInternalSecret();

protected:
    CGameSession* CreateSession() override;
    void DeleteSession(CGameSession* pSession) override;

private:
    // Connection continuations.
    void RegisterEntityTypes();
    void RestoreLastGoodCredentials();
    // bRefused: the back end refused the credentials (the last good ones come back), rather than never answering.
    void FailConnect(EConnectError eError, bool bRefused = true);
    void LogIn();
    void CreateUser();
    // A user of its own from the current credentials' type (a guest gets a new secret), over an empty user cache.
    void CreateNewUser();
    // Offline, the back end's users live in the user defaults: once those were lost, the device's own account is
    // unknown for good, and no retry can bring it back.
    bool IsForgottenOfflineAccount(int nLoginStatus) const;
    void OnStartupBatch(CKeloLatentResult* pResult);
    void OnUserCreated(CKeloLatentResult* pResult);
    void OnSessionValidated(CKeloLatentResult* pResult);
    void OnLoggedIn(CKeloLatentResult* pResult);
    void OnUserInfo(CKeloLatentResult* pResult);
    void OnInternalToken2(CKeloLatentResult* pResult);
    void TrackLogin();

    // Loading continuations.
    void OnSessionStarted(CKeloLatentResult* pResult);
    void OnGameLoaded(CKeloLatentResult* pResult);
    void OnNewGameCreated(CKeloLatentResult* pResult);
    void OnGameSaved(CKeloLatentResult* pResult);
    void Restart();

    // Popups.
    void OnConnectionLost(KeloServer::CKeloServer* pServer);
    void OnSessionError(KeloServer::CKeloServer* pServer);
    void OnMaintenance(KeloServer::CKeloServer* pServer);
    void OnServicePopupClosed(int nUnused);
    void ShowConnectionLostPopup();
    void OnConnectionRetry(CKeloLatentResult* pResult);
    void RestoreSession();
    void OnSessionRestoreValidated(CKeloLatentResult* pResult);
    void OnSessionRestored();
    void RemoveWaitPopup();
    void ResetResults();
    void ShowRestartPopup(int nState, const char* szText);
    // The player is told once when saves stop reaching the device's file, and again only after one did.
    void TellSaveFailure();

    bool m_bGameLoaded = false;
    bool m_bGameRunning = false;
    int m_nLastSaveTime = 0;
    bool m_bUpdatesSuspended = false;
    bool m_bLoggedIn = false;
    bool m_bRestartRequested = false;
    bool m_bSessionRestorePending = false;
    std::string m_strLastUserID;
    std::string m_strSessionToken;
    CGameTimeMgr* m_pTimeMgr = nullptr;
    CGameCmdMgr* m_pCmdMgr = nullptr;
    CGameRandomizer* m_pRandomizer = nullptr;
    CPaymentsService* m_pPayments = nullptr;
    CGameWorld* m_pWorld = nullptr;
    CChatMgr* m_pChatMgr = nullptr;
    CPrivateChatMgr* m_pPrivateChatMgr = nullptr;
    TKeloLatentResult<TConnectResult> m_startupResult;
    CKeloLatentResult m_connectResult;
    CKeloLatentResult m_loadResult;
    bool m_bConnectionLostPopupPending = false;
    bool m_bPopupsAllowed = false;
    bool m_bStopRequested = false;
    bool m_bUserCreated = false;
    SCredentials m_credentials;
    SCredentials m_lastGood;
    TEventListener<KeloServer::CKeloServer*> m_connectionLostListener;
    TEventListener<KeloServer::CKeloServer*> m_sessionErrorListener;
    TEventListener<KeloServer::CKeloServer*> m_maintenanceListener;
    TEventListener<int> m_popupClosedListener;
    // The connection-lost popup's result: a popup that outlives the service calls nothing.
    CAwaitedResults m_awaitedPopup{this};
    int m_nPopupState = kPopupNone;
    void* m_pPopupLayer = nullptr;
    int m_nReleasedInputBlocks = 0;
    bool m_bSaveFailureShown = false;
};
