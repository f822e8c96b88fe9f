#include "classes/client/system/CGameControllerBase.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/client/system/CGameSession.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"

#include <utility>

using KeloServer::CKeloServer;

namespace
{
CGameControllerBase::BackEndMaker& Maker()
{
    static CGameControllerBase::BackEndMaker s_maker;
    return s_maker;
}

// The text keys moved from an older client's user defaults, in writing order ("alwaysLoginPopup" is a bool and
// "mainData" was kept scrambled).
const char* const kMovedTextKeys[] = {"authID",        "authIDSuccess",  "authType",    "authTypeSuccess",
                                      "hashedPassword", "hashedPasswordSuccess", "inbox", "lastMailUser",
                                      "lastUserID",    "mainData",       "rankingJson", "readEmails",
                                      "serverAppID",   "sessionToken"};
} // namespace

CGameControllerBase::~CGameControllerBase()
{
    CGameControllerBase::Shutdown();
}

static std::filesystem::path& BundleDir()
{
    static std::filesystem::path s_bundleDir;
    return s_bundleDir;
}

void CGameControllerBase::SetBundleDir(const std::filesystem::path& bundleDir)
{
    BundleDir() = bundleDir;
}

void CGameControllerBase::SetBackEndMaker(BackEndMaker maker)
{
    Maker() = std::move(maker);
}

CKeloUserDefaults* CGameControllerBase::CreateUserDefaults()
{
    return CKeloUserDefaults_linux::Create().release();
}

CKeloKeyValueStore* CGameControllerBase::CreateKeyValueStore(const char* szFileName)
{
    return CKeloKeyValueStore_linux::Create(szFileName).release();
}

bool CGameControllerBase::Init()
{
    Shutdown();
    m_bInitialised = true;
    m_pContentMgr = nullptr;
    m_pDataMgr = nullptr;
    m_pSession = nullptr;
    m_bStarted = false;
    m_pUserDefaults = CreateUserDefaults();
    m_pKeyValueStore = CreateKeyValueStore("GameData.dat");
    if (m_pUserDefaults == nullptr || m_pKeyValueStore == nullptr || !m_pKeyValueStore->IsInitialized())
    {
        g_pLogFunc("ERROR", "CGameControllerBase::Init(): the user defaults or the key-value store could not open");
        Shutdown();
        return m_bInitialised;
    }
    if (!m_pKeyValueStore->HasData() && !m_pUserDefaults->GetString("authType", "").empty())
        MoveOldKeys();
    return m_bInitialised;
}

void CGameControllerBase::MoveOldKeys()
{
    m_pKeyValueStore->SetString("alwaysLoginPopup",
                                m_pUserDefaults->GetBool("alwaysLoginPopup", false) ? "true" : "false");
    for (const char* szKey : kMovedTextKeys)
    {
        std::string strValue = m_pUserDefaults->GetString(szKey, "");
        if (std::string(szKey) == "mainData")
        {
            std::string strPlain;
            DecryptString(strValue, strPlain);
            strValue = strPlain;
        }
        m_pKeyValueStore->SetString(szKey, strValue);
    }
    if (!m_pKeyValueStore->SaveToFile())
        g_pLogFunc("ERROR", "CGameControllerBase::Init(): the moved keys could not be written");
    m_pUserDefaults->RemoveAll();
    if (!m_pUserDefaults->Synchronize())
        g_pLogFunc("ERROR", "CGameControllerBase::Init(): the emptied user defaults could not be written");
}

int CGameControllerBase::Shutdown()
{
    if (!m_bInitialised)
        return 0;
    if (m_bStarted)
        Stop();
    delete m_pUserDefaults;
    m_pUserDefaults = nullptr;
    delete m_pKeyValueStore;
    m_pKeyValueStore = nullptr;
    m_bInitialised = false;
    return 0;
}

bool CGameControllerBase::StartServer(const CKeloServer::SStartupInfo& info)
{
    bool bOk = Maker() ? CKeloServer::Startup(Maker()(info), info) : CKeloServer::Startup(info);
    if (bOk && info.serverType == KeloServer::SERVER_TYPE_OFFLINE)
    {
        if (auto* pOffline = dynamic_cast<KeloServer::CKeloServerDummy*>(CKeloServer::GetInstance()))
            pOffline->SetUserDefaults(m_pUserDefaults);
    }
    return bOk;
}

bool CGameControllerBase::Start(const CKeloServer::SStartupInfo& info)
{
    Stop();
    m_bStarted = true;
    bool bServer = StartServer(info);
    m_pSession = new CGameSession();
    m_pContentMgr = new CGameContentMgr();
    m_pContentMgr->SetBundleDir(BundleDir());
    bool bContent = m_pContentMgr->Init();
    if (bContent)
        m_pContentMgr->ReloadAll();
    m_pDataMgr = new CGameDataMgr();
    bool bData = m_pDataMgr->Init();
    if (!bServer || !bContent || !bData)
    {
        g_pLogFunc("ERROR", "CGameControllerBase::Start(): failed: server %d, content %d, data %d", bServer, bContent,
                   bData);
        Stop();
    }
    return m_bStarted;
}

int CGameControllerBase::Stop()
{
    if (!m_bStarted)
        return 0;
    CKeloServer::Shutdown();
    delete m_pContentMgr;
    m_pContentMgr = nullptr;
    delete m_pDataMgr;
    m_pDataMgr = nullptr;
    delete m_pSession;
    m_pSession = nullptr;
    m_bStarted = false;
    return 0;
}
