/*
 * Runs the life of the game service above its base class: it creates the game's managers after the
 * base has started the server, drives them from Update and deletes them before the base stops. The
 * managers are raw pointers owned here. Update carries out a requested stop or restart first, then
 * feeds the server, payments and mail, and reaches the session, commands and time only while a
 * game runs. The base class calls Stop and Shutdown virtually, so those calls come back through
 * the versions here.
 */
#include "classes/client/system/CGameService.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGameSession.h"
#include "classes/client/system/CGameTimeMgr.h"
#include "classes/client/system/CPaymentsService.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/IGameServiceView.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CChatMgr.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CPrivateChatMgr.h"

using KeloServer::CKeloServer;

namespace
{
CGameService* g_pInstance = nullptr;
}

CGameService::CGameService()
{
    // Only the first service registers itself; a later one does not displace it.
    if (g_pInstance == nullptr)
        g_pInstance = this;
}

CGameService::~CGameService()
{
    // This has to run before the base destructor: from there the virtual Stop and DeleteSession
    // would resolve to the base versions, and the managers and the session would not be deleted.
    CGameService::Shutdown();
    m_connectionLostListener.Disconnect();
    m_sessionErrorListener.Disconnect();
    m_maintenanceListener.Disconnect();
    m_popupClosedListener.Disconnect();
    if (g_pInstance == this)
        g_pInstance = nullptr;
}

CGameService* CGameService::GetInstance()
{
    // The system manager's service wins over the registered one, so SetInstance matters here only
    // when there is no system manager or its game service is not a CGameService.
    CSystemMgr* pSystem = CSystemMgr::GetInstance();
    if (auto* pService = pSystem ? dynamic_cast<CGameService*>(pSystem->GetGameService()) : nullptr)
        return pService;
    return g_pInstance;
}

CGameSession* CGameService::CreateSession()
{
    return new CGameSession();
}

void CGameService::DeleteSession(CGameSession* pSession)
{
    delete pSession;
}

CKeloTimeMgr* CGameService::GetTimeMgr()
{
    // Defined here rather than in the class because the conversion to CKeloTimeMgr needs the full
    // CGameTimeMgr type.
    return m_pTimeMgr;
}

void CGameService::SetInstance(CGameService* pService)
{
    g_pInstance = pService;
}

bool CGameService::Init()
{
    if (!CGameControllerBase::Init())
        return false;
    m_bGameLoaded = m_bGameRunning = m_bUpdatesSuspended = m_bLoggedIn = false;
    m_bRestartRequested = m_bSessionRestorePending = m_bConnectionLostPopupPending = m_bStopRequested = false;
    m_nLastSaveTime = 0;
    m_nPopupState = kPopupNone;
    // The pointers can simply be nulled: the base Init has already called the virtual Shutdown,
    // which deletes the managers of an earlier start.
    m_pTimeMgr = nullptr;
    m_pCmdMgr = nullptr;
    m_pRandomizer = nullptr;
    m_pPayments = nullptr;
    m_pWorld = nullptr;
    m_pChatMgr = nullptr;
    m_pPrivateChatMgr = nullptr;
    m_bPopupsAllowed = true;
    m_connectionLostListener.Connect(CKeloServer::ms_evConnectionLost, this, &CGameService::OnConnectionLost);
    m_sessionErrorListener.Connect(CKeloServer::ms_evSessionError, this, &CGameService::OnSessionError);
    m_maintenanceListener.Connect(CKeloServer::ms_evMaintenance, this, &CGameService::OnMaintenance);
    m_popupClosedListener.Connect(IGameServiceView::BasicImagePopupClosed(), this, &CGameService::OnServicePopupClosed);
    return IsInitialised();
}

bool CGameService::Start(const CKeloServer::SStartupInfo& info)
{
    if (!CGameControllerBase::Start(info))
        return IsStarted();
    m_pRandomizer = new CGameRandomizer();
    bool bOk = m_pRandomizer->Init();
    // The game's draws come from this one (a test may have registered its own).
    if (CGameRandomizer::GetInstance() == nullptr)
        CGameRandomizer::SetInstance(m_pRandomizer);
    m_pTimeMgr = new CGameTimeMgr();
    CKeloTimeMgr::SInitInfo timeInfo;
    timeInfo.m_nTickRate = 1;
    // Init stands on the left of && so that it runs even after an earlier failure; once one has
    // failed, bOk stays false.
    bOk = m_pTimeMgr->Init(timeInfo) && bOk;
    m_pCmdMgr = new CGameCmdMgr();
    bOk = m_pCmdMgr->Init() && bOk;
    m_pPayments = new CPaymentsService();
    m_pChatMgr = new CChatMgr();
    m_pPrivateChatMgr = new CPrivateChatMgr();
    // The server has to be up by now: LoadCredentials compares the stored app id with the
    // server's, and RegisterEntityTypes needs the instance.
    LoadCredentials();
    RegisterEntityTypes();
    if (!bOk)
    {
        g_pLogFunc("ERROR", "CGameService::Start(): a game manager did not initialise");
        Stop();
    }
    return IsStarted();
}

int CGameService::Stop()
{
    if (!IsStarted())
        return 0;
    if (m_bGameRunning)
        StopGame();
    delete m_pPrivateChatMgr;
    m_pPrivateChatMgr = nullptr;
    delete m_pChatMgr;
    m_pChatMgr = nullptr;
    delete m_pWorld;
    m_pWorld = nullptr;
    delete m_pTimeMgr;
    m_pTimeMgr = nullptr;
    delete m_pCmdMgr;
    m_pCmdMgr = nullptr;
    // A randomizer that someone else registered stays. Our own must be unregistered before the
    // delete, or GetInstance would return a dangling pointer.
    if (CGameRandomizer::GetInstance() == m_pRandomizer)
        CGameRandomizer::SetInstance(nullptr);
    delete m_pRandomizer;
    m_pRandomizer = nullptr;
    delete m_pPayments;
    m_pPayments = nullptr;
    // Startup gave both configurations the data manager's storage manager, and the base Stop below
    // destroys the data manager, so they let go of it first.
    if (CGlobalConfig* pConfig = CGlobalConfig::GetInstance())
        pConfig->SetStorageMgr(nullptr);
    if (CServersConfig* pServers = CServersConfig::GetInstance())
        pServers->SetStorageMgr(nullptr);
    return CGameControllerBase::Stop();
}

int CGameService::Shutdown()
{
    if (!IsInitialised())
        return 0;
    ResetResults();
    // Unlike in Stop, this call does not depend on m_bGameRunning. The base Shutdown then calls
    // the virtual Stop if the service is started, and closes the stores last.
    StopGame();
    return CGameControllerBase::Shutdown();
}

void CGameService::ResetResults()
{
    m_loadResult.Reset();
    m_startupResult.Reset();
    m_connectResult.Reset();
}

void CGameService::RegisterEntityTypes()
{
    struct SEntity
    {
        const char* szName;
        bool bVersioned;
        bool bOpen;
    };
    // Of these only appConfig and serversConfig are open; Startup loads both configurations before
    // Connect logs a user in.
    static const SEntity kEntities[] = {{"appConfig", false, true},
                                        {"serversConfig", false, true},
                                        {"transaction", false, false},
                                        {"mainData", false, false},
                                        {"socialNotification", false, false},
                                        {"LEAGUE", true, false},
                                        {"internalMail", false, false},
                                        {"internalMailOCC", true, false},
                                        {"chat", true, false},
                                        {"privateChat", true, false},
                                        {"chatLog", false, false},
                                        {"sharedProfile", false, false},
                                        {"sharedTeam", false, false},
                                        {"ranking", true, false},
                                        {"mailInbox", false, false},
                                        {"gameEvent", false, false},
                                        {"gameEventData", false, false},
                                        {"duelReport", false, false},
                                        {"mpBlackBoard", true, false},
                                        {"rankingEntity", false, false},
                                        {"offer", false, false},
                                        {"rankingEvent", true, false}};
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr)
        return;
    for (const SEntity& entity : kEntities)
        pServer->RegisterEntityType(entity.szName, entity.bVersioned, entity.bOpen);
}

void CGameService::Update(float fDt)
{
    if (!IsInitialised() || !IsStarted())
        return;
    if (m_bStopRequested)
    {
        // The flag is cleared first, and the frame ends here because Stop has deleted what the
        // lines below would use.
        m_bStopRequested = false;
        Stop();
        return;
    }
    if (m_bRestartRequested)
    {
        m_bRestartRequested = false;
        Restart();
        return;
    }
    // The server is updated without a running game too, as start-up and login happen before one
    // exists.
    if (CKeloServer* pServer = CKeloServer::GetInstance())
        pServer->Update();
    if (m_pPayments && m_pPayments->IsInitialized())
        m_pPayments->Update();
    CMainData* pMain = GetDataMgr() ? GetDataMgr()->GetMainData() : nullptr;
    if (pMain && pMain->GetMailMgrData())
        pMain->GetMailMgrData()->Update();
    if (m_bGameRunning && !m_bUpdatesSuspended)
    {
        GetSession()->Update();
        m_pCmdMgr->Update();
        m_pTimeMgr->Update(fDt);
    }
}

void CGameService::Restart()
{
    IGameServiceView::Get().RestartFromStartupScene();
    // The emptied session token makes the next Connect log in with the stored credentials instead
    // of validating the old session. The credentials themselves are not touched.
    ClearUserCache();
    if (!GetKeyValueStore()->SaveToFile())
        g_pLogFunc("ERROR", "CGameService::Update(): the key-value store could not be written");
    StopGame();
}

void CGameService::BlockInput()
{
    (void)IGameServiceView::Get().BlockInput();
}

void CGameService::UnblockInput()
{
    IGameServiceView::Get().UnblockInput();
}
