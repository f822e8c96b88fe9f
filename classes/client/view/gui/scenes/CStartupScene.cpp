/*
 * Runs the start-up as a chain of steps: a step starts some work and hands its result to WaitFor
 * with the method to run next. The chain leads from the age gate through preload, login, download
 * and load or new game to the choice of a world, the refreshes and the city. Questions to the
 * player go through WaitForPlayer, which closes the save batch while the popup is open. Errors
 * that stop the start reach ShowError, whose closing leads through Retry back to StartController.
 * Results being waited on stay in m_pending, so that Cleanup can detach the scene from them.
 */
#include "classes/client/view/gui/scenes/CStartupScene.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CPaymentsService.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CSplashScreen.h"
#include "classes/client/view/gui/scenes/IStartupPopups.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdCheckSomePurchaseDone.h"
#include "classes/common/control/commands/GameCmdGiveCreationGems.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CRankingMgr.h"

#include <algorithm>
#include <chrono>

using KeloServer::CKeloServer;

namespace
{
// Copied into the scene in onEnter, so a change during a running start takes effect with the next
// scene that enters.
int g_nServerKind = KeloServer::SERVER_TYPE_OFFLINE;
bool g_bSkipFirstRun = false;
const char* const kLoadingScreen = "loadingScreen";
const char* const kLoadingLayout = "common/resources/layout/loadingScreen.sgbi";
const char* const kStoreKeptAside = "##IDS_STARTUP_SAVE_KEPT_ASIDE##";
// The preload runs every frame and loads entries until this share of a 60 Hz frame is spent (at least one), so the
// loading screen stays as long as its work takes and its ball keeps rolling.
const float kPreloadInterval = 0.0f;
const std::chrono::milliseconds kPreloadBudget(8);
const float kShortDelay = 0.3f;
const float kCityDelay = 1.0f;
const int kNoMainDataID = 1004;
const int kMainDataMissing = 1006;
const int kRecordDeclined = 40000058;

bool IsUnderAge()
{
    CTerms* pTerms = CTerms::GetInstance();
    // An unknown age counts as under age: true comes back without CTerms, while the verification
    // is pending, or when it was not passed.
    return !(pTerms && !pTerms->IsAgeVerificationPending() && pTerms->IsAgeVerified());
}

CKeloLatentResult* OrFailed(CKeloLatentResult* pResult)
{
    // WaitFor dereferences its result, so a null one is replaced by the shared failed result and
    // the step continues down its failure path.
    return pResult ? pResult : CKeloLatentResult::FailShared();
}

// The first run has the player name the club; skipped, the club takes the design's name for a new player.
void NameClub(CGamePlayerData* pPlayer)
{
    const CPlayerDef* pBalance = pPlayer != nullptr ? pPlayer->GetBalanceDef() : nullptr;
    // A club that already has a name keeps it.
    if (pBalance == nullptr || !pPlayer->GetProfile().teamName.empty())
        return;
    TTeamProfile profile = pPlayer->GetProfile();
    profile.teamName = IGameLocalization::Get().Localize(pBalance->GetInitTeamName());
    pPlayer->SetProfile(profile);
}
} // namespace

void CStartupScene::SetSkipFirstRun(bool bSkip)
{
    g_bSkipFirstRun = bSkip;
}

void CStartupScene::SetServerKind(int nKind)
{
    g_nServerKind = nKind;
}

int CStartupScene::GetDefaultServerKind()
{
    return g_nServerKind;
}

CStartupScene::~CStartupScene()
{
    CStartupScene::Cleanup();
}

CStartupScene* CStartupScene::Create(const CGameScene::TInitInfo& info)
{
    // The autorelease pool takes over the reference that new gave, so a caller that wants to keep
    // the scene must retain it.
    auto* pScene = new CStartupScene();
    (void)pScene->Init(info);
    pScene->autorelease();
    return pScene;
}

bool CStartupScene::Init(const CGameScene::TInitInfo& info)
{
    return CGameScene::Init(info);
}

void CStartupScene::Cleanup()
{
    if (!IsInitialised())
        return;
    // The results can outlive this scene. One that ended later would call a continuation on a
    // destroyed object if the listeners stayed.
    for (CKeloLatentResult* pResult : m_pending)
        pResult->RemoveListenersOf(this);
    m_pending.clear();
    m_playerWaits.clear();
    // A start that is broken off midway still closes its save batch and turns the skipping of
    // failed reads off again, as that setting lives in the server object and not in the scene.
    WriteSaves();
    SkipFailedReads(false);
    unscheduleAllSelectors();
    m_preload.Stop();
    CGameScene::Cleanup();
}

CSceneLayer* CStartupScene::CreateFirstLayer()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    CBaseSGBLayer* pLayer = nullptr;
    if (pDirector)
    {
        // The pooled screen is preferred, then a freshly loaded layout. If neither gives a
        // CSplashScreen, a bare one is made so that the scene still has a first layer; its null
        // ball and bar make its updates do nothing.
        pLayer = pDirector->GetPooledNode(kLoadingScreen);
        if (pLayer == nullptr)
            pLayer = pDirector->LoadSGB(kLoadingLayout, nullptr);
    }
    m_pLoadingScreen = dynamic_cast<CSplashScreen*>(pLayer);
    if (m_pLoadingScreen == nullptr)
    {
        g_pLogFunc("ERROR", "CStartupScene::CreateFirstLayer(): the loading screen could not be made");
        m_pLoadingScreen = new CSplashScreen();
        m_pLoadingScreen->autorelease();
    }
    (void)m_pLoadingScreen->Init(CBaseSGBLayer::TSGBInitInfo());
    return m_pLoadingScreen;
}

void CStartupScene::WaitFor(CKeloLatentResult* pResult, TContinuation continuation)
{
    // The result is noted before its state is looked at, because a ready one runs the continuation
    // right here, inside WaitFor, and the continuation takes it out again with StopWaiting. Code
    // placed after a WaitFor call may thus run after several later steps have already started.
    m_pending.push_back(pResult);
    if (pResult->IsReady())
        (this->*continuation)(pResult);
    else
        AddListener(pResult, this, continuation);
}

void CStartupScene::HoldSaves()
{
    // At most one batch is open, so calling this again while one is held changes nothing.
    if (m_pSaveBatch == nullptr)
        m_pSaveBatch = std::make_unique<CKeloSaveBatch>();
}

void CStartupScene::WriteSaves()
{
    // Destroying the batch ends it; without an open batch this does nothing, which lets the error
    // and cleanup paths call it freely.
    m_pSaveBatch.reset();
}

void CStartupScene::WaitForPlayer(CKeloLatentResult* pResult, TContinuation continuation)
{
    // The player may take any time to answer, so the saves gathered so far are not held back
    // meanwhile; OnPlayerAnswered opens a new batch.
    WriteSaves();
    // The entry must exist before WaitFor, since a popup that has already ended calls
    // OnPlayerAnswered at once, and that looks the continuation up here.
    m_playerWaits.emplace_back(pResult, continuation);
    WaitFor(pResult, &CStartupScene::OnPlayerAnswered);
}

void CStartupScene::OnPlayerAnswered(CKeloLatentResult* pResult)
{
    const auto it = std::find_if(m_playerWaits.begin(), m_playerWaits.end(),
                                 [pResult](const auto& wait) { return wait.first == pResult; });
    if (it == m_playerWaits.end())
        return;
    // The continuation is copied and its entry erased before the call, because it may ask the next
    // question: that adds to the vector, which can invalidate the iterator. The next popup may
    // also return the same result object, and a stale entry would then be found first.
    const TContinuation continuation = it->second;
    m_playerWaits.erase(it);
    HoldSaves();
    (this->*continuation)(pResult);
}

void CStartupScene::StopWaiting(CKeloLatentResult* pResult)
{
    // One entry is removed per call, and a result that is not in the list is ignored.
    auto it = std::find(m_pending.begin(), m_pending.end(), pResult);
    if (it != m_pending.end())
        m_pending.erase(it);
}

void CStartupScene::SkipFailedReads(bool bSkip)
{
    if (CKeloServer* pServer = CKeloServer::GetInstance())
        pServer->SetReadsSkippable(bSkip);
}

void CStartupScene::EndRefresh(CKeloLatentResult* pResult, const char* szRefresh)
{
    // A failed refresh is only logged, so old ranking or event data does not keep the player out
    // of the game.
    StopWaiting(pResult);
    if (!CKeloLatentResult::IsDone(pResult))
        g_pLogFunc("INFO", "CStartupScene: the %s refresh failed: skipped, the start goes on", szRefresh);
}

void CStartupScene::Progress(float fValue, const char* szKey)
{
    if (m_pLoadingScreen == nullptr)
        return;
    // A null key moves the ball and leaves the status text alone, as the preload does for each
    // entry.
    if (szKey == nullptr)
        m_pLoadingScreen->SetProgress(fValue, nullptr);
    else
        m_pLoadingScreen->SetProgress(fValue, IGameLocalization::Get().Localize(szKey).c_str());
}

void CStartupScene::onEnter()
{
    CGameScene::onEnter();
    // The loading screen is on the stage in the scene's first drawn frame.
    StartQueuedChanges();
    if (m_pLoadingScreen)
        m_pLoadingScreen->Reset();
    Progress(0.01f, "##IDS_PROGRESS_CONNECT##");
    // Fixed here for the whole life of the scene, so a retry uses the same server kind.
    m_nServerKind = g_nServerKind;
    Step("age gate");
    CTerms* pTerms = CTerms::GetInstance();
    if (pTerms && pTerms->IsAgeVerificationPending())
        WaitFor(OrFailed(pTerms->VerifyAge()), &CStartupScene::OnAgeVerified);
    else
        StartPreload();
}

void CStartupScene::OnAgeVerified(CKeloLatentResult* pResult)
{
    // The start goes on whatever the outcome; IsUnderAge and ShowCity ask CTerms again when the
    // age matters.
    StopWaiting(pResult);
    StartPreload();
}

void CStartupScene::StartPreload()
{
    Step("preload");
    (void)m_preload.Start();
    // The list is filled after Start and before the first tick, as PreloadNext moves on once the
    // list is complete.
    CCityScene::AddPreloadResources(m_preload);
    m_preload.AddAtlas("GUI/loadingScreens.plist", 0);
    m_preload.AddImage("GUI/background_loading.jpg", 0);
    schedule(SG_SCHEDULE_SELECTOR(CStartupScene::PreloadTick), kPreloadInterval);
    Progress(0.2f, "##IDS_PROGRESS_PREPARE##");
}

void CStartupScene::PreloadTick(float)
{
    const auto start = std::chrono::steady_clock::now();
    // The time is checked after each entry. With entries of 3 ms the checks come at 3, 6 and 9 ms,
    // so three are loaded in this frame; a single entry of 50 ms ends the frame's work alone.
    do
    {
        if (!PreloadNext())
        {
            // Unscheduled before the next step, or the following frame would start the controller
            // a second time.
            unschedule(SG_SCHEDULE_SELECTOR(CStartupScene::PreloadTick));
            StartController();
            return;
        }
    } while (std::chrono::steady_clock::now() - start < kPreloadBudget);
}

bool CStartupScene::PreloadNext()
{
    // The scene's own list goes first, then the director's, one entry a call; false means both are
    // used up.
    if (!m_preload.IsComplete())
    {
        if (m_preload.LoadNext() < 0)
            g_pLogFunc("WARN", "CStartupScene: a preload entry could not be loaded; skipped");
        // The preload covers 0.2 to 0.5 of the bar: 50 percent gives 0.2 + 0.3 * 0.5 = 0.35.
        Progress(0.2f + 0.3f * static_cast<float>(m_preload.GetPercent()) / 100.0f, nullptr);
        return true;
    }
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (pDirector == nullptr || pDirector->GetPreloadList().empty())
        return false;
    (void)pDirector->ProcessPreload();
    return true;
}

void CStartupScene::StartController()
{
    Step("controller start");
    // Also the entry point of a retry, which comes here with the batch closed by ShowError.
    HoldSaves();
    CGameService* pService = CGameService::GetInstance();
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    if (pService == nullptr || pConfig == nullptr)
    {
        ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##");
        return;
    }
    CKeloServer::SStartupInfo info;
    info.serverType = m_nServerKind;
    info.appId = pConfig->m_environment.appID;
    info.serverURL = pConfig->m_environment.serverURL;
    info.maxBatchSize = pConfig->m_environment.serverMaxBatchSize;
    WaitFor(pService->Startup(info), &CStartupScene::OnStartup);
}

void CStartupScene::OnStartup(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    Step("client version");
    auto* pStartup = static_cast<TKeloLatentResult<CGameService::TConnectResult>*>(pResult);
    // The status is read from a failed result too, because a refused version tells through it
    // whether an update is required. A result that is not ready gives 0.
    const int nStatus = pResult->IsReady() ? *pStartup->GetResult() : 0;
    if (CKeloLatentResult::IsDone(pResult))
    {
        if (nStatus == CGameService::kVersionNewerExists)
        {
            ShowOptionalUpdate();
            return;
        }
        CGameService* pService = CGameService::GetInstance();
        const std::string strStored = pService->GetKeyValueStore()->GetString("serverAppID", "");
        CKeloServer* pServer = CKeloServer::GetInstance();
        // The stored app ID guards against using data of one environment with another. With
        // nothing stored there is nothing to conflict with, so the login starts directly.
        if (strStored.empty() || (pServer && strStored == pServer->GetAppID()))
            StartLogin();
        else
            ShowEnvironmentMismatch();
        return;
    }
    // An update that is required gets its own popup with the store link; any other refusal of the
    // version is shown as a blocked client, and all remaining errors as a failed login.
    if (pResult->GetError() == CGameService::kStartupVersionRefused && nStatus == CGameService::kVersionUpdateRequired)
        ShowRequiredUpdate();
    else if (pResult->GetError() == CGameService::kStartupVersionRefused)
        ShowError("##IDS_STARTUP_CLIENT_BLOQUED##");
    else
        ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##");
}

void CStartupScene::OpenAppLink()
{
    if (CGlobalConfig* pConfig = CGlobalConfig::GetInstance())
        CGameService::OpenURL(pConfig->m_appConfig.client_versions.app_link, "the store link");
}

void CStartupScene::ShowOptionalUpdate(float)
{
    // Called directly the first time and by the scheduler afterwards, which is why the method
    // takes a float it does not use.
    WaitForPlayer(IStartupPopups::Get().ShowConfirmation("##IDS_CONFIG_INFO##", "##IDS_STARTUP_NEW_CLIENT_REQUIRED_2##",
                                                         "##IDS_STARTUP_NEW_CLIENT_DOWNLOAD##", "##IDS_BT_BACK##"),
                  &CStartupScene::OnOptionalUpdate);
}

void CStartupScene::OnOptionalUpdate(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    // IsDone is tested before the answer is read, as a failed popup carries no choice. Accepting
    // opens the store and asks again after 0.3 seconds; declining, or a popup that fails, goes on
    // to the login with the present client.
    if (CKeloLatentResult::IsDone(pResult) && *static_cast<TKeloLatentResult<bool>*>(pResult)->GetResult())
    {
        OpenAppLink();
        scheduleOnce(SG_SCHEDULE_SELECTOR(CStartupScene::ShowOptionalUpdate), kShortDelay);
        return;
    }
    StartLogin();
}

void CStartupScene::ShowEnvironmentMismatch(float)
{
    WaitForPlayer(IStartupPopups::Get().ShowConfirmation("##IDS_STARTUP_ENV_MISMATCH_TITLE##",
                                                         "##IDS_STARTUP_ENV_MISMATCH##", "##IDS_BT_CONTINUE##",
                                                         "##IDS_BT_BACK##"),
                  &CStartupScene::OnEnvironmentMismatch);
}

void CStartupScene::OnEnvironmentMismatch(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    // Only an accepted warning leads to the login. Declining or a failed popup brings the question
    // back after the short delay.
    if (CKeloLatentResult::IsDone(pResult) && *static_cast<TKeloLatentResult<bool>*>(pResult)->GetResult())
        StartLogin();
    else
        scheduleOnce(SG_SCHEDULE_SELECTOR(CStartupScene::ShowEnvironmentMismatch), kShortDelay);
}

void CStartupScene::ShowRequiredUpdate(float)
{
    WaitForPlayer(IStartupPopups::Get().ShowBasic("##IDS_CONFIG_INFO##", "##IDS_STARTUP_NEW_CLIENT_REQUIRED##",
                                                  "##IDS_STARTUP_NEW_CLIENT_DOWNLOAD##"),
                  &CStartupScene::OnRequiredUpdate);
}

void CStartupScene::OnRequiredUpdate(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    if (CKeloLatentResult::IsDone(pResult) && *static_cast<TKeloLatentResult<bool>*>(pResult)->GetResult())
        OpenAppLink();
    // Scheduled for either answer: no path leads from here to the login, since this client version
    // was refused.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CStartupScene::ShowRequiredUpdate), kShortDelay);
}

void CStartupScene::StartLogin()
{
    Step("login");
    CGameService* pService = CGameService::GetInstance();
    KeloServer::CKeloServer::SLoginCredentials credentials = pService->GetCredentials();
    CKeloKeyValueStore* pStore = pService->GetKeyValueStore();
    // The store may be missing; the stored credentials are then used without asking.
    if (pStore != nullptr && pStore->GetBool("alwaysLoginPopup", false))
    {
#if GAME_DEVELOPER
        // The developers choose the credentials, starting from the stored ones.
        WaitForPlayer(IStartupPopups::Get().ShowDebugLogin(credentials), &CStartupScene::OnDebugLogin);
        return;
#else
        g_pLogFunc("INFO", "CStartupScene: \"alwaysLoginPopup\" is set; the developers' login is not in this build");
#endif
    }
    // An empty type means that no login is stored. The internal login with the token of the local
    // configuration takes its place, with an empty secret when there is no configuration.
    if (credentials.strType.empty())
    {
        credentials.strType = "internal";
        CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
        credentials.strSecret = pConfig ? pConfig->m_localConfig.internalLoginToken : std::string();
    }
    ConnectWith(credentials);
}

void CStartupScene::OnDebugLogin(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    // A login popup that fails ends in the error popup, so the whole connection is tried again
    // from StartController.
    if (!CKeloLatentResult::IsDone(pResult))
    {
        ShowError("##IDS_STARTUP_INVALID_CREDENTIALS##");
        return;
    }
    ConnectWith(*static_cast<TKeloLatentResult<KeloServer::CKeloServer::SLoginCredentials>*>(pResult)->GetResult());
}

void CStartupScene::ConnectWith(const KeloServer::CKeloServer::SLoginCredentials& credentials)
{
    Step("connect");
    CGameService* pService = CGameService::GetInstance();
    // Connect takes no arguments, so the credentials have to be set in the service before it is
    // called. OnNewGame comes back here as well, with the credentials already held.
    pService->SetCredentials(credentials);
    WaitFor(pService->Connect(), &CStartupScene::OnConnected);
    Progress(0.5f, "##IDS_PROGRESS_LOGIN##");
}

void CStartupScene::OnConnected(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    if (!CKeloLatentResult::IsDone(pResult))
    {
        // An unknown account is the one error that asks the player something; the others stop the
        // start with a text of their own.
        switch (pResult->GetError())
        {
        case CGameService::kConnectFailed:
            ShowError("##IDS_STARTUP_ERROR_CREATING_USER##");
            return;
        case CGameService::kConnectRefused:
            ShowError("##IDS_STARTUP_INVALID_CREDENTIALS##");
            return;
        case CGameService::kConnectNoUserInfo:
            ShowError("##IDS_STARTUP_ERROR_LOADING_USER_INFO##");
            return;
        case CGameService::kConnectNoInternalToken:
            ShowError("##LOGIN_ERROR_INTERNALTOKEN2##");
            return;
        case CGameService::kConnectUnknownAccount:
            WaitForPlayer(IStartupPopups::Get().ShowAccountAssociate(), &CStartupScene::OnAccountAssociate);
            return;
        default:
            ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##");
            return;
        }
    }
    KeloServer::CUserInfo* pUser = CKeloServer::GetInstance()->GetLoggedUser();
    // Without a logged user there is nothing to store, and an approved one needs no further
    // change, so both skip straight to the download.
    if (pUser == nullptr || pUser->custom.count("credentialsApproved") != 0)
    {
        StartDownload();
        return;
    }
    // Set before either branch, because both the mail popup and the direct way end in StoreUser,
    // which sends the custom values.
    pUser->custom["underAge"] = IsUnderAge() ? "true" : "false";
    auto it = pUser->custom.find("emailDeletedPopupPending");
    if (it != pUser->custom.end() && it->second == "true")
        WaitForPlayer(IStartupPopups::Get().ShowMailConfirm(), &CStartupScene::OnMailConfirmed);
    else
        StoreUser();
}

void CStartupScene::OnAccountAssociate(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    // A true answer starts no further step here. A false one tries the login again, while a failed
    // popup is told apart below and shows an error.
    if (CKeloLatentResult::IsDone(pResult) && *static_cast<TKeloLatentResult<bool>*>(pResult)->GetResult())
        return;
    // Without the association popup the error popup stands in its place.
    if (!CKeloLatentResult::IsDone(pResult))
    {
        ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##");
        return;
    }
    StartLogin();
}

void CStartupScene::OnMailConfirmed(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    // The registration's popups stay open without a game to return to: the start-up closes them before it goes on.
    PopToFirstLayer();
    KeloServer::CUserInfo* pUser = CKeloServer::GetInstance()->GetLoggedUser();
    if (pUser)
    {
        // The pending mark is cleared even when the popup failed, so this account is not asked
        // again. The approval is set only when it was done; otherwise the next start stores the
        // user once more.
        pUser->custom["emailDeletedPopupPending"] = "false";
        if (CKeloLatentResult::IsDone(pResult))
            pUser->custom["credentialsApproved"] = "true";
    }
    StoreUser();
}

void CStartupScene::StoreUser()
{
    Step("store user");
    CKeloServer* pServer = CKeloServer::GetInstance();
    KeloServer::CUserInfo* pUser = pServer->GetLoggedUser();
    // The user is looked up again, as a popup may have been open since the connection; a missing
    // one fails the step instead of being dereferenced.
    WaitFor(pUser ? pServer->ChangeUser(*pUser) : CKeloLatentResult::FailShared(), &CStartupScene::OnUserStored);
}

void CStartupScene::OnUserStored(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    if (CKeloLatentResult::IsDone(pResult))
        StartDownload();
    else
        ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##");
}

void CStartupScene::StartDownload(CKeloLatentResult*)
{
    Step("download");
    Progress(0.6f, "##IDS_PROGRESS_DOWNLOAD##");
    CGameContentMgr* pContent = CGameService::GetInstance()->GetContentMgr();
    // A missing content manager is treated like a failed download and ends in the error popup.
    WaitFor(pContent ? pContent->BeginContentUpdate() : CKeloLatentResult::FailShared(), &CStartupScene::OnDownloaded);
}

void CStartupScene::OnDownloaded(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    if (!CKeloLatentResult::IsDone(pResult))
    {
        ShowError("##IDS_DIN_DOWNLOAD_FAIL##");
        return;
    }
    // The result is not looked at: the start goes on even if the payments cannot be initialised.
    if (CPaymentsService* pPayments = CGameService::GetInstance()->GetPaymentsService())
        (void)pPayments->Init();
    Progress(0.9f, "##IDS_PROGRESS_LOADGAME##");
    // Loading starts from the scheduler 0.3 seconds later, which leaves frames to draw the new
    // status text before the work begins.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CStartupScene::StartLoad), kShortDelay);
}

void CStartupScene::StartLoad(float)
{
    Step("load");
    WaitFor(CGameService::GetInstance()->LoadGame(), &CStartupScene::OnLoaded);
}

void CStartupScene::OnLoaded(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    if (CKeloLatentResult::IsDone(pResult))
    {
        EnterWorld();
        return;
    }
    // Only these two errors lead to a new game. With any other load error a game may well exist,
    // so the start stops instead of creating one over it.
    if (pResult->GetError() == kNoMainDataID || pResult->GetError() == kMainDataMissing)
    {
        Step("new game");
        WaitFor(CGameService::GetInstance()->NewGame("limbo"), &CStartupScene::OnNewGame);
        return;
    }
    ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##");
}

void CStartupScene::OnNewGame(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    if (CKeloLatentResult::IsDone(pResult))
    {
        CGameDataMgr* pData = CGameDataMgr::GetInstance();
        CGameWorldData* pWorld = pData != nullptr ? pData->GetWorldData() : nullptr;
        // The first run is skipped on the data before EnterWorld creates the world from it, and
        // only for a game just created, so a loaded game is never changed by the flag.
        if (g_bSkipFirstRun && pWorld != nullptr && pWorld->GetCityData() != nullptr)
        {
            pWorld->GetCityData()->SkipFirstRun();
            NameClub(pWorld->GetPlayerData());
        }
        EnterWorld();
    }
    else if (pResult->GetError() == kRecordDeclined)
        ConnectWith(CGameService::GetInstance()->GetCredentials());
    else
        ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##");
}

void CStartupScene::EnterWorld()
{
    Step("world");
    CGameService* pService = CGameService::GetInstance();
    (void)pService->CreateWorld();
    // A new game is created in "limbo" and stays there until a world is chosen, so a game found in
    // any other universe skips the choice.
    if (pService->GetUniverse() != "limbo")
    {
        GiveCreationGems();
        return;
    }
    WaitForPlayer(IStartupPopups::Get().ShowUniverseJoin(IGameLocalization::Get().GetLanguageType()),
                  &CStartupScene::OnUniverseChosen);
}

void CStartupScene::OnUniverseChosen(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    if (!CKeloLatentResult::IsDone(pResult))
    {
        ShowError("##IDS_STARTUP_CANNOT_CHANGE_UNIVERSE##");
        return;
    }
    // Copied out of the result, whose popup object may reuse it for a later answer.
    const std::string strUniverse = *static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult();
    WaitFor(CGameService::GetInstance()->ChangeUniverse(strUniverse), &CStartupScene::OnUniverseChanged);
}

void CStartupScene::OnUniverseChanged(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    if (CKeloLatentResult::IsDone(pResult))
        GiveCreationGems();
    else
        ShowError("##IDS_STARTUP_CANNOT_CHANGE_UNIVERSE##");
}

void CStartupScene::GiveCreationGems()
{
    Step("creation gems");
    KeloServer::CUserInfo* pUser = CKeloServer::GetInstance()->GetLoggedUser();
    auto it = pUser ? pUser->authentications.find("email") : decltype(pUser->authentications.end()){};
    // The null test must come first: without a user the iterator is only value-initialised and may
    // not be compared.
    if (pUser == nullptr || it == pUser->authentications.end())
    {
        RefreshRanking();
        return;
    }
    CGameService* pService = CGameService::GetInstance();
    // A missing user ID is filled from the address kept on the device before the command runs.
    if (it->second.userId.empty())
        it->second.userId = pService->GetKeyValueStore()->GetString("email", "");
    CMainData* pMain = pService->GetDataMgr()->GetMainData();
    // Gems are given once: when the main data already marks them as given, the step is left out.
    if (pMain == nullptr || pMain->GetInitialGems())
    {
        RefreshRanking();
        return;
    }
    CGameCmdGiveCreationGems::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.blockInput = false;
    CKeloLatentResult* pGems = pService->GetCmdMgr()->AddCommand<CGameCmdGiveCreationGems>(info);
    // The gems' save keeps the game on the device at the end of the running save batch: the start-up's own batch
    // is written now, or the step would wait for itself.
    WriteSaves();
    WaitFor(OrFailed(pGems), &CStartupScene::RefreshRanking);
}

void CStartupScene::RefreshRanking(CKeloLatentResult* pResult)
{
    // A null result means that the gems step was skipped. A failed gems command stops the start,
    // unlike the refreshes that follow, because it concerns the player's own saved game.
    if (pResult)
    {
        StopWaiting(pResult);
        if (!CKeloLatentResult::IsDone(pResult))
        {
            ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##");
            return;
        }
    }
    Step("refreshes");
    // Reopens the batch that the gems step closed; on the way without gems it is still open and
    // this has no effect.
    HoldSaves();
    // Holds for the refreshes up to CheckPurchases, which turns it off again; ShowError and
    // Cleanup do the same if the chain ends earlier.
    SkipFailedReads(true);
    CRankingMgr* pRanking = CGameWorld::GetRankingMgr();
    WaitFor(OrFailed(pRanking ? pRanking->RefreshRanking() : nullptr), &CStartupScene::RefreshDuels);
}

void CStartupScene::RefreshDuels(CKeloLatentResult* pResult)
{
    // Each refresh is closed by the method that starts the next one, so they run strictly one
    // after another and the name passed here is that of the previous step.
    EndRefresh(pResult, "ranking");
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    WaitFor(OrFailed(pDuels ? pDuels->SearchDuelReports() : nullptr), &CStartupScene::RefreshEvents);
}

void CStartupScene::RefreshEvents(CKeloLatentResult* pResult)
{
    EndRefresh(pResult, "duel reports");
    CEventMgr* pEvents = CGameWorld::GetEventMgr();
    WaitFor(OrFailed(pEvents ? pEvents->RefreshEvents() : nullptr), &CStartupScene::RefreshActiveUsers);
}

void CStartupScene::RefreshActiveUsers(CKeloLatentResult* pResult)
{
    EndRefresh(pResult, "events");
    CServersConfig* pServers = CServersConfig::GetInstance();
    // Read only now, after a possible change of universe, so the users of the world finally joined
    // are asked for.
    const std::string strUniverse = CGameService::GetInstance()->GetUniverse();
    WaitFor(OrFailed(pServers ? pServers->RefreshActiveUsers(strUniverse) : nullptr), &CStartupScene::CheckPurchases);
}

void CStartupScene::CheckPurchases(CKeloLatentResult* pResult)
{
    EndRefresh(pResult, "active users");
    // Turned off before the purchase check, whose reads are not among those that may be skipped.
    SkipFailedReads(false);
    Step("purchases");
    Progress(1.0f, "##IDS_PROGRESS_START##");
    CGameService* pService = CGameService::GetInstance();
    CMainData* pMain = pService->GetDataMgr()->GetMainData();
    // Once the main data has the mark, later starts go straight to the city after a second with
    // the bar's target at its end.
    if (pMain && pMain->GetBoolProp("purchasesChecked"))
    {
        scheduleOnce(SG_SCHEDULE_SELECTOR(CStartupScene::ShowCity), kCityDelay);
        return;
    }
    CGameCommand::TInitInfoBase info;
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    WaitFor(OrFailed(pService->GetCmdMgr()->AddCommand<CGameCmdCheckSomePurchaseDone>(info)),
            &CStartupScene::OnPurchasesChecked);
}

void CStartupScene::OnPurchasesChecked(CKeloLatentResult* pResult)
{
    // The outcome is not tested: a failed purchase check does not keep the player from the city.
    StopWaiting(pResult);
    scheduleOnce(SG_SCHEDULE_SELECTOR(CStartupScene::ShowCity), kCityDelay);
}

void CStartupScene::ShowCity(float)
{
    Step("city");
    CTerms* pTerms = CTerms::GetInstance();
    // The chats start only for a player whose age is verified; a pending or failed verification
    // leaves them off.
    if (pTerms && pTerms->IsAgeVerified())
        (void)CGameService::GetInstance()->StartChats();
    if (CGameViewDirector* pDirector = CGameViewDirector::Get())
        pDirector->ReplaceScene(CCityScene::create(CGameScene::TInitInfo()));
    // The saved game on the device could not be read and was kept aside: the player is told once, on the city.
    if (CGameService::GetInstance()->TakeStoreKeptAside())
        (void)IStartupPopups::Get().ShowError(IGameLocalization::Get().Localize(kStoreKeptAside));
    // The start ends with the game on the device, as the start left it: a new game too, its first run skipped.
    (void)CGameService::GetInstance()->KeepGameOnDevice();
    // Last, so that what KeepGameOnDevice saves still falls into the start-up's batch and is
    // written with it.
    WriteSaves();
}

void CStartupScene::ShowError(const char* szKey)
{
    // While one error is shown, further ones are dropped, so a chain cannot stack popups or
    // schedule two retries.
    if (m_bErrorPopupShown)
        return;
    m_bErrorPopupShown = true;
    SkipFailedReads(false);
    g_pLogFunc("INFO", "CStartupScene: the start-up stopped at the step %s: %s", m_strStep.c_str(), szKey);
    WriteSaves();
    // Uses WaitFor and not WaitForPlayer: the batch stays closed after the answer, and
    // StartController opens a new one on the retry.
    WaitFor(IStartupPopups::Get().ShowError(IGameLocalization::Get().Localize(szKey)), &CStartupScene::OnErrorClosed);
}

void CStartupScene::OnErrorClosed(CKeloLatentResult* pResult)
{
    StopWaiting(pResult);
    // The retry runs from the scheduler, so a popup that closes at once never nests the chain in itself.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CStartupScene::Retry), 0.0f);
}

void CStartupScene::Retry(float)
{
    // Cleared before StartController, which can fail at once; with the flag still set its error
    // would be dropped and no retry would follow. The preload is not repeated.
    m_bErrorPopupShown = false;
    Progress(0.01f, "##IDS_PROGRESS_CONNECT##");
    StartController();
}
