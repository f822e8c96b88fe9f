/*
 * Takes the player from launch to a logged-in user: Startup starts the controller, loads the two
 * configurations in one batch and checks the client version, and Connect then logs in. Connect
 * validates a stored session token, logs in with credentials or creates a user, and the
 * continuations lead from there to OnUserInfo and OnInternalToken2. m_credentials is the account
 * being tried and m_lastGood the one that last got through; both are kept in the key-value store.
 * Failures in the continuations go through FailConnect, which may put the last good account back.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/core/CSHA256.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/MobileAppTracking.h"
#include "classes/common/data/CGameDataMgr.h"

#include <cstdio>

using KeloServer::CKeloServer;

namespace
{
// An "internal" account logs in with an identifier and a secret. After the login, the token from
// GetLoggedUserInternalToken2 takes its place under the type "internal2", which later starts use.
const char* const kInternal = "internal";
const char* const kInternal2 = "internal2";
const char* const kEmail = "email";
const size_t kSecretBytes = 16;

// A continuation runs at once when its result is already complete, else when it completes.
template <typename Method> void Then(CKeloLatentResult* pResult, CGameService* pService, Method method)
{
    AddListener(pResult, pService, method);
}

// The default internal login's token, from the settings.
std::string PresetToken()
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    return pConfig ? pConfig->m_localConfig.internalLoginToken : std::string();
}

// The identifier of the user's "email" authentication; empty without one (none is added: the start-up gives the
// creation gems only to a user who has one).
std::string EmailOf(const KeloServer::CUserInfo& user)
{
    auto it = user.authentications.find(kEmail);
    return it == user.authentications.end() ? std::string() : it->second.userId;
}
} // namespace

std::string CGameService::MakeInternalSecret()
{
    // A failed or short read gives an empty string instead of a shorter secret, and CreateUser
    // refuses an internal user without one.
    std::string strBytes;
    if (!CKeloSecretDigest::RandomBytes(kSecretBytes, strBytes) || strBytes.size() != kSecretBytes)
        return "";
    return CSHA256::ToHex(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
}

std::string CGameService::FormatVersion(const CGlobalConfig::SVersion& version)
{
    // Three ints of up to 11 characters, two dots and the terminator need 36 bytes at most, so 48
    // cannot truncate.
    char szText[48];
    std::snprintf(szText, sizeof szText, "%d.%d.%d", version.major, version.minor, version.patch);
    return szText;
}

int CGameService::GetVersionStatus()
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    if (pConfig == nullptr)
        return kVersionUpToDate;
    const int nBuild = pConfig->m_localConfig.build_version;
    const int nMin = pConfig->m_appConfig.client_versions.min_build_version;
    const int nCur = pConfig->m_appConfig.client_versions.cur_build_version;
    // With a minimum of 125 and a current build of 130, build 120 must update, 127 is told of a
    // newer one and 130 is up to date. A current build below the minimum, say 110, blocks whatever
    // the client's own build is, so that test comes first.
    if (nCur < nMin)
        return kVersionBlocked;
    if (nBuild < nMin)
        return kVersionUpdateRequired;
    if (nBuild < nCur)
        return kVersionNewerExists;
    return kVersionUpToDate;
}

TKeloLatentResult<CGameService::TConnectResult>* CGameService::Startup(const CKeloServer::SStartupInfo& info)
{
    // A second call during a running start-up gets a failed result of its own and leaves the
    // pending one alone.
    if (m_startupResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return TKeloLatentResult<TConnectResult>::FailShared();
    (void)m_startupResult.Start();
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    CServersConfig* pServers = CServersConfig::GetInstance();
    CKeloServer* pServer = Start(info) ? CKeloServer::GetInstance() : nullptr;
    if (pServer == nullptr || pConfig == nullptr || pServers == nullptr)
    {
        g_pLogFunc("ERROR", "CGameService::Startup(): the game controller did not start");
        m_startupResult.Complete(false, kStartupFailed);
        return &m_startupResult;
    }
    // The configuration loads through this start's storage manager (the stop takes it back).
    pConfig->SetStorageMgr(GetDataMgr()->GetStorageMgr());
    pServers->SetStorageMgr(GetDataMgr()->GetStorageMgr());
    (void)pServer->BeginBatch();
    (void)pConfig->LoadAppConfig();
    (void)pServers->LoadServersConfig();
    // Both loads are queued between BeginBatch and CommitBatch, so one response answers for them.
    // If it is already complete, OnStartupBatch runs at once and the caller gets a finished
    // result.
    Then(pServer->CommitBatch(), this, &CGameService::OnStartupBatch);
    return &m_startupResult;
}

void CGameService::OnStartupBatch(CKeloLatentResult* pResult)
{
    if (m_startupResult.GetState() != CKeloLatentObject::STATE_PENDING)
        return;
    auto* pBatch = static_cast<TKeloLatentResult<CKeloServer::SBatchResponse>*>(pResult);
    if (!CKeloLatentResult::IsDone(pResult) || !pBatch->GetResult()->bAllSucceeded)
    {
        m_startupResult.Complete(false, kStartupFailed);
        return;
    }
    const int nStatus = GetVersionStatus();
    // The status is set before either Complete, so on a refusal the caller can still tell
    // kVersionUpdateRequired (2) from kVersionBlocked (3), which share one error code.
    m_startupResult.SetResult(nStatus);
    if (nStatus == kVersionUpToDate || nStatus == kVersionNewerExists)
        m_startupResult.Complete(true, 0);
    else
    {
        // The stop is left to Update, because stopping here would shut down the server while its
        // batch result is still being delivered.
        m_bStopRequested = true;
        m_startupResult.Complete(false, kStartupVersionRefused);
    }
}

void CGameService::LoadCredentials()
{
    CKeloKeyValueStore* pStore = GetKeyValueStore();
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pStore == nullptr)
        return;
    const std::string strAppID = pStore->GetString("serverAppID", "");
    // A login stored for another app id is not loaded. An empty stored id passes, so a store that
    // never recorded one keeps its login.
    if (!strAppID.empty() && pServer && strAppID != pServer->GetAppID())
    {
        ResetStoredLogin();
        return;
    }
    m_credentials = {pStore->GetString("authType", ""), pStore->GetString("authID", ""),
                     pStore->GetString("hashedPassword", "")};
    m_lastGood = {pStore->GetString("authTypeSuccess", ""), pStore->GetString("authIDSuccess", ""),
                  pStore->GetString("hashedPasswordSuccess", "")};
}

void CGameService::SaveCredentials()
{
    CKeloKeyValueStore* pStore = GetKeyValueStore();
    if (pStore == nullptr)
        return;
    CKeloServer* pServer = CKeloServer::GetInstance();
    pStore->SetString("serverAppID", pServer ? pServer->GetAppID() : std::string());
    pStore->SetString("authType", m_credentials.strType);
    pStore->SetString("authID", m_credentials.strIdentifier);
    pStore->SetString("hashedPassword", m_credentials.strSecret);
    pStore->SetString("authTypeSuccess", m_lastGood.strType);
    pStore->SetString("authIDSuccess", m_lastGood.strIdentifier);
    pStore->SetString("hashedPasswordSuccess", m_lastGood.strSecret);
    if (!pStore->SaveToFile())
        g_pLogFunc("ERROR", "CGameService::SaveCredentials(): the key-value store could not be written");
}

void CGameService::SetCredentials(const SCredentials& credentials)
{
    // m_lastGood stays as it is, so Connect can see a changed identifier as a switch of account,
    // and a refusal can fall back to the old one.
    m_credentials = credentials;
    SaveCredentials();
}

void CGameService::ResetStoredLogin()
{
    CKeloKeyValueStore* pStore = GetKeyValueStore();
    if (pStore == nullptr)
        return;
    // ClearUserCache alone leaves lastUserID in place. The credential keys in the store are not
    // changed by either.
    pStore->SetString("lastUserID", "");
    ClearUserCache();
    if (!pStore->SaveToFile())
        g_pLogFunc("ERROR", "CGameService::ResetStoredLogin(): the key-value store could not be written");
}

void CGameService::ClearUserCache()
{
    CKeloKeyValueStore* pStore = GetKeyValueStore();
    if (pStore == nullptr)
        return;
    // Nothing is written to the file here; the callers follow with SaveToFile.
    for (const char* szKey : {"sessionToken", "mainData", "inbox", "readEmails", "rankingJson"})
        pStore->SetString(szKey, "");
    pStore->SetInt("posRanking", -1);
    pStore->SetBool("forceAgeVerification", true);
    pStore->SetInt("lastDuelReportsCheckedTS", 0);
    pStore->SetString("duelReports", "");
    pStore->Remove("pendingNewCards");
}

bool CGameService::IsLoggedIn()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    return pServer && pServer->IsLoggedIn();
}

void CGameService::RestoreLastGoodCredentials()
{
    m_credentials = m_lastGood;
    SaveCredentials();
}

// The credentials are kept when bRefused is false, or when this attempt created a user whose
// identifier is known. If creating a new guest failed, the identifier is still empty and the last
// good account returns.
void CGameService::FailConnect(EConnectError eError, bool bRefused)
{
    // A user this connection created on the server keeps its credentials, so the next start logs in as it instead
    // of leaving it orphaned and creating another; so do credentials the back end never answered.
    if (bRefused && (!m_bUserCreated || m_credentials.strIdentifier.empty()))
        RestoreLastGoodCredentials();
    if (m_connectResult.GetState() == CKeloLatentObject::STATE_PENDING)
        m_connectResult.Complete(false, eError);
}

CKeloLatentResult* CGameService::Connect()
{
    if (m_connectResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return CKeloLatentResult::FailShared();
    (void)m_connectResult.Start();
    // The flag covers one connection attempt: it prevents a second creation and tells FailConnect
    // whether there is a new account to keep.
    m_bUserCreated = false;
    CKeloServer* pServer = CKeloServer::GetInstance();
    CKeloKeyValueStore* pStore = GetKeyValueStore();
    if (pServer == nullptr || pStore == nullptr)
    {
        m_connectResult.Complete(false, kConnectFailed);
        return &m_connectResult;
    }
    // An identifier equal to the last good one resumes the stored session, or logs in without a
    // token. A different one is a change of account, so the cached data is dropped before the
    // login. An empty one means there is no account yet, and a user is created.
    if (!m_credentials.strIdentifier.empty() && m_credentials.strIdentifier == m_lastGood.strIdentifier)
    {
        m_strLastUserID = pStore->GetString("lastUserID", "");
        m_strSessionToken = pStore->GetString("sessionToken", "");
        if (!m_strSessionToken.empty())
        {
            m_bLoggedIn = false;
            // ValidateSessionToken takes no arguments, so the session must be set before it.
            pServer->SetSession(m_strLastUserID, m_strSessionToken);
            Then(pServer->ValidateSessionToken(), this, &CGameService::OnSessionValidated);
        }
        else
            LogIn();
    }
    else if (!m_credentials.strIdentifier.empty())
    {
        ResetStoredLogin();
        if (m_credentials.strType == kInternal && m_credentials.strSecret.empty())
            m_credentials.strSecret = PresetToken();
        LogIn();
    }
    else
        CreateNewUser();
    return &m_connectResult;
}

void CGameService::CreateNewUser()
{
    if (m_credentials.strType == kInternal)
        m_credentials.strSecret = MakeInternalSecret();
    // Cached data of an earlier user must not be taken for the new one's, so it is emptied before
    // the creation is requested.
    ClearUserCache();
    if (!GetKeyValueStore()->SaveToFile())
        g_pLogFunc("ERROR", "CGameService::Connect(): the key-value store could not be written");
    CreateUser();
}

bool CGameService::IsForgottenOfflineAccount(int nLoginStatus) const
{
    const CKeloServer* pServer = CKeloServer::GetInstance();
    // Matching the last good identifier shows that the account once worked. CreateUser sets
    // m_bUserCreated, so after the recovery in OnLoggedIn this test fails and the recovery cannot
    // loop.
    const bool bOwnAccount = m_credentials.strType == kInternal || m_credentials.strType == kInternal2;
    // The offline back end answers "no JSON" when it finds no user for the credentials.
    return pServer != nullptr && pServer->GetServerType() == KeloServer::SERVER_TYPE_OFFLINE &&
           nLoginStatus == KeloServer::LOGIN_NOT_JSON && bOwnAccount && !m_bUserCreated &&
           !m_credentials.strIdentifier.empty() && m_credentials.strIdentifier == m_lastGood.strIdentifier;
}

void CGameService::LogIn()
{
    Then(CKeloServer::GetInstance()->Login(m_credentials), this, &CGameService::OnLoggedIn);
}

void CGameService::CreateUser()
{
    if (m_credentials.strType == kInternal && m_credentials.strSecret.empty())
    {
        g_pLogFunc("ERROR", "CGameService::Connect(): no random source for the new user's secret");
        FailConnect(kConnectFailed);
        return;
    }
    // Set before the request, because OnUserCreated can run at once and a failure there reads the
    // flag.
    m_bUserCreated = true;
    Then(CKeloServer::GetInstance()->CreateUser(m_credentials), this, &CGameService::OnUserCreated);
}

void CGameService::OnUserCreated(CKeloLatentResult* pResult)
{
    if (!CKeloLatentResult::IsDone(pResult))
    {
        FailConnect(kConnectFailed);
        return;
    }
    if (m_credentials.strType == kInternal)
    {
        auto* pUser = static_cast<TKeloLatentResult<KeloServer::CUserInfo>*>(pResult)->GetResult();
        auto it = pUser->authentications.find(kInternal);
        if (it != pUser->authentications.end() && !it->second.userId.empty())
        {
            // The back end assigns the identifier. It is saved before the login, so a client that
            // ends here finds it at the next start and takes the changed-account path in Connect.
            m_credentials.strIdentifier = it->second.userId;
            SaveCredentials();
        }
    }
    LogIn();
}

void CGameService::TrackLogin()
{
    KeloServer::CUserInfo* pUser = CKeloServer::GetInstance()->GetLoggedUser();
    CSystemMgr* pSystem = CSystemMgr::GetInstance();
    if (pUser == nullptr || pSystem == nullptr)
        return;
    pSystem->CreateInstallTracking(pUser->id, EmailOf(*pUser));
    if (MobileAppTracking* pTracking = pSystem->GetInstallTracking())
        pTracking->TrackLogin();
}

void CGameService::OnSessionValidated(CKeloLatentResult* pResult)
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    // A confirmed token skips the login. A refused one empties the cache and logs in. No usable
    // answer logs in as well but leaves the cache, since nothing showed the session to be over.
    const bool bActive =
        CKeloLatentResult::IsDone(pResult) && *static_cast<TKeloLatentResult<bool>*>(pResult)->GetResult();
    if (bActive)
    {
        // No login call is made on this path, so the server interface has to be told. The user id
        // is the one Connect read from the store.
        pServer->SetLoggedIn(true);
        m_bLoggedIn = true;
        TrackLogin();
        Then(pServer->GetUserInfo(m_strLastUserID), this, &CGameService::OnUserInfo);
        return;
    }
    if (CKeloLatentResult::IsDone(pResult))
    {
        ClearUserCache();
        if (!GetKeyValueStore()->SaveToFile())
            g_pLogFunc("ERROR", "CGameService::Connect(): the key-value store could not be written");
    }
    if (m_credentials.strSecret.empty())
        m_credentials.strSecret = PresetToken();
    LogIn();
}

void CGameService::OnLoggedIn(CKeloLatentResult* pResult)
{
    auto* pLogin = static_cast<TKeloLatentResult<CKeloServer::SLoginInfo>*>(pResult);
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (CKeloLatentResult::IsDone(pResult))
    {
        const std::string strUserID = pLogin->GetResult()->user.id;
        m_bLoggedIn = true;
        TrackLogin();
        Then(pServer->GetUserInfo(strUserID), this, &CGameService::OnUserInfo);
        CKeloKeyValueStore* pStore = GetKeyValueStore();
        // These two values let the next Connect validate the session instead of sending the
        // credentials again.
        pStore->SetString("lastUserID", strUserID);
        pStore->SetString("sessionToken", pServer->GetSessionToken());
        if (!pStore->SaveToFile())
            g_pLogFunc("ERROR", "CGameService::Connect(): the key-value store could not be written");
        return;
    }
    // Only a failed result that carries a response has a code. Anything else becomes 0, which
    // reaches FailConnect with bRefused false, so the credentials stay.
    const int nStatus = pResult->GetState() == CKeloLatentObject::STATE_FAILED && pLogin->IsReady()
                            ? pLogin->GetResult()->nLoginResult
                            : 0;
    if (IsForgottenOfflineAccount(nStatus))
    {
        // As for a store that cannot be read: the old one is kept for whoever wants it back, the player is told
        // once, and a new guest starts.
        g_pLogFunc("WARN", "CGameService::Connect(): the offline back end does not know this device's account: its "
                           "store is kept aside and a new guest starts");
        StartStoreAnew("orphaned");
        // Both accounts are cleared after the old store is set aside: CreateNewUser then writes to
        // the new store, and a later failure cannot bring the forgotten account back.
        m_credentials = {kInternal, "", ""};
        m_lastGood = {};
        CreateNewUser();
        return;
    }
    // Past this test the back end does not know the user. An internal account is created once;
    // otherwise "email" and "internal" count as refused, and another type as a platform account to
    // associate.
    if (nStatus != KeloServer::LOGIN_USER_NOT_FOUND)
    {
        // No result code: the login was given up on without an answer.
        FailConnect(kConnectRefused, nStatus != 0);
        return;
    }
    // A user created in this attempt that the back end still does not find is not created again and again.
    if (m_credentials.strType == kInternal && !m_bUserCreated)
    {
        // CreateUser is called below rather than CreateNewUser, so the current secret is kept;
        // OnUserCreated then replaces the identifier.
        ClearUserCache();
        if (!GetKeyValueStore()->SaveToFile())
            g_pLogFunc("ERROR", "CGameService::Connect(): the key-value store could not be written");
        CreateUser();
    }
    else
        FailConnect(m_credentials.strType == kEmail || m_credentials.strType == kInternal ? kConnectRefused
                                                                                          : kConnectUnknownAccount);
}

void CGameService::OnUserInfo(CKeloLatentResult* pResult)
{
    if (!CKeloLatentResult::IsDone(pResult))
    {
        FailConnect(kConnectNoUserInfo);
        return;
    }
    if (m_credentials.strType == kInternal2)
    {
        // An "internal2" account needs no further token. It becomes the last good one only here,
        // after the user's information has loaded, not at the login.
        m_lastGood = m_credentials;
        SaveCredentials();
        m_connectResult.Complete(true, 0);
        return;
    }
    Then(CKeloServer::GetInstance()->GetLoggedUserInternalToken2(), this, &CGameService::OnInternalToken2);
}

void CGameService::OnInternalToken2(CKeloLatentResult* pResult)
{
    // An empty token would be stored as an account without id, which no later start can log in with.
    const std::string strToken = CKeloLatentResult::IsDone(pResult)
                                     ? *static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult()
                                     : std::string();
    if (strToken.empty())
    {
        FailConnect(kConnectNoInternalToken);
        return;
    }
    // From now on the token is the identifier. Making both sets equal lets the next Connect take
    // the stored-session path, and they are saved before Complete tells the caller of the success.
    m_credentials.strType = kInternal2;
    m_credentials.strIdentifier = strToken;
    m_lastGood = m_credentials;
    SaveCredentials();
    m_connectResult.Complete(true, 0);
}
