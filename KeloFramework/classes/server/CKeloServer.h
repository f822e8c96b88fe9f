#pragma once

#include "BrevCore/SEntityAcl.h"
#include "KeloFramework/classes/core/CCreatedEntityResult.h"
#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct cJSON;
class IStorableObject;

namespace Metrics
{
struct SMetricData;
}

namespace KeloServer
{
// The one way the game reaches its back end. Public operations only queue a record and hand out a latent result;
// Update (once per frame, main thread) sends the front record of each queue through the back end's hook (_Do...)
// and, once the back end has answered through the matching reply callback (_On...CB), completes the result on a
// later frame and destroys it right after its listeners ran. So every request takes at least two frames and each
// queue has at most one request in flight. A back end derives from this class, sends and answers; it never
// resolves results itself.
class CKeloServer
{
public:
    struct SStartupInfo
    {
        int serverType = SERVER_TYPE_OFFLINE;
        std::string appId;
        std::string serverURL;
        int maxBatchSize = 0;
    };

    struct SLoginCredentials
    {
        std::string strType; // "email", "internal" or "internal2"
        std::string strIdentifier;
        std::string strSecret;
    };

    struct SLoginInfo
    {
        CUserInfo user;
        int nLoginResult = 0; // ELoginResult
    };

    struct SBatchResponse
    {
        std::vector<bool> results; // one per batched operation, in queue order
        bool bAllSucceeded = true;
        std::string strReply;
    };

    // One entity, batch or file operation; it owns its result.
    struct SStoreOperation
    {
        SStoreOperation() = default;
        SStoreOperation(const SStoreOperation&) = delete;
        SStoreOperation& operator=(const SStoreOperation&) = delete;
        ~SStoreOperation() { delete pResult; }

        int nType = STORE_GET_ENTITY;
        int nStatus = OPERATION_QUEUED;
        SEntityAcl acl;
        std::string strEntityType;
        std::string strEntityID;
        std::string strData; // the body on the way out, the reply on the way back
        std::string strVersion;
        std::string strOrderField;
        std::string strOrder;
        bool bSuccess = false;
        bool bFailedAtOnce = false; // refused when queued; never sent
        bool bVersioned = false;
        int nError = 0;
        int nPageIndex = -1;
        int nPageSize = -1;
        int nTries = 0; // times it was sent and lost with the connection
        CKeloLatentResult* pResult = nullptr;
        std::vector<SStoreOperation*> batchedOperations; // the begin-batch record's collected operations
        std::vector<std::string> ids;
    };

    // One user or session operation (by value in its queue); the texts by type are listed in the source.
    struct SUserOperation
    {
        int nType = USER_LOGIN;
        int nStatus = OPERATION_QUEUED;
        int nKind = 0;
        std::string strFirst;
        std::string strSecond;
        std::string strThird;
        SLoginCredentials credentials;
        bool bSuccess = false;
        int nTries = 0;
        CKeloLatentResult* pResult = nullptr;
    };

    struct SMessageOperation
    {
        int nType = MESSAGE_SOCIAL_NOTIFICATION;
        int nStatus = OPERATION_QUEUED;
        std::string strSenderID;
        std::string strReceiverID;
        std::string strData;
        int64_t nExpireAt = 0; // seconds since 1970
        std::vector<std::string> userIds;
        bool bSuccess = false;
        int nTries = 0;
        CKeloLatentResult* pResult = nullptr;
    };

    struct SPendingCompletion
    {
        bool bSuccess = false;
        CKeloLatentResult* pResult = nullptr;
        bool bDestroy = false;
        int nError = 0;
    };

    // The local clock in whole seconds since 1970; replaceable so that tests drive it by hand.
    using LocalClockFunc = int64_t (*)();

    // How long FlushQueues waits for answers by default before it fails what is left.
    static constexpr int kDefaultFlushTimeoutMs = 10000;
    // How many times an operation is sent before a lost connection fails it.
    static constexpr int kDefaultSendTries = 3;

    // Signals of the server's situation (static: connected to before a server exists).
    static TEvent<CKeloServer*> ms_evConnectionLost;
    static TEvent<CKeloServer*> ms_evSessionError;
    static TEvent<CKeloServer*> ms_evMaintenance;
    // Fired by Logout with the negation of its argument.
    static TEvent<bool> ms_evLogout;

    // Creates the back end named by info.serverType (3 offline, 1 REST) as the instance and returns its Init. Another
    // type fails and creates nothing. Precondition: no instance.
    [[nodiscard]] static bool Startup(const SStartupInfo& info);
    // Makes a back end built by the caller the instance (a back end of tests or of another platform).
    [[nodiscard]] static bool Startup(std::unique_ptr<CKeloServer> pBackEnd, const SStartupInfo& info);
    // Releases the instance (every operation still waiting fails with -1) and destroys it.
    static void Shutdown();
    static CKeloServer* GetInstance() { return ms_pInstance; }

    // Null restores time(NULL).
    static void SetLocalClock(LocalClockFunc fnClock);

    CKeloServer();
    virtual ~CKeloServer();
    CKeloServer(const CKeloServer&) = delete;
    CKeloServer& operator=(const CKeloServer&) = delete;

    virtual int GetServerType() const { return SERVER_TYPE_NONE; }
    virtual const std::string& GetAppID() const = 0;
    // One step of each queue: store, message, user, then the completion list. Does nothing while the connection
    // is lost.
    virtual void Update();
    virtual int GetMaxBatchSize() const { return 33554431; }

    // User and session operations.
    virtual TKeloLatentResult<CUserInfo>* CreateUser(const SLoginCredentials& credentials);
    virtual TKeloLatentResult<CUserInfo>* GetUserInfo(const std::string& strUserID);
    virtual CKeloLatentResult* ChangeUserInternalToken(const std::string& strAccessToken, const std::string& strUserID);
    virtual TKeloLatentResult<CUserInfo>* GetUserInfoByEmail(const char* szEmail);
    virtual TKeloLatentResult<CUserInfo>* GetUserInfoByFullName(const char* szFullName);
    virtual TKeloLatentResult<std::string>* GetLoggedUserInternalToken2();
    virtual CKeloLatentResult* SendValidationCodeToEmail(const char* szEmail, int nKind,
                                                         const std::string& strTemplateName,
                                                         const std::string& strLanguage);
    virtual CKeloLatentResult* SetUserEmailAuth(const char* szEmail, const char* szPassword,
                                                const char* szValidationCode);
    virtual CKeloLatentResult* ChangeUserEmailAuth(const char* szEmail, const char* szNewPassword,
                                                   const char* szPassword);
    virtual CKeloLatentResult* ResetPassword(const char* szEmail, const char* szNewPassword,
                                             const char* szVerificationCode);
    virtual CKeloLatentResult* ChangeUser(const CUserInfo& user);
    virtual CKeloLatentResult* ResetUser();
    virtual CKeloLatentResult* ResetAllUsers();
    virtual TKeloLatentResult<SLoginInfo>* Login(const SLoginCredentials& credentials);
    virtual void SetSession(const std::string& strUserID, const std::string& strSessionToken);
    virtual void SetLoggedIn(bool bLoggedIn) { m_bLoggedIn = bLoggedIn; }
    virtual CUserInfo* GetLoggedUser() = 0;
    virtual std::string GetSessionToken() const { return ""; }

    // Entity operations. An entity type never registered (and, for a bunch delete, a versioned type) is refused:
    // the operation is queued all the same and fails with error 0 when it reaches the front; nothing is sent.
    virtual CCreatedEntityResult* CreateEntity(const char* szType, const char* szData, const SEntityAcl* pAcl);
    virtual TKeloLatentResult<std::string>* GetEntity(const char* szType, const char* szID);
    virtual TKeloLatentResult<std::string>* ChangeEntity(const char* szType, const char* szID, const char* szData);
    // Precondition for a versioned type: a version.
    virtual CKeloLatentResult* DeleteEntity(const char* szType, const char* szID, const char* a_pszEntityVersion);
    virtual CKeloLatentResult* DeleteEntityBunch(const char* szType, const std::vector<std::string>& ids);
    // Precondition for a versioned type: a version.
    virtual TKeloLatentResult<std::string>*
    SetEntityPermissions(const char* szType, const char* szID, const SEntityAcl* pAcl, const char* a_pszEntityVersion);
    virtual TKeloLatentResult<std::string>* FindEntities(const char* szType, const char* szQuery, int nPageIndex,
                                                         int nPageSize, const char* szOrderField, const char* szOrder);
    virtual TKeloLatentResult<int>* CountEntities(const char* szType, const char* szQuery);
    virtual CKeloLatentResult* DeleteLoggedUserEntity();
    virtual TKeloLatentResult<std::string>* GetFile(const char* szURL);

    // Reserved requests; nothing in the game calls them.
    virtual void ReservedRequestA();
    virtual void ReservedRequestB(const std::string& strText, const std::vector<std::string>& texts);

    // Hands the record straight to the back end; nothing is queued.
    virtual void SignalMetric(const Metrics::SMetricData& metric);
    // A new JSON object that goes with metric events; the caller owns it (cJSON_Delete).
    virtual cJSON* GetMetricsHeader() = 0;
    virtual TKeloLatentResult<bool>* ValidateSessionToken();
    // Clears the logged-in flag and fires the logout signal with !bValue; nothing is sent.
    virtual void Logout(bool bValue);

    // Batches: the entity operations queued between the two travel in one request when the back end supports it.
    CKeloLatentResult* BeginBatch();
    TKeloLatentResult<SBatchResponse>* CommitBatch();
    // The message expires nLifetime seconds after the current server time.
    CKeloLatentResult* SendMessage(const std::string& strReceiverID, const std::string& strData, int nLifetime);

    // Blocks until the back end has an answer to hand over in the next Update, or the time has passed; returns at
    // once when nothing is on its way. FlushQueues waits here between updates; so may a loop that drives updates
    // without frames. The base (a back end that answers at once) never waits.
    virtual void WaitForReplies(int nTimeoutMs) { (void)nTimeoutMs; }

    // Blocking: while a user is logged in and the connection holds, updates until nothing is pending. True when
    // the connection was lost, false otherwise. After nTimeoutMs without getting there, every operation still
    // waiting fails with -1 (logged) and it returns false.
    bool FlushQueues(int nTimeoutMs = kDefaultFlushTimeoutMs);
    bool HasPendingRequests() const;
    // Enters or overwrites a type: versioned (its entities carry a version) and open (the offline back end lets
    // anyone create and read it).
    void RegisterEntityType(const char* szType, bool bVersioned, bool bOpen);
    bool IsEntityTypeRegistered(const std::string& strType) const;
    bool IsEntityTypeOpen(const std::string& strType) const;

    // Asks the back end for its clock; while one synchronisation is pending it is returned as it is.
    CKeloLatentResult* SynchronizeTimestamp(int nMaxDiscrepancy);
    // The server's clock in seconds: the local clock (never seen running backwards) moved by the last sync.
    int64_t GetServerTime64();
    // The same as the 32-bit fields of the records keep it: past 2038-01-19 it stays at 2147483647 (StoredSeconds).
    int32_t GetServerTime();
    int64_t GetLocalTime() const;
    int64_t ServerToLocalTime(int64_t nServerTime) const;
    int GetTimeZoneHours() const { return m_nTimeZoneHours; }
    bool IsTimeSyncOk() const { return m_bTimeSyncOk; }

    // The requests whose transfer failed, for OnConnectionLost.
    enum ELostRequest : unsigned
    {
        LOST_NONE = 0,
        LOST_STORE = 1,
        LOST_USER = 2,
        LOST_MESSAGE = 4,
        LOST_TIME_SYNC = 8,
        LOST_ALL = 15,
    };
    // Called by a back end whose transfer failed: the queues stand still (the fronts in flight go back to
    // queued) until the game clears the state with ClearConnectionLost. Each request named in uFailed counts a
    // try: a time synchronisation among them is asked again after the retry, and one lost as often as the send
    // tries allow fails at once instead (error -1), after the signal: nothing waits for ever on a request that
    // never gets through.
    void OnConnectionLost(unsigned uFailed = LOST_ALL);
    void OnSessionError();
    void OnMaintenance();
    // The game's retry after a lost connection: the queued operations go on with the next Update.
    void ClearConnectionLost() { m_bConnectionLost = false; }
    bool IsConnectionLost() const { return m_bConnectionLost; }
    // While set, a read of entities (a get, find or count) whose transfer fails for any cause (dropped, no answer
    // in time, a server error) fails on its own, as a refused read does, and the connection stays: for reads the
    // game may do without.
    void SetReadsSkippable(bool bSkippable) { m_bReadsSkippable = bSkippable; }
    bool AreReadsSkippable() const { return m_bReadsSkippable; }
    // At least 1.
    void SetSendTries(int nTries) { m_nSendTries = nTries < 1 ? 1 : nTries; }
    int GetSendTries() const { return m_nSendTries; }

    bool IsLoggedIn() const { return m_bLoggedIn; }
    bool IsInitialized() const { return m_bInitialized; }
    bool IsBatchMode() const { return m_bBatchMode; }

    // Completes the result with the outcome in the next Update's completion step, then destroys it. For results
    // that must fail before their issuer could attach a listener.
    void CompleteLater(CKeloLatentResult* pResult, bool bOk, int nError);

    virtual bool Init(const SStartupInfo& info);
    // Fails every operation still waiting with -1 (see FlushQueues) and drops the batch.
    virtual void Release();

protected:
    // True while FlushQueues steps the queues; _OnQueuesFlushed runs when it ends, so a back end can save once
    // for the whole flush.
    bool IsFlushing() const { return m_bFlushing; }
    virtual void _OnQueuesFlushed() {}
    // Reply callbacks: the back end calls them with its answers. Each acts only on a record in status sent.
    virtual void _OnSyncronizeTimestampCB(bool bOk, int64_t nServerTime);
    virtual void _OnLoginCB(const CUserInfo& user, int nLoginResult);
    virtual void _OnCreateUserCB(const CUserInfo& user, int nResult);
    virtual void _OnGetUserInfoCB(bool bOk, const char* szReply, int nStatus);
    virtual void _OnGetInternalTokenCB(bool bOk, const char* szReply, int nStatus);
    virtual void _OnSendValidationCodeToEmailCB(bool bOk, int nStatus);
    virtual void _OnSetUserEmailAuthCB(bool bOk, int nStatus);
    virtual void _OnChangeUserEmailAuthCB(bool bOk, int nStatus);
    virtual void _OnResetPasswordCB(bool bOk, int nStatus);
    virtual void _OnChangeUserCB(bool bOk);
    virtual void _OnResetUserCB(bool bOk);
    virtual void _OnResetAllUsersCB(bool bOk);
    virtual void _OnChangeUserInternalTokenCB(bool bOk, int nStatus);
    virtual void _OnBeginBatchCB(bool bOk, int nError);
    virtual void _OnCommitBatchCB(bool bOk, const char* szReply, int nError);
    virtual void _OnCreateEntityCB(SStoreOperation* pOperation, bool bOk, const char* szReply);
    virtual void _OnGetEntityCB(SStoreOperation* pOperation, bool bOk, const char* szReply);
    virtual void _OnChangeEntityCB(SStoreOperation* pOperation, bool bOk, const char* szReply);
    virtual void _OnDeleteEntityCB(SStoreOperation* pOperation, bool bOk);
    virtual void _OnDeleteEntityBunchCB(SStoreOperation* pOperation, bool bOk);
    virtual void _OnSetPermissionsCB(SStoreOperation* pOperation, bool bOk, const char* szReply);
    // Find, count and file replies act on the given record, or on the front of the store queue when it is null.
    virtual void _OnFindEntitiesCB(SStoreOperation* pOperation, bool bOk, const char* szReply);
    virtual void _OnCountEntitiesCB(SStoreOperation* pOperation, bool bOk, const char* szReply);
    virtual void _OnGetFileCB(SStoreOperation* pOperation, bool bOk, const char* szReply);
    virtual void _OnSendMessageCB(bool bOk);
    virtual void _OnValidateSessionTokenCB(bool bOk, bool bActive);
    virtual void _OnReservedRequestBCB(bool bOk);
    virtual void _OnReservedRequestACB();

    // Back-end hooks, called by Update with the front record's fields. Every hook must answer through its reply
    // callback, at once or on a later frame; where a back end cannot do the work it answers failure.
    virtual void _DoSynchronizeTimestamp() = 0;
    virtual void _DoCreateUser(const std::string& strAccessToken, const std::string& strUserID) = 0;
    virtual void _DoChangeUser(const std::string& strUserID, const std::string& strUserJSON) = 0;
    virtual void _DoResetUser() = 0;
    // The base answers failure.
    virtual void _DoResetAllUsers();
    virtual void _DoGetUserInfo(const std::string& strUserID) = 0;
    virtual void _DoGetUserInfoByEmail(const std::string& strEmail) = 0;
    virtual void _DoGetUserInfoByFullName(const std::string& strFullName) = 0;
    virtual void _DoGetLoggedUserInternalToken2() = 0;
    // The base answers failure.
    virtual void _DoSendValidationCodeToEmail(const std::string& strEmail, int nKind,
                                              const std::string& strTemplateName, const std::string& strLanguage);
    virtual void _DoSetUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                     const std::string& strValidationCode) = 0;
    // Note the order: the current password comes before the new one. The base answers failure.
    virtual void _DoChangeUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                        const std::string& strNewPassword);
    // The base answers failure.
    virtual void _DoResetPassword(const std::string& strEmail, const std::string& strNewPassword,
                                  const std::string& strVerificationCode);
    virtual void _DoChangeUserInternalToken(const std::string& strAccessToken, const std::string& strUserID) = 0;
    virtual void _DoLogin(const SLoginCredentials& credentials) = 0;
    virtual void _DoBeginBatch() = 0;
    virtual void _DoCommitBatch() = 0;
    virtual void _DoCreateEntity(bool bVersioned, const std::string& strType, const std::string& strData,
                                 const SEntityAcl& acl) = 0;
    virtual void _DoGetEntity(bool bVersioned, const std::string& strType, const std::string& strID) = 0;
    virtual void _DoChangeEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                                 const std::string& strData) = 0;
    virtual void _DoDeleteEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                                 const std::string& strVersion) = 0;
    virtual void _DoDeleteEntityBunch(const std::string& strType, const std::vector<std::string>& ids) = 0;
    virtual void _DoSetPermissions(bool bVersioned, const std::string& strType, const std::string& strID,
                                   const SEntityAcl& acl, const std::string& strVersion) = 0;
    virtual void _DoFindEntities(bool bVersioned, const std::string& strType, const std::string& strQuery,
                                 int nPageIndex, int nPageSize, const std::string& strOrderField,
                                 const std::string& strOrder) = 0;
    virtual void _DoCountEntities(bool bVersioned, const std::string& strType, const std::string& strQuery) = 0;
    virtual void _DoGetFile(const std::string& strURL) = 0;
    virtual void _DoReservedRequestB(const std::string& strText, const std::vector<std::string>& texts) = 0;
    virtual void _DoReservedRequestA() = 0;
    virtual void _DoSignalMetric(const Metrics::SMetricData& metric) = 0;
    virtual void _DoValidateSessionToken() = 0;
    virtual void _DoSendMessage(SMessageOperation* pMessage) = 0;

    // The logged-in user, writable by the reply callbacks.
    virtual CUserInfo* _GetLoggedUserInfo() = 0;
    // Turns a back end's reply for one store operation into the call of its reply callback (also used for each
    // entry of a batch reply).
    virtual void _OnStoreOperationResponse(SStoreOperation* pOperation, int nStatus, std::stringstream& reply) = 0;

    // The front record of the store queue, or null (a back end that answers a hook at once finds its record there).
    SStoreOperation* _GetFrontStoreOperation();
    // Moves the front store record to the handed-over list (a back end collecting it into a batch request).
    void _HandOverFrontStoreOperation();
    // Completes an answered store operation's result (if still pending).
    void _ResolveStoreOperation(SStoreOperation* pOperation);
    void _SetBatchMode(bool bBatchMode) { m_bBatchMode = bBatchMode; }

    int m_nServerType = SERVER_TYPE_NONE;
    std::string m_strAppID;
    std::string m_strBaseURL;
    int m_nMaxBatchSize = 0;

private:
    // FlushQueues' loop: updates until nothing is pending, the connection is lost (true) or the time is up.
    bool StepUntilFlushed(int nTimeoutMs);

    struct STypeFlags
    {
        bool bVersioned = false;
        bool bOpen = false;
    };
    class CStatusResult;

    // Queues a user operation with a new pending result of type Result.
    template <typename Result> Result* QueueUserOperation(SUserOperation operation);
    CKeloLatentResult* QueueEmailOperation(int nType, const char* szEmail, const char* szSecond, const char* szThird);
    CKeloLatentResult* StartReset(void (CKeloServer::*hook)());
    // The front user record when it is sent and of one of the types, else null.
    SUserOperation* FrontUserOperationSent(std::initializer_list<int> types);
    static void AnswerUserOperation(SUserOperation* pOperation, bool bOk);
    void AnswerWithStatus(int nType, bool bOk, int nStatus);
    void AnswerReset(bool bOk);

    // A new store record with its pending result, queued; with szCheckedBy (the operation's name) an unregistered
    // entity type makes it refused.
    template <typename Result>
    SStoreOperation* NewStoreOperation(int nType, const char* szType, const char* szCheckedBy, Result*& pResult);
    static void RefuseStoreOperation(SStoreOperation* pOperation);
    static bool IsSent(const SStoreOperation* pOperation, int nType);
    static void AnswerStoreOperation(SStoreOperation* pOperation, bool bOk);
    // Find, count and file replies: they answer the record (the front one when null), whose data becomes the reply.
    void AnswerFront(SStoreOperation* pOperation, int nType, bool bOk, const char* szReply);

    void StepStoreQueue();
    void SendStoreOperation(SStoreOperation* pOperation);
    void StepMessageQueue();
    void StepUserQueue();
    void SendUserOperation(const SUserOperation& operation);
    void StepCompletions();
    // A user or message request, or the time synchronisation, given up after its last try.
    struct SLostRequest
    {
        CKeloLatentResult* pResult = nullptr;
        bool bDestroy = false;
        int nTries = 0;
    };
    // Counts a lost try of each request in flight: one with tries left goes back to be sent after the retry,
    // the others are taken out of their queues.
    void TakeLostOperations(unsigned uFailed, std::vector<SStoreOperation*>& store, std::vector<SLostRequest>& others);
    template <typename Record> bool TakeLostFront(std::deque<Record>& queue, bool bFailed, Record& taken);
    static SStoreOperation& RecordOf(SStoreOperation* pOperation) { return *pOperation; }
    template <typename Record> static Record& RecordOf(Record& record) { return record; }
    // Counts one more try; true while tries are left.
    bool KeepForRetry(int& nTries) const;
    bool IsTimeSyncInFlight() const;
    // Fails what TakeLostOperations took out (error -1), after the connection-lost signal.
    void FailLostOperations(const std::vector<SStoreOperation*>& store, const std::vector<SLostRequest>& others);
    void ResolveCommit(SStoreOperation* pCommit);
    // Fails a batched operation that no reply entry resolved (a refused one keeps its error 0).
    void FinishBatchedOperation(SStoreOperation* pOperation, SBatchResponse& response, bool& bFailed);
    // Destroys the batch operation: its collected operations fail, its own result completes (failed unless the
    // batch was committed).
    void DestroyBatch(bool bCommitted);

    // Completes every waiting operation as failed (error -1) and every answered one with its answer, until
    // nothing is pending; returns how many operations failed.
    int FailPendingOperations();
    int FailPendingOnce();
    // Fails a pending result with -1; false when it was not pending.
    static bool FailResult(CKeloLatentResult* pResult);

    static CKeloServer* ms_pInstance;
    static LocalClockFunc ms_fnLocalClock;

    std::map<std::string, STypeFlags> m_entityTypes;
    std::deque<SStoreOperation*> m_storeQueue;
    bool m_bBatchMode = false;
    SStoreOperation* m_pBatchOperation = nullptr;
    // Not owned: the records live in the batch operation's list.
    std::deque<SStoreOperation*> m_handedOverOperations;
    std::deque<SMessageOperation> m_messageQueue;
    std::deque<SUserOperation> m_userQueue;
    std::vector<SPendingCompletion> m_completions;

    int64_t m_nServerTimeAtSync = 0;
    int64_t m_nLocalTimeAtSync = 0;
    int m_nTimeZoneHours = 0;
    int64_t m_nLastLocalTime = 0;
    bool m_bTimeSyncOk = false;
    int64_t m_nAccumulatedDiscrepancy = 0;
    int m_nMaxDiscrepancy = 0;
    bool m_bInitialized = false;
    bool m_bLoggedIn = false;
    CKeloLatentResult m_timeSyncResult;
    CKeloLatentResult m_resetResult;
    CKeloLatentResult m_spareResult;
    bool m_bConnectionLost = false;
    bool m_bReadsSkippable = false;
    int m_nSendTries = kDefaultSendTries;
    // A time synchronisation whose request was lost: sent again by the first Update after the retry.
    bool m_bTimeSyncLost = false;
    int m_nTimeSyncTries = 0;
    // Set during Update, so that a listener's nested Update or FlushQueues does not step the queues under it.
    bool m_bUpdating = false;
    bool m_bFlushing = false;
};
} // namespace KeloServer
