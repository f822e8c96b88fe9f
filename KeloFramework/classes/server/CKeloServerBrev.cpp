/*
 * Carries the operations queued by the server interface to the back end as HTTP jobs and turns
 * each reply back into a reply callback. A hook builds its request from m_config, whose headers
 * hold the session token, and hands it to AddJob; the reply comes back through onResponse, which
 * sorts out lost connections and signals before Dispatch finds the owner by job id. Login, time,
 * session and commit jobs have an id member of their own, the others a record in
 * m_pendingRequests. In batch mode entity requests are collected in m_batchRequests until the
 * commit sends them as one.
 */
#include "KeloFramework/classes/server/CKeloServerBrev.h"

#include "BrevCore/brevcore/BrevEntityRequests.h"
#include "BrevCore/brevcore/BrevRedact.h"
#include "BrevCore/brevcore/BrevUserRequests.h"
#include "BrevCore/metric/Metric.h"
#include "BrevCore/metric/SMetricData.h"
#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CBrevRequestBodies.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"

#include <cjson/cJSON.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>

using BrevCoreLib::BrevCore;
using BrevCoreLib::redactSecrets;
using BrevCoreLib::SRequestInfo;

namespace KeloServer
{
namespace
{
// Values of the member "code" in a reply body. The session and maintenance codes count only
// together with their HTTP status, see RaiseSignal.
const int kCodeSessionNotValid = 44;
const int kCodeEntityExists = 58;
const int kCodeMaintenance = 79;
// The error of a creation refused because the entity exists.
const int kErrorEntityExists = 40000058;
const char* const kRedacted = "<redacted>";

// The integer member "code" of a JSON object, or -1.
int CodeOf(const cJSON* pObject)
{
    // The -1 equals none of the codes above, so a reply without a numeric code raises no signal
    // and is an ordinary answer.
    const cJSON* pCode = CJson::FindMember(pObject, "code");
    return CJson::IsNumber(pCode) ? pCode->valueint : -1;
}

int ReplyCode(const std::string& strReply)
{
    // The parsed tree is a temporary that lives until the end of this statement, long enough for
    // CodeOf, which hands back a plain number.
    return CodeOf(CJson::Parse(strReply).get());
}

// Whether an answer of this status may carry one of the server's signals in its "code".
bool MaySignal(int nStatus)
{
    // Must name the same statuses as RaiseSignal: for any other status the body is not searched
    // for a signal at all.
    return nStatus == HTTP_UNAVAILABLE || nStatus == HTTP_UNAUTHORIZED;
}

std::string StringMember(const cJSON* pObject, const char* szName)
{
    // The text is returned as a copy, so it outlives the tree. A missing member and one that is
    // not a string both give an empty text; callers cannot tell them apart.
    const cJSON* pMember = CJson::FindMember(pObject, szName);
    return CJson::IsString(pMember) && pMember->valuestring ? pMember->valuestring : "";
}

const char* ValidationOperationType(int nKind)
{
    // The texts are part of the request to the service. A kind not listed is not refused here: the
    // caller builds and queues its request all the same.
    switch (nKind)
    {
    case VALIDATION_REGISTER_EMAIL:
        return "registerNewEmailAuth";
    case VALIDATION_RESET_PASSWORD:
        return "resetPassword";
    case VALIDATION_CHANGE_EMAIL:
        return "changeEmailAuth";
    default:
        return "";
    }
}

std::unique_ptr<SEntityRequest> MakeEntityRequest(const SRequestInfo& request, const std::string& strBody)
{
    auto pRequest = std::make_unique<SEntityRequest>();
    // Copies only the base part of the request; the body is set on its own below. Keeping both in
    // one object lets a request wait in m_batchRequests until the commit.
    static_cast<SRequestInfo&>(*pRequest) = request;
    pRequest->body = strBody;
    return pRequest;
}

std::string WithoutTrailingSlashes(std::string strURL)
{
    // "host/api//" becomes "host/api". A text of nothing but slashes ends up empty, which is why
    // empty() is tested before back().
    while (!strURL.empty() && strURL.back() == '/')
        strURL.pop_back();
    return strURL;
}
} // namespace

// Keeps the default transport settings and the base's default number of send tries, 3.
CKeloServerBrev::CKeloServerBrev() = default;

CKeloServerBrev::CKeloServerBrev(const BrevCore::SSettings& transport) : m_transport(transport)
{
    // The base counts the tries, so the transport's setting has to be handed over to it; a value
    // below 1 becomes 1.
    SetSendTries(transport.sendTries);
}

CKeloServerBrev::~CKeloServerBrev()
{
    // Has to happen here and not in the base's destructor: the flush still needs this class's
    // hooks and members, which are gone by then.
    CKeloServerBrev::Release();
}

// --- Lifecycle ---

bool CKeloServerBrev::Init(const SStartupInfo& info)
{
    // When the base declines, the flag decides the answer: an instance that is already up reports
    // success and keeps its transport as it is, one that did not come up reports failure.
    if (!CKeloServer::Init(info))
        return IsInitialized();
    // -1 stands for "no such job", so that no reply is taken for the answer to a login, time,
    // commit or session request.
    m_nLoginJobId = m_nTimeJobId = m_nCommitJobId = m_nSessionJobId = -1;
    // The transport must exist before the configuration is filled in, as the certificate file is
    // asked from it below.
    BrevCore::init(true, kWorkerCount, m_transport);
    m_config.baseUrl = WithoutTrailingSlashes(info.serverURL);
    m_config.appID = info.appId;
    m_config.caFile = BrevCore::getSingleton()->getCaFile();
    // Needs the complete configuration, so it follows the assignments above. It is run again by
    // ApplySessionToken whenever the session token changes.
    if (!setupDefaultHeaders(m_config))
    {
        g_pLogFunc("ERROR", "CKeloServerBrev::Init(): no default headers: the application id is empty or holds a "
                            "line break");
        // Takes back what was started so far, in reverse order: first the transport, then the
        // base. The metrics are not running yet.
        BrevCore::destroy();
        CKeloServer::Release();
        return false;
    }
    // Credentials written into the address stay out of the log.
    g_pLogFunc("INFO", "CKeloServerBrev::ServerURL = %s. AppID = %s",
               BrevCoreLib::redactUrlCredentials(m_config.baseUrl).c_str(), m_config.appID.c_str());
    // Started last, so that the failure path above has no metrics to take down.
    Metrics::Metric::init();
    return IsInitialized();
}

void CKeloServerBrev::Release()
{
    // The destructor calls this again after an explicit Release. Without the flag it would flush
    // and tear down an instance that is not up.
    if (!IsInitialized())
        return;
    // Must come first, while the transport and the hooks can still send. It takes at most about
    // m_nFlushTimeoutMs; what cannot be sent by then fails with -1.
    FlushQueues(m_nFlushTimeoutMs);
    if (Metrics::Metric::getSingleton())
        Metrics::Metric::destroy();
    // Jobs still running are cut short and dropped unheard.
    if (BrevCore::exists())
        BrevCore::destroy();
    // The dropped jobs bring no reply that would count them down, so the counter and the records
    // of who waits for what are reset by hand.
    m_nJobsInFlight = 0;
    m_pendingRequests.clear();
    m_batchRequests.clear();
    m_nLoginJobId = m_nTimeJobId = m_nCommitJobId = m_nSessionJobId = -1;
    // Comes last because it fails the operations still waiting, and their listeners may ask for
    // more. Such a request finds no transport in AddJob and is treated as lost.
    CKeloServer::Release();
}

void CKeloServerBrev::Update()
{
    // The base sends and completes first, the transport is stepped afterwards. A reply delivered
    // by that step is therefore completed in the next Update at the earliest.
    CKeloServer::Update();
    // Tested after the base's step, since a listener that ran there may have called Update again
    // or released the server.
    if (m_bPumping || !BrevCore::exists())
        return;
    // A reply can fire a signal whose listener calls Update or FlushQueues. The flag keeps such a
    // nested call from stepping the transport from inside its own update.
    m_bPumping = true;
    BrevCore::getSingleton()->update();
    m_bPumping = false;
}

void CKeloServerBrev::WaitForReplies(int nTimeoutMs)
{
    // A failed job waits for its retry by update calls, not by time: the caller must go on updating.
    if (m_nJobsInFlight <= 0 || !BrevCore::exists() || BrevCore::getSingleton()->getRetryCount() > 0)
        return;
    // A negative timeout counts as 0, that is, a look without waiting.
    BrevCore::getSingleton()->waitForFinished(std::chrono::milliseconds(std::max(0, nTimeoutMs)));
}

bool CKeloServerBrev::ApplySessionToken(const std::string& strToken)
{
    // The headers are built from the configuration, so a new token takes effect only through
    // setupDefaultHeaders.
    m_config.sessionToken = strToken;
    if (setupDefaultHeaders(m_config))
        return true;
    g_pLogFunc("ERROR", "CKeloServerBrev::ApplySessionToken(): session token dropped: it cannot go into a header");
    // The headers are built a second time without the token, so that the configuration and its
    // headers agree again. Requests then go out without a session, and the caller learns it from
    // the false.
    m_config.sessionToken.clear();
    (void)setupDefaultHeaders(m_config);
    return false;
}

void CKeloServerBrev::SetSession(const std::string& strUserID, const std::string& strSessionToken)
{
    // Only the id is replaced; the other fields of the user stay. The id is kept even when the
    // token is dropped, and the logged-in flag is not touched here.
    m_loggedUser.id = strUserID;
    (void)ApplySessionToken(strSessionToken);
}

// --- Queueing ---

int CKeloServerBrev::AddJob(const SRequestInfo& request, const std::string& strBody)
{
    if (!BrevCore::exists())
    {
        // Released (or never started): nothing can be sent, as when the connection is lost.
        g_pLogFunc("ERROR", "CKeloServerBrev::AddJob(): no transport: the back end is not started");
        // Without a job id there is no telling which request was meant, so the default LOST_ALL
        // counts a try for everything in flight. The -1 returned is ignored by RememberJob.
        OnConnectionLost();
        return -1;
    }
    // Taken off again by onResponse. WaitForReplies uses the count to see whether any answer is
    // still to come; metric events count as well.
    ++m_nJobsInFlight;
    // Callers store the id only after this returns, so the reply has to come from a later step of
    // the transport. One delivered from inside addJob would find no record of its job.
    return BrevCore::getSingleton()->addJob(this, request, strBody);
}

int CKeloServerBrev::QueueUserRequest(int nSubKind, const SRequestInfo& request, const std::string& strBody)
{
    // The sub-kind is the operation's type, by which _OnUserOperationResponse picks the callback.
    // Login and session validation do not pass through here, as they have job ids of their own.
    const int nJobID = AddJob(request, strBody);
    RememberJob(REQUEST_USER, nSubKind, nJobID);
    return nJobID;
}

void CKeloServerBrev::RememberJob(int nKind, int nSubKind, int nJobID)
{
    // An id of 0 or below is not a job. A record for it would never be matched by a reply and
    // would stay in the list.
    if (nJobID > 0)
        m_pendingRequests.push_back({nKind, nSubKind, nJobID});
}

bool CKeloServerBrev::TakePendingRequest(int nJobID, SPendingRequest& entry)
{
    auto it = std::find_if(m_pendingRequests.begin(), m_pendingRequests.end(),
                           [nJobID](const SPendingRequest& pending) { return pending.jobId == nJobID; });
    // False leaves the entry untouched. It is the normal case for metric events, whose jobs are
    // not recorded.
    if (it == m_pendingRequests.end())
        return false;
    entry = *it;
    // Finding and removing go together, so each record serves one reply only; a request sent again
    // gets a new job id and a new record.
    m_pendingRequests.erase(it);
    return true;
}

// --- Replies ---

void CKeloServerBrev::onResponse(int jobId, int curlResult, long httpStatus, std::stringstream* pReply)
{
    // The test keeps the count from falling below zero should a reply arrive after Release has
    // reset it.
    if (m_nJobsInFlight > 0)
        --m_nJobsInFlight;
    // The transport may pass no reply at all; the code below then works with an empty text.
    const std::string strReply = pReply ? pReply->str() : "";
    // Clamped so that the conversion to int cannot overflow: a negative status becomes 0, which is
    // no HTTP status and so is handled as a failure.
    const int nStatus = static_cast<int>(std::clamp<long>(httpStatus, 0, INT_MAX));
    // A read whose answer is too large would be as large when sent again, and another player's records can make it
    // so (duel reports with long nicks): it fails on its own, as the service's refusal would. So does any failed
    // read the game may skip.
    if (curlResult == CURLE_FILESIZE_EXCEEDED && FailReadAlone(jobId, kErrorReplyTooLarge, "reply too large"))
        return;
    // Only a failed transfer or this one status counts as a lost connection; every other status is
    // an answer and goes on to Dispatch. An oversized reply to anything but a read also ends here,
    // because its transfer result is not 0.
    if (curlResult != 0 || nStatus == HTTP_SERVER_ERROR)
    {
        // A failed transfer has no usable status, so the read fails with ERROR_NO_ANSWER;
        // otherwise it fails with the status itself.
        if (AreReadsSkippable() && FailReadAlone(jobId, curlResult != 0 ? ERROR_NO_ANSWER : nStatus,
                                                 BrevCore::describeFailure(curlResult, nStatus)))
            return;
        LoseConnection(jobId, curlResult, nStatus);
        return;
    }
    // The signals tell the game; the operation itself still gets its answer, a failure with the status.
    if (MaySignal(nStatus))
        RaiseSignal(nStatus, ReplyCode(strReply));
    // Comes after the signal, so listeners of a session error or of maintenance hear of it before
    // the operation is answered.
    Dispatch(jobId, nStatus, strReply);
    LogReply(jobId, nStatus, strReply);
}

void CKeloServerBrev::RaiseSignal(int nStatus, int nCode)
{
    // Status and code must both fit. An unauthorized answer with another code, for example, fails
    // its own operation and says nothing about the session.
    if (nStatus == HTTP_UNAVAILABLE && nCode == kCodeMaintenance)
        OnMaintenance();
    else if (nStatus == HTTP_UNAUTHORIZED && nCode == kCodeSessionNotValid)
        OnSessionError();
}

void CKeloServerBrev::RaiseSignalsOfBatch(const std::string& strReply)
{
    // Each answer of a batch is an answer of its own: a session found invalid or a service under maintenance is
    // told as for a single request, once per batch.
    CJson::Ptr tree = CJson::Parse(strReply);
    // Anything but an array holds no entries to look at. The commit callback still gets the same
    // text and judges it itself.
    if (!CJson::IsArray(tree.get()))
        return;
    // Holds each different pair of status and code once. Two entries "unavailable" with 79 and one
    // "unauthorized" with 44 give two pairs, so maintenance and session error are each told once.
    std::vector<std::pair<int, int>> signals;
    for (const cJSON* pEntry = tree->child; pEntry != nullptr; pEntry = pEntry->next)
    {
        // In a batch reply the entry's own "code" is its HTTP status, while the service's code
        // sits one level deeper, in "body".
        const int nStatus = CodeOf(pEntry);
        const std::pair<int, int> signal(nStatus, CodeOf(CJson::FindMember(pEntry, "body")));
        if (MaySignal(nStatus) && std::find(signals.begin(), signals.end(), signal) == signals.end())
            signals.push_back(signal);
    }
    // Raised only after the whole reply was read, so no listener runs in the middle of the search.
    for (const auto& [nStatus, nCode] : signals)
        RaiseSignal(nStatus, nCode);
}

void CKeloServerBrev::LoseConnection(int nJobID, int nCurlResult, int nStatus)
{
    // The operation goes back to its queue and is sent again once the game clears the lost connection, unless
    // that was its last try (the server interface counts them).
    ms_strLastFailure = BrevCore::describeFailure(nCurlResult, nStatus);
    // The text was stored before the signal is fired below, so a listener can already read the
    // cause.
    g_pLogFunc("ERROR", "CKeloServerBrev::LoseConnection(): JobId = %i: %s", nJobID, ms_strLastFailure.c_str());
    // FailedRequestOf also removes the job's record, so call it once per job. For a metric event
    // it names no request: the connection counts as lost, but no operation loses a try.
    OnConnectionLost(FailedRequestOf(nJobID));
}

bool CKeloServerBrev::FailReadAlone(int nJobID, int nError, const std::string& strCause)
{
    // Only a read of entities fails alone: anything else that lost its answer is sent again after the game's retry.
    const auto it = std::find_if(m_pendingRequests.begin(), m_pendingRequests.end(),
                                 [nJobID](const SPendingRequest& pending) { return pending.jobId == nJobID; });
    // Store operations are sent one at a time, so the front record is the one this job was sent
    // for, provided it is still in status sent.
    SStoreOperation* pOperation = _GetFrontStoreOperation();
    // A file request is a store operation too but not a read of entities, so it is not let off
    // here.
    const bool bRead = pOperation != nullptr && pOperation->nStatus == OPERATION_SENT &&
                       (pOperation->nType == STORE_GET_ENTITY || pOperation->nType == STORE_FIND_ENTITIES ||
                        pOperation->nType == STORE_COUNT_ENTITIES);
    // Nothing has been changed up to this point. The caller goes on to LoseConnection, which still
    // needs the job's record.
    if (it == m_pendingRequests.end() || it->requestKind != REQUEST_STORE || !bRead)
        return false;
    // Dispatch will not run for this job, so the record has to be removed here.
    m_pendingRequests.erase(it);
    g_pLogFunc("ERROR", "CKeloServerBrev::onResponse(): JobId = %i: %s: the read fails, the connection stays", nJobID,
               strCause.c_str());
    std::stringstream empty;
    // The error goes in where a status is expected. As it is not the OK status, the operation
    // takes its usual failure path and keeps the number in nError.
    _OnStoreOperationResponse(pOperation, nError, empty);
    return true;
}

unsigned CKeloServerBrev::FailedRequestOf(int nJobID)
{
    // The ids of their own are compared first, because these jobs have no record in
    // m_pendingRequests and would otherwise pass for metric events.
    if (nJobID == m_nTimeJobId)
        return LOST_TIME_SYNC;
    // The commit is itself a record in the store queue, so its loss counts against that queue.
    if (nJobID == m_nCommitJobId)
        return LOST_STORE;
    if (nJobID == m_nLoginJobId || nJobID == m_nSessionJobId)
        return LOST_USER;
    SPendingRequest entry;
    // The record is taken out for good: when the operation is sent again, its hook adds a new one
    // under a new id.
    if (!TakePendingRequest(nJobID, entry))
        return LOST_NONE; // a metric event
    switch (entry.requestKind)
    {
    case REQUEST_STORE:
        return LOST_STORE;
    case REQUEST_USER:
        return LOST_USER;
    // Messages are the one kind left.
    default:
        return LOST_MESSAGE;
    }
}

void CKeloServerBrev::Dispatch(int nJobID, int nStatus, const std::string& strReply)
{
    // The same order as in FailedRequestOf: first the ids of their own, then the recorded jobs.
    if (nJobID == m_nLoginJobId)
        return _OnLoginResponse(nStatus, strReply);
    if (nJobID == m_nCommitJobId)
        return _OnCommitBatchResponse(nStatus, strReply);
    if (nJobID == m_nTimeJobId)
        return _OnCurrentTimeResponse(nStatus, strReply);
    if (nJobID == m_nSessionJobId)
        return _OnSessionResponse(nStatus, strReply);
    SPendingRequest entry;
    // A reply nobody waits for, such as that to a metric event. It is dropped here, but onResponse
    // still logs it.
    if (!TakePendingRequest(nJobID, entry))
        return;
    switch (entry.requestKind)
    {
    case REQUEST_USER:
        _OnUserOperationResponse(entry, nStatus, strReply);
        break;
    case REQUEST_STORE:
    {
        // Store operations are sent one at a time: the reply is the front operation's, unless the connection was
        // lost meanwhile and it went back to its queue.
        SStoreOperation* pOperation = _GetFrontStoreOperation();
        if (pOperation == nullptr || pOperation->nStatus != OPERATION_SENT)
            break;
        // A stream, because the entries of a batch reply go through the same method.
        std::stringstream reply(strReply);
        _OnStoreOperationResponse(pOperation, nStatus, reply);
        break;
    }
    case REQUEST_MESSAGE:
        // A message is sent by creating an entity, so success is "created" and not "OK".
        if (entry.subKind == MESSAGE_SOCIAL_NOTIFICATION)
            _OnSendMessageCB(nStatus == HTTP_CREATED);
        break;
    default:
        break;
    }
}

void CKeloServerBrev::LogReply(int nJobID, int nStatus, const std::string& strReply) const
{
    // Redacted before it is cut, so that no secret is cut in two and escapes the redaction.
    std::string strText = redactSecrets(strReply);
    if (strText.size() > kMaxLoggedReply)
        strText.resize(kMaxLoggedReply);
    // All three mean success, each for other operations: "created" for creations, messages and
    // logins, "no content" for a delete, "OK" for the rest.
    if (nStatus == HTTP_OK || nStatus == HTTP_CREATED || nStatus == HTTP_NO_CONTENT)
        g_pLogFunc("INFO", "CKeloServerBrev::onResponse. JobId = %i. Response = %s", nJobID, strText.c_str());
    else
        g_pLogFunc("ERROR", "CKeloServerBrev::onResponse. JobId = %i. httpcod  %i. Response = %s", nJobID, nStatus,
                   strText.c_str());
}

void CKeloServerBrev::FailLogin(int nResult)
{
    // The id is emptied because the callback is handed this very record; a failed login must not
    // name the user of an earlier one.
    m_loggedUser.id.clear();
    _OnLoginCB(m_loggedUser, nResult);
}

void CKeloServerBrev::_OnLoginResponse(int nStatus, const std::string& strReply)
{
    // The job is done whatever the reply says, so the id is cleared before any of the returns
    // below.
    m_nLoginJobId = -1;
    CJson::Ptr tree = CJson::Parse(strReply);
    // Tested before the status: a reply that is not JSON gives LOGIN_NOT_JSON even when the status
    // says unauthorized.
    if (!tree)
        return FailLogin(LOGIN_NOT_JSON);
    if (nStatus == HTTP_UNAUTHORIZED)
        return FailLogin(LOGIN_UNAUTHORIZED);
    // Every other status is told to the game as an unknown user; only "created" goes on to the
    // token.
    if (nStatus != HTTP_CREATED)
        return FailLogin(LOGIN_USER_NOT_FOUND);
    const cJSON* pToken = CJson::FindMember(tree.get(), "sessionToken");
    // A token that cannot go into a header is as useless as a missing one and gives the same
    // result. On success the requests built from now on carry the new session.
    if (!CJson::IsString(pToken) || !ApplySessionToken(pToken->valuestring))
        return FailLogin(LOGIN_NOT_JSON);
    const std::string strUserID = StringMember(tree.get(), "userId");
    if (strUserID.empty())
        return FailLogin(LOGIN_USER_NOT_FOUND);
    // Another user's record must not lend its authentications and custom values to this one.
    if (strUserID != m_loggedUser.id)
        m_loggedUser = CUserInfo();
    // When the same user logs in again, the rest of the record is kept.
    m_loggedUser.id = strUserID;
    _OnLoginCB(m_loggedUser, LOGIN_OK);
}

void CKeloServerBrev::_OnCommitBatchResponse(int nStatus, const std::string& strReply)
{
    m_nCommitJobId = -1;
    if (nStatus == HTTP_OK)
    {
        // The signals are told before the commit is answered, in the same order as for a single
        // request in onResponse.
        RaiseSignalsOfBatch(strReply);
        // Dropped only once the service has accepted the batch. A commit lost with the connection
        // is built anew from these same requests, and after a refusal the next _DoBeginBatch
        // clears them.
        m_batchRequests.clear();
        _OnCommitBatchCB(true, strReply.c_str(), HTTP_OK);
    }
    else
    {
        _OnCommitBatchCB(false, strReply.c_str(), nStatus);
    }
}

void CKeloServerBrev::_OnCurrentTimeResponse(int nStatus, const std::string& strReply)
{
    m_nTimeJobId = -1;
    CJson::Ptr tree = CJson::Parse(strReply);
    const cJSON* pMillis = CJson::FindMember(tree.get(), "timeInMillisFrom1970");
    // Milliseconds become whole seconds, cut towards zero: 1700000000999 gives 1700000000. A
    // missing or non-numeric member becomes NAN, which the range test below turns away.
    const double fSeconds = CJson::IsNumber(pMillis) ? std::trunc(pMillis->valuedouble / 1000.0) : NAN;
    // A time beyond any clock's (more than 2^40 seconds, some 35,000 years, either way) is no answer either.
    constexpr double fLimit = 1099511627776.0;
    // Written as "not inside the range" on purpose: every comparison with NAN is false, so NAN
    // fails too. The limit also keeps the conversion to int64_t below defined.
    if (nStatus != HTTP_OK || !(fSeconds >= -fLimit && fSeconds <= fLimit))
        return _OnSyncronizeTimestampCB(false, 0);
    _OnSyncronizeTimestampCB(true, static_cast<int64_t>(fSeconds));
}

void CKeloServerBrev::_OnSessionResponse(int nStatus, const std::string& strReply)
{
    m_nSessionJobId = -1;
    CJson::Ptr tree = CJson::Parse(strReply);
    const cJSON* pActive = CJson::FindMember(tree.get(), "active");
    // Here the question itself failed, which is (false, false). A session found inactive is a
    // proper answer and gives (true, false).
    if (nStatus != HTTP_OK || !(CJson::IsBool(pActive) || CJson::IsNumber(pActive)))
        return _OnValidateSessionTokenCB(false, false);
    // The service may write the flag as a boolean or as a number; any number but 0 means active.
    const bool bActive = CJson::IsBool(pActive) ? CJson::IsTrue(pActive) : pActive->valuedouble != 0.0;
    _OnValidateSessionTokenCB(true, bActive);
}

void CKeloServerBrev::_OnUserOperationResponse(const SPendingRequest& entry, int nStatus, const std::string& strReply)
{
    // Holds for all the operations below except the creation of a user, which has its own status
    // and so gets the raw one.
    const bool bOk = nStatus == HTTP_OK;
    switch (entry.subKind)
    {
    case USER_GET_INFO:
    case USER_GET_INFO_BY_EMAIL:
    case USER_GET_INFO_BY_FULL_NAME:
        // A failed request passes null instead of the error's body, so that no error text is read
        // as a user.
        _OnGetUserInfoCB(bOk, bOk ? strReply.c_str() : nullptr, nStatus);
        break;
    case USER_GET_INTERNAL_TOKEN:
        _OnGetInternalTokenCB(bOk, bOk ? strReply.c_str() : "", nStatus);
        break;
    case USER_SEND_VALIDATION_CODE:
        _OnSendValidationCodeToEmailCB(bOk, nStatus);
        break;
    case USER_SET_EMAIL_AUTH:
        _OnSetUserEmailAuthCB(bOk, nStatus);
        break;
    case USER_CHANGE_EMAIL_AUTH:
        _OnChangeUserEmailAuthCB(bOk, nStatus);
        break;
    case USER_RESET_PASSWORD:
        _OnResetPasswordCB(bOk, nStatus);
        break;
    case USER_CHANGE:
        _OnChangeUserCB(bOk);
        break;
    case USER_CREATE:
        _OnCreateUserResponse(nStatus, strReply);
        break;
    case USER_CHANGE_INTERNAL_TOKEN:
        _OnChangeUserInternalTokenCB(bOk, nStatus);
        break;
    default:
        break;
    }
}

void CKeloServerBrev::_OnCreateUserResponse(int nStatus, const std::string& strReply)
{
    // Decided by the status alone, before the body is parsed. The game gets result 5 for this
    // refusal, 2 for any other unusable answer and 1 for a usable record.
    if (nStatus == HTTP_FORBIDDEN)
    {
        m_loggedUser.id.clear();
        return _OnCreateUserCB(m_loggedUser, 5);
    }
    CJson::Ptr tree = CJson::Parse(strReply);
    // Here "created" alone is not enough: the reply must also be an object, since the user is read
    // from it.
    if (nStatus != HTTP_CREATED || !CJson::IsObject(tree.get()))
    {
        m_loggedUser.id.clear();
        return _OnCreateUserCB(m_loggedUser, 2);
    }
    // The new user's record: nothing of the user logged in before is kept.
    m_loggedUser = CUserInfo();
    CDataSnapshot::CObjectItemHandler handler(tree.get());
    m_loggedUser.LoadFromSnapshot(handler);
    // The handler was built over this tree, so it must not be used after this line.
    tree.reset();
    // The reply does not carry the secret; the request did.
    m_loggedUser.authentications["internal"].token = m_createUserToken;
    // A record that came without an id is of no use and counts as a failure, 2, in spite of the
    // good status.
    _OnCreateUserCB(m_loggedUser, m_loggedUser.id.empty() ? 2 : 1);
}

void CKeloServerBrev::_OnStoreOperationResponse(SStoreOperation* pOperation, int nStatus, std::stringstream& reply)
{
    if (pOperation == nullptr)
        return;
    // Set before the callbacks run and also on success. Entries of a batch reply arrive here too,
    // so the method works on the record it is given and never looks at the front of the queue.
    pOperation->nError = nStatus;
    const std::string strReply = reply.str();
    const bool bOk = nStatus == HTTP_OK;
    // Most callbacks get an empty text instead of the error's body; a get receives null, and a
    // creation the raw reply.
    const char* szReply = bOk ? strReply.c_str() : "";
    switch (pOperation->nType)
    {
    case STORE_GET_ENTITY:
        _OnGetEntityCB(pOperation, bOk, bOk ? strReply.c_str() : nullptr);
        break;
    case STORE_CHANGE_ENTITY:
        _OnChangeEntityCB(pOperation, bOk, szReply);
        break;
    case STORE_CREATE_ENTITY:
        // Lets the caller tell "already there" from other refusals: code 58 in the reply replaces
        // the status by 40000058. A reply of "created" is not searched for a code.
        if (nStatus != HTTP_CREATED && ReplyCode(strReply) == kCodeEntityExists)
            pOperation->nError = kErrorEntityExists;
        _OnCreateEntityCB(pOperation, nStatus == HTTP_CREATED, strReply.c_str());
        break;
    case STORE_DELETE_ENTITY:
        // A single delete succeeds with "no content", unlike the bunch delete below.
        _OnDeleteEntityCB(pOperation, nStatus == HTTP_NO_CONTENT);
        break;
    case STORE_DELETE_ENTITY_BUNCH:
        // The service answers a bunch delete with 200 and the number of entities it deleted.
        _OnDeleteEntityBunchCB(pOperation, bOk);
        break;
    case STORE_SET_PERMISSIONS:
        _OnSetPermissionsCB(pOperation, bOk, szReply);
        break;
    case STORE_FIND_ENTITIES:
        _OnFindEntitiesCB(pOperation, bOk, szReply);
        break;
    case STORE_COUNT_ENTITIES:
        _OnCountEntitiesCB(pOperation, bOk, szReply);
        break;
    case STORE_GET_FILE:
        _OnGetFileCB(pOperation, bOk, szReply);
        break;
    default:
        break;
    }
}

// --- User and session hooks ---

void CKeloServerBrev::_DoSynchronizeTimestamp()
{
    // One synchronisation runs at a time, so a single id member is enough to recognise its reply.
    m_nTimeJobId = AddJob(buildCurrentTimeRequest(m_config), "");
    g_pLogFunc("INFO", "CKeloServerBrev::_DoSynchronizeTimestamp. JobID: %i", m_nTimeJobId);
}

void CKeloServerBrev::_DoCreateUser(const std::string& strAccessToken, const std::string& strUserID)
{
    // Needed again by _OnCreateUserResponse. One member is enough, as the user queue has one
    // request in flight; sending again runs this hook again and sets it anew.
    m_createUserToken = strAccessToken;
    const int nJobID = QueueUserRequest(USER_CREATE, buildCreateUserRequest(m_config),
                                        buildCreateUserBody(m_config, strAccessToken, strUserID));
    g_pLogFunc("INFO", "CKeloServerBrev::_DoCreateUser. JobID: %i", nJobID);
}

void CKeloServerBrev::_DoChangeUser(const std::string& strUserID, const std::string& strUserJSON)
{
    // The user's JSON travels as it is; only the id is written to the log.
    const int nJobID = QueueUserRequest(USER_CHANGE, buildChangeUserRequest(m_config, strUserID), strUserJSON);
    g_pLogFunc("INFO", "CKeloServerBrev::_DoChangeUser. JobID: %i. User: %s", nJobID, strUserID.c_str());
}

void CKeloServerBrev::_DoResetUser()
{
    // The service has no such request.
    _OnResetUserCB(false);
}

void CKeloServerBrev::_DoResetAllUsers()
{
    // Answered at once with failure, so that the result does not wait for a reply that cannot
    // come.
    _OnResetAllUsersCB(false);
}

void CKeloServerBrev::_DoGetUserInfo(const std::string& strUserID)
{
    const int nJobID = QueueUserRequest(USER_GET_INFO, buildGetUserRequest(m_config, strUserID));
    g_pLogFunc("INFO", "CKeloServerBrev::_DoGetUserInfo. JobID: %i. User: %s", nJobID, strUserID.c_str());
}

void CKeloServerBrev::_DoGetUserInfoByEmail(const std::string& strEmail)
{
    const int nJobID = QueueUserRequest(USER_GET_INFO_BY_EMAIL, buildQueryUserByEmailRequest(m_config),
                                        buildQueryUserByEmailBody(m_config, strEmail));
    g_pLogFunc("INFO", "CKeloServerBrev::_DoGetUserInfoByEmail. JobID: %i", nJobID);
}

void CKeloServerBrev::_DoGetUserInfoByFullName(const std::string& strFullName)
{
    // The service has no such request.
    (void)strFullName;
    // Every hook has to answer, if need be from inside the call. Without an answer this record
    // would stay in status sent and hold up the user queue behind it.
    _OnGetUserInfoCB(false, nullptr, 0);
}

void CKeloServerBrev::_DoGetLoggedUserInternalToken2()
{
    // The id is read when the request is sent, not when it was queued, so it is that of the user
    // logged in by then.
    const int nJobID =
        QueueUserRequest(USER_GET_INTERNAL_TOKEN, buildGetInternalTokenTwoRequest(m_config, GetLoggedUser()->id));
    g_pLogFunc("INFO", "CKeloServerBrev::_DoGetLoggedUserInternalToken2. JobID: %i.", nJobID);
}

void CKeloServerBrev::_DoSendValidationCodeToEmail(const std::string& strEmail, int nKind,
                                                   const std::string& strTemplateName, const std::string& strLanguage)
{
    const int nJobID = QueueUserRequest(
        USER_SEND_VALIDATION_CODE,
        buildSendEmailTokenRequest(m_config, strEmail, ValidationOperationType(nKind), strTemplateName, strLanguage));
    g_pLogFunc("INFO",
               "CKeloServerBrev::_DoSendValidationCodeToEmail. JobID: %i | email: %s | templateName: %s | language: %s",
               nJobID, kRedacted, strTemplateName.c_str(), strLanguage.c_str());
}

void CKeloServerBrev::_DoSetUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                          const std::string& strValidationCode)
{
    // The request is addressed by the user's id. With nobody logged in there is none, so the
    // operation fails here and nothing is sent.
    if (m_loggedUser.id.empty())
        return _OnSetUserEmailAuthCB(false, ERROR_NO_ANSWER);
    const int nJobID = QueueUserRequest(USER_SET_EMAIL_AUTH, buildUserEmailAuthRequest(m_config, m_loggedUser.id),
                                        buildSetEmailAuthBody(m_config, strEmail, strPassword, strValidationCode));
    g_pLogFunc("INFO", "CKeloServerBrev::_DoSetUserEmailAuth. JobID: %i", nJobID);
}

void CKeloServerBrev::_DoChangeUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                             const std::string& strNewPassword)
{
    if (m_loggedUser.id.empty())
        return _OnChangeUserEmailAuthCB(false, ERROR_NO_ANSWER);
    // The body builder takes the current password before the new one, the order of this hook and
    // not that of the public ChangeUserEmailAuth.
    const int nJobID = QueueUserRequest(USER_CHANGE_EMAIL_AUTH, buildUserEmailAuthRequest(m_config, m_loggedUser.id),
                                        buildChangeEmailAuthBody(m_config, strEmail, strPassword, strNewPassword));
    g_pLogFunc("INFO", "CKeloServerBrev::_DoChangeUserEmailAuth. JobID: %i", nJobID);
}

void CKeloServerBrev::_DoResetPassword(const std::string& strEmail, const std::string& strNewPassword,
                                       const std::string& strVerificationCode)
{
    const int nJobID =
        QueueUserRequest(USER_RESET_PASSWORD, buildResetPasswordRequest(m_config),
                         buildResetPasswordBody(m_config, strEmail, strNewPassword, strVerificationCode));
    g_pLogFunc("INFO", "CKeloServerBrev::_DoResetPassword. JobID: %i", nJobID);
}

void CKeloServerBrev::_DoChangeUserInternalToken(const std::string& strAccessToken, const std::string& strUserID)
{
    // Two ids are at work: the request is addressed to the logged-in user, while the body carries
    // the id and token given by the caller.
    const int nJobID =
        QueueUserRequest(USER_CHANGE_INTERNAL_TOKEN, buildChangeInternalTokenRequest(m_config, m_loggedUser.id),
                         buildInternalTokenBody(m_config, strUserID, strAccessToken));
    g_pLogFunc("INFO", "CKeloServerBrev::_DoChangeUserInternalToken. JobID: %i", nJobID);
}

void CKeloServerBrev::_DoLogin(const SLoginCredentials& credentials)
{
    SRequestInfo request;
    std::string strBody;
    // Each type has its own address and body. Only "internal2" leaves strSecret unused, since its
    // identifier is itself the token.
    if (credentials.strType == "email")
    {
        request = buildEmailLoginRequest(m_config);
        strBody = buildEmailLoginBody(m_config, credentials.strIdentifier, credentials.strSecret);
    }
    else if (credentials.strType == "internal")
    {
        request = buildInternalTokenLoginRequest(m_config);
        strBody = buildInternalTokenLoginBody(m_config, credentials.strIdentifier, credentials.strSecret);
    }
    else if (credentials.strType == "internal2")
    {
        request = buildInternalTokenTwoLoginRequest(m_config);
        strBody = buildInternalTokenTwoLoginBody(m_config, credentials.strIdentifier);
    }
    else
    {
        g_pLogFunc("ERROR", "CKeloServerBrev::_DoLogin(): unknown authentication type: [%s]",
                   redactSecrets(credentials.strType).c_str());
        // Returns before the session token is cleared below, so the old token stays in the
        // headers, though FailLogin empties the user id.
        return FailLogin(LOGIN_USER_NOT_FOUND);
    }
    // The login itself goes out without the old session.
    (void)ApplySessionToken("");
    m_nLoginJobId = AddJob(request, strBody);
    // Only the internal identifier (a user id) is shown: the others are an e-mail address or an access token.
    const bool bShowID = credentials.strType == "internal";
    g_pLogFunc("INFO", "CKeloServerBrev::_DoLogin. JobID: %i. AuthType: %s, AuthId: %s", m_nLoginJobId,
               credentials.strType.c_str(), bShowID ? redactSecrets(credentials.strIdentifier).c_str() : kRedacted);
}

void CKeloServerBrev::_DoValidateSessionToken()
{
    // Carries no body: the token to be checked is part of the configuration the request is built
    // from.
    m_nSessionJobId = AddJob(buildValidateSessionRequest(m_config), "");
    g_pLogFunc("INFO", "CKeloServerBrev::_DoValidateSessionToken. JobID: %i", m_nSessionJobId);
}

// --- Entity, batch and file hooks ---

std::unique_ptr<SEntityRequest> CKeloServerBrev::_MakeCreateEntityRequest(bool bVersioned, const std::string& strType,
                                                                          const std::string& strData,
                                                                          const SEntityAcl& acl) const
{
    std::string strBody;
    // The permissions become part of the entity's body, so the data has to be a JSON object they
    // can be added to. Null tells the hook that it was not.
    if (!CBrevRequestBodies::CreateEntity(strData, buildAclBody(m_config, acl, ""), strBody))
        return nullptr;
    return MakeEntityRequest(bVersioned ? buildCreateVersionedEntityRequest(m_config, strType)
                                        : buildCreateEntityRequest(m_config, strType),
                             strBody);
}

std::unique_ptr<SEntityRequest> CKeloServerBrev::_MakeGetEntityRequest(bool bVersioned, const std::string& strType,
                                                                       const std::string& strID) const
{
    return MakeEntityRequest(bVersioned ? buildGetVersionedEntityRequest(m_config, strType, strID)
                                        : buildGetEntityRequest(m_config, strType, strID),
                             "");
}

std::unique_ptr<SEntityRequest> CKeloServerBrev::_MakeChangeEntityRequest(bool bVersioned, const std::string& strType,
                                                                          const std::string& strID,
                                                                          const std::string& strData) const
{
    // The data goes out unchanged and is not checked here; only batch mode asks whether it can
    // travel, in SubmitEntityRequest.
    return MakeEntityRequest(bVersioned ? buildChangeVersionedEntityRequest(m_config, strType, strID)
                                        : buildChangeEntityRequest(m_config, strType, strID),
                             strData);
}

std::unique_ptr<SEntityRequest> CKeloServerBrev::_MakeDeleteEntityRequest(bool bVersioned, const std::string& strType,
                                                                          const std::string& strID,
                                                                          const std::string& strVersion) const
{
    // The version is used for versioned types only and is ignored for the others.
    return MakeEntityRequest(bVersioned ? buildDeleteVersionedEntityRequest(m_config, strType, strID, strVersion)
                                        : buildDeleteEntityRequest(m_config, strType, strID),
                             "");
}

std::unique_ptr<SEntityRequest> CKeloServerBrev::_MakeSetPermissionsRequest(bool bVersioned, const std::string& strType,
                                                                            const std::string& strID,
                                                                            const SEntityAcl& acl,
                                                                            const std::string& strVersion) const
{
    // Unlike in the delete, the version travels in the body, together with the permissions.
    return MakeEntityRequest(bVersioned ? buildSetVersionedPermissionsRequest(m_config, strType, strID)
                                        : buildSetPermissionsRequest(m_config, strType, strID),
                             buildAclBody(m_config, acl, strVersion));
}

std::unique_ptr<SEntityRequest> CKeloServerBrev::_MakeFindEntitiesRequest(bool bVersioned, const std::string& strType,
                                                                          const std::string& strQuery, int nPageIndex,
                                                                          int nPageSize,
                                                                          const std::string& strOrderField,
                                                                          const std::string& strOrder) const
{
    // The query is the body; page, page size and order go into the request itself.
    return MakeEntityRequest(
        bVersioned
            ? buildFindVersionedEntitiesRequest(m_config, strType, nPageIndex, nPageSize, strOrderField, strOrder)
            : buildFindEntitiesRequest(m_config, strType, nPageIndex, nPageSize, strOrderField, strOrder),
        strQuery);
}

std::unique_ptr<SEntityRequest> CKeloServerBrev::_MakeCountEntitiesRequest(bool bVersioned, const std::string& strType,
                                                                           const std::string& strQuery) const
{
    return MakeEntityRequest(bVersioned ? buildCountVersionedEntitiesRequest(m_config, strType)
                                        : buildCountEntitiesRequest(m_config, strType),
                             strQuery);
}

void CKeloServerBrev::RefuseFrontStoreOperation(const char* szHook, const char* szWhy)
{
    g_pLogFunc("ERROR", "CKeloServerBrev::%s(): not sent: %s", szHook, szWhy);
    SStoreOperation* pOperation = _GetFrontStoreOperation();
    // Without a front record there is nothing to answer, and the log line above is all that is
    // left.
    if (pOperation == nullptr)
        return;
    // Refused like an operation of an unknown type, so that a batch skips it when it reads its reply.
    pOperation->bFailedAtOnce = true;
    pOperation->bSuccess = false;
    pOperation->nError = ERROR_NO_ANSWER;
    // The record is answered directly instead of through a callback, which works for every type of
    // operation. It stays at the front, and the base completes it from there.
    pOperation->nStatus = OPERATION_ANSWERED;
}

void CKeloServerBrev::SubmitEntityRequest(std::unique_ptr<SEntityRequest> pRequest, const char* szHook,
                                          const std::string& strWhat)
{
    if (IsBatchMode())
    {
        // One body that is not JSON would make the whole batch unbuildable, so it is refused here,
        // where it costs only its own operation.
        if (!CBrevRequestBodies::IsBatchable(pRequest->body))
            return RefuseFrontStoreOperation(szHook, "its body is not JSON and cannot travel in a batch");
        g_pLogFunc("INFO", "CKeloServerBrev::%s --> Batched. %s", szHook, strWhat.c_str());
        // The request and its record move on together, so both lists keep the same order. The
        // replies of a batch are matched by that order; doing one step without the other would
        // shift the answers.
        m_batchRequests.push_back(std::move(pRequest));
        _HandOverFrontStoreOperation();
        return;
    }
    const int nJobID = AddJob(*pRequest, pRequest->body);
    // The sub-kind is not needed for store operations: Dispatch reads the type from the front
    // record.
    RememberJob(REQUEST_STORE, 0, nJobID);
    g_pLogFunc("INFO", "CKeloServerBrev::%s. JobID: %i. %s", szHook, nJobID, strWhat.c_str());
}

void CKeloServerBrev::_DoCreateEntity(bool bVersioned, const std::string& strType, const std::string& strData,
                                      const SEntityAcl& acl)
{
    std::unique_ptr<SEntityRequest> pRequest = _MakeCreateEntityRequest(bVersioned, strType, strData, acl);
    if (!pRequest)
        return RefuseFrontStoreOperation("_DoCreateEntity", "the entity data is not a JSON object");
    SubmitEntityRequest(std::move(pRequest), "_DoCreateEntity", "EntityType = " + strType + ".");
}

void CKeloServerBrev::_DoGetEntity(bool bVersioned, const std::string& strType, const std::string& strID)
{
    SubmitEntityRequest(_MakeGetEntityRequest(bVersioned, strType, strID), "_DoGetEntity",
                        "EntityType = " + strType + ". EntityId = " + strID);
}

void CKeloServerBrev::_DoChangeEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                                      const std::string& strData)
{
    SubmitEntityRequest(_MakeChangeEntityRequest(bVersioned, strType, strID, strData), "_DoChangeEntity",
                        "EntityType = " + strType + ". EntityId = " + strID);
}

void CKeloServerBrev::_DoDeleteEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                                      const std::string& strVersion)
{
    SubmitEntityRequest(_MakeDeleteEntityRequest(bVersioned, strType, strID, strVersion), "_DoDeleteEntity",
                        "EntityType = " + strType + ". EntityId = " + strID);
}

void CKeloServerBrev::_DoDeleteEntityBunch(const std::string& strType, const std::vector<std::string>& ids)
{
    // There is no versioned form to choose, since the base refuses a bunch delete of a versioned
    // type before it reaches this hook.
    SubmitEntityRequest(
        MakeEntityRequest(buildDeleteEntityBunchRequest(m_config, strType), CBrevRequestBodies::DeleteEntityBunch(ids)),
        "_DoDeleteEntityBunch", "EntityType = " + strType + ".");
}

void CKeloServerBrev::_DoSetPermissions(bool bVersioned, const std::string& strType, const std::string& strID,
                                        const SEntityAcl& acl, const std::string& strVersion)
{
    SubmitEntityRequest(_MakeSetPermissionsRequest(bVersioned, strType, strID, acl, strVersion), "_DoSetPermissions",
                        "EntityType = " + strType + ". EntityId = " + strID);
}

void CKeloServerBrev::_DoFindEntities(bool bVersioned, const std::string& strType, const std::string& strQuery,
                                      int nPageIndex, int nPageSize, const std::string& strOrderField,
                                      const std::string& strOrder)
{
    // Only the log text is redacted; the query itself is sent in full.
    SubmitEntityRequest(
        _MakeFindEntitiesRequest(bVersioned, strType, strQuery, nPageIndex, nPageSize, strOrderField, strOrder),
        "_DoFindEntities", "EntityType = " + strType + ". Query = " + redactSecrets(strQuery));
}

void CKeloServerBrev::_DoCountEntities(bool bVersioned, const std::string& strType, const std::string& strQuery)
{
    SubmitEntityRequest(_MakeCountEntitiesRequest(bVersioned, strType, strQuery), "_DoCountEntities",
                        "EntityType = " + strType + ". Query = " + redactSecrets(strQuery));
}

void CKeloServerBrev::_DoBeginBatch()
{
    // A second begin fails, and the batch already open keeps what it has collected.
    if (IsBatchMode())
        return _OnBeginBatchCB(false, 0);
    // May still hold the requests of a batch whose commit was refused; they must not travel with
    // the new one.
    m_batchRequests.clear();
    _OnBeginBatchCB(true, 0);
    // From here until the mode is switched off, SubmitEntityRequest collects instead of sending.
    _SetBatchMode(true);
    g_pLogFunc("INFO", "CKeloServerBrev::_DoBeginBatch");
}

void CKeloServerBrev::_DoCommitBatch()
{
    if (!IsBatchMode())
        return _OnCommitBatchCB(false, "", 0);
    if (m_batchRequests.empty())
    {
        // Nothing was collected, for instance because every operation was refused. An empty array
        // is the fitting reply to no requests, so none is sent.
        _OnCommitBatchCB(true, "[]", 0);
        g_pLogFunc("INFO", "CKeloServerBrev::_DoCommitBatch. JobID: %i", m_nCommitJobId);
        return;
    }
    // Borrowed pointers: m_batchRequests keeps the ownership and must not change before the body
    // is built.
    std::vector<const SEntityRequest*> requests;
    for (const std::unique_ptr<SEntityRequest>& pRequest : m_batchRequests)
        requests.push_back(pRequest.get());
    std::string strBody;
    if (!CBrevRequestBodies::Batch(requests, m_config.headerMap, strBody))
    {
        g_pLogFunc("ERROR", "CKeloServerBrev::_DoCommitBatch(): not sent: a collected body is not JSON");
        return _OnCommitBatchCB(false, "", ERROR_NO_ANSWER);
    }
    // The collected requests stay where they are until the answer has come, because a lost commit
    // goes through this hook again.
    m_nCommitJobId = AddJob(buildBatchRequest(m_config), strBody);
    g_pLogFunc("INFO", "CKeloServerBrev::_DoCommitBatch. JobID: %i", m_nCommitJobId);
}

void CKeloServerBrev::_DoGetFile(const std::string& strURL)
{
    // Built by hand and not from the configuration, so this code puts neither the application's
    // headers nor the session token into a request for a file.
    SRequestInfo request;
    request.method = SRequestInfo::GET;
    // The random parameter keeps caches on the way from answering with an old copy.
    request.url = strURL + (strURL.find('?') == std::string::npos ? "?" : "&") + "rnd=" + std::to_string(std::rand());
    // "a.png" is fetched as "a.png?rnd=17", and "a.png?v=2" as "a.png?v=2&rnd=17".
    const int nJobID = AddJob(request, "");
    RememberJob(REQUEST_STORE, 0, nJobID);
    g_pLogFunc("INFO", "CKeloServerBrev::_DoGetFile. JobID: %i. File = %s", nJobID, redactSecrets(strURL).c_str());
}

void CKeloServerBrev::_DoReservedRequestB(const std::string& strText, const std::vector<std::string>& texts)
{
    (void)strText;
    (void)texts;
    // Nothing is sent; the failure is answered at once.
    _OnReservedRequestBCB(false);
}

// --- Metrics and messages ---

cJSON* CKeloServerBrev::GetMetricsHeader()
{
    CJson::Ptr header;
    if (Metrics::Metric* pMetric = Metrics::Metric::getSingleton())
        header = CJson::Parse(pMetric->getHeader());
    // With no metrics running, or a header that is not an object, an empty object takes its place,
    // so there is always one to add the members to.
    if (!CJson::IsObject(header.get()))
        header.reset(cJSON_CreateObject());
    const auto& auths = m_loggedUser.authentications;
    if (auto it = auths.find("email"); it != auths.end())
        cJSON_AddItemToObject(header.get(), "email", cJSON_CreateString(it->second.userId.c_str()));
    auto it = auths.find("internal");
    cJSON* pVantariID = CJson::FindMember(header.get(), "vantari_id");
    // The internal id only replaces a member the header already has; it is not added to a header
    // without one.
    if (it == auths.end())
        g_pLogFunc("ERROR", "CKeloServerBrev::GetMetricsHeader. No internal Id found on Loggeduserinfo");
    else if (pVantariID)
    {
        // In its place and under its own name.
        const std::string strName = pVantariID->string;
        // The old item is freed by the replacement together with its name, so the name is passed
        // from a copy.
        cJSON_ReplaceItemInObjectCaseSensitive(header.get(), strName.c_str(),
                                               cJSON_CreateString(it->second.userId.c_str()));
    }
    cJSON_AddItemToObject(header.get(), "abtesting", CJson::CreateNumber(0));
    // Gives up the ownership: the caller has to free the object with cJSON_Delete.
    return header.release();
}

void CKeloServerBrev::_DoSignalMetric(const Metrics::SMetricData& metric)
{
    CDataSnapshot::CObjectItemHandler handler(metric);
    std::string strEvent;
    handler.ToString(strEvent, false);
    // The service takes a list of events, so a single one is wrapped: {"a":1} goes out as
    // [{"a":1}]. The job is not recorded, so its reply answers no operation.
    const int nJobID = AddJob(buildSignalEventRequest(m_config), "[" + strEvent + "]");
    g_pLogFunc("INFO", "CKeloServerBrev::_DoSignalMetric. JobID: %i. EVENT: %s", nJobID,
               redactSecrets(strEvent).c_str());
}

void CKeloServerBrev::_DoSendMessage(SMessageOperation* pMessage)
{
    SEntityAcl acl;
    // The message belongs to its receiver alone: both lists name only that user, and the sender is
    // in neither.
    acl.rw = {pMessage->strReceiverID};
    acl.admin = {pMessage->strReceiverID};
    std::string strBody;
    if (!CBrevRequestBodies::Message(pMessage->strSenderID, pMessage->strReceiverID, pMessage->nExpireAt,
                                     pMessage->strData, buildAclBody(m_config, acl, ""), strBody))
    {
        g_pLogFunc("ERROR", "CKeloServerBrev::_DoSendMessage(): not sent: the message data is not JSON");
        // Answered at once, so that a message that cannot be built does not hold up those queued
        // behind it.
        return _OnSendMessageCB(false);
    }
    // A message is an entity of this type, created through the ordinary unversioned request, with
    // the expiry time as part of its body.
    const int nJobID = AddJob(buildCreateEntityRequest(m_config, "socialNotification"), strBody);
    RememberJob(REQUEST_MESSAGE, MESSAGE_SOCIAL_NOTIFICATION, nJobID);
    g_pLogFunc("INFO", "CKeloServerBrev::_DoSendMessage. JobID: %i. ReceiverId: %s", nJobID,
               pMessage->strReceiverID.c_str());
}
} // namespace KeloServer
