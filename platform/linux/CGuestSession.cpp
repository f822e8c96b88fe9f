/*
 * Logs a guest in to the game's server and sees that one stored entity is tied to it. Start brings
 * up the back end and the storage manager, Run logs in and then saves or finds the entity, and
 * Stop flushes and shuts down. Requests go through Await, which turns an asynchronous result into
 * a blocking call by updating the server until the outcome arrives, the connection is lost or time
 * runs out. The credentials in the key-value store and the entity's id in the user's record let a
 * later run find both again.
 */
#include "platform/linux/CGuestSession.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/core/CSHA256.h"
#include "KeloFramework/classes/server/CKeloServerBrev.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "platform/linux/CStartupNote.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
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
    // bReady tells that an answer came, bDone that it was a success; both are needed to tell a
    // refusal from silence.
    bool bReady = false;
    bool bDone = false;
    int nError = 0;
    T value{};

    void OnComplete(CKeloLatentResult* pResult)
    {
        bReady = true;
        bDone = pResult->GetState() == CKeloLatentObject::STATE_DONE;
        nError = pResult->GetError();
        // The cast relies on T being the result's own value type; a mismatch would not be noticed.
        // SNoValue skips it, as such a result has no value to read.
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
    // Two digits for each byte: 16 bytes give 32 characters.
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
        transport.transferTimeoutSeconds = m_nRequestTimeoutSeconds;
        auto pRest = std::make_unique<KeloServer::CKeloServerBrev>(transport);
        // The raw pointer is taken before the move, as ownership passes to CKeloServer; it serves
        // later for the flush timeout and the failure text.
        m_pRest = pRest.get();
        if (!CKeloServer::Startup(std::move(pRest), info))
            return false;
    }
    else
    {
        if (!CKeloServer::Startup(info))
            return false;
        // Possible only after Startup, which makes the instance; the cast relies on the offline
        // back end being a CKeloServerDummy.
        static_cast<KeloServer::CKeloServerDummy*>(CKeloServer::GetInstance())->SetUserDefaults(pDefaults);
    }
    CKeloServer::GetInstance()->RegisterEntityType(CStartupNote::kEntityType, false, false);
    CKeloStorageMgr::SInitInfo storageInfo;
    storageInfo.dataVersion = kDataVersion;
    return m_storageMgr.Init(storageInfo);
}

void CGuestSession::Stop()
{
    // Makes a second call do nothing: the destructor comes here after an explicit Stop as well.
    if (!m_bStarted)
        return;
    m_bStarted = false;
    // After a failure nobody waits for what is left: it fails at once instead of holding the exit.
    const int nFlushMs = m_bFailed ? 0 : CKeloServer::kDefaultFlushTimeoutMs;
    // A failed start can leave m_pRest pointing at a server that is gone, so it is used only while
    // it is still the current instance.
    if (m_pRest && CKeloServer::GetInstance() == m_pRest)
        m_pRest->SetFlushTimeout(nFlushMs);
    // The storage manager is released while the server still exists, and the server's queues are
    // flushed before the shutdown.
    if (m_storageMgr.IsOk())
        m_storageMgr.Release();
    if (CKeloServer::GetInstance())
        CKeloServer::GetInstance()->FlushQueues(nFlushMs);
    CKeloServer::Shutdown();
    m_pRest = nullptr;
}

template <typename Capture, typename Result>
bool CGuestSession::Await(const std::shared_ptr<Capture>& pCapture, Result* pResult, const char* szWhat)
{
    // The listener gets a bare pointer, so m_outcomes keeps a share of the outcome: after a
    // timeout, a late answer still writes into a live object.
    m_outcomes.push_back(pCapture);
    AddListener(pResult, pCapture.get(), &Capture::OnComplete);
    CKeloServer* pServer = CKeloServer::GetInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_nRequestTimeoutSeconds);
    while (!pCapture->bReady && !pServer->IsConnectionLost() && std::chrono::steady_clock::now() < deadline)
    {
        // A frame lasts at least kFrameMs: whatever part of it WaitForReplies uses, the sleep
        // fills the rest. When the work overran, frameEnd has passed and there is no sleep.
        const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameMs);
        pServer->Update();
        ++m_nFrames;
        if (pCapture->bReady || pServer->IsConnectionLost())
            break;
        pServer->WaitForReplies(kFrameWaitMs);
        std::this_thread::sleep_until(frameEnd);
    }
    // The outcome is looked at first, so an answer that came in the same frame as the loss of the
    // connection still counts.
    if (pCapture->bReady && pCapture->bDone)
        return true;
    if (pCapture->bReady)
        std::fprintf(stderr, "%s: failed with error %d\n", szWhat, pCapture->nError);
    else if (pServer->IsConnectionLost())
        std::fprintf(stderr, "%s: %s\n", szWhat, m_pRest ? m_pRest->GetLastFailure().c_str() : "connection lost");
    else
        std::fprintf(stderr, "%s: no answer in %d s\n", szWhat, m_nRequestTimeoutSeconds);
    return false;
}

bool CGuestSession::Run()
{
    // SaveOrFindEntity needs the m_strUserID that LogIn sets, so it runs only after a successful
    // login. A set m_bFailed makes Stop flush with a timeout of zero.
    m_bFailed = !(LogIn() && SaveOrFindEntity());
    return !m_bFailed;
}

bool CGuestSession::KeepCredentials(const std::string& strIdentifier, const std::string& strSecret, bool bConfirmed)
{
    m_pStore->SetString(kDeviceIDKey, strIdentifier);
    m_pStore->SetString(kTokenKey, strSecret);
    if (bConfirmed)
        m_pStore->Remove(kUnconfirmedKey);
    else
        m_pStore->SetBool(kUnconfirmedKey, true);
    // Written to the file at once, not left to the end of the run, so that credentials and mark
    // survive if the run stops at the next request.
    if (m_pStore->SaveToFile())
        return true;
    std::fprintf(stderr, "the guest's credentials could not be kept\n");
    return false;
}

bool CGuestSession::CreateGuest(const CKeloServer::SLoginCredentials& credentials)
{
    auto pCreated = std::make_shared<TOutcome<KeloServer::CUserInfo>>();
    if (!Await(pCreated, CKeloServer::GetInstance()->CreateUser(credentials), "creating the guest user"))
        return false;
    std::printf("guest user created: %s\n", pCreated->value.id.c_str());
    return KeepCredentials(credentials.strIdentifier, credentials.strSecret, true);
}

bool CGuestSession::LogIn()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    CKeloServer::SLoginCredentials credentials;
    credentials.strType = "internal";
    credentials.strIdentifier = m_pStore->GetString(kDeviceIDKey, "");
    credentials.strSecret = m_pStore->GetString(kTokenKey, "");
    // Half a pair counts as none: an identifier without its secret is replaced by a new pair.
    const bool bKept = !credentials.strIdentifier.empty() && !credentials.strSecret.empty();
    if (!bKept)
    {
        credentials.strIdentifier = RandomHex(16);
        credentials.strSecret = RandomHex(32);
        if (credentials.strSecret.empty())
        {
            std::fprintf(stderr, "no random source for the guest's token\n");
            return false;
        }
        // Kept before the user is asked for, so that a run cut short after the back end made it still knows it.
        if (!KeepCredentials(credentials.strIdentifier, credentials.strSecret, false) || !CreateGuest(credentials))
            return false;
    }
    auto pLogin = std::make_shared<TOutcome<CKeloServer::SLoginInfo>>();
    bool bLoggedIn = Await(pLogin, pServer->Login(credentials), "logging in");
    // bReady limits the retry to a login that was answered: after a timeout it is false, so
    // nothing is created. A guest made in this run has bKept false and is not made twice either.
    if (!bLoggedIn && bKept && pLogin->bReady)
    {
        // The back end answered but does not know the kept guest (its record was lost, or an earlier run stopped
        // before making it): it is made again with the same credentials.
        std::fprintf(stderr, "the kept guest is unknown to the back end: making it again\n");
        if (!CreateGuest(credentials))
            return false;
        // A fresh outcome is needed: the first one already has bReady set, and Await would return
        // its old failure without waiting.
        pLogin = std::make_shared<TOutcome<CKeloServer::SLoginInfo>>();
        bLoggedIn = Await(pLogin, pServer->Login(credentials), "logging in");
    }
    if (!bLoggedIn)
        return false;
    // The mark is still set when an earlier run stopped between making the user and confirming it;
    // this login proves that the user exists. After CreateGuest in this run it is already gone.
    if (m_pStore->GetBool(kUnconfirmedKey, false) &&
        !KeepCredentials(credentials.strIdentifier, credentials.strSecret, true))
        return false;
    m_strUserID = pLogin->value.user.id;
    std::printf("logged in as user %s\n", m_strUserID.c_str());
    return true;
}

bool CGuestSession::SaveOrFindEntity()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    auto pInfo = std::make_shared<TOutcome<KeloServer::CUserInfo>>();
    if (!Await(pInfo, pServer->GetUserInfo(m_strUserID), "reading the user"))
        return false;
    // A copy of the whole record, so that ChangeUser below gets the other fields as they were
    // read.
    KeloServer::CUserInfo user = pInfo->value;
    // The record outlives a load given up on, as its outcome does.
    auto pNote = std::make_shared<CStartupNote>();
    m_outcomes.push_back(pNote);
    auto it = user.custom.find("mainDataID");
    if (it != user.custom.end())
    {
        // The load is given pNote to fill, so the text is printed from there and the pointer in
        // pLoaded is not used.
        auto pLoaded = std::make_shared<TOutcome<IStorableObject*>>();
        if (!Await(pLoaded, m_storageMgr.LoadEntity(CStartupNote::kEntityType, "", it->second.c_str(), pNote.get()),
                   "finding the saved entity"))
            return false;
        std::printf("entity found: %s %s (%s)\n", CStartupNote::kEntityType, it->second.c_str(),
                    pNote->m_strText.c_str());
        return true;
    }

    pNote->m_strText = "saved on the first run";
    auto pCreated = std::make_shared<TOutcome<std::string>>();
    if (!Await(pCreated, m_storageMgr.CreateEntity(CStartupNote::kEntityType, pNote.get(), nullptr),
               "saving the entity"))
        return false;
    // The id is known only once the entity is created, so the user is changed last; this entry is
    // what sends a later run into the branch above.
    user.custom["mainDataID"] = pCreated->value;
    auto pChanged = std::make_shared<TOutcome<SNoValue>>();
    if (!Await(pChanged, pServer->ChangeUser(user), "keeping the entity's id with the user"))
        return false;
    std::printf("entity saved: %s %s (%s)\n", CStartupNote::kEntityType, pCreated->value.c_str(),
                pNote->m_strText.c_str());
    return true;
}
