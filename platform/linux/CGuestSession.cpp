#include "platform/linux/CGuestSession.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/core/CSHA256.h"
#include "KeloFramework/classes/server/CKeloServerBrev.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "platform/linux/CStartupNote.h"

#include <cstdio>
#include <memory>
#include <type_traits>

using KeloServer::CKeloServer;

namespace
{
const int kDataVersion = 21;

// The value type of an outcome of a result without a value.
struct SNoValue
{
};

// What a result delivered to its listener (the result itself is destroyed right after).
template <typename T> class TOutcome
{
public:
    bool bReady = false;
    bool bDone = false;
    int nError = 0;
    T value{};

    void OnComplete(CKeloLatentResult* pResult)
    {
        bReady = true;
        bDone = pResult->GetState() == CKeloLatentObject::STATE_DONE;
        nError = pResult->GetError();
        if constexpr (!std::is_same_v<T, SNoValue>)
            value = *static_cast<TKeloLatentResult<T>*>(pResult)->GetResult();
    }
};

// Hex text of random bytes; empty when there is no random source.
std::string RandomHex(size_t nBytes)
{
    std::string strBytes;
    if (!CKeloSecretDigest::RandomBytes(nBytes, strBytes))
        return "";
    return CSHA256::ToHex(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
}
} // namespace

CGuestSession::~CGuestSession()
{
    Stop();
}

bool CGuestSession::Start(const CKeloServer::SStartupInfo& info, const std::string& strCaFile,
                          CKeloUserDefaults* pDefaults, CKeloKeyValueStore* pStore)
{
    m_pStore = pStore;
    // From here Stop shuts the instance down, also one whose start failed.
    m_bStarted = true;
    if (info.serverType == KeloServer::SERVER_TYPE_REST)
    {
        BrevCoreLib::BrevCore::SSettings transport;
        transport.caFile = strCaFile;
        if (!CKeloServer::Startup(std::make_unique<KeloServer::CKeloServerBrev>(transport), info))
            return false;
    }
    else
    {
        if (!CKeloServer::Startup(info))
            return false;
        static_cast<KeloServer::CKeloServerDummy*>(CKeloServer::GetInstance())->SetUserDefaults(pDefaults);
    }
    CKeloServer::GetInstance()->RegisterEntityType(CStartupNote::kEntityType, false, false);
    CKeloStorageMgr::SInitInfo storageInfo;
    storageInfo.dataVersion = kDataVersion;
    return m_storageMgr.Init(storageInfo);
}

void CGuestSession::Stop()
{
    if (!m_bStarted)
        return;
    m_bStarted = false;
    if (m_storageMgr.IsOk())
        m_storageMgr.Release();
    if (CKeloServer::GetInstance())
        CKeloServer::GetInstance()->FlushQueues();
    CKeloServer::Shutdown();
}

template <typename Capture, typename Result>
bool CGuestSession::Await(Capture& capture, Result* pResult, const char* szWhat)
{
    AddListener(pResult, &capture, &Capture::OnComplete);
    for (int i = 0; i < kMaxFramesPerRequest && !capture.bReady; ++i, ++m_nFrames)
    {
        CKeloServer::GetInstance()->Update();
        if (!capture.bReady)
            CKeloServer::GetInstance()->WaitForReplies(kFrameWaitMs);
    }
    if (!capture.bReady)
        std::fprintf(stderr, "%s: no answer\n", szWhat);
    else if (!capture.bDone)
        std::fprintf(stderr, "%s: failed with error %d\n", szWhat, capture.nError);
    return capture.bReady && capture.bDone;
}

bool CGuestSession::Run()
{
    return LogIn() && SaveOrFindEntity();
}

bool CGuestSession::LogIn()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    CKeloServer::SLoginCredentials credentials;
    credentials.strType = "internal";
    credentials.strIdentifier = m_pStore->GetString(kDeviceIDKey, "");
    credentials.strSecret = m_pStore->GetString(kTokenKey, "");
    if (credentials.strIdentifier.empty() || credentials.strSecret.empty())
    {
        credentials.strIdentifier = RandomHex(16);
        credentials.strSecret = RandomHex(32);
        if (credentials.strSecret.empty())
        {
            std::fprintf(stderr, "no random source for the guest's token\n");
            return false;
        }
        TOutcome<KeloServer::CUserInfo> created;
        if (!Await(created, pServer->CreateUser(credentials), "creating the guest user"))
            return false;
        m_pStore->SetString(kDeviceIDKey, credentials.strIdentifier);
        m_pStore->SetString(kTokenKey, credentials.strSecret);
        std::printf("guest user created: %s\n", created.value.id.c_str());
    }
    TOutcome<CKeloServer::SLoginInfo> login;
    if (!Await(login, pServer->Login(credentials), "logging in"))
        return false;
    m_strUserID = login.value.user.id;
    std::printf("logged in as user %s\n", m_strUserID.c_str());
    return true;
}

bool CGuestSession::SaveOrFindEntity()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    TOutcome<KeloServer::CUserInfo> info;
    if (!Await(info, pServer->GetUserInfo(m_strUserID), "reading the user"))
        return false;
    KeloServer::CUserInfo user = info.value;
    CStartupNote note;
    auto it = user.custom.find("mainDataID");
    if (it != user.custom.end())
    {
        TOutcome<IStorableObject*> loaded;
        if (!Await(loaded, m_storageMgr.LoadEntity(CStartupNote::kEntityType, "", it->second.c_str(), &note),
                   "finding the saved entity"))
            return false;
        std::printf("entity found: %s %s (%s)\n", CStartupNote::kEntityType, it->second.c_str(),
                    note.m_strText.c_str());
        return true;
    }

    note.m_strText = "saved on the first run";
    TOutcome<std::string> created;
    if (!Await(created, m_storageMgr.CreateEntity(CStartupNote::kEntityType, &note, nullptr), "saving the entity"))
        return false;
    user.custom["mainDataID"] = created.value;
    TOutcome<SNoValue> changed;
    if (!Await(changed, pServer->ChangeUser(user), "keeping the entity's id with the user"))
        return false;
    std::printf("entity saved: %s %s (%s)\n", CStartupNote::kEntityType, created.value.c_str(), note.m_strText.c_str());
    return true;
}
