/*
 * Queues store, user and message operations, returns a pending result for each, and works the
 * queues off in Update. The front record of a queue goes from queued to sent, when a _Do hook
 * passes it to the back end, then to answered, when the matching _On callback stores the outcome,
 * and a later step completes its result. Time synchronisation and resets use member results
 * instead, which complete through m_completions. In a batch, entity operations move from the queue
 * to the batch record, and the commit reply settles them in order. Release fails whatever is still
 * pending.
 */
#include "KeloFramework/classes/server/CKeloServer.h"

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/core/KeloTime.h"
#include "KeloFramework/classes/core/NewPendingResult.h"
#include "KeloFramework/classes/server/CKeloServerBrev.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <set>
#include <type_traits>

// The texts of a user operation record by type (empty where not listed):
//   0 login: the credentials; 2 get user info: first = user id; 3 by e-mail: first = e-mail; 4 by full name:
//   first = full name; 6 send validation code: first = e-mail, second = language, third = template, kind;
//   7 set e-mail authentication: first = e-mail, second = password, third = validation code; 8 change e-mail
//   authentication: first = e-mail, second = new password, third = current password; 9 reset password:
//   first = e-mail, second = new password, third = verification code; 10 change user: first = user id,
//   third = user JSON; 11 create user: second = access token, third = user id; 12 change internal token:
//   first = access token, second = user id.

namespace KeloServer
{
// The results of the user operations whose error carries the back end's status on success as well.
class CKeloServer::CStatusResult : public CKeloLatentResult
{
public:
    // Stored by the callback before the result completes; StepQueue hands the result's own error
    // back to Complete, so the status is not lost on success.
    void SetError(int nError) { m_nError = nError; }
};

// The one live server: set by Startup, cleared by Shutdown, and cleared by the destructor if the
// object is deleted by other means.
CKeloServer* CKeloServer::ms_pInstance = nullptr;
CKeloServer::LocalClockFunc CKeloServer::ms_fnLocalClock = nullptr;
TEvent<CKeloServer*> CKeloServer::ms_evConnectionLost;
TEvent<CKeloServer*> CKeloServer::ms_evSessionError;
TEvent<CKeloServer*> CKeloServer::ms_evMaintenance;
TEvent<bool> CKeloServer::ms_evLogout;

namespace
{
// Listeners that keep queuing new operations while everything is being failed are cut off after this many rounds.
const int kMaxFailRounds = 64;
// The longest FlushQueues waits for the back end between two updates.
const int64_t kFlushWaitStepMs = 50;

std::string Text(const char* szText)
{
    return szText ? szText : "";
}

bool IsPending(const CKeloLatentResult* pResult)
{
    // Null counts as not pending, so callers can pass a record's result without checking it.
    return pResult && pResult->GetState() == CKeloLatentObject::STATE_PENDING;
}

bool IsAcceptedCode(int nCode)
{
    // Any other code, including the 0 that ResolveCommit uses for an entry without a numeric code,
    // counts as refused.
    return nCode == HTTP_OK || nCode == HTTP_CREATED || nCode == HTTP_NO_CONTENT;
}

// One step of a queue of records held by value: the answered front is resolved (its result completed with the
// error the result holds, then destroyed), a queued one is marked sent and sent.
template <typename Record, typename Send> void StepQueue(std::deque<Record>& queue, Send send)
{
    if (queue.empty())
        return;
    // A record takes at least two calls: one sends it and a later one completes it, even when the
    // back end answers inside send. A record that is sent but unanswered holds up those behind it,
    // so these queues have one request in flight at a time.
    Record& front = queue.front();
    if (front.nStatus == OPERATION_ANSWERED)
    {
        // Copied and popped before Complete, because a listener may queue more operations or
        // trigger a failing round; the record must be off the queue by then, or it could be
        // completed twice.
        const Record done = front;
        queue.pop_front();
        // Freed also when a listener throws.
        const std::unique_ptr<std::remove_pointer_t<decltype(done.pResult)>> pOwned(done.pResult);
        done.pResult->Complete(done.bSuccess, done.pResult->GetError());
    }
    else if (front.nStatus == OPERATION_QUEUED)
    {
        // Set before send: the back end may answer inside it, and the callbacks accept only a sent
        // record. Setting it afterwards would also overwrite the answer.
        front.nStatus = OPERATION_SENT;
        send(front);
    }
}

// The string member of a JSON text, or the empty text.
std::string StringMember(const char* szJSON, const char* szName)
{
    CJson::Ptr tree = CJson::Parse(Text(szJSON));
    const cJSON* pMember = CJson::FindMember(tree.get(), szName);
    return CJson::IsString(pMember) ? pMember->valuestring : "";
}
} // namespace

// --- Start-up and lifecycle ---

bool CKeloServer::Startup(const SStartupInfo& info)
{
    g_pLogFunc("INFO", "--- CKeloServer::Startup  ---");
    assert(!ms_pInstance && "!ms_pInstance");
    std::unique_ptr<CKeloServer> pBackEnd;
    switch (info.serverType)
    {
    case SERVER_TYPE_OFFLINE:
        pBackEnd = std::make_unique<CKeloServerDummy>();
        break;
    case SERVER_TYPE_REST:
        pBackEnd = std::make_unique<CKeloServerBrev>();
        break;
    default:
        g_pLogFunc("ERROR", "CKeloServer::Startup(): no back end for server type: %d", info.serverType);
        return false;
    }
    return Startup(std::move(pBackEnd), info);
}

bool CKeloServer::Startup(std::unique_ptr<CKeloServer> pBackEnd, const SStartupInfo& info)
{
    assert(!ms_pInstance && "!ms_pInstance");
    if (!pBackEnd)
        return false;
    // The instance is set before Init and stays set when Init returns false, so Shutdown is needed
    // before another Startup in either case.
    ms_pInstance = pBackEnd.release();
    return ms_pInstance->Init(info);
}

void CKeloServer::Shutdown()
{
    if (ms_pInstance == nullptr)
        return;
    // Released while ms_pInstance is still set, since failing the pending results runs listeners
    // that may use the server. The pointer is cleared before the delete, so that nothing run by
    // the destructor finds a half-destroyed object through it.
    ms_pInstance->Release();
    g_pLogFunc("INFO", "--- CKeloServer::Shutdown ---");
    CKeloServer* pInstance = ms_pInstance;
    ms_pInstance = nullptr;
    delete pInstance;
}

void CKeloServer::SetLocalClock(LocalClockFunc fnClock)
{
    ms_fnLocalClock = fnClock;
}

CKeloServer::CKeloServer() = default;

CKeloServer::~CKeloServer()
{
    // Named with its class because virtual calls no longer reach a derived class here. A derived
    // back end that needs its own Release must have run it before, as Shutdown does.
    CKeloServer::Release();
    // Whatever listeners queued during the last failing round is dropped without completion.
    for (SStoreOperation* pOperation : m_storeQueue)
        delete pOperation;
    for (SUserOperation& operation : m_userQueue)
        delete operation.pResult;
    for (SMessageOperation& message : m_messageQueue)
        delete message.pResult;
    // Entries with bDestroy false point at member results such as m_timeSyncResult, which must not
    // be deleted.
    for (SPendingCompletion& completion : m_completions)
        if (completion.bDestroy)
            delete completion.pResult;
    DestroyBatch(false);
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CKeloServer::Init(const SStartupInfo& info)
{
    // Ends whatever an earlier Init left pending before the state is reset.
    Release();
    m_bInitialized = true;
    m_bLoggedIn = false;
    m_nAccumulatedDiscrepancy = 0;
    // With both sync points at zero, GetServerTime64 gives the plain local clock until the first
    // synchronisation; m_nLocalTimeAtSync == 0 also marks that none has succeeded yet.
    m_nServerTimeAtSync = 0;
    m_nLocalTimeAtSync = 0;
    m_nTimeZoneHours = 0;
    m_nLastLocalTime = 0;
    m_nServerType = info.serverType;
    m_strAppID = info.appId;
    m_strBaseURL = info.serverURL;
    m_nMaxBatchSize = info.maxBatchSize;
    return m_bInitialized;
}

void CKeloServer::Release()
{
    FailPendingOperations();
    m_bInitialized = false;
}

// --- Update ---

void CKeloServer::Update()
{
    // The second test keeps a listener that calls Update from stepping the queues inside a step
    // already running. After a lost connection nothing moves until m_bConnectionLost is cleared.
    if (m_bConnectionLost || m_bUpdating)
        return;
    // A listener that throws ends the update too: the server can still be flushed and released afterwards.
    struct SUpdating
    {
        bool& bUpdating;
        ~SUpdating() { bUpdating = false; }
    } updating{m_bUpdating};
    m_bUpdating = true;
    if (m_bTimeSyncLost)
    {
        // Cleared before the hook: a loss reported inside it is noticed only while this flag is
        // down, because IsTimeSyncInFlight tests it.
        m_bTimeSyncLost = false;
        if (IsPending(&m_timeSyncResult))
            _DoSynchronizeTimestamp();
    }
    // Each step can report a lost connection from inside a hook or listener, so the flag is tested
    // again before the next one. Otherwise more requests would be sent on a dead connection.
    StepStoreQueue();
    if (!m_bConnectionLost)
        StepMessageQueue();
    if (!m_bConnectionLost)
        StepUserQueue();
    if (!m_bConnectionLost)
        StepCompletions();
}

void CKeloServer::StepStoreQueue()
{
    if (m_storeQueue.empty())
        return;
    // Only the front is looked at, and one call either sends it or deals with its answer. While it
    // is sent but unanswered, the operations behind it wait, unless the back end hands it over and
    // so frees the front.
    SStoreOperation* pOperation = m_storeQueue.front();
    // Only entity operations are collected into a batch: a download issued meanwhile travels on its own, so it
    // must not take a place among the batch's answers.
    const bool bOutsideBatch = pOperation->nType == STORE_BEGIN_BATCH || pOperation->nType == STORE_COMMIT_BATCH ||
                               pOperation->nType == STORE_GET_FILE;
    // Needs both the mode flag and a begin record already sent; DestroyBatch clears the two
    // together.
    const bool bInBatch = m_bBatchMode && m_pBatchOperation;
    if (pOperation->nStatus == OPERATION_QUEUED)
    {
        // Listed before it is sent, since the commit reply is matched by this order, and the back
        // end may hand the record over or answer it inside the hook.
        if (bInBatch && !bOutsideBatch)
            m_pBatchOperation->batchedOperations.push_back(pOperation);
        SendStoreOperation(pOperation);
        return;
    }
    if (pOperation->nStatus != OPERATION_ANSWERED)
        return;

    m_storeQueue.pop_front();
    if (bInBatch && !bOutsideBatch)
    {
        // Refused when queued (or answered without being handed over): the commit resolves it.
        std::vector<SStoreOperation*>& batched = m_pBatchOperation->batchedOperations;
        // A record that was listed when sent must not be listed again, or it would be resolved and
        // deleted twice.
        if (std::find(batched.begin(), batched.end(), pOperation) == batched.end())
            batched.push_back(pOperation);
        return;
    }
    // In batch mode the begin result stays pending here and DestroyBatch completes it; otherwise
    // it completes now. Either way the record is kept as long as m_pBatchOperation points at it.
    if (pOperation->nType == STORE_BEGIN_BATCH)
    {
        // The begin record lives on as the batch operation until its commit is resolved.
        if (!bInBatch)
            _ResolveStoreOperation(pOperation);
        if (pOperation != m_pBatchOperation)
            delete pOperation;
        return;
    }
    _ResolveStoreOperation(pOperation);
    delete pOperation;
}

void CKeloServer::SendStoreOperation(SStoreOperation* pOperation)
{
    pOperation->nStatus = OPERATION_SENT;
    // Copies: a back end that answers at once may change the record's data while its hook still runs.
    const bool bVersioned = pOperation->bVersioned;
    const std::string strType = pOperation->strEntityType;
    const std::string strID = pOperation->strEntityID;
    const std::string strData = pOperation->strData;
    const std::string strVersion = pOperation->strVersion;
    switch (pOperation->nType)
    {
    case STORE_GET_ENTITY:
        _DoGetEntity(bVersioned, strType, strID);
        break;
    case STORE_CHANGE_ENTITY:
        _DoChangeEntity(bVersioned, strType, strID, strData);
        break;
    case STORE_CREATE_ENTITY:
    {
        const SEntityAcl acl = pOperation->acl;
        _DoCreateEntity(bVersioned, strType, strData, acl);
        break;
    }
    case STORE_DELETE_ENTITY:
        _DoDeleteEntity(bVersioned, strType, strID, strVersion);
        break;
    case STORE_DELETE_ENTITY_BUNCH:
    {
        const std::vector<std::string> ids = pOperation->ids;
        _DoDeleteEntityBunch(strType, ids);
        break;
    }
    case STORE_SET_PERMISSIONS:
    {
        const SEntityAcl acl = pOperation->acl;
        _DoSetPermissions(bVersioned, strType, strID, acl, strVersion);
        break;
    }
    case STORE_FIND_ENTITIES:
    {
        const std::string strOrderField = pOperation->strOrderField;
        const std::string strOrder = pOperation->strOrder;
        _DoFindEntities(bVersioned, strType, strData, pOperation->nPageIndex, pOperation->nPageSize, strOrderField,
                        strOrder);
        break;
    }
    case STORE_COUNT_ENTITIES:
        _DoCountEntities(bVersioned, strType, strData);
        break;
    case STORE_BEGIN_BATCH:
        // A batch that was never committed is dropped, its operations failed.
        if (m_pBatchOperation && m_pBatchOperation != pOperation)
            DestroyBatch(false);
        // Set before the hook, so that a begin answered at once is already the current batch.
        m_pBatchOperation = pOperation;
        _DoBeginBatch();
        break;
    case STORE_COMMIT_BATCH:
        _DoCommitBatch();
        break;
    case STORE_GET_FILE:
        _DoGetFile(strData);
        break;
    default:
        // An unknown type is answered as failed, so that it cannot block the queue.
        AnswerStoreOperation(pOperation, false);
        break;
    }
}

void CKeloServer::StepMessageQueue()
{
    // Only social notifications have a hook; any other type is marked answered so that it does not
    // block the queue.
    StepQueue(m_messageQueue,
              [this](SMessageOperation& message)
              {
                  if (message.nType == MESSAGE_SOCIAL_NOTIFICATION)
                      _DoSendMessage(&message);
                  else
                      message.nStatus = OPERATION_ANSWERED;
              });
}

void CKeloServer::StepUserQueue()
{
    StepQueue(m_userQueue,
              [this](const SUserOperation& operation)
              {
                  // A copy, because the hook gets references to these strings while a lost
                  // connection reported inside it can take the record off the queue.
                  const SUserOperation sent = operation;
                  SendUserOperation(sent);
              });
}

void CKeloServer::SendUserOperation(const SUserOperation& op)
{
    switch (op.nType)
    {
    case USER_LOGIN:
        _DoLogin(op.credentials);
        break;
    case USER_VALIDATE_SESSION_TOKEN:
        _DoValidateSessionToken();
        break;
    case USER_GET_INFO:
        _DoGetUserInfo(op.strFirst);
        break;
    case USER_GET_INFO_BY_EMAIL:
        _DoGetUserInfoByEmail(op.strFirst);
        break;
    case USER_GET_INFO_BY_FULL_NAME:
        _DoGetUserInfoByFullName(op.strFirst);
        break;
    case USER_GET_INTERNAL_TOKEN:
        _DoGetLoggedUserInternalToken2();
        break;
    case USER_SEND_VALIDATION_CODE:
        // The hook takes the template before the language, while the record holds them the other
        // way round.
        _DoSendValidationCodeToEmail(op.strFirst, op.nKind, op.strThird, op.strSecond);
        break;
    case USER_SET_EMAIL_AUTH:
        _DoSetUserEmailAuth(op.strFirst, op.strSecond, op.strThird);
        break;
    case USER_CHANGE_EMAIL_AUTH:
        // The record holds the new password second and the current one third; the hook expects the
        // current one first.
        _DoChangeUserEmailAuth(op.strFirst, op.strThird, op.strSecond);
        break;
    case USER_RESET_PASSWORD:
        _DoResetPassword(op.strFirst, op.strSecond, op.strThird);
        break;
    case USER_CHANGE:
        _DoChangeUser(op.strFirst, op.strThird);
        break;
    case USER_CREATE:
        _DoCreateUser(op.strSecond, op.strThird);
        break;
    case USER_CHANGE_INTERNAL_TOKEN:
        _DoChangeUserInternalToken(op.strFirst, op.strSecond);
        break;
    default:
        break;
    }
}

void CKeloServer::StepCompletions()
{
    if (m_completions.empty())
        return;
    std::vector<SPendingCompletion> completions;
    // Swapped out first: completions that listeners add wait for the next step, and m_completions
    // can grow without disturbing this loop.
    completions.swap(m_completions);
    for (size_t i = 0; i < completions.size(); ++i)
    {
        const SPendingCompletion& completion = completions[i];
        if (completion.pResult == nullptr)
            continue;
        try
        {
            completion.pResult->Complete(completion.bSuccess, completion.nError);
        }
        catch (...)
        {
            // The result that was answered is still the server's to free; the ones not reached stay queued ahead
            // of any added meanwhile.
            if (completion.bDestroy)
                delete completion.pResult;
            // With four entries and a throw at i = 1, entries 2 and 3 are put back; entry 1 is not
            // completed again.
            m_completions.insert(m_completions.begin(), completions.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 completions.end());
            throw;
        }
        if (completion.bDestroy)
            delete completion.pResult;
    }
}

void CKeloServer::CompleteLater(CKeloLatentResult* pResult, bool bOk, int nError)
{
    // Queued instead of completed at once, so the caller can connect to the returned result first.
    // The server frees the result after completing it.
    if (pResult)
        m_completions.push_back({bOk, pResult, true, nError});
}

// --- Resolution ---

void CKeloServer::_ResolveStoreOperation(SStoreOperation* pOperation)
{
    CKeloLatentResult* pResult = pOperation->pResult;
    if (pResult == nullptr)
        return;
    // A result may already be complete, as after _OnCreateEntityCB, and must not be completed
    // again; the entity, file and count cases below test this.
    const bool bPending = IsPending(pResult);
    switch (pOperation->nType)
    {
    case STORE_GET_ENTITY:
    case STORE_DELETE_ENTITY:
    case STORE_DELETE_ENTITY_BUNCH:
        // Only the outcome is passed on: for a get, _OnGetEntityCB has already put the entity text
        // in the result.
        if (bPending)
            pResult->Complete(pOperation->bSuccess, pOperation->nError);
        break;
    case STORE_CHANGE_ENTITY:
    case STORE_CREATE_ENTITY:
    case STORE_SET_PERMISSIONS:
    case STORE_FIND_ENTITIES:
    case STORE_GET_FILE:
        // For these types the record's strData is the value: _OnChangeEntityCB, for example, has
        // replaced the data sent by the reply.
        if (bPending)
            static_cast<TKeloLatentResult<std::string>*>(pResult)->Complete(pOperation->bSuccess, pOperation->strData,
                                                                            pOperation->nError);
        break;
    case STORE_COUNT_ENTITIES:
        if (bPending)
        {
            CJson::Ptr tree = CJson::Parse(pOperation->strData);
            const cJSON* pCount = CJson::FindMember(tree.get(), "count");
            // A missing or non-numeric count gives 0, while the success flag is passed on
            // unchanged.
            const int nCount = CJson::IsNumber(pCount) ? pCount->valueint : 0;
            static_cast<TKeloLatentResult<int>*>(pResult)->Complete(pOperation->bSuccess, nCount, pOperation->nError);
        }
        break;
    case STORE_BEGIN_BATCH:
        pResult->Complete(pOperation->bSuccess, ERROR_NO_ANSWER);
        break;
    case STORE_COMMIT_BATCH:
        ResolveCommit(pOperation);
        break;
    default:
        break;
    }
}

void CKeloServer::ResolveCommit(SStoreOperation* pCommit)
{
    // Pairs reply entries with batched operations by position alone. Operations refused when
    // queued were never sent and have no entry, so they are stepped over. With A, B (refused) and
    // C batched and a reply of two accepted entries, the first goes to A, B is finished as failed,
    // and the second goes to C: the results are true, false, true.
    SBatchResponse response;
    response.strReply = pCommit->strData;
    bool bFailed = false;
    std::vector<SStoreOperation*> batched;
    // Taken out of the batch record, so that DestroyBatch, called below or from a listener, does
    // not delete them a second time. A commit without a batch leaves the list empty and completes
    // with no results.
    if (m_pBatchOperation)
        batched.swap(m_pBatchOperation->batchedOperations);

    size_t i = 0;
    CJson::Ptr reply = CJson::Parse(pCommit->strData);
    if (CJson::IsArray(reply.get()))
    {
        // Entries beyond the last batched operation are ignored.
        for (const cJSON* pEntry = reply->child; pEntry && i < batched.size(); pEntry = pEntry->next)
        {
            while (i < batched.size() && batched[i]->bFailedAtOnce)
                FinishBatchedOperation(batched[i++], response, bFailed);
            if (i >= batched.size())
                break;
            SStoreOperation* pOperation = batched[i++];
            const cJSON* pCode = CJson::FindMember(pEntry, "code");
            const int nCode = CJson::IsNumber(pCode) ? pCode->valueint : 0;
            response.results.push_back(IsAcceptedCode(nCode));
            // A refused code lowers only bAllSucceeded; bFailed, which makes the commit itself
            // fail, is left to operations that got no entry.
            if (!IsAcceptedCode(nCode))
                response.bAllSucceeded = false;
            std::stringstream body;
            if (const cJSON* pBody = CJson::FindMember(pEntry, "body"))
                body << CJsonPrinter::Print(pBody);
            // The back end reads the entry like a single reply and is expected to answer the
            // record; one left unanswered is failed, so its result cannot stay pending.
            _OnStoreOperationResponse(pOperation, nCode, body);
            if (pOperation->nStatus != OPERATION_ANSWERED)
            {
                pOperation->bSuccess = false;
                pOperation->nError = ERROR_NO_ANSWER;
            }
            _ResolveStoreOperation(pOperation);
            delete pOperation;
        }
    }
    // Operations the reply does not cover (refused ones after its last entry, or a reply that is no array).
    for (; i < batched.size(); ++i)
        FinishBatchedOperation(batched[i], response, bFailed);
    // These plain pointers may refer to records just deleted, so they are dropped before the
    // commit's listeners run.
    m_handedOverOperations.clear();

    if (IsPending(pCommit->pResult))
        static_cast<TKeloLatentResult<SBatchResponse>*>(pCommit->pResult)
            ->Complete(pCommit->bSuccess && !bFailed, response, pCommit->nError);
    DestroyBatch(true);
}

void CKeloServer::FinishBatchedOperation(SStoreOperation* pOperation, SBatchResponse& response, bool& bFailed)
{
    response.results.push_back(false);
    response.bAllSucceeded = false;
    bFailed = true;
    // An operation refused when queued keeps the outcome it was given then; one the reply missed
    // gets its failure here.
    if (pOperation->bFailedAtOnce)
    {
        assert(!pOperation->bSuccess && "!pOperation->bSuccess");
    }
    else
    {
        pOperation->bSuccess = false;
        pOperation->nError = ERROR_NO_ANSWER;
    }
    _ResolveStoreOperation(pOperation);
    delete pOperation;
}

void CKeloServer::DestroyBatch(bool bCommitted)
{
    SStoreOperation* pBatch = m_pBatchOperation;
    // A listener run below could lead back here, so the batch is detached first and cannot be
    // destroyed twice.
    m_pBatchOperation = nullptr;
    m_bBatchMode = false;
    m_handedOverOperations.clear();
    if (pBatch == nullptr)
        return;
    std::vector<SStoreOperation*> batched;
    batched.swap(pBatch->batchedOperations);
    for (SStoreOperation* pOperation : batched)
    {
        FailResult(pOperation->pResult);
        delete pOperation;
    }
    // The begin result succeeds only if the batch was committed and the begin itself was answered
    // with success.
    if (IsPending(pBatch->pResult))
        pBatch->pResult->Complete(bCommitted && pBatch->bSuccess, ERROR_NO_ANSWER);
    delete pBatch;
}

// --- Failing what is left ---

bool CKeloServer::FailResult(CKeloLatentResult* pResult)
{
    if (!IsPending(pResult))
        return false;
    pResult->Complete(false, ERROR_NO_ANSWER);
    return true;
}

int CKeloServer::FailPendingOperations()
{
    // Failing a result runs its listeners, which may queue new operations, so rounds repeat until
    // nothing is left or the limit is reached; the destructor drops any remainder.
    int nFailed = 0;
    for (int nRound = 0; nRound < kMaxFailRounds && (HasPendingRequests() || m_pBatchOperation); ++nRound)
        nFailed += FailPendingOnce();
    return nFailed;
}

int CKeloServer::FailPendingOnce()
{
    int nFailed = 0;
    std::deque<SStoreOperation*> store;
    // Swapped into a local, so that whatever listeners queue now lands in an empty queue and waits
    // for the next round.
    store.swap(m_storeQueue);
    // The begin record or a batched operation can still be at the front of the queue. DestroyBatch
    // deletes those, so the loop below skips them. The batch counts as its operations plus one for
    // the begin: three batched operations add 4.
    std::set<SStoreOperation*> owned;
    if (m_pBatchOperation)
    {
        owned.insert(m_pBatchOperation);
        owned.insert(m_pBatchOperation->batchedOperations.begin(), m_pBatchOperation->batchedOperations.end());
        nFailed += static_cast<int>(m_pBatchOperation->batchedOperations.size()) + 1;
    }
    for (SStoreOperation* pOperation : store)
    {
        if (owned.count(pOperation))
            continue;
        // An answered operation completes with its real answer. An answered commit is failed like
        // an unsent one, and DestroyBatch then fails the operations of its batch.
        if (pOperation->nStatus == OPERATION_ANSWERED && pOperation->nType != STORE_COMMIT_BATCH)
            _ResolveStoreOperation(pOperation);
        else
            nFailed += FailResult(pOperation->pResult) ? 1 : 0;
        delete pOperation;
    }
    DestroyBatch(false);

    std::deque<SMessageOperation> messages;
    messages.swap(m_messageQueue);
    for (SMessageOperation& message : messages)
    {
        nFailed += FailResult(message.pResult) ? 1 : 0;
        delete message.pResult;
    }
    std::deque<SUserOperation> users;
    users.swap(m_userQueue);
    for (SUserOperation& operation : users)
    {
        nFailed += FailResult(operation.pResult) ? 1 : 0;
        delete operation.pResult;
    }
    // Answered already: they complete with their answer.
    StepCompletions();
    // Nothing is left to send again once the pending synchronisation is failed.
    m_bTimeSyncLost = false;
    nFailed += FailResult(&m_timeSyncResult) ? 1 : 0;
    nFailed += FailResult(&m_resetResult) ? 1 : 0;
    return nFailed;
}

bool CKeloServer::FlushQueues(int nTimeoutMs)
{
    // The return value tells whether the connection was lost, not whether the flush succeeded: not
    // logged in, called during an update, flushed and timed out all give false.
    if (!m_bLoggedIn)
        return false;
    if (m_bUpdating)
    {
        g_pLogFunc("ERROR", "CKeloServer::FlushQueues(): called during an update: nothing flushed");
        return false;
    }
    bool bLost = false;
    {
        // A listener that throws ends the flush too; what it saved waits for the next update.
        struct SFlushing
        {
            bool& bFlushing;
            ~SFlushing() { bFlushing = false; }
        } flushing{m_bFlushing};
        m_bFlushing = true;
        bLost = StepUntilFlushed(nTimeoutMs);
    }
    // Runs after the flag is down, and not at all when a listener threw.
    _OnQueuesFlushed();
    return bLost;
}

bool CKeloServer::StepUntilFlushed(int nTimeoutMs)
{
    // The steady clock does not jump when the device time is changed. A negative timeout counts as
    // 0, and with 0 the first pass already fails everything that is pending.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, nTimeoutMs));
    for (;;)
    {
        if (m_bConnectionLost)
            return true;
        if (!HasPendingRequests())
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            const int nFailed = FailPendingOperations();
            g_pLogFunc("ERROR", "CKeloServer::FlushQueues(): no answer within %d ms: %d operations failed", nTimeoutMs,
                       nFailed);
            return false;
        }
        Update();
        if (!m_bConnectionLost && HasPendingRequests())
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // Asks for at most 50 ms at a time and not past the deadline: with 300 ms left it is
            // 50, with 20 left it is 20, after the deadline 0.
            WaitForReplies(static_cast<int>(std::clamp<int64_t>(left.count(), 0, kFlushWaitStepMs)));
        }
    }
}

bool CKeloServer::HasPendingRequests() const
{
    // Member results are tested too, as a reset or synchronisation in flight has no queue record.
    // An open batch is not covered; FailPendingOperations tests it separately.
    return IsPending(&m_timeSyncResult) || IsPending(&m_resetResult) || !m_storeQueue.empty() ||
           !m_messageQueue.empty() || !m_userQueue.empty() || !m_completions.empty();
}

// --- Entity types, time, connection ---

void CKeloServer::RegisterEntityType(const char* szType, bool bVersioned, bool bOpen)
{
    if (szType == nullptr)
    {
        g_pLogFunc("ERROR", "CKeloServer::RegisterEntityType(): no type name");
        return;
    }
    // Registering a name again replaces its flags. Operations already queued keep the bVersioned
    // they copied from here.
    m_entityTypes[szType] = STypeFlags{bVersioned, bOpen};
}

bool CKeloServer::IsEntityTypeRegistered(const std::string& strType) const
{
    return m_entityTypes.count(strType) != 0;
}

bool CKeloServer::IsEntityTypeOpen(const std::string& strType) const
{
    auto it = m_entityTypes.find(strType);
    return it != m_entityTypes.end() && it->second.bOpen;
}

CKeloLatentResult* CKeloServer::SynchronizeTimestamp(int nMaxDiscrepancy)
{
    // A second call while one is running shares its result and keeps the first call's limit.
    if (IsPending(&m_timeSyncResult))
        return &m_timeSyncResult;
    if (!m_timeSyncResult.Start())
        return CKeloLatentResult::FailShared(ERROR_NO_ANSWER);
    // Set before the hook, which may answer at once and so already needs the limit.
    m_nMaxDiscrepancy = nMaxDiscrepancy;
    m_nTimeSyncTries = 0;
    m_bTimeSyncLost = false;
    _DoSynchronizeTimestamp();
    return &m_timeSyncResult;
}

void CKeloServer::_OnSyncronizeTimestampCB(bool bOk, int64_t nServerTime)
{
    // The result stays pending until StepCompletions runs, so a second answer has to be recognised
    // by looking for the first one in the list.
    const bool bQueued = std::any_of(m_completions.begin(), m_completions.end(),
                                     [this](const SPendingCompletion& c) { return c.pResult == &m_timeSyncResult; });
    if (!IsPending(&m_timeSyncResult) || bQueued)
        return;
    m_bTimeSyncLost = false;
    if (m_nLocalTimeAtSync == 0)
    {
        m_bTimeSyncOk = bOk;
    }
    else
    {
        // The times come from the clocks (a few billion seconds at most): the sums stay far within 64 bits.
        const int64_t nDiscrepancy = GetServerTime64() - nServerTime + m_nAccumulatedDiscrepancy;
        m_nAccumulatedDiscrepancy = nDiscrepancy;
        m_bTimeSyncOk = std::llabs(nDiscrepancy) <= m_nMaxDiscrepancy;
    }
    if (m_bTimeSyncOk)
    {
        // A failed synchronisation skips this block and keeps the old sync points.
        m_nServerTimeAtSync = nServerTime;
        m_nLocalTimeAtSync = GetLocalTime();
        const time_t localTime = m_nLocalTimeAtSync;
        std::tm local{};
        localtime_r(&localTime, &local);
        // The remainder is shifted into 0 to 86399 so that a negative time works too: -3600 gives
        // 82800, hour 23.
        const int nServerHour = static_cast<int>(((nServerTime % 86400) + 86400) % 86400 / 3600);
        // The offset is kept in 0 to 23. Local hour 1 and server hour 22 give 3; local hour 10 and
        // server hour 15 give 19, meaning five hours behind.
        m_nTimeZoneHours = (local.tm_hour + 24 - nServerHour) % 24;
    }
    else
    {
        g_pLogFunc("ERROR",
                   "************ CKeloServer::_OnSyncronizeTimestampCB ---> Time discrepancy *****************");
        ms_evSessionError.Fire(this);
    }
    // The third value, false, keeps StepCompletions from deleting the result, which is a member.
    // Listeners of the session error event above run before this completion.
    m_completions.push_back({m_bTimeSyncOk, &m_timeSyncResult, false, ERROR_NO_ANSWER});
}

int64_t CKeloServer::GetServerTime64()
{
    const int64_t nNow = GetLocalTime();
    // Keeps server time from running backwards when the device clock is set back. Synchronised at
    // server time 5000 and local time 1000, local 1010 gives 5010; if the clock then drops to
    // 1005, the answer stays 5010.
    if (nNow > m_nLastLocalTime)
        m_nLastLocalTime = nNow;
    return m_nServerTimeAtSync + m_nLastLocalTime - m_nLocalTimeAtSync;
}

int32_t CKeloServer::GetServerTime()
{
    return StoredSeconds(GetServerTime64());
}

int64_t CKeloServer::GetLocalTime() const
{
    return ms_fnLocalClock ? ms_fnLocalClock() : static_cast<int64_t>(std::time(nullptr));
}

int64_t CKeloServer::ServerToLocalTime(int64_t nServerTime) const
{
    // Inverse of the shift in GetServerTime64: with sync points 5000 and 1000, server time 5010
    // gives local 1010.
    return nServerTime - m_nServerTimeAtSync + m_nLocalTimeAtSync;
}

void CKeloServer::OnConnectionLost(unsigned uFailed)
{
    // The order matters: the flag stops further sending, lost operations leave the queues or go
    // back to queued before the event fires, and results that are given up fail only afterwards.
    // Listeners of the event therefore see queues whose front no longer waits for a reply.
    m_bConnectionLost = true;
    std::vector<SStoreOperation*> lostStore;
    std::vector<SLostRequest> lostOthers;
    TakeLostOperations(uFailed, lostStore, lostOthers);
    ms_evConnectionLost.Fire(this);
    FailLostOperations(lostStore, lostOthers);
}

bool CKeloServer::KeepForRetry(int& nTries) const
{
    // With m_nSendTries at 3, the first two failed tries keep the operation and the third gives it
    // up.
    return ++nTries < m_nSendTries;
}

bool CKeloServer::IsTimeSyncInFlight() const
{
    // An answer waiting in m_completions or a request already marked lost does not count as in
    // flight, so neither is sent again or counted twice.
    const bool bAnswered = std::any_of(m_completions.begin(), m_completions.end(),
                                       [this](const SPendingCompletion& c) { return c.pResult == &m_timeSyncResult; });
    return IsPending(&m_timeSyncResult) && !bAnswered && !m_bTimeSyncLost;
}

// Only a request in flight goes back to queued: one already answered must not be carried out twice.
template <typename Record> bool CKeloServer::TakeLostFront(std::deque<Record>& queue, bool bFailed, Record& taken)
{
    if (queue.empty() || RecordOf(queue.front()).nStatus != OPERATION_SENT)
        return false;
    // A sent request that is not among the failed ones goes back to queued without using up a try.
    if (!bFailed || KeepForRetry(RecordOf(queue.front()).nTries))
    {
        RecordOf(queue.front()).nStatus = OPERATION_QUEUED;
        return false;
    }
    taken = std::move(queue.front());
    queue.pop_front();
    return true;
}

void CKeloServer::TakeLostOperations(unsigned uFailed, std::vector<SStoreOperation*>& store,
                                     std::vector<SLostRequest>& others)
{
    SStoreOperation* pStore = nullptr;
    if (TakeLostFront(m_storeQueue, (uFailed & LOST_STORE) != 0, pStore))
        store.push_back(pStore);
    // The true in these entries marks results the server must delete; m_timeSyncResult below is a
    // member and gets false.
    SUserOperation user;
    if (TakeLostFront(m_userQueue, (uFailed & LOST_USER) != 0, user))
        others.push_back({user.pResult, true, user.nTries});
    SMessageOperation message;
    if (TakeLostFront(m_messageQueue, (uFailed & LOST_MESSAGE) != 0, message))
        others.push_back({message.pResult, true, message.nTries});
    // A synchronisation still on its way is answered as usual.
    if ((uFailed & LOST_TIME_SYNC) == 0 || !IsTimeSyncInFlight())
        return;
    // The synchronisation has no queue record, so the flag tells Update to send it again.
    if (KeepForRetry(m_nTimeSyncTries))
        m_bTimeSyncLost = true;
    else
        others.push_back({&m_timeSyncResult, false, m_nTimeSyncTries});
}

void CKeloServer::FailLostOperations(const std::vector<SStoreOperation*>& store,
                                     const std::vector<SLostRequest>& others)
{
    // These records are already off the queue, so no later step would resolve them; they are
    // answered and freed here.
    for (SStoreOperation* pOperation : store)
    {
        g_pLogFunc("ERROR", "CKeloServer::OnConnectionLost(): given up after %d tries: store operation %d",
                   pOperation->nTries, pOperation->nType);
        pOperation->bSuccess = false;
        pOperation->nError = ERROR_NO_ANSWER;
        pOperation->nStatus = OPERATION_ANSWERED;
        // A commit without reply fails every operation of its batch.
        if (pOperation->nType == STORE_COMMIT_BATCH)
            pOperation->strData.clear();
        _ResolveStoreOperation(pOperation);
        delete pOperation;
    }
    for (const SLostRequest& lost : others)
    {
        g_pLogFunc("ERROR", "CKeloServer::OnConnectionLost(): given up after %d tries: %s", lost.nTries,
                   lost.pResult == &m_timeSyncResult ? "time synchronisation" : "user or message operation");
        FailResult(lost.pResult);
        if (lost.bDestroy)
            delete lost.pResult;
    }
}

void CKeloServer::OnSessionError()
{
    ms_evSessionError.Fire(this);
}

void CKeloServer::OnMaintenance()
{
    ms_evMaintenance.Fire(this);
}

// --- User and session operations ---

template <typename Result> Result* CKeloServer::QueueUserOperation(SUserOperation operation)
{
    // The result belongs to the server: StepQueue deletes it right after its completion, so the
    // caller may use the pointer only until its listeners have run.
    Result* pResult = NewPendingResult<Result>();
    operation.pResult = pResult;
    m_userQueue.push_back(std::move(operation));
    return pResult;
}

CKeloServer::SUserOperation* CKeloServer::FrontUserOperationSent(std::initializer_list<int> types)
{
    if (m_userQueue.empty())
        return nullptr;
    // Only the front can be in flight, so an answer belongs to it or to nothing. An answer of
    // another type, or one that comes when nothing is sent, is dropped.
    SUserOperation& front = m_userQueue.front();
    if (front.nStatus != OPERATION_SENT || std::find(types.begin(), types.end(), front.nType) == types.end())
        return nullptr;
    return &front;
}

void CKeloServer::AnswerUserOperation(SUserOperation* pOperation, bool bOk)
{
    // Only marks the record; StepUserQueue completes the result in a later step, outside the back
    // end's callback.
    pOperation->bSuccess = bOk;
    pOperation->nStatus = OPERATION_ANSWERED;
}

TKeloLatentResult<CUserInfo>* CKeloServer::CreateUser(const SLoginCredentials& credentials)
{
    SUserOperation operation;
    operation.nType = USER_CREATE;
    operation.strSecond = credentials.strSecret;
    operation.strThird = credentials.strIdentifier;
    return QueueUserOperation<TKeloLatentResult<CUserInfo>>(std::move(operation));
}

TKeloLatentResult<CUserInfo>* CKeloServer::GetUserInfo(const std::string& strUserID)
{
    SUserOperation operation;
    operation.nType = USER_GET_INFO;
    operation.strFirst = strUserID;
    return QueueUserOperation<TKeloLatentResult<CUserInfo>>(std::move(operation));
}

CKeloLatentResult* CKeloServer::ChangeUserInternalToken(const std::string& strAccessToken, const std::string& strUserID)
{
    SUserOperation operation;
    operation.nType = USER_CHANGE_INTERNAL_TOKEN;
    operation.strFirst = strAccessToken;
    operation.strSecond = strUserID;
    return QueueUserOperation<CStatusResult>(std::move(operation));
}

TKeloLatentResult<CUserInfo>* CKeloServer::GetUserInfoByEmail(const char* szEmail)
{
    SUserOperation operation;
    operation.nType = USER_GET_INFO_BY_EMAIL;
    operation.strFirst = Text(szEmail);
    return QueueUserOperation<TKeloLatentResult<CUserInfo>>(std::move(operation));
}

TKeloLatentResult<CUserInfo>* CKeloServer::GetUserInfoByFullName(const char* szFullName)
{
    SUserOperation operation;
    operation.nType = USER_GET_INFO_BY_FULL_NAME;
    operation.strFirst = Text(szFullName);
    return QueueUserOperation<TKeloLatentResult<CUserInfo>>(std::move(operation));
}

TKeloLatentResult<std::string>* CKeloServer::GetLoggedUserInternalToken2()
{
    SUserOperation operation;
    operation.nType = USER_GET_INTERNAL_TOKEN;
    return QueueUserOperation<TKeloLatentResult<std::string>>(std::move(operation));
}

CKeloLatentResult* CKeloServer::SendValidationCodeToEmail(const char* szEmail, int nKind,
                                                          const std::string& strTemplateName,
                                                          const std::string& strLanguage)
{
    SUserOperation operation;
    operation.nType = USER_SEND_VALIDATION_CODE;
    operation.nKind = nKind;
    operation.strFirst = Text(szEmail);
    operation.strSecond = strLanguage;
    operation.strThird = strTemplateName;
    return QueueUserOperation<CStatusResult>(std::move(operation));
}

CKeloLatentResult* CKeloServer::QueueEmailOperation(int nType, const char* szEmail, const char* szSecond,
                                                    const char* szThird)
{
    SUserOperation operation;
    operation.nType = nType;
    operation.strFirst = Text(szEmail);
    operation.strSecond = Text(szSecond);
    operation.strThird = Text(szThird);
    return QueueUserOperation<CStatusResult>(std::move(operation));
}

CKeloLatentResult* CKeloServer::SetUserEmailAuth(const char* szEmail, const char* szPassword,
                                                 const char* szValidationCode)
{
    return QueueEmailOperation(USER_SET_EMAIL_AUTH, szEmail, szPassword, szValidationCode);
}

CKeloLatentResult* CKeloServer::ChangeUserEmailAuth(const char* szEmail, const char* szNewPassword,
                                                    const char* szPassword)
{
    return QueueEmailOperation(USER_CHANGE_EMAIL_AUTH, szEmail, szNewPassword, szPassword);
}

CKeloLatentResult* CKeloServer::ResetPassword(const char* szEmail, const char* szNewPassword,
                                              const char* szVerificationCode)
{
    return QueueEmailOperation(USER_RESET_PASSWORD, szEmail, szNewPassword, szVerificationCode);
}

CKeloLatentResult* CKeloServer::ChangeUser(const CUserInfo& user)
{
    CDataSnapshot snapshot;
    if (!snapshot.SetStorageItem(&user))
    {
        g_pLogFunc("ERROR", "CKeloServer::ChangeUser(): the user record could not be stored");
        CKeloLatentResult* pResult = NewPendingResult<CKeloLatentResult>();
        CompleteLater(pResult, false, ERROR_NO_ANSWER);
        return pResult;
    }
    CDataSnapshot::CStoredItem* pRecord = snapshot.GetStorageItem(user.GetStorageKey());
    assert(pRecord && "pRecord");
    SUserOperation operation;
    operation.nType = USER_CHANGE;
    operation.strFirst = user.id;
    // The record is turned into text now, so later changes to the user do not reach the queued
    // operation.
    pRecord->ToString(operation.strThird, true);
    return QueueUserOperation<CKeloLatentResult>(std::move(operation));
}

CKeloLatentResult* CKeloServer::StartReset(void (CKeloServer::*hook)())
{
    // Both kinds of reset share m_resetResult, so one started while another is pending gets the
    // shared failed result and its hook is not called.
    if (IsPending(&m_resetResult) || !m_resetResult.Start())
        return CKeloLatentResult::FailShared(ERROR_NO_ANSWER);
    (this->*hook)();
    return &m_resetResult;
}

CKeloLatentResult* CKeloServer::ResetUser()
{
    return StartReset(&CKeloServer::_DoResetUser);
}

CKeloLatentResult* CKeloServer::ResetAllUsers()
{
    return StartReset(&CKeloServer::_DoResetAllUsers);
}

TKeloLatentResult<CKeloServer::SLoginInfo>* CKeloServer::Login(const SLoginCredentials& credentials)
{
    SUserOperation operation;
    operation.nType = USER_LOGIN;
    operation.credentials = credentials;
    return QueueUserOperation<TKeloLatentResult<SLoginInfo>>(std::move(operation));
}

void CKeloServer::SetSession(const std::string& strUserID, const std::string& strSessionToken)
{
    (void)strUserID;
    (void)strSessionToken;
}

TKeloLatentResult<bool>* CKeloServer::ValidateSessionToken()
{
    SUserOperation operation;
    operation.nType = USER_VALIDATE_SESSION_TOKEN;
    return QueueUserOperation<TKeloLatentResult<bool>>(std::move(operation));
}

void CKeloServer::Logout(bool bValue)
{
    // Cleared before the event, so listeners already see the user as logged out. Queued operations
    // stay queued.
    m_bLoggedIn = false;
    ms_evLogout.Fire(!bValue);
}

void CKeloServer::_OnLoginCB(const CUserInfo& user, int nLoginResult)
{
    SUserOperation* pOperation = FrontUserOperationSent({USER_LOGIN});
    if (pOperation == nullptr)
        return;
    // A user without an id means that the login failed. The info is stored in either case, so
    // nLoginResult can be read from a failed result too.
    m_bLoggedIn = !user.id.empty();
    SLoginInfo info;
    info.user = user;
    info.nLoginResult = nLoginResult;
    static_cast<TKeloLatentResult<SLoginInfo>*>(pOperation->pResult)->SetResult(info);
    AnswerUserOperation(pOperation, m_bLoggedIn);
}

void CKeloServer::_OnCreateUserCB(const CUserInfo& user, int nResult)
{
    (void)nResult;
    SUserOperation* pOperation = FrontUserOperationSent({USER_CREATE});
    if (pOperation == nullptr)
        return;
    // Creating a user also logs in: the flag follows the id in the reply, just as in _OnLoginCB.
    m_bLoggedIn = !user.id.empty();
    static_cast<TKeloLatentResult<CUserInfo>*>(pOperation->pResult)->SetResult(user);
    AnswerUserOperation(pOperation, m_bLoggedIn);
}

void CKeloServer::_OnGetUserInfoCB(bool bOk, const char* szReply, int nStatus)
{
    (void)nStatus;
    SUserOperation* pOperation =
        FrontUserOperationSent({USER_GET_INFO, USER_GET_INFO_BY_EMAIL, USER_GET_INFO_BY_FULL_NAME});
    if (pOperation == nullptr)
        return;
    if (bOk)
    {
        CUserInfo fresh;
        CJson::Ptr tree = CJson::Parse(Text(szReply));
        CDataSnapshot::CObjectItemHandler handler(tree.get());
        fresh.LoadFromSnapshot(handler);
        static_cast<TKeloLatentResult<CUserInfo>*>(pOperation->pResult)->SetResult(fresh);
        CUserInfo* pLogged = _GetLoggedUserInfo();
        // A reply about the logged-in user also refreshes the server's own record. The test for an
        // empty id keeps a reply without one from overwriting a logged record whose id is empty
        // too.
        if (pLogged && !fresh.id.empty() && fresh.id == pLogged->id)
            *pLogged = fresh;
    }
    AnswerUserOperation(pOperation, bOk);
}

void CKeloServer::_OnGetInternalTokenCB(bool bOk, const char* szReply, int nStatus)
{
    (void)nStatus;
    SUserOperation* pOperation = FrontUserOperationSent({USER_GET_INTERNAL_TOKEN});
    if (pOperation == nullptr)
        return;
    // A reply without a text member "accessToken" still succeeds, with an empty token as its
    // value.
    if (bOk)
        static_cast<TKeloLatentResult<std::string>*>(pOperation->pResult)
            ->SetResult(StringMember(szReply, "accessToken"));
    AnswerUserOperation(pOperation, bOk);
}

void CKeloServer::AnswerWithStatus(int nType, bool bOk, int nStatus)
{
    SUserOperation* pOperation = FrontUserOperationSent({nType});
    if (pOperation == nullptr)
        return;
    // The cast is valid only for types queued with CStatusResult. USER_CHANGE is queued with a
    // plain result, so _OnChangeUserCB does not come through here.
    static_cast<CStatusResult*>(pOperation->pResult)->SetError(nStatus);
    AnswerUserOperation(pOperation, bOk);
}

void CKeloServer::_OnSendValidationCodeToEmailCB(bool bOk, int nStatus)
{
    AnswerWithStatus(USER_SEND_VALIDATION_CODE, bOk, nStatus);
}

void CKeloServer::_OnSetUserEmailAuthCB(bool bOk, int nStatus)
{
    AnswerWithStatus(USER_SET_EMAIL_AUTH, bOk, nStatus);
}

void CKeloServer::_OnChangeUserEmailAuthCB(bool bOk, int nStatus)
{
    AnswerWithStatus(USER_CHANGE_EMAIL_AUTH, bOk, nStatus);
}

void CKeloServer::_OnResetPasswordCB(bool bOk, int nStatus)
{
    AnswerWithStatus(USER_RESET_PASSWORD, bOk, nStatus);
}

void CKeloServer::_OnChangeUserCB(bool bOk)
{
    if (SUserOperation* pOperation = FrontUserOperationSent({USER_CHANGE}))
        AnswerUserOperation(pOperation, bOk);
}

void CKeloServer::AnswerReset(bool bOk)
{
    // As with the time synchronisation, an answer already waiting in the list must not be added
    // again.
    const bool bQueued = std::any_of(m_completions.begin(), m_completions.end(),
                                     [this](const SPendingCompletion& c) { return c.pResult == &m_resetResult; });
    if (IsPending(&m_resetResult) && !bQueued)
        m_completions.push_back({bOk, &m_resetResult, false, ERROR_NO_ANSWER});
}

void CKeloServer::_OnResetUserCB(bool bOk)
{
    AnswerReset(bOk);
}

void CKeloServer::_OnResetAllUsersCB(bool bOk)
{
    AnswerReset(bOk);
}

void CKeloServer::_OnChangeUserInternalTokenCB(bool bOk, int nStatus)
{
    SUserOperation* pOperation = FrontUserOperationSent({USER_CHANGE_INTERNAL_TOKEN});
    if (pOperation == nullptr)
        return;
    // The back end's success is not enough: the new token must also find its place in the logged
    // user's "internal" authentication. Without a logged user or that entry the result fails,
    // though it still carries nStatus.
    bool bSuccess = false;
    CUserInfo* pLogged = _GetLoggedUserInfo();
    if (bOk && pLogged)
    {
        auto it = pLogged->authentications.find("internal");
        if (it != pLogged->authentications.end())
        {
            it->second.token = pOperation->strFirst;
            bSuccess = true;
        }
    }
    static_cast<CStatusResult*>(pOperation->pResult)->SetError(nStatus);
    AnswerUserOperation(pOperation, bSuccess);
}

void CKeloServer::_OnValidateSessionTokenCB(bool bOk, bool bActive)
{
    SUserOperation* pOperation = FrontUserOperationSent({USER_VALIDATE_SESSION_TOKEN});
    if (pOperation == nullptr)
        return;
    // The value is bActive and the success is bOk, so a result that completed well can still hold
    // false.
    static_cast<TKeloLatentResult<bool>*>(pOperation->pResult)->SetResult(bActive);
    AnswerUserOperation(pOperation, bOk);
}

void CKeloServer::_DoResetAllUsers()
{
    // A back end that does not override this hook still has to answer, or the reset result would
    // stay pending and block later resets.
    _OnResetAllUsersCB(false);
}

void CKeloServer::_DoSendValidationCodeToEmail(const std::string& strEmail, int nKind,
                                               const std::string& strTemplateName, const std::string& strLanguage)
{
    (void)strEmail;
    (void)nKind;
    (void)strTemplateName;
    (void)strLanguage;
    // Answers as failed with status 0, so a back end without its own version of this hook does not
    // leave the operation blocking the user queue.
    _OnSendValidationCodeToEmailCB(false, 0);
}

void CKeloServer::_DoChangeUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                         const std::string& strNewPassword)
{
    (void)strEmail;
    (void)strPassword;
    (void)strNewPassword;
    _OnChangeUserEmailAuthCB(false, 0);
}

void CKeloServer::_DoResetPassword(const std::string& strEmail, const std::string& strNewPassword,
                                   const std::string& strVerificationCode)
{
    (void)strEmail;
    (void)strNewPassword;
    (void)strVerificationCode;
    _OnResetPasswordCB(false, 0);
}

// --- Entity, batch, file, metric and message operations ---

template <typename Result>
CKeloServer::SStoreOperation* CKeloServer::NewStoreOperation(int nType, const char* szType, const char* szCheckedBy,
                                                             Result*& pResult)
{
    // Queued before the caller has filled in its fields, which works because queued records are
    // sent only from Update. Refused operations are queued as well, so their results complete in a
    // later step and the caller can connect first.
    SStoreOperation* pOperation = new SStoreOperation();
    pOperation->nType = nType;
    pOperation->strEntityType = Text(szType);
    pResult = NewPendingResult<Result>();
    pOperation->pResult = pResult;
    m_storeQueue.push_back(pOperation);
    // No name means no type check: files, batches and the logged user's entity are queued without
    // a registered type.
    if (szCheckedBy == nullptr)
        return pOperation;
    auto it = m_entityTypes.find(pOperation->strEntityType);
    if (szType == nullptr || it == m_entityTypes.end())
    {
        g_pLogFunc("ERROR", "CKeloServer::%s(): entity type not registered: [%s]", szCheckedBy,
                   pOperation->strEntityType.c_str());
        RefuseStoreOperation(pOperation);
    }
    else
    {
        pOperation->bVersioned = it->second.bVersioned;
    }
    return pOperation;
}

void CKeloServer::RefuseStoreOperation(SStoreOperation* pOperation)
{
    // Already answered, so StepStoreQueue does not send it. bFailedAtOnce tells ResolveCommit that
    // the batch reply has no entry for it.
    pOperation->bFailedAtOnce = true;
    pOperation->bSuccess = false;
    pOperation->nStatus = OPERATION_ANSWERED;
}

CCreatedEntityResult* CKeloServer::CreateEntity(const char* szType, const char* szData, const SEntityAcl* pAcl)
{
    CCreatedEntityResult* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_CREATE_ENTITY, szType, "CreateEntity", pResult);
    pOperation->strData = Text(szData);
    if (pAcl)
        pOperation->acl = *pAcl;
    return pResult;
}

TKeloLatentResult<std::string>* CKeloServer::GetEntity(const char* szType, const char* szID)
{
    TKeloLatentResult<std::string>* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_GET_ENTITY, szType, "GetEntity", pResult);
    pOperation->strEntityID = Text(szID);
    return pResult;
}

TKeloLatentResult<std::string>* CKeloServer::ChangeEntity(const char* szType, const char* szID, const char* szData)
{
    TKeloLatentResult<std::string>* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_CHANGE_ENTITY, szType, "ChangeEntity", pResult);
    pOperation->strEntityID = Text(szID);
    pOperation->strData = Text(szData);
    return pResult;
}

CKeloLatentResult* CKeloServer::DeleteEntity(const char* szType, const char* szID, const char* a_pszEntityVersion)
{
    CKeloLatentResult* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_DELETE_ENTITY, szType, "DeleteEntity", pResult);
    pOperation->strEntityID = Text(szID);
    // A version is needed only for versioned types. Where asserts are compiled out, a null version
    // becomes an empty text.
    if (pOperation->bVersioned)
    {
        assert(a_pszEntityVersion != nullptr && "a_pszEntityVersion != __null");
        pOperation->strVersion = Text(a_pszEntityVersion);
    }
    return pResult;
}

CKeloLatentResult* CKeloServer::DeleteEntityBunch(const char* szType, const std::vector<std::string>& ids)
{
    CKeloLatentResult* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_DELETE_ENTITY_BUNCH, szType, "DeleteEntityBunch", pResult);
    pOperation->ids = ids;
    if (pOperation->bVersioned)
    {
        // A bunch delete carries no versions.
        g_pLogFunc("ERROR", "CKeloServer::DeleteEntityBunch(): entity type is versioned: [%s]",
                   pOperation->strEntityType.c_str());
        RefuseStoreOperation(pOperation);
    }
    return pResult;
}

TKeloLatentResult<std::string>* CKeloServer::SetEntityPermissions(const char* szType, const char* szID,
                                                                  const SEntityAcl* pAcl,
                                                                  const char* a_pszEntityVersion)
{
    TKeloLatentResult<std::string>* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_SET_PERMISSIONS, szType, "SetEntityPermissions", pResult);
    pOperation->strEntityID = Text(szID);
    if (pAcl)
        pOperation->acl = *pAcl;
    if (pOperation->bVersioned)
    {
        assert(a_pszEntityVersion != nullptr && "a_pszEntityVersion != __null");
        pOperation->strVersion = Text(a_pszEntityVersion);
    }
    return pResult;
}

TKeloLatentResult<std::string>* CKeloServer::FindEntities(const char* szType, const char* szQuery, int nPageIndex,
                                                          int nPageSize, const char* szOrderField, const char* szOrder)
{
    TKeloLatentResult<std::string>* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_FIND_ENTITIES, szType, "FindEntities", pResult);
    pOperation->strData = Text(szQuery);
    pOperation->nPageIndex = nPageIndex;
    pOperation->nPageSize = nPageSize;
    pOperation->strOrderField = Text(szOrderField);
    pOperation->strOrder = Text(szOrder);
    return pResult;
}

TKeloLatentResult<int>* CKeloServer::CountEntities(const char* szType, const char* szQuery)
{
    TKeloLatentResult<int>* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_COUNT_ENTITIES, szType, "CountEntities", pResult);
    pOperation->strData = Text(szQuery);
    return pResult;
}

CKeloLatentResult* CKeloServer::DeleteLoggedUserEntity()
{
    CKeloLatentResult* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_DELETE_ENTITY, "", nullptr, pResult);
    const CUserInfo* pLogged = GetLoggedUser();
    // Read when queued, so a later login does not change which entity is deleted. Without a logged
    // user the id is empty.
    pOperation->strEntityID = pLogged ? pLogged->id : "";
    return pResult;
}

TKeloLatentResult<std::string>* CKeloServer::GetFile(const char* szURL)
{
    TKeloLatentResult<std::string>* pResult = nullptr;
    SStoreOperation* pOperation = NewStoreOperation(STORE_GET_FILE, "", nullptr, pResult);
    pOperation->strData = Text(szURL);
    return pResult;
}

CKeloLatentResult* CKeloServer::BeginBatch()
{
    CKeloLatentResult* pResult = nullptr;
    NewStoreOperation(STORE_BEGIN_BATCH, "", nullptr, pResult);
    return pResult;
}

TKeloLatentResult<CKeloServer::SBatchResponse>* CKeloServer::CommitBatch()
{
    TKeloLatentResult<SBatchResponse>* pResult = nullptr;
    NewStoreOperation(STORE_COMMIT_BATCH, "", nullptr, pResult);
    return pResult;
}

CKeloLatentResult* CKeloServer::SendMessage(const std::string& strReceiverID, const std::string& strData, int nLifetime)
{
    SMessageOperation message;
    message.nType = MESSAGE_SOCIAL_NOTIFICATION;
    const CUserInfo* pLogged = GetLoggedUser();
    message.strSenderID = pLogged ? pLogged->id : "";
    message.strReceiverID = strReceiverID;
    message.strData = strData;
    // Expiry counts from now, not from the time of sending. The sum is made in 64 bits, since a
    // time near the end of the 32-bit range plus a lifetime would overflow: 2147483000 + 86400 is
    // 2147569400.
    message.nExpireAt = static_cast<int64_t>(GetServerTime()) + nLifetime;
    message.pResult = NewPendingResult<CKeloLatentResult>();
    m_messageQueue.push_back(message);
    return message.pResult;
}

void CKeloServer::ReservedRequestA()
{
    _DoReservedRequestA();
}

void CKeloServer::ReservedRequestB(const std::string& strText, const std::vector<std::string>& texts)
{
    const std::string strCopy = strText;
    const std::vector<std::string> copies = texts;
    _DoReservedRequestB(strCopy, copies);
}

void CKeloServer::SignalMetric(const Metrics::SMetricData& metric)
{
    _DoSignalMetric(metric);
}

void CKeloServer::_OnReservedRequestBCB(bool bOk)
{
    m_spareResult.Complete(bOk, ERROR_NO_ANSWER);
}

void CKeloServer::_OnReservedRequestACB()
{
}

CKeloServer::SStoreOperation* CKeloServer::_GetFrontStoreOperation()
{
    return m_storeQueue.empty() ? nullptr : m_storeQueue.front();
}

void CKeloServer::_HandOverFrontStoreOperation()
{
    if (m_storeQueue.empty())
        return;
    // Frees the front, so the next operation can be sent without waiting for this one's answer.
    // The list holds plain pointers: a batched record belongs to the batch, which listed it before
    // it was sent.
    m_handedOverOperations.push_back(m_storeQueue.front());
    m_storeQueue.pop_front();
}

bool CKeloServer::IsSent(const SStoreOperation* pOperation, int nType)
{
    // Guards the callbacks: a null record, a repeated answer or an answer of the wrong kind
    // changes nothing.
    return pOperation && pOperation->nStatus == OPERATION_SENT && pOperation->nType == nType;
}

void CKeloServer::AnswerStoreOperation(SStoreOperation* pOperation, bool bOk)
{
    pOperation->bSuccess = bOk;
    pOperation->nStatus = OPERATION_ANSWERED;
}

void CKeloServer::_OnBeginBatchCB(bool bOk, int nError)
{
    SStoreOperation* pOperation = _GetFrontStoreOperation();
    if (!IsSent(pOperation, STORE_BEGIN_BATCH))
        return;
    if (!bOk)
        pOperation->nError = nError;
    AnswerStoreOperation(pOperation, bOk);
}

void CKeloServer::_OnCommitBatchCB(bool bOk, const char* szReply, int nError)
{
    SStoreOperation* pOperation = _GetFrontStoreOperation();
    if (!IsSent(pOperation, STORE_COMMIT_BATCH))
        return;
    if (!bOk)
        pOperation->nError = nError;
    // Kept on failure as well, because ResolveCommit reads the reply in either case and settles
    // the batched operations from it.
    pOperation->strData = Text(szReply);
    AnswerStoreOperation(pOperation, bOk);
}

void CKeloServer::_OnCreateEntityCB(SStoreOperation* pOperation, bool bOk, const char* szReply)
{
    if (!IsSent(pOperation, STORE_CREATE_ENTITY))
        return;
    // The result is completed here instead of in _ResolveStoreOperation, which later finds it no
    // longer pending and leaves it alone. The record is marked answered first, so a second answer
    // caused by a listener finds IsSent false.
    AnswerStoreOperation(pOperation, bOk);
    auto* pResult = static_cast<CCreatedEntityResult*>(pOperation->pResult);
    if (CJson::Ptr tree = CJson::Parse(Text(szReply)))
    {
        const cJSON* pID = CJson::FindMember(tree.get(), "id");
        pOperation->strEntityID = CJson::IsString(pID) ? pID->valuestring : "";
        const cJSON* pVersion = CJson::FindMember(tree.get(), "version");
        // Set before Complete, so that listeners can read the version.
        if (bOk && CJson::IsNumber(pVersion))
            pResult->SetVersion(pVersion->valueint);
    }
    if (bOk)
        pResult->Complete(true, pOperation->strEntityID, 0);
    else
        pResult->Complete(false, std::string(), pOperation->nError);
}

void CKeloServer::_OnGetEntityCB(SStoreOperation* pOperation, bool bOk, const char* szReply)
{
    if (!IsSent(pOperation, STORE_GET_ENTITY))
        return;
    // Goes straight into the result, which _ResolveStoreOperation then completes without a value;
    // a changed entity travels through strData instead.
    if (bOk)
        static_cast<TKeloLatentResult<std::string>*>(pOperation->pResult)->SetResult(Text(szReply));
    AnswerStoreOperation(pOperation, bOk);
}

void CKeloServer::_OnChangeEntityCB(SStoreOperation* pOperation, bool bOk, const char* szReply)
{
    if (!IsSent(pOperation, STORE_CHANGE_ENTITY))
        return;
    if (bOk)
        pOperation->strData = Text(szReply);
    AnswerStoreOperation(pOperation, bOk);
}

void CKeloServer::_OnDeleteEntityCB(SStoreOperation* pOperation, bool bOk)
{
    if (IsSent(pOperation, STORE_DELETE_ENTITY))
        AnswerStoreOperation(pOperation, bOk);
}

void CKeloServer::_OnDeleteEntityBunchCB(SStoreOperation* pOperation, bool bOk)
{
    if (IsSent(pOperation, STORE_DELETE_ENTITY_BUNCH))
        AnswerStoreOperation(pOperation, bOk);
}

void CKeloServer::_OnSetPermissionsCB(SStoreOperation* pOperation, bool bOk, const char* szReply)
{
    if (!IsSent(pOperation, STORE_SET_PERMISSIONS))
        return;
    if (bOk)
        pOperation->strData = Text(szReply);
    AnswerStoreOperation(pOperation, bOk);
}

void CKeloServer::AnswerFront(SStoreOperation* pOperation, int nType, bool bOk, const char* szReply)
{
    // A batched operation is no longer at the front: its reply names it.
    if (pOperation == nullptr)
        pOperation = _GetFrontStoreOperation();
    if (!IsSent(pOperation, nType))
        return;
    // Stored on failure too, so the record keeps whatever text the back end gave.
    pOperation->strData = Text(szReply);
    AnswerStoreOperation(pOperation, bOk);
}

void CKeloServer::_OnFindEntitiesCB(SStoreOperation* pOperation, bool bOk, const char* szReply)
{
    AnswerFront(pOperation, STORE_FIND_ENTITIES, bOk, szReply);
}

void CKeloServer::_OnCountEntitiesCB(SStoreOperation* pOperation, bool bOk, const char* szReply)
{
    AnswerFront(pOperation, STORE_COUNT_ENTITIES, bOk, szReply);
}

void CKeloServer::_OnGetFileCB(SStoreOperation* pOperation, bool bOk, const char* szReply)
{
    AnswerFront(pOperation, STORE_GET_FILE, bOk, szReply);
}

void CKeloServer::_OnSendMessageCB(bool bOk)
{
    // The callback names no message, so the answer is taken to be for the front one, the only one
    // that can be in flight.
    if (m_messageQueue.empty() || m_messageQueue.front().nStatus != OPERATION_SENT)
        return;
    m_messageQueue.front().bSuccess = bOk;
    m_messageQueue.front().nStatus = OPERATION_ANSWERED;
}
} // namespace KeloServer
