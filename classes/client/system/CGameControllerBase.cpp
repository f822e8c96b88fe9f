/*
 * Opens and closes the client's two stores and, on top of them, brings the server interface,
 * session, content manager and data manager up and down. Init opens the stores and may move old
 * keys from the user defaults into the key-value store; Start then builds the rest, and Stop and
 * Shutdown undo the two levels. m_bInitialised and m_bStarted record which level is up. Both are
 * set before the work begins, so a failure halfway can be undone by the ordinary Shutdown or Stop,
 * which return early when their flag is false.
 */
#include "classes/client/system/CGameControllerBase.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/classes/core/CKeloWriteFailures.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServerBrev.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"

#include <cstring>

using KeloServer::CKeloServer;

CGameControllerBase::CGameControllerBase() = default;

CGameControllerBase::~CGameControllerBase()
{
    // A subclass's own parts are gone by now; it shuts down in its own destructor first.
    CGameControllerBase::Shutdown();
}

CKeloUserDefaults* CGameControllerBase::CreateUserDefaults()
{
    // Ownership passes to the caller as a raw pointer; Init puts it straight into a unique_ptr.
    return CKeloUserDefaults_linux::Create().release();
}

CKeloKeyValueStore* CGameControllerBase::CreateKeyValueStore(const char* szFileName)
{
    return CKeloKeyValueStore_linux::Create(szFileName).release();
}

bool CGameControllerBase::Init()
{
    // Shutdown is virtual, so a second Init also takes down what a subclass had started before the
    // stores are opened again.
    Shutdown();
    // The failed writes the exit tells of are this session's.
    CKeloWriteFailures::Clear();
    m_bInitialised = true;
    m_pContentMgr.reset();
    m_pDataMgr.reset();
    m_pSession = nullptr;
    m_bStarted = false;
    m_pUserDefaults.reset(CreateUserDefaults());
    m_pStore.reset(CreateKeyValueStore(kStoreFile));
    m_bStoreKeptAside = m_pStore && !m_pStore->GetKeptAsideName().empty();
    if (m_pUserDefaults && m_pStore && m_pStore->IsInitialized())
    {
        // The old keys move only into a store without data, and only when the defaults hold an
        // authType, so newer values in the store are not overwritten.
        if (!m_pStore->HasData() && !m_pUserDefaults->GetString("authType", "").empty())
            MoveOldKeys();
        // A start finds the user defaults as the store's last write left them, or the store repairs them.
        if (auto* pDefaults = dynamic_cast<CKeloUserDefaults_linux*>(m_pUserDefaults.get()))
            pDefaults->KeepCopyIn(m_pStore.get());
    }
    else
    {
        g_pLogFunc("ERROR", "CGameControllerBase::Init(): the user defaults or the store \"%s\" cannot be opened",
                   kStoreFile);
        Shutdown();
    }
    return m_bInitialised;
}

bool CGameControllerBase::TakeStoreKeptAside()
{
    const bool bKeptAside = m_bStoreKeptAside;
    m_bStoreKeptAside = false;
    return bKeptAside;
}

void CGameControllerBase::StartStoreAnew(const char* szKind)
{
    if (m_pStore == nullptr)
        return;
    (void)m_pStore->StartAnew(szKind);
    m_bStoreKeptAside = true;
}

void CGameControllerBase::MoveOldKeys()
{
    for (const char* szKey : kMovedKeys)
    {
        // This key is a bool in the user defaults but text in the store, so it is written as
        // "true" or "false"; a missing one becomes "false".
        if (std::strcmp(szKey, "alwaysLoginPopup") == 0)
        {
            m_pStore->SetString(szKey, m_pUserDefaults->GetBool(szKey, false) ? "true" : "false");
            continue;
        }
        std::string strValue = m_pUserDefaults->GetString(szKey, "");
        // The user defaults hold this value encrypted, so it is decrypted before it goes to the
        // store.
        if (std::strcmp(szKey, "mainData") == 0)
        {
            std::string strPlain;
            DecryptString(strValue, strPlain);
            strValue = strPlain;
        }
        m_pStore->SetString(szKey, strValue);
    }
    if (!m_pStore->SaveToFile())
        g_pLogFunc("ERROR", "CGameControllerBase::Init(): the store \"%s\" cannot be written", kStoreFile);
    m_pUserDefaults->RemoveAll();
    if (!m_pUserDefaults->Synchronize())
        g_pLogFunc("ERROR", "CGameControllerBase::Init(): the user defaults cannot be written");
}

int CGameControllerBase::Shutdown()
{
    if (!m_bInitialised)
        return 0;
    // Stop comes before the stores go, because StartServer may have handed the offline back end a
    // raw pointer to the user defaults.
    if (m_bStarted)
        Stop();
    // Init handed the defaults a raw pointer to the store, so they are released before it.
    m_pUserDefaults.reset();
    m_pStore.reset();
    m_bInitialised = false;
    return 0;
}

bool CGameControllerBase::Start(const CKeloServer::SStartupInfo& info)
{
    Stop();
    m_bStarted = true;
    // The server, content and data parts are attempted even if an earlier one fails, and the
    // results are judged together below.
    const bool bServer = StartServer(info);
    m_pSession = CreateSession();
    const bool bContent = StartContent();
    m_pDataMgr = std::make_unique<CGameDataMgr>();
    const bool bData = m_pDataMgr->Init();
    if (!bServer || !bContent || !bData)
        Stop();
    return m_bStarted;
}

bool CGameControllerBase::StartServer(const CKeloServer::SStartupInfo& info)
{
    bool bServer = false;
    if (ms_backEndMaker)
        bServer = CKeloServer::Startup(ms_backEndMaker(info), info);
    else if (info.serverType == KeloServer::SERVER_TYPE_REST)
        bServer = CKeloServer::Startup(std::make_unique<KeloServer::CKeloServerBrev>(ms_transport), info);
    else
        bServer = CKeloServer::Startup(info);
    if (bServer && info.serverType == KeloServer::SERVER_TYPE_OFFLINE)
    {
        // ms_backEndMaker can supply another class for the offline type, so the cast may give null
        // and the defaults are then not passed on.
        if (auto* pOffline = dynamic_cast<KeloServer::CKeloServerDummy*>(CKeloServer::GetInstance()))
            pOffline->SetUserDefaults(m_pUserDefaults.get());
    }
    if (!bServer)
        g_pLogFunc("ERROR", "CGameControllerBase::Start(): the server interface cannot start (type %d)",
                   info.serverType);
    return bServer;
}

bool CGameControllerBase::StartContent()
{
    // The definitions are read at the end of the start-up's content update, not here.
    m_pContentMgr = std::make_unique<CGameContentMgr>();
    m_pContentMgr->SetBundleDir(CKeloPlatformPaths::GetBundleDir());
    return m_pContentMgr->Init();
}

int CGameControllerBase::Stop()
{
    if (!m_bStarted)
        return 0;
    CKeloServer::Shutdown();
    // The records point at their definitions: they go first (a keep still waiting writes them as it goes).
    m_pDataMgr.reset();
    m_pContentMgr.reset();
    // The base knows the session only as a forward-declared type, so the subclass that created it
    // also deletes it.
    if (m_pSession)
        DeleteSession(m_pSession);
    m_pSession = nullptr;
    m_bStarted = false;
    return 0;
}
