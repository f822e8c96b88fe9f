/*
 * Turns each request the base class passes to a _Do... hook into a line of text in calls, and
 * answers most of them from the public fields. User, login and message hooks call their reply
 * callback directly. Store hooks go through StoreHook, which either hands the operation over to a
 * batch or answers the front operation through AnswerStore and Reply. Batched operations get their
 * replies through _OnStoreOperationResponse. Set the canned fields before making a request,
 * because with bAnswerAtOnce the callback runs before the hook returns. SManualClock is a separate
 * helper that gives tests a time they can move.
 */
#pragma once

#include "KeloFramework/classes/server/CKeloServer.h"

#include <cjson/cJSON.h>

#include <functional>
#include <string>
#include <vector>

// A back end for tests: it records every hook it is handed ("GetEntity mainData 7") and answers at once with the
// canned answers below, or, with bAnswerAtOnce false, leaves the answer to the test (through the public reply
// callbacks). With bRestBatch it collects entity operations into batches as the REST back end does.
class CScriptedServer : public KeloServer::CKeloServer
{
public:
    using KeloServer::CKeloServer::_GetFrontStoreOperation;
    using KeloServer::CKeloServer::_OnChangeUserInternalTokenCB;
    using KeloServer::CKeloServer::_OnCountEntitiesCB;
    using KeloServer::CKeloServer::_OnCreateEntityCB;
    using KeloServer::CKeloServer::_OnGetEntityCB;
    using KeloServer::CKeloServer::_OnGetUserInfoCB;
    using KeloServer::CKeloServer::_OnLoginCB;
    using KeloServer::CKeloServer::_OnResetUserCB;
    using KeloServer::CKeloServer::_OnSendMessageCB;
    using KeloServer::CKeloServer::_OnSyncronizeTimestampCB;
    using KeloServer::CKeloServer::SStoreOperation;

    // One entry per recorded hook, in the order they ran: the hook's name, then its arguments
    // separated by spaces. An empty argument still leaves its space.
    std::vector<std::string> calls;
    // The tag word of each store operation's result when its hook ran.
    std::vector<int> tags;
    // Not every hook obeys this: BeginBatch and ReservedRequestB answer even when it is false,
    // while SignalMetric and ReservedRequestA call no callback even when it is true.
    bool bAnswerAtOnce = true;
    bool bStoreOk = true;
    // Stored in the operation's nError on every answer at once, also when bStoreOk is true, so a
    // success carries 200 unless the test changes it.
    int nStoreError = 200;
    std::string strStoreReply = "{}";
    bool bUserOk = true;
    int nUserStatus = 200;
    std::string strUserReply = "{}";
    bool bMessageOk = true;
    int64_t nServerTime = 0;
    bool bRestBatch = false;
    std::string strCommitReply = "[]";
    // Handed out by pointer, so a test can change the user between requests. Its id also decides
    // how a login is answered.
    KeloServer::CUserInfo loggedUser;
    // Runs after each hook was recorded (to lose the connection in the middle of a request, say).
    std::function<void()> onHook;

    const std::string& GetAppID() const override { return m_strAppID; }
    KeloServer::CUserInfo* GetLoggedUser() override { return &loggedUser; }
    // Makes a new object on each call; as with any cJSON root, it has to be freed with
    // cJSON_Delete or attached to another item.
    cJSON* GetMetricsHeader() override { return cJSON_CreateObject(); }

    // Counts the recorded calls that begin with the prefix. End it with a space to match one hook:
    // "GetUserInfo" also counts "GetUserInfoByEmail ...", while "GetUserInfo " does not. An empty
    // prefix counts every call.
    size_t CountCalls(const std::string& strPrefix) const
    {
        // rfind with position 0 can match only at the start of the text, so a prefix found later
        // in a call, say inside its JSON, is not counted.
        size_t n = 0;
        for (const std::string& call : calls)
            n += call.rfind(strPrefix, 0) == 0 ? 1 : 0;
        return n;
    }

    // Answers the front store operation as its reply callback expects.
    void AnswerStore(bool bOk, const std::string& strReply, int nError)
    {
        // Only the front operation can be answered, so a test that holds back several replies
        // gives them in queue order. With nothing waiting, the call does nothing.
        SStoreOperation* pOperation = _GetFrontStoreOperation();
        if (pOperation == nullptr)
            return;
        // Set before the callback runs, because the callbacks in Reply take only the operation,
        // the success flag and, for some, the text; the code can reach them only through the
        // operation.
        pOperation->nError = nError;
        Reply(pOperation, bOk, strReply);
    }

protected:
    void Record(const std::string& strCall)
    {
        // Recorded first, so that onHook already finds this call in calls. In the hooks that
        // answer at once, onHook runs before the reply and can still change the canned answer.
        calls.push_back(strCall);
        if (onHook)
            onHook();
    }

    // Picks the reply callback that belongs to the operation's type. The two delete callbacks take
    // no text, so strReply is dropped for them; a type without a case gets no callback at all.
    void Reply(SStoreOperation* pOperation, bool bOk, const std::string& strReply)
    {
        // Points into strReply, so that string must stay unchanged until the callback returns.
        const char* szReply = strReply.c_str();
        switch (pOperation->nType)
        {
        case KeloServer::STORE_GET_ENTITY:
            _OnGetEntityCB(pOperation, bOk, szReply);
            break;
        case KeloServer::STORE_CHANGE_ENTITY:
            _OnChangeEntityCB(pOperation, bOk, szReply);
            break;
        case KeloServer::STORE_CREATE_ENTITY:
            _OnCreateEntityCB(pOperation, bOk, szReply);
            break;
        case KeloServer::STORE_DELETE_ENTITY:
            _OnDeleteEntityCB(pOperation, bOk);
            break;
        case KeloServer::STORE_DELETE_ENTITY_BUNCH:
            _OnDeleteEntityBunchCB(pOperation, bOk);
            break;
        case KeloServer::STORE_SET_PERMISSIONS:
            _OnSetPermissionsCB(pOperation, bOk, szReply);
            break;
        case KeloServer::STORE_FIND_ENTITIES:
            _OnFindEntitiesCB(pOperation, bOk, szReply);
            break;
        case KeloServer::STORE_COUNT_ENTITIES:
            _OnCountEntitiesCB(pOperation, bOk, szReply);
            break;
        case KeloServer::STORE_GET_FILE:
            _OnGetFileCB(pOperation, bOk, szReply);
            break;
        default:
            break;
        }
    }

    // Common path of the store hooks: note the tag, record the call, then hand the operation over
    // or answer it. A new store hook should end here, so that batches and held answers work for it
    // too.
    void StoreHook(const std::string& strCall)
    {
        // Read before Record, so the tag is the one the result had before onHook could act.
        // Without a front operation nothing is added, and calls also holds hooks of other kinds,
        // so an index in tags need not match one in calls.
        if (SStoreOperation* pFront = _GetFrontStoreOperation())
            tags.push_back(pFront->pResult->GetTag());
        Record(strCall);
        // The batch test comes first: a collected operation must not be answered here even with
        // bAnswerAtOnce, since its reply comes with the commit. When bRestBatch is false,
        // operations between begin and commit are answered singly.
        if (bRestBatch && IsBatchMode())
            _HandOverFrontStoreOperation();
        else if (bAnswerAtOnce)
            AnswerStore(bStoreOk, strStoreReply, nStoreError);
    }

    void _DoSynchronizeTimestamp() override
    {
        Record("SynchronizeTimestamp");
        if (bAnswerAtOnce)
            _OnSyncronizeTimestampCB(bUserOk, nServerTime);
    }
    // Answers with loggedUser and the code 1 whatever bUserOk says; that flag has no effect on
    // this hook.
    void _DoCreateUser(const std::string& strAccessToken, const std::string& strUserID) override
    {
        Record("CreateUser " + strAccessToken + " " + strUserID);
        if (bAnswerAtOnce)
            _OnCreateUserCB(loggedUser, 1);
    }
    void _DoChangeUser(const std::string& strUserID, const std::string& strUserJSON) override
    {
        Record("ChangeUser " + strUserID + " " + strUserJSON);
        if (bAnswerAtOnce)
            _OnChangeUserCB(bUserOk);
    }
    void _DoResetUser() override
    {
        Record("ResetUser");
        if (bAnswerAtOnce)
            _OnResetUserCB(bUserOk);
    }
    void _DoResetAllUsers() override
    {
        Record("ResetAllUsers");
        if (bAnswerAtOnce)
            _OnResetAllUsersCB(bUserOk);
    }
    // Shared by the three user lookups, by ID, email and full name. They differ only in the
    // recorded text and get the same canned reply, so a test tells them apart through calls.
    void UserInfoHook(const std::string& strCall)
    {
        Record(strCall);
        if (bAnswerAtOnce)
            _OnGetUserInfoCB(bUserOk, strUserReply.c_str(), nUserStatus);
    }
    void _DoGetUserInfo(const std::string& strUserID) override { UserInfoHook("GetUserInfo " + strUserID); }
    void _DoGetUserInfoByEmail(const std::string& strEmail) override { UserInfoHook("GetUserInfoByEmail " + strEmail); }
    void _DoGetUserInfoByFullName(const std::string& strName) override
    {
        UserInfoHook("GetUserInfoByFullName " + strName);
    }
    void _DoGetLoggedUserInternalToken2() override
    {
        Record("GetLoggedUserInternalToken2");
        if (bAnswerAtOnce)
            _OnGetInternalTokenCB(bUserOk, strUserReply.c_str(), nUserStatus);
    }
    void _DoSetUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                             const std::string& strCode) override
    {
        Record("SetUserEmailAuth " + strEmail + " " + strPassword + " " + strCode);
        if (bAnswerAtOnce)
            _OnSetUserEmailAuthCB(bUserOk, nUserStatus);
    }
    void _DoChangeUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                const std::string& strNewPassword) override
    {
        Record("ChangeUserEmailAuth " + strEmail + " " + strPassword + " " + strNewPassword);
        if (bAnswerAtOnce)
            _OnChangeUserEmailAuthCB(bUserOk, nUserStatus);
    }
    void _DoChangeUserInternalToken(const std::string& strAccessToken, const std::string& strUserID) override
    {
        Record("ChangeUserInternalToken " + strAccessToken + " " + strUserID);
        if (bAnswerAtOnce)
            _OnChangeUserInternalTokenCB(bUserOk, nUserStatus);
    }
    // Records the type and identifier of the credentials only. The answer depends on loggedUser,
    // not on bUserOk: the code is 1 when its id is set and 3 when it is empty.
    void _DoLogin(const SLoginCredentials& credentials) override
    {
        Record("Login " + credentials.strType + " " + credentials.strIdentifier);
        if (bAnswerAtOnce)
            _OnLoginCB(loggedUser, loggedUser.id.empty() ? 3 : 1);
    }
    void _DoBeginBatch() override
    {
        Record("BeginBatch");
        // Answered even when bAnswerAtOnce is false, so a test never has to release the start of a
        // batch, only its commit.
        _OnBeginBatchCB(true, 0);
        // Comes after the callback, so bRestBatch decides the mode that StoreHook sees when this
        // hook returns.
        _SetBatchMode(bRestBatch);
    }
    void _DoCommitBatch() override
    {
        Record("CommitBatch");
        // strCommitReply is the reply for the batch as a whole; its default is an empty JSON
        // array, so a test that batches operations supplies the entries itself.
        if (bAnswerAtOnce)
            _OnCommitBatchCB(true, strCommitReply.c_str(), 0);
    }
    void _DoCreateEntity(bool bVersioned, const std::string& strType, const std::string& strData,
                         const SEntityAcl& acl) override
    {
        (void)bVersioned;
        (void)acl;
        StoreHook("CreateEntity " + strType + " " + strData);
    }
    // The one entity hook that records bVersioned: a versioned read of mainData 7 gives
    // "GetEntity(v) mainData 7", a plain one "GetEntity mainData 7". The others ignore the flag.
    void _DoGetEntity(bool bVersioned, const std::string& strType, const std::string& strID) override
    {
        StoreHook(std::string(bVersioned ? "GetEntity(v) " : "GetEntity ") + strType + " " + strID);
    }
    void _DoChangeEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                         const std::string& strData) override
    {
        (void)bVersioned;
        StoreHook("ChangeEntity " + strType + " " + strID + " " + strData);
    }
    // The version comes last, so deleting mainData 7 with an empty version is recorded as
    // "DeleteEntity mainData 7 " with a space at the end; an exact comparison must include it.
    void _DoDeleteEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                         const std::string& strVersion) override
    {
        (void)bVersioned;
        StoreHook("DeleteEntity " + strType + " " + strID + " " + strVersion);
    }
    void _DoDeleteEntityBunch(const std::string& strType, const std::vector<std::string>& ids) override
    {
        // The IDs follow in the order given: mainData with 7 and 8 gives "DeleteEntityBunch
        // mainData 7 8". An empty list leaves just the type, without a space after it.
        std::string strCall = "DeleteEntityBunch " + strType;
        for (const std::string& strID : ids)
            strCall += " " + strID;
        StoreHook(strCall);
    }
    void _DoSetPermissions(bool bVersioned, const std::string& strType, const std::string& strID, const SEntityAcl& acl,
                           const std::string& strVersion) override
    {
        (void)bVersioned;
        (void)acl;
        StoreHook("SetPermissions " + strType + " " + strID + " " + strVersion);
    }
    void _DoFindEntities(bool bVersioned, const std::string& strType, const std::string& strQuery, int nPageIndex,
                         int nPageSize, const std::string& strOrderField, const std::string& strOrder) override
    {
        (void)bVersioned;
        // Page index and size stand between the query and the order: query {}, page 0 of size 20,
        // by name asc ends in "{} 0 20 name asc".
        StoreHook("FindEntities " + strType + " " + strQuery + " " + std::to_string(nPageIndex) + " " +
                  std::to_string(nPageSize) + " " + strOrderField + " " + strOrder);
    }
    void _DoCountEntities(bool bVersioned, const std::string& strType, const std::string& strQuery) override
    {
        (void)bVersioned;
        StoreHook("CountEntities " + strType + " " + strQuery);
    }
    void _DoGetFile(const std::string& strURL) override { StoreHook("GetFile " + strURL); }
    void _DoReservedRequestB(const std::string&, const std::vector<std::string>&) override
    {
        // Refused at once and not recorded, whatever bAnswerAtOnce says.
        _OnReservedRequestBCB(false);
    }
    void _DoReservedRequestA() override {}
    // Records the bare name, so tests can count metrics but not look at their data.
    void _DoSignalMetric(const Metrics::SMetricData&) override { Record("SignalMetric"); }
    void _DoValidateSessionToken() override
    {
        Record("ValidateSessionToken");
        if (bAnswerAtOnce)
            _OnValidateSessionTokenCB(bUserOk, true);
    }
    void _DoSendMessage(SMessageOperation* pMessage) override
    {
        Record("SendMessage " + pMessage->strReceiverID + " " + std::to_string(pMessage->nExpireAt));
        if (bAnswerAtOnce)
            _OnSendMessageCB(bMessageOk);
    }

    // The same object as GetLoggedUser returns, so both ways of reading the user agree.
    KeloServer::CUserInfo* _GetLoggedUserInfo() override { return &loggedUser; }

    // As the REST back end reads the entries of a batch reply.
    void _OnStoreOperationResponse(SStoreOperation* pOperation, int nStatus, std::stringstream& reply) override
    {
        // The status is kept as the error code on success too, so a created entity ends with
        // nError 201.
        pOperation->nError = nStatus;
        // One success status per type: 201 for a create, 204 for a delete, 200 for the rest. The
        // match is exact, so a create answered with 200 counts as failed.
        int nAccepted = 200;
        if (pOperation->nType == KeloServer::STORE_CREATE_ENTITY)
            nAccepted = 201;
        else if (pOperation->nType == KeloServer::STORE_DELETE_ENTITY)
            nAccepted = 204;
        // A failed entry passes an empty text on, so the body of an error reply does not reach the
        // callback.
        Reply(pOperation, nStatus == nAccepted, nStatus == nAccepted ? reply.str() : std::string());
    }
};

// A local clock driven by hand.
struct SManualClock
{
    // Returns a reference, so a test sets the time by assigning to Now() and Read() sees it at
    // once. The value is shared by the whole process and is not reset between tests; a test that
    // depends on it should set it first.
    static int64_t& Now()
    {
        static int64_t nNow = 1700000000;
        return nNow;
    }
    static int64_t Read() { return Now(); }
};
