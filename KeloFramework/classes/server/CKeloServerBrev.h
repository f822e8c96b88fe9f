#pragma once

#include "BrevCore/brevcore/BrevCore.h"
#include "BrevCore/brevcore/BrevCoreConfig.h"
#include "BrevCore/brevcore/BrevListener.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/SEntityRequest.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KeloServer
{
// The REST back end of the server interface: every hook becomes an HTTP request that the server-access library
// performs on its worker threads; every reply comes back on the main thread, at the end of Update, and becomes the
// operation's reply callback (or the connection-lost, session-error or maintenance signal). Each operation is
// answered, whatever the reply; only a failed transfer leaves it for the retry after a lost connection.
class CKeloServerBrev : public CKeloServer, public BrevCoreLib::BrevListener
{
public:
    // What a queued job will answer: a user operation (subKind: its type), a store operation, or a message.
    enum ERequestKind
    {
        REQUEST_USER = 0,
        REQUEST_STORE = 1,
        REQUEST_MESSAGE = 2,
    };

    struct SPendingRequest
    {
        int32_t requestKind = REQUEST_USER;
        int32_t subKind = 0;
        int32_t jobId = -1;
    };

    // The transport core runs three workers; the CA file given in the settings verifies HTTPS peers (the system's
    // bundle when empty).
    static constexpr unsigned kWorkerCount = 3;
    // The error of a read whose answer was larger than the transport takes: sent again it would be as large, so it
    // fails on its own instead of losing the connection.
    static constexpr int kErrorReplyTooLarge = -2;

    CKeloServerBrev();
    explicit CKeloServerBrev(const BrevCoreLib::BrevCore::SSettings& transport);
    ~CKeloServerBrev() override;

    int GetServerType() const override { return SERVER_TYPE_REST; }
    const std::string& GetAppID() const override { return m_config.appID; }
    // The base step, then the finished transfers are handed over.
    void Update() override;
    int GetMaxBatchSize() const override { return m_nMaxBatchSize; }
    // Adopts a stored session: requests queued from now on carry its token.
    void SetSession(const std::string& strUserID, const std::string& strSessionToken) override;
    CUserInfo* GetLoggedUser() override { return &m_loggedUser; }
    std::string GetSessionToken() const override { return m_config.sessionToken; }
    // The device header with the logged user's "email" and "vantari_id" and "abtesting" 0.
    cJSON* GetMetricsHeader() override;
    void WaitForReplies(int nTimeoutMs) override;

    // Starts the transport core, the default headers and the metric singleton; false (everything stopped again)
    // when the application id cannot go into a header.
    bool Init(const SStartupInfo& info) override;
    // Flushes the queues (waiting at most the flush timeout), then stops the metric singleton and the core.
    void Release() override;

    void onResponse(int jobId, int curlResult, long httpStatus, std::stringstream* pReply) override;

    // Why the last transfer that lost the connection failed ("connection refused", "HTTP status 500", ...), in this
    // process: a start-up that begins again with a new back end still names it. Empty when none did.
    static const std::string& GetLastFailure() { return ms_strLastFailure; }

    // How long Release waits for the last answers.
    void SetFlushTimeout(int nTimeoutMs) { m_nFlushTimeoutMs = nTimeoutMs; }
    const BrevCoreConfig& GetConfig() const { return m_config; }
    size_t GetPendingRequestCount() const { return m_pendingRequests.size(); }
    size_t GetBatchRequestCount() const { return m_batchRequests.size(); }

    // The longest reply text that is logged.
    static constexpr size_t kMaxLoggedReply = 2048;

protected:
    void _DoSynchronizeTimestamp() override;
    void _DoCreateUser(const std::string& strAccessToken, const std::string& strUserID) override;
    void _DoChangeUser(const std::string& strUserID, const std::string& strUserJSON) override;
    void _DoResetUser() override;
    void _DoResetAllUsers() override;
    void _DoGetUserInfo(const std::string& strUserID) override;
    void _DoGetUserInfoByEmail(const std::string& strEmail) override;
    void _DoGetUserInfoByFullName(const std::string& strFullName) override;
    void _DoGetLoggedUserInternalToken2() override;
    void _DoSendValidationCodeToEmail(const std::string& strEmail, int nKind, const std::string& strTemplateName,
                                      const std::string& strLanguage) override;
    void _DoSetUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                             const std::string& strValidationCode) override;
    void _DoChangeUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                const std::string& strNewPassword) override;
    void _DoResetPassword(const std::string& strEmail, const std::string& strNewPassword,
                          const std::string& strVerificationCode) override;
    void _DoChangeUserInternalToken(const std::string& strAccessToken, const std::string& strUserID) override;
    void _DoLogin(const SLoginCredentials& credentials) override;
    void _DoBeginBatch() override;
    void _DoCommitBatch() override;
    void _DoCreateEntity(bool bVersioned, const std::string& strType, const std::string& strData,
                         const SEntityAcl& acl) override;
    void _DoGetEntity(bool bVersioned, const std::string& strType, const std::string& strID) override;
    void _DoChangeEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                         const std::string& strData) override;
    void _DoDeleteEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                         const std::string& strVersion) override;
    void _DoDeleteEntityBunch(const std::string& strType, const std::vector<std::string>& ids) override;
    void _DoSetPermissions(bool bVersioned, const std::string& strType, const std::string& strID, const SEntityAcl& acl,
                           const std::string& strVersion) override;
    void _DoFindEntities(bool bVersioned, const std::string& strType, const std::string& strQuery, int nPageIndex,
                         int nPageSize, const std::string& strOrderField, const std::string& strOrder) override;
    void _DoCountEntities(bool bVersioned, const std::string& strType, const std::string& strQuery) override;
    void _DoGetFile(const std::string& strURL) override;
    void _DoReservedRequestB(const std::string& strText, const std::vector<std::string>& texts) override;
    void _DoReservedRequestA() override {}
    void _DoSignalMetric(const Metrics::SMetricData& metric) override;
    void _DoValidateSessionToken() override;
    void _DoSendMessage(SMessageOperation* pMessage) override;

    CUserInfo* _GetLoggedUserInfo() override { return &m_loggedUser; }
    // The reply of one store operation (a direct reply, or an element of a batch reply): its error becomes the
    // status, then its reply callback runs.
    void _OnStoreOperationResponse(SStoreOperation* pOperation, int nStatus, std::stringstream& reply) override;

    // Request makers of the entity hooks; the caller owns the record. Null when the create's data is no object.
    std::unique_ptr<SEntityRequest> _MakeCreateEntityRequest(bool bVersioned, const std::string& strType,
                                                             const std::string& strData, const SEntityAcl& acl) const;
    std::unique_ptr<SEntityRequest> _MakeGetEntityRequest(bool bVersioned, const std::string& strType,
                                                          const std::string& strID) const;
    std::unique_ptr<SEntityRequest> _MakeChangeEntityRequest(bool bVersioned, const std::string& strType,
                                                             const std::string& strID,
                                                             const std::string& strData) const;
    std::unique_ptr<SEntityRequest> _MakeDeleteEntityRequest(bool bVersioned, const std::string& strType,
                                                             const std::string& strID,
                                                             const std::string& strVersion) const;
    std::unique_ptr<SEntityRequest> _MakeSetPermissionsRequest(bool bVersioned, const std::string& strType,
                                                               const std::string& strID, const SEntityAcl& acl,
                                                               const std::string& strVersion) const;
    std::unique_ptr<SEntityRequest> _MakeFindEntitiesRequest(bool bVersioned, const std::string& strType,
                                                             const std::string& strQuery, int nPageIndex, int nPageSize,
                                                             const std::string& strOrderField,
                                                             const std::string& strOrder) const;
    std::unique_ptr<SEntityRequest> _MakeCountEntitiesRequest(bool bVersioned, const std::string& strType,
                                                              const std::string& strQuery) const;

private:
    // Queues the job with this back end as listener; its id.
    int AddJob(const BrevCoreLib::SRequestInfo& request, const std::string& strBody);
    // Queues a user operation's request and records it as pending with its type.
    int QueueUserRequest(int nSubKind, const BrevCoreLib::SRequestInfo& request, const std::string& strBody = "");
    // Records a queued job whose reply goes to an operation (nothing for a job that could not be queued).
    void RememberJob(int nKind, int nSubKind, int nJobID);
    // Sends the entity request at once, or collects it while a batch is open. strWhat is the tail of the log
    // lines ("EntityType = ...").
    void SubmitEntityRequest(std::unique_ptr<SEntityRequest> pRequest, const char* szHook, const std::string& strWhat);
    // The front store operation fails without a request (a body that cannot be sent); the reason is logged.
    void RefuseFrontStoreOperation(const char* szHook, const char* szWhy);
    // Puts the session token into the default headers; a token that cannot go into a header is dropped (false).
    bool ApplySessionToken(const std::string& strToken);

    bool TakePendingRequest(int nJobID, SPendingRequest& entry);
    // Which request the job was (its pending entry is taken): a LOST_ value of the server interface.
    unsigned FailedRequestOf(int nJobID);
    // Fails the job's read on its own with the error, logging the cause; false (nothing done) when the job is no
    // read of entities.
    bool FailReadAlone(int nJobID, int nError, const std::string& strCause);
    // The maintenance or session-error signal when the status and the reply's "code" mean it.
    void RaiseSignal(int nStatus, int nCode);
    void RaiseSignalsOfBatch(const std::string& strReply);
    // A failed transfer or a server error: the cause is kept and logged, and the connection is lost.
    void LoseConnection(int nJobID, int nCurlResult, int nStatus);
    void Dispatch(int nJobID, int nStatus, const std::string& strReply);
    void _OnLoginResponse(int nStatus, const std::string& strReply);
    void _OnCommitBatchResponse(int nStatus, const std::string& strReply);
    void _OnCurrentTimeResponse(int nStatus, const std::string& strReply);
    void _OnSessionResponse(int nStatus, const std::string& strReply);
    void _OnUserOperationResponse(const SPendingRequest& entry, int nStatus, const std::string& strReply);
    void _OnCreateUserResponse(int nStatus, const std::string& strReply);
    void LogReply(int nJobID, int nStatus, const std::string& strReply) const;
    // A login or creation that failed leaves nobody logged in.
    void FailLogin(int nResult);

    std::vector<SPendingRequest> m_pendingRequests;
    std::vector<std::unique_ptr<SEntityRequest>> m_batchRequests;
    std::string m_createUserToken;
    BrevCoreConfig m_config;
    CUserInfo m_loggedUser;
    int32_t m_nLoginJobId = -1;
    int32_t m_nTimeJobId = -1;
    int32_t m_nCommitJobId = -1;
    int32_t m_nSessionJobId = -1;

    BrevCoreLib::BrevCore::SSettings m_transport;
    int m_nFlushTimeoutMs = kDefaultFlushTimeoutMs;
    // Jobs queued whose reply has not come back (failed ones waiting for their retry among them).
    int m_nJobsInFlight = 0;
    // Set while the core hands replies over, so that a listener's nested Update does not pump again.
    bool m_bPumping = false;
    static inline std::string ms_strLastFailure;
};
} // namespace KeloServer
