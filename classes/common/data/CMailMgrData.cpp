/*
 * Keeps the player's inbox in step with the server through answers that arrive later. Refresh()
 * runs a chain in which each answer starts the next step: internal mails, pending deliveries,
 * first page, copies of internal mails, open gift claims, unread count. Pages, counts and sent
 * mails go through a queue that Update() works off from the front, one at a time, so a refresh
 * that reaches its first page needs Update() to go on. Deleting and claiming have results of their
 * own. Mails are held by raw pointer and owned by the list they are in.
 */
#include "classes/common/data/CMailMgrData.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IGameAgeCheck.h"
#include "classes/common/IGameDeviceStore.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/IGameWorldList.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/RecordLookup.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdlib>

using KeloServer::CKeloServer;

namespace
{
constexpr const char* kInbox = "mailInbox";

// Null while there is no data manager. Steps hand such a missing storage on to Await() as a null
// result, which counts as a failed answer.
CKeloStorageMgr* Storage()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetStorageMgr() : nullptr;
}

std::string UserID()
{
    return IGameServerInfo::Get().GetLoggedUserId();
}

int32_t Setting(const char* szName, double fDefault)
{
    return static_cast<int32_t>(IGameSettings::Get().GetNumber(szName, fDefault));
}

// Gives the value with its quotes as a JSON string, because the filters are put together as text.
std::string Quoted(const std::string& strValue)
{
    std::string strOut;
    CJsonPrinter::AppendString(strOut, strValue);
    return strOut;
}

// The stored item of the mail as JSON text (what a save sends), so that no answer needs the record.
std::string ItemText(const CMailData& mail)
{
    CDataSnapshot snapshot;
    std::string strText;
    // The text stays empty when the snapshot does not take the mail or has no item under its key.
    if (snapshot.SetStorageItem(&mail))
        if (CDataSnapshot::CStoredItem* pItem = snapshot.GetStorageItem(mail.GetStorageKey()))
            pItem->ToString(strText, false);
    return strText;
}

// The request is built from text made here and not from the record, which is why OnPending() and
// OnGiftLoad() can delete the mail right after this call.
CKeloLatentResult* SaveMail(const CMailData& mail)
{
    CKeloStorageMgr* pStorage = Storage();
    const std::string strText = ItemText(mail);
    return pStorage ? pStorage->SaveEntity(kInbox, mail.GetID().c_str(), nullptr, strText.c_str()) : nullptr;
}

// A new mail of the player's universe (or "TRANSIENT") filled from the JSON object.
CMailData* MailFromJson(cJSON* pObject, bool bTransient)
{
    // The caller owns the new mail. The values in info matter only for creating the object, as
    // LoadFields() then sets the mail's fields from the JSON.
    CMailData::TMailDataInitInfo info;
    info.transient = bTransient;
    CMailData* pMail = CGameObjectData::Create<CMailData>(info);
    pMail->LoadFields(CDataSnapshot::CObjectItemHandler(pObject));
    return pMail;
}

// The objects of a reply's array; null when the reply does not parse as an array.
CJson::Ptr ParseArray(const std::string* pReply, const char* szWhere)
{
    // A missing reply and unreadable text both end up as null, which cJSON_IsArray() reports as no
    // array. An empty array is returned as an object without a child, so a caller can tell it from
    // a bad reply.
    CJson::Ptr json = pReply ? CJson::Parse(*pReply) : nullptr;
    if (!cJSON_IsArray(json.get()))
    {
        g_pLogFunc("WARN", "CMailMgrData::%s(): the reply is no array", szWhere);
        return nullptr;
    }
    return json;
}

// The cast is unchecked, so this is for answers that carry a string and have passed Ok(). The
// stand-alone failed result of Await() has no such value.
const std::string* ReplyText(const CKeloLatentResult* pResult)
{
    return static_cast<const TKeloLatentResult<std::string>*>(pResult)->GetResult();
}
} // namespace

CMailMgrData::~CMailMgrData()
{
    // Comes first so that a late answer cannot call into an object that is being destroyed.
    for (auto& [pResult, strID] : m_awaited)
        pResult->RemoveListenersOf(this);
    m_awaited.clear();
    while (!m_Requests.empty())
    {
        // Popped before Complete() runs the listeners. A request that a listener adds meanwhile is
        // picked up by this loop, and the entry in hand is unaffected.
        SRequest* pRequest = m_Requests.front();
        m_Requests.pop_front();
        pRequest->result->Complete(false, -1);
        delete pRequest->result;
        // Null for page and count requests, where the delete does nothing.
        delete pRequest->mail;
        delete pRequest;
    }
    for (CMailData* pMail : m_NewMails)
        delete pMail;
    m_NewMails.clear();
    // Named with its class because a destructor does not dispatch to overrides of derived classes.
    // It frees the page and the internal mails if the object is still registered.
    CMailMgrData::Unregister();
}

bool CMailMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    IGameDeviceStore& store = IGameDeviceStore::Get();
    const std::string strLogin = store.GetLoginId();
    // A login other than the one kept on the device raises the notification at once; with the same
    // login it waits for the unread count of a refresh.
    if (store.GetString("lastMailUser", "") != strLogin)
    {
        store.SetStringAndSave("lastMailUser", strLogin);
        Notify();
    }
    return IsRegistered();
}

void CMailMgrData::Unregister()
{
    if (!IsRegistered())
        return;
    // Page mails point to internal mails, so they go first and no page mail is left with a pointer
    // to a deleted one.
    DeleteMailList(m_PageMails);
    DeleteMailList(m_InternalMails);
    CGameObjectData::Unregister();
}

void CMailMgrData::DeleteMailList(std::vector<CMailData*>& mails)
{
    for (CMailData* pMail : mails)
        delete pMail;
    mails.clear();
}

bool CMailMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("lastInternalMailCloned", m_sLastInternalMailCloned.c_str());
    // Kept with the player so that FinishGiftClaims() can finish open claims in a later session.
    // The ids are joined by commas and split at them on load, so an id must not contain one.
    handler.SaveProperty("mailGiftsGranted", GameUtils::Join(m_GiftsGranted, ',').c_str());
    return true;
}

bool CMailMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    handler.LoadProperty("lastInternalMailCloned", m_sLastInternalMailCloned, "");
    std::string strGranted;
    handler.LoadProperty("mailGiftsGranted", strGranted, "");
    for (const std::string& strID : GameUtils::Split(strGranted, ','))
        m_GiftsGranted.push_back(strID);
    return IsRegistered();
}

// An index past the end gives null, and so does a negative one, which becomes a huge unsigned
// value. The mail stays owned by the page and is gone once a new page is read or the mail is
// deleted.
CMailData* CMailMgrData::GetMail(unsigned int uIndex) const
{
    return uIndex < m_PageMails.size() ? m_PageMails[uIndex] : nullptr;
}

// Searches just the mails held in memory, so null does not mean that the server lacks the mail.
CMailData* CMailMgrData::FindPageMail(const std::string& strMailID) const
{
    for (CMailData* pMail : m_PageMails)
        if (pMail != nullptr && pMail->GetID() == strMailID)
            return pMail;
    return nullptr;
}

// CMailData::LoadFields() calls this to link a mail. The pointer stays good until the list of
// internal mails is deleted.
const CMailData* CMailMgrData::FindInternalMail(const std::string& strID) const
{
    for (const CMailData* pMail : m_InternalMails)
        if (pMail->GetID() == strID)
            return pMail;
    return nullptr;
}

bool CMailMgrData::IsGiftGranted(const std::string& strMailID) const
{
    return std::find(m_GiftsGranted.begin(), m_GiftsGranted.end(), strMailID) != m_GiftsGranted.end();
}

// Notes a mail whose claim still has to be stored on the server; FinishGiftClaims() works this
// list off. An id is listed once, but the dirty flag is set even if it was there already.
void CMailMgrData::AddGiftGranted(const std::string& strMailID)
{
    if (!IsGiftGranted(strMailID))
        m_GiftsGranted.push_back(strMailID);
    m_bDirty = true;
}

void CMailMgrData::RemoveGiftGranted(const std::string& strMailID)
{
    auto it = std::find(m_GiftsGranted.begin(), m_GiftsGranted.end(), strMailID);
    // An unknown id changes nothing and so leaves the dirty flag alone.
    if (it == m_GiftsGranted.end())
        return;
    m_GiftsGranted.erase(it);
    m_bDirty = true;
}

void CMailMgrData::Notify()
{
    if (m_bUnreadNotified)
        return;
    // Set before the event fires, so a listener that leads back here does not fire it again.
    // Refresh() clears it, which allows one more notification.
    m_bUnreadNotified = true;
    m_OnMailNotify.Fire(0);
}

// Returns filter clauses joined by commas without brackets around them, so the caller wraps them
// in an $and list and may append its own.
std::string CMailMgrData::InboxClauses(const std::string& strUserID, int32_t nNow)
{
    std::string strClauses = "{\"user_id\":" + Quoted(strUserID) +
                             "},{$or : [ {\"deliveryPending\": {$exists : false}}, {\"deliveryPending\":false}]}";
    IGameAgeCheck& age = IGameAgeCheck::Get();
    // Leaves out type 1, mail from other players, until the age is verified and no verification is
    // under way.
    if (age.IsAgeVerificationPending() || !age.IsAgeVerified())
        strClauses += ",{\"type\": {$ne: 1}}";
    // Added in 64 bits so that a late time cannot overflow. With the default setting, 1700000000
    // gives 1700086400, and the three zeros appended to the text below turn it into milliseconds.
    // A mail with an expiry is thus listed until that many seconds before it; CopyInternalMails()
    // adds the same span when it sets one.
    const int64_t nLimit = int64_t{nNow} + Setting("mailExpireAdditionalSeconds", 86400);
    strClauses += ",{$or : [ {\"expireAtCustom\" : {$gt:" + std::to_string(nLimit) +
                  "000}}, {\"expireAtCustom\": {$exists : false}}]}";
    return strClauses;
}

// ---- Server results ----

void CMailMgrData::Await(CKeloLatentResult* pResult, Answer answer, const std::string& strMailID)
{
    if (pResult == nullptr)
    {
        // No storage: the step fails as a failed answer would.
        static CKeloLatentResult s_failed;
        // One object serves every missing request, so it is reset to be completed again. The
        // answer runs inside this call, before Await() returns, so a step must have its own state
        // in order before it awaits.
        s_failed.Reset();
        (void)s_failed.Start();
        s_failed.Complete(false, -1);
        (this->*answer)(&s_failed);
        return;
    }
    // Entered before the listener is added, so the entry is there even if the answer should come
    // at once.
    m_awaited[pResult] = strMailID;
    ::AddListener(pResult, this, answer);
}

// Each answer handler calls this before it uses the result. It takes the result off the list the
// destructor walks, which must not hold results that may be gone by then. The failed result made
// by Await() is not listed and gives an empty id.
std::string CMailMgrData::Answered(CKeloLatentResult* pResult)
{
    auto it = m_awaited.find(pResult);
    if (it == m_awaited.end())
        return {};
    std::string strMailID = std::move(it->second);
    m_awaited.erase(it);
    return strMailID;
}

bool CMailMgrData::Ok(const CKeloLatentResult* pResult)
{
    return pResult->GetState() == CKeloLatentObject::STATE_DONE;
}

// ---- Refresh ----

CKeloLatentResult* CMailMgrData::Refresh()
{
    // One refresh at a time: a call during a running one gets the shared failed result and leaves
    // the running one undisturbed.
    if (m_RefreshResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_RefreshResult.Start())
        return CKeloLatentResult::FailShared();
    m_iRefreshPage = 0;
    m_bDirty = false;
    m_bUnreadNotified = false;
    CKeloServer* pServer = CKeloServer::GetInstance();
    // Offline there is nothing to ask, so the refresh succeeds at once and the lists and the
    // unread count stay as they are.
    if (pServer != nullptr && pServer->GetServerType() == KeloServer::SERVER_TYPE_OFFLINE)
    {
        m_RefreshResult.Complete(true, -1);
        return &m_RefreshResult;
    }
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const std::string strUniverse = pMgr ? pMgr->GetGameWorld() : std::string();
    // A world that is not listed is not asked for internal mails, and the chain starts with the
    // pending ones.
    if (IGameWorldList::Get().IsWorldListed(strUniverse))
    {
        CKeloStorageMgr* pStorage = Storage();
        const std::string strFilter = "{\"universe\":" + Quoted(strUniverse) + "}";
        Await(pStorage ? pStorage->FindEntities("internalMailOCC", strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
              &CMailMgrData::OnInternalMails);
    }
    else
        QueryPending();
    return &m_RefreshResult;
}

void CMailMgrData::EndRefresh(bool bOk)
{
    m_RefreshResult.Complete(bOk, -1);
}

void CMailMgrData::OnInternalMails(CKeloLatentResult* pResult)
{
    Answered(pResult);
    // A world without internal mails answers 204 (nothing matched).
    if (!Ok(pResult) && pResult->GetError() != KeloServer::HTTP_NO_CONTENT)
        return EndRefresh(false);
    CJson::Ptr json = Ok(pResult) ? ParseArray(ReplyText(pResult), "OnInternalMails") : nullptr;
    // Takes the mails from the first entity of the reply. If the reply is unreadable, empty or
    // without such an array, the refresh goes on without adding internal mails.
    cJSON* pMails = json && json->child ? cJSON_GetObjectItemCaseSensitive(json->child, "mails") : nullptr;
    if (cJSON_IsArray(pMails))
        for (cJSON* pElement = pMails->child; pElement != nullptr; pElement = pElement->next)
            if (cJSON_IsObject(pElement))
                m_InternalMails.push_back(MailFromJson(pElement, true));
    QueryPending();
}

// Asks for mails that were stored before their start time. InboxClauses() hides them from pages
// and counts until OnPending() clears their flag.
void CMailMgrData::QueryPending()
{
    CKeloStorageMgr* pStorage = Storage();
    const std::string strFilter = "{\"user_id\":" + Quoted(UserID()) + ",\"deliveryPending\":true}";
    Await(pStorage ? pStorage->FindEntities(kInbox, strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
          &CMailMgrData::OnPending);
}

void CMailMgrData::OnPending(CKeloLatentResult* pResult)
{
    Answered(pResult);
    if (!Ok(pResult))
    {
        // No match means nothing is waiting for delivery, which is no failure.
        if (pResult->GetError() == KeloServer::HTTP_NO_CONTENT)
            return OnFirstPage(nullptr);
        return EndRefresh(false);
    }
    CJson::Ptr json = ParseArray(ReplyText(pResult), "OnPending");
    const int32_t nNow = RecordLookup::Now();
    CKeloServer* pServer = CKeloServer::GetInstance();
    bool bBatch = false;
    for (cJSON* pElement = json ? json->child : nullptr; pElement != nullptr; pElement = pElement->next)
    {
        if (!cJSON_IsObject(pElement))
            continue;
        CMailData* pMail = MailFromJson(pElement, false);
        // A start still ahead leaves the mail waiting for a later refresh. With now at 1000, a
        // validFrom of 1200 waits, a validTo of 900 is deleted on the server, and a validFrom of
        // 800 with a validTo of 0, meaning no end, is delivered with the date 800.
        if (pMail->GetValidFrom() > nNow)
        {
        }
        else if (pMail->GetValidTo() != 0 && pMail->GetValidTo() < nNow)
        {
            if (CKeloStorageMgr* pStorage = Storage())
                (void)pStorage->DeleteEntity(kInbox, pMail->GetID().c_str(), nullptr);
        }
        else if (pServer != nullptr)
        {
            // Opened with the first delivery, so that a run without any commits no empty batch.
            // The flag also implies a server, which the commit after the loop relies on.
            if (!bBatch)
                (void)pServer->BeginBatch();
            bBatch = true;
            pMail->SetDate(pMail->GetValidFrom() >= 1 ? pMail->GetValidFrom() : nNow);
            pMail->SetDeliveryPending(false);
            (void)SaveMail(*pMail);
        }
        delete pMail;
    }
    if (!bBatch)
        return OnFirstPage(nullptr);
    Await(pServer->CommitBatch(), &CMailMgrData::OnDeliveries);
}

void CMailMgrData::OnDeliveries(CKeloLatentResult* pResult)
{
    Answered(pResult);
    if (!Ok(pResult))
        return EndRefresh(false);
    // The page is asked for after the batch was answered, so that mails delivered just now can be
    // on it.
    OnFirstPage(nullptr);
}

// Asks for the first page (without a result), then goes on once it was answered.
void CMailMgrData::OnFirstPage(CKeloLatentResult* pResult)
{
    if (pResult == nullptr)
    {
        // This only queues the request; the answer comes when Update() has brought it to the front
        // and completed it.
        Await(RequestPage(m_iRefreshPage), &CMailMgrData::OnFirstPage);
        return;
    }
    // Has to happen now, because CompleteFront() deletes this result as soon as its listeners have
    // run.
    Answered(pResult);
    CopyInternalMails();
    CreateCopies();
}

void CMailMgrData::CopyInternalMails()
{
    const int32_t nNow = RecordLookup::Now();
    for (const CMailData* pInternal : m_InternalMails)
    {
        // The ids are compared as numbers, since as text "10" would come before "9". An empty last
        // id counts as 0. As the mark moves up with each mail taken, a smaller id that follows a
        // larger one in the list is passed over.
        if (std::atoi(pInternal->GetID().c_str()) <= std::atoi(m_sLastInternalMailCloned.c_str()))
            continue;
        m_bDirty = true;
        // Moved on before the checks below, so an expired or deleted internal mail is not looked
        // at again in later refreshes.
        m_sLastInternalMailCloned = pInternal->GetID();
        if ((pInternal->GetValidTo() != 0 && pInternal->GetValidTo() <= nNow) || pInternal->IsDeleted())
            continue;
        // The lifetime counts from the end of validity, else from its start, else from now. With
        // neither set, now at 1700000000 and the default settings, the expiry is 1700000000 +
        // 2592000 + 86400 = 1702678400.
        const int32_t nBase = pInternal->GetValidTo() > 0     ? pInternal->GetValidTo()
                              : pInternal->GetValidFrom() > 0 ? pInternal->GetValidFrom()
                                                              : nNow;
        const int64_t nExpire = int64_t{nBase} + Setting("mailDefaultExpireSeconds", 2592000) +
                                Setting("mailExpireAdditionalSeconds", 86400);
        // A copy whose start is still ahead is stored as pending and keeps the date of its source;
        // a later refresh delivers it through OnPending().
        const bool bPending = nNow < pInternal->GetValidFrom();
        const bool bCopied = std::any_of(m_PageMails.begin(), m_PageMails.end(),
                                         [&](const CMailData* pMail) {
                                             return pMail->GetInternalMail() != nullptr &&
                                                    pMail->GetInternalMail()->GetID() == pInternal->GetID();
                                         });
        if (bCopied)
            continue;
        CMailData::TMailDataInitInfo info;
        info.source = pInternal;
        CMailData* pCopy = CGameObjectData::Create<CMailData>(info);
        pCopy->SetInternalMail(pInternal);
        if (!bPending)
            pCopy->SetDate(nNow);
        pCopy->SetDeliveryPending(bPending);
        // The sum was made in 64 bits and is held at the largest time the field can take.
        pCopy->SetExpireAtCustom(static_cast<int32_t>(std::min<int64_t>(nExpire, 2147483647)));
        // The id copied from the source names the internal mail. Emptied, it is left out of the
        // stored item, and the server's answer supplies the new one.
        pCopy->SetID("");
        pCopy->SetUserID(UserID());
        m_NewMails.push_back(pCopy);
    }
}

void CMailMgrData::CreateCopies()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    CKeloStorageMgr* pStorage = Storage();
    // With nothing to create, or nobody to create it, the copies are freed and the refresh goes on
    // with the gift claims.
    if (m_NewMails.empty() || pServer == nullptr || pStorage == nullptr)
    {
        DeleteMailList(m_NewMails);
        return FinishGiftClaims();
    }
    (void)pServer->BeginBatch();
    // The order matters: OnCopies() matches the answers of the batch to m_NewMails by position.
    for (CMailData* pMail : m_NewMails)
        (void)pStorage->CreateEntity(kInbox, pMail, nullptr);
    Await(pServer->CommitBatch(), &CMailMgrData::OnCopies);
}

void CMailMgrData::OnCopies(CKeloLatentResult* pResult)
{
    Answered(pResult);
    if (!Ok(pResult))
    {
        // The copies are still owned by m_NewMails here and would otherwise be sent again by the
        // next refresh.
        DeleteMailList(m_NewMails);
        return EndRefresh(false);
    }
    const auto* pBatch = static_cast<TKeloLatentResult<CKeloServer::SBatchResponse>*>(pResult);
    const std::string strReply = pBatch->GetResult() ? pBatch->GetResult()->strReply : std::string();
    CJson::Ptr json = ParseArray(&strReply, "OnCopies");
    const cJSON* pAnswer = json ? json->child : nullptr;
    for (CMailData* pMail : m_NewMails)
    {
        // Mails and answers advance together. If three mails meet two answers, the third finds no
        // body and is freed.
        const cJSON* pBody = pAnswer ? cJSON_GetObjectItemCaseSensitive(pAnswer, "body") : nullptr;
        pAnswer = pAnswer ? pAnswer->next : nullptr;
        // A pending copy now exists on the server but must not show yet, so it is freed here
        // instead of joining the page.
        if (cJSON_IsObject(pBody) && !pMail->IsDeliveryPending())
        {
            const cJSON* pID = cJSON_GetObjectItemCaseSensitive(pBody, "id");
            pMail->SetID(cJSON_IsString(pID) ? pID->valuestring : "");
            m_PageMails.push_back(pMail);
        }
        else
            delete pMail;
    }
    // Each pointer has either moved to the page, which now owns it, or been deleted, so the list
    // is just emptied.
    m_NewMails.clear();
    FinishGiftClaims();
}

void CMailMgrData::FinishGiftClaims()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (m_GiftsGranted.empty() || pServer == nullptr)
        return CountUnread();
    (void)pServer->BeginBatch();
    // Works on a copy, because RemoveGiftGranted() shortens the member list while this loop runs.
    const std::vector<std::string> granted = m_GiftsGranted;
    for (const std::string& strID : granted)
    {
        CMailData* pMail = FindPageMail(strID);
        // The claimed flag is saved as part of the whole mail, so a mail that is not on the page
        // has to be loaded first; OnGiftLoad() then marks it.
        if (pMail == nullptr)
            Await(pServer->GetEntity(kInbox, strID.c_str()), &CMailMgrData::OnGiftLoad, strID);
        else if (pMail->IsClaimed())
            RemoveGiftGranted(strID);
        else
        {
            pMail->SetClaimed(true);
            Await(SaveMail(*pMail), &CMailMgrData::OnGiftMark, strID);
        }
    }
    Await(pServer->CommitBatch(), &CMailMgrData::OnGiftsCommitted);
}

void CMailMgrData::OnGiftMark(CKeloLatentResult* pResult)
{
    const std::string strID = Answered(pResult);
    // After a failed save the id stays listed, and the next refresh tries again.
    if (Ok(pResult))
        RemoveGiftGranted(strID);
}

void CMailMgrData::OnGiftLoad(CKeloLatentResult* pResult)
{
    const std::string strID = Answered(pResult);
    CJson::Ptr json = Ok(pResult) ? CJson::Parse(*ReplyText(pResult)) : nullptr;
    // A failed answer or one without an object takes the id off the list, so this mail is not
    // asked for again.
    if (!cJSON_IsObject(json.get()))
        return RemoveGiftGranted(strID);
    CMailData* pMail = MailFromJson(json.get(), true);
    if (pMail->IsClaimed())
        RemoveGiftGranted(strID);
    else
    {
        pMail->SetClaimed(true);
        pMail->SetInList(false);
        // The id that was asked for is used even if the loaded object lacks one, so the save goes
        // to the same entity.
        pMail->SetID(strID);
        Await(SaveMail(*pMail), &CMailMgrData::OnGiftMark, strID);
    }
    delete pMail;
}

void CMailMgrData::OnGiftsCommitted(CKeloLatentResult* pResult)
{
    Answered(pResult);
    if (!Ok(pResult))
        return EndRefresh(false);
    CountUnread();
}

void CMailMgrData::CountUnread()
{
    CKeloStorageMgr* pStorage = Storage();
    // Uses the same clauses as the pages, so the number covers the mails a page can list, but over
    // all pages and just the unread ones.
    const std::string strFilter = "{$and:[" + InboxClauses(UserID(), RecordLookup::Now()) + ",{\"read\": false}]}";
    Await(pStorage ? pStorage->CountEntities(kInbox, strFilter.c_str()) : nullptr, &CMailMgrData::OnUnreadCount);
}

void CMailMgrData::OnUnreadCount(CKeloLatentResult* pResult)
{
    Answered(pResult);
    if (!Ok(pResult))
        return EndRefresh(false);
    const int* pCount = static_cast<TKeloLatentResult<int>*>(pResult)->GetResult();
    m_iUnreadCount = pCount ? *pCount : 0;
    // Fires whatever the count is, unless this refresh has notified already. The count is set
    // before it, so listeners read the new value.
    Notify();
    EndRefresh(true);
}

// ---- Request queue ----

TKeloLatentResult<bool>* CMailMgrData::RequestPage(int nPage)
{
    auto* pResult = new TKeloLatentResult<bool>();
    (void)pResult->Start();
    // Nothing is sent yet. The queue owns the result and deletes it right after completing it, so
    // a caller has to listen for the answer and must not keep the pointer.
    m_Requests.push_back(new SRequest{kPage, 0, false, nPage, 0, nullptr, pResult});
    return pResult;
}

TKeloLatentResult<int>* CMailMgrData::CountMails()
{
    auto* pResult = new TKeloLatentResult<int>();
    (void)pResult->Start();
    m_Requests.push_back(new SRequest{kCount, 0, false, 0, 0, nullptr, pResult});
    return pResult;
}

// Builds the mail from the logged-in user and queues it; the result carries the id the server
// gives it. The texts go out as passed in, and the limits are applied where the mail is loaded.
// Without main data the sender's name is empty.
TKeloLatentResult<std::string>* CMailMgrData::SendMail(const std::string& strToUserID, const std::string& strSubject,
                                                       const std::string& strText)
{
    IGameServerInfo& server = IGameServerInfo::Get();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    CMailData::TMailDataInitInfo info;
    info.userID = strToUserID;
    info.fromUserID = server.GetLoggedUserId();
    info.fromUserDataID = server.GetLoggedUserProperty("mainDataID");
    info.from = pMain ? pMain->GetNick() : std::string();
    info.subject = strSubject;
    info.text = strText;
    info.date = server.GetServerTime();
    info.type = CMailData::kPlayerMail;
    auto* pResult = new TKeloLatentResult<std::string>();
    (void)pResult->Start();
    m_Requests.push_back(new SRequest{kSend, 0, false, 0, 0, CGameObjectData::Create<CMailData>(info), pResult});
    return pResult;
}

void CMailMgrData::Update()
{
    if (m_Requests.empty())
        return;
    SRequest& request = *m_Requests.front();
    // Status 0 is waiting, 1 is sent and 2 is answered. The check for 2 is separate and not an
    // else, so a request answered within StartRequest(), as happens without storage, completes in
    // the same call.
    if (request.status == 0)
    {
        request.status = 1;
        StartRequest(request);
    }
    if (request.status == 2)
        CompleteFront();
}

void CMailMgrData::StartRequest(SRequest& request)
{
    CKeloStorageMgr* pStorage = Storage();
    const std::string strUser = UserID();
    if (request.type == kSend)
    {
        const SEntityAcl acl{{strUser}, {request.mail->GetUserID()}, {request.mail->GetUserID()}};
        Await(pStorage ? pStorage->CreateEntity(kInbox, request.mail, &acl) : nullptr, &CMailMgrData::OnSendAnswer);
        return;
    }
    // Pages and counts share one filter, so the count fits the set that is paged through.
    const std::string strFilter = "{$and:[" + InboxClauses(strUser, RecordLookup::Now()) + "]}";
    if (request.type == kPage)
        Await(pStorage ? pStorage->FindEntities(kInbox, strFilter.c_str(), request.page, kPageSize, "date", "DESC")
                       : nullptr,
              &CMailMgrData::OnPageAnswer);
    else
        Await(pStorage ? pStorage->CountEntities(kInbox, strFilter.c_str()) : nullptr, &CMailMgrData::OnCountAnswer);
}

void CMailMgrData::OnSendAnswer(CKeloLatentResult* pResult)
{
    Answered(pResult);
    // The front is the request this answer belongs to, because no other is started before the
    // front has reached status 2 and been removed.
    SRequest& request = *m_Requests.front();
    request.ok = Ok(pResult);
    if (request.ok)
        request.mail->SetID(*static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult());
    request.status = 2;
}

void CMailMgrData::OnPageAnswer(CKeloLatentResult* pResult)
{
    Answered(pResult);
    SRequest& request = *m_Requests.front();
    // Set before the early returns, since a request left at status 1 would block the queue for
    // good. It counts as failed until the page was read.
    request.status = 2;
    request.ok = false;
    if (!Ok(pResult))
        return;
    // Deleted only after a good answer, so a failed one keeps the old page. Pointers to the old
    // mails end here.
    DeleteMailList(m_PageMails);
    CJson::Ptr json = ParseArray(ReplyText(pResult), "OnPageAnswer");
    if (json == nullptr)
        return;
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    for (cJSON* pElement = json->child; pElement != nullptr; pElement = pElement->next)
    {
        if (!cJSON_IsObject(pElement))
            continue;
        CMailData* pMail = MailFromJson(pElement, false);
        // Mails of blocked users are dropped after the page was fetched, so a page can hold fewer
        // mails than were asked for.
        if (pMain != nullptr && pMain->IsUserBlocked(pMail->GetFromUserID(), pMail->GetFrom()))
            delete pMail;
        else
            m_PageMails.push_back(pMail);
    }
    request.ok = true;
}

void CMailMgrData::OnCountAnswer(CKeloLatentResult* pResult)
{
    Answered(pResult);
    SRequest& request = *m_Requests.front();
    request.ok = Ok(pResult);
    const int* pCount = static_cast<TKeloLatentResult<int>*>(pResult)->GetResult();
    request.count = request.ok && pCount ? *pCount : 0;
    request.status = 2;
}

void CMailMgrData::CompleteFront()
{
    SRequest* pRequest = m_Requests.front();
    // Removed before the listeners run, so that they can queue new requests without meeting this
    // finished one.
    m_Requests.pop_front();
    if (pRequest->type == kSend)
        static_cast<TKeloLatentResult<std::string>*>(pRequest->result)->SetResult(pRequest->mail->GetID());
    else if (pRequest->type == kCount)
        static_cast<TKeloLatentResult<int>*>(pRequest->result)->SetResult(pRequest->count);
    // The value is set before this, as listeners read it from the result. A failed mail has no id,
    // so its text is empty; a page request reports just success or failure. Afterwards the result
    // and the request are freed.
    pRequest->result->Complete(pRequest->ok, 0);
    delete pRequest->result;
    delete pRequest->mail;
    delete pRequest;
}

// ---- Reading, deleting, claiming ----

void CMailMgrData::MarkRead(const std::string& strMailID)
{
    CMailData* pMail = FindPageMail(strMailID);
    if (pMail == nullptr)
        return;
    // The mail counts as read at once. The answer to the save is not awaited, so a failed save
    // does not turn this back.
    pMail->SetRead(true);
    m_iUnreadCount = std::max(0, m_iUnreadCount - 1);
    (void)SaveMail(*pMail);
    m_OnMailRead.Fire(pMail);
}

CKeloLatentResult* CMailMgrData::DeleteMails(const std::vector<std::string>& mailIDs)
{
    if (m_DeleteResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_DeleteResult.Start())
        return CKeloLatentResult::FailShared();
    m_DeleteIds = mailIDs;
    // Only mails on the page are deleted, so with an empty page there is nothing to do.
    if (m_PageMails.empty())
        m_DeleteResult.Complete(true, -1);
    else
        RunDeleteBatch();
    return &m_DeleteResult;
}

void CMailMgrData::RunDeleteBatch()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    CKeloStorageMgr* pStorage = Storage();
    const int nLimit = pServer ? pServer->GetMaxBatchSize() : 0;
    int nBatch = 0;
    // Works in batches of the size the server allows: with a limit of 20, 45 ids found on the page
    // take batches of 20, 20 and 5. Ids that are not on the page are dropped without counting.
    while (pStorage != nullptr && nBatch < nLimit && !m_DeleteIds.empty())
    {
        const std::string strID = m_DeleteIds.front();
        m_DeleteIds.erase(m_DeleteIds.begin());
        auto it = std::find_if(m_PageMails.begin(), m_PageMails.end(),
                               [&](const CMailData* pMail) { return pMail && pMail->GetID() == strID; });
        if (it == m_PageMails.end())
            continue;
        CMailData* pMail = *it;
        // Fired while the mail still exists, so listeners can read it.
        m_OnMailDeleted.Fire(pMail);
        if (nBatch++ == 0)
            (void)pServer->BeginBatch();
        (void)pStorage->DeleteEntity(kInbox, strID.c_str(), nullptr);
        if (!pMail->IsRead())
            m_iUnreadCount = std::max(0, m_iUnreadCount - 1);
        // Searched again instead of using the earlier iterator, which would be invalid if a
        // listener had changed the list.
        m_PageMails.erase(std::find(m_PageMails.begin(), m_PageMails.end(), pMail));
        delete pMail;
    }
    // None of the ids was on the page, so no batch was opened and there is none to commit.
    if (nBatch == 0)
        m_DeleteResult.Complete(true, -1);
    else
        Await(pServer->CommitBatch(), &CMailMgrData::OnDeleteBatch);
}

void CMailMgrData::OnDeleteBatch(CKeloLatentResult* pResult)
{
    Answered(pResult);
    // A failed batch ends the run and the remaining ids are not tried. Its mails have already left
    // the page.
    if (!Ok(pResult))
        m_DeleteResult.Complete(false, -1);
    else if (!m_DeleteIds.empty())
        RunDeleteBatch();
    else
        m_DeleteResult.Complete(true, -1);
}

CKeloLatentResult* CMailMgrData::ClaimMail(const std::string& strMailID)
{
    if (m_ClaimResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_ClaimResult.Start())
        return CKeloLatentResult::FailShared();
    m_pClaimMail = FindPageMail(strMailID);
    if (m_pClaimMail == nullptr)
    {
        g_pLogFunc("WARN", "CMailMgrData::ClaimMail(): mail %s is not on the page", strMailID.c_str());
        m_ClaimResult.Complete(false, -1);
        return &m_ClaimResult;
    }
    // Set before the save, because SaveMail() takes the stored text from the record as it is now.
    m_pClaimMail->SetClaimed(true);
    Await(SaveMail(*m_pClaimMail), &CMailMgrData::OnClaimSaved, strMailID);
    return &m_ClaimResult;
}

void CMailMgrData::OnClaimSaved(CKeloLatentResult* pResult)
{
    const std::string strID = Answered(pResult);
    // A mail that no longer exists on the server has nothing left to mark, so the claim ends as a
    // success, though without the claimed event.
    const bool bGone = !Ok(pResult) && pResult->GetError() == KeloServer::HTTP_NOT_FOUND;
    // An id on the list of granted gifts stays there after any other failure, and
    // FinishGiftClaims() takes it up in the next refresh.
    if (!Ok(pResult) && !bGone)
        return m_ClaimResult.Complete(false, -1);
    RemoveGiftGranted(strID);
    // Searched by id again, since a new page may have deleted the mail while the save was under
    // way.
    CMailData* pMail = FindPageMail(strID);
    if (Ok(pResult) && pMail != nullptr)
        m_OnMailClaimed.Fire(pMail);
    m_ClaimResult.Complete(true, -1);
}
