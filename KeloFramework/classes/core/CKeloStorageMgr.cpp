/*
 * Issues entity and file requests to the server and turns the answers into results for the caller.
 * Track files a request under a number, tags the server's result with it and attaches a link; the
 * link calls the matching answer method, which takes the entry out by that tag, unpacks the reply
 * and lets Finish complete and delete the caller's result. Requests that cannot be issued go
 * through FailAtOnce instead, and DeleteEntity hands out the server's own result. Release and
 * Reset fail what is still pending.
 */
#include "KeloFramework/classes/core/CKeloStorageMgr.h"

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/IStorableObject.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/core/NewPendingResult.h"
#include "KeloFramework/classes/server/CKeloServer.h"

#include <cjson/cJSON.h>

#include <cassert>
#include <optional>
#include <string_view>
#include <type_traits>

using KeloServer::CKeloServer;

namespace
{
// Listeners that keep issuing requests while everything is being failed are cut off after this many rounds.
const int kMaxFailRounds = 64;
// The error of a load that the server answered as done but whose text could not be read into the
// object.
const int kErrorNotLoaded = 2;

// The object's stored item as compact JSON; false (nothing to send) when the object cannot be stored.
bool EntityText(const IStorableObject* pObject, bool bDropVersion, std::string& strOut)
{
    if (pObject == nullptr || pObject->GetStorageKey() == nullptr)
        return false;
    // The snapshot builds the item as it would be stored, and the object's own storage key picks
    // it out again.
    CDataSnapshot snapshot;
    if (!snapshot.SetStorageItem(pObject))
        return false;
    CDataSnapshot::CStoredItem* pItem = snapshot.GetStorageItem(pObject->GetStorageKey());
    if (pItem == nullptr)
        return false;
    // CreateEntity asks for this; SaveEntity keeps the property, so a change carries the version
    // the object has.
    if (bDropVersion)
        pItem->DeleteProperty("version");
    pItem->ToString(strOut, false);
    return true;
}

// An entity other users write carries the envelope of anyone's making: a "VERSION_DATA" or "OBJTYPE" that is
// no number, and an "OBJTYPE" on an object that stores none, are left out with a log line, so that the record's
// own lenient read decides. The text comes back unchanged when nothing was left out.
std::string LenientEnvelope(const std::string& strText, const IStorableObject& object, const std::string& strKey)
{
    CJson::Ptr tree = CJson::Parse(strText);
    // Text that is no JSON object goes on unchanged, and the snapshot's read decides what becomes
    // of it.
    if (!CJson::IsObject(tree.get()))
        return strText;
    bool bChanged = false;
    for (const char* szName : {"VERSION_DATA", "OBJTYPE"})
    {
        const cJSON* pMember = CJson::FindMember(tree.get(), szName);
        // An object type of -1 stands for an object that stores none, so even a numeric "OBJTYPE"
        // is out of place on it.
        const bool bStray = pMember != nullptr && std::string_view(szName) == "OBJTYPE" && object.GetObjType() == -1;
        // For example, "VERSION_DATA": 3 stays and "VERSION_DATA": "x" goes, while "OBJTYPE": 5
        // goes only when GetObjType() is -1.
        if (pMember == nullptr || (CJson::IsNumber(pMember) && !bStray))
            continue;
        g_pLogFunc("WARN", "CKeloStorageMgr::LoadEntity(): %s: \"%s\" %s: left out", strKey.c_str(), szName,
                   bStray ? "on a record that stores no type" : "is no number");
        // Detaching hands the member over to this code, so it must be deleted here; pMember
        // dangles afterwards, and the next round looks up its own.
        cJSON_Delete(cJSON_DetachItemViaPointer(tree.get(), const_cast<cJSON*>(pMember)));
        bChanged = true;
    }
    return bChanged ? CJsonPrinter::Print(tree.get()) : strText;
}

// Gives the object the "version" of a reply, when the reply holds one.
void TakeVersion(IStorableObject* pObject, const CKeloLatentResult* pServerResult)
{
    // The cast needs a server result that carries text, and the caller has checked that it is
    // done.
    const auto* pReply = static_cast<const TKeloLatentResult<std::string>*>(pServerResult);
    CJson::Ptr tree = CJson::Parse(*pReply->GetResult());
    const cJSON* pVersion = CJson::FindMember(tree.get(), "version");
    // The object may be null when ForgetObject has cut it loose; a reply without a numeric
    // "version" leaves the object's version alone.
    if (pObject && CJson::IsNumber(pVersion))
        pObject->SetVersion(pVersion->valueint);
}

bool IsDone(const CKeloLatentResult* pServerResult)
{
    return pServerResult->GetState() == CKeloLatentObject::STATE_DONE;
}
} // namespace

void CKeloStorageMgr::CAnswerLink::OnAnswer(CKeloLatentResult* pServerResult)
{
    // A link without an owner only deletes itself, so an answer that comes after its request was
    // failed reaches no manager.
    if (m_pOwner)
        (m_pOwner->*m_method)(pServerResult);
    // Track makes the link with new and a result calls its listener once, so the link frees itself
    // here; nothing may use it after its answer.
    delete this;
}

CKeloStorageMgr::~CKeloStorageMgr()
{
    // The qualified name says which Release runs: during destruction a call would not reach an
    // override in a derived class anyway.
    CKeloStorageMgr::Release();
}

bool CKeloStorageMgr::Init(const SInitInfo& info)
{
    assert(!m_bIsOk && "CKeloStorageMgr::Init called twice");
    // Set through a static call, so the version applies to the snapshots of the whole process and
    // not just to this manager.
    CDataSnapshot::SetDataVersion(info.dataVersion);
    m_nNextLoad = 0;
    m_nNextSave = 0;
    m_nNextCreation = 0;
    m_nNextQuery = 0;
    m_bIsOk = true;
    return true;
}

bool CKeloStorageMgr::Release()
{
    // This comes before the orphans are deleted, because listeners called here may issue requests
    // that fail without a server and add to m_orphanResults.
    FailAll();
    for (CKeloLatentResult* pResult : m_orphanResults)
        delete pResult;
    m_orphanResults.clear();
    m_bIsOk = false;
    return false;
}

void CKeloStorageMgr::Reset()
{
    // The requests fail and their links are cut before the logout, so answers that the logout may
    // set off find no entry to finish.
    FailAll();
    if (CKeloServer* pServer = CKeloServer::GetInstance())
        pServer->Logout(true);
}

// Counts tracked requests only: a deletion, or a request refused by FailAtOnce, is in no table.
size_t CKeloStorageMgr::GetPendingCount() const
{
    return m_loads.size() + m_saves.size() + m_creations.size() + m_queries.size() + m_counts.size() +
           m_permissions.size();
}

void CKeloStorageMgr::FailAll()
{
    // Listeners may issue new requests while theirs is failed. A save issued by a load's listener
    // is still caught in the same round, as m_saves comes later; a load issued by a save's
    // listener needs the next round.
    for (int nRound = 0; nRound < kMaxFailRounds && GetPendingCount() > 0; ++nRound)
    {
        FailTable(m_loads);
        FailTable(m_saves);
        FailTable(m_creations);
        FailTable(m_queries);
        FailTable(m_counts);
        FailTable(m_permissions);
    }
}

template <typename Entry> void CKeloStorageMgr::FailTable(std::map<int, Entry>& table)
{
    std::map<int, Entry> pending;
    // The entries are moved out first, so a listener that issues a request adds to the emptied
    // table and does not disturb this loop.
    pending.swap(table);
    for (auto& [nNumber, entry] : pending)
    {
        // The link must be cut before Finish deletes the caller's result, as the server may still
        // answer the request.
        if (entry.pLink)
            entry.pLink->CutOff();
        // A load's result has the object as its value, so it takes the Finish that passes a value
        // on.
        if constexpr (std::is_same_v<Entry, SLoadEntry>)
            Finish(entry.pResult, false, entry.pObject, KeloServer::ERROR_NO_ANSWER);
        else
            Finish(entry.pResult, false, KeloServer::ERROR_NO_ANSWER);
    }
}

// --- Issuing and finishing ---

template <typename Entry>
void CKeloStorageMgr::Track(std::map<int, Entry>& table, int& nCounter, Entry entry, CKeloLatentResult* pServerResult,
                            AnswerMethod method)
{
    const int nNumber = nCounter++;
    entry.pLink = new CAnswerLink(this, method);
    CAnswerLink* pLink = entry.pLink;
    // Marks the result the caller has not received yet. If the server's result is already
    // answered, AddListener below runs the whole answer path inside this call, and Finish would
    // otherwise delete the result before the operation returns it.
    m_pIssuingResult = entry.pResult;
    // Entry and tag must be in place before the listener is attached, because an immediate answer
    // looks the entry up by its tag.
    table[nNumber] = entry;
    pServerResult->SetTag(nNumber);
    // A result that is already answered calls the link at once.
    AddListener(pServerResult, pLink, &CAnswerLink::OnAnswer);
    // From here on an answer arrives outside the issuing call, and Finish may complete and delete
    // the result directly.
    m_pIssuingResult = nullptr;
}

template <typename Entry>
bool CKeloStorageMgr::TakeEntry(std::map<int, Entry>& table, const CKeloLatentResult* pServerResult, Entry& entry)
{
    auto it = table.find(pServerResult->GetTag());
    // An entry that is gone was finished already, and the answer methods then do nothing.
    if (it == table.end())
        return false;
    // Copied and erased before the result is finished, so listeners that issue requests or cause a
    // FailAll do not meet this entry again.
    entry = it->second;
    table.erase(it);
    return true;
}

void CKeloStorageMgr::Finish(CKeloLatentResult* pResult, bool bOk, int nError)
{
    if (pResult == m_pIssuingResult)
    {
        m_pIssuingResult = nullptr;
        FinishLater(pResult, bOk, nError);
        return;
    }
    // The listeners run inside Complete and the result is deleted right after, so whoever received
    // it must not use the pointer once they have been called.
    pResult->Complete(bOk, nError);
    delete pResult;
}

void CKeloStorageMgr::FinishLater(CKeloLatentResult* pResult, bool bOk, int nError)
{
    if (CKeloServer* pServer = CKeloServer::GetInstance())
    {
        // Completing later lets the caller attach listeners to the returned result first; the
        // manager keeps no pointer to it.
        pServer->CompleteLater(pResult, bOk, nError);
        return;
    }
    // Without a server nothing can complete it later, so the caller gets a result that has already
    // failed, and a listener added to it is called at once. It cannot be deleted here, as it is
    // about to be returned, so Release does that.
    pResult->Complete(bOk, nError);
    m_orphanResults.push_back(pResult);
}

template <typename Result> Result* CKeloStorageMgr::FailAtOnce(Result* pResult, const char* szWhere, const char* szWhat)
{
    g_pLogFunc("ERROR", "CKeloStorageMgr::%s(): %s", szWhere, szWhat);
    // The result has no entry in a table, so FailAll does not fail it a second time.
    FinishLater(pResult, false, KeloServer::ERROR_NO_ANSWER);
    return pResult;
}

// --- Operations ---

CCreatedEntityResult* CKeloStorageMgr::CreateEntity(const char* szType, IStorableObject* pObject,
                                                    const SEntityAcl* pAcl)
{
    auto* pResult = NewPendingResult<CCreatedEntityResult>();
    CKeloServer* pServer = CKeloServer::GetInstance();
    std::string strText;
    if (pServer == nullptr)
        return FailAtOnce(pResult, "CreateEntity", "no server interface");
    // The version is dropped from the text; the one the server gives comes back through the result
    // in OnCreateAnswered.
    if (!EntityText(pObject, true, strText))
        return FailAtOnce(pResult, "CreateEntity", "the object cannot be stored");
    Track(m_creations, m_nNextCreation, SCreateEntry{pResult, nullptr},
          pServer->CreateEntity(szType, strText.c_str(), pAcl), &CKeloStorageMgr::OnCreateAnswered);
    return pResult;
}

CKeloLatentResult* CKeloStorageMgr::SaveEntity(const char* szType, const char* szID, IStorableObject* pObject,
                                               const char* szJSON)
{
    auto* pResult = NewPendingResult<CKeloLatentResult>();
    CKeloServer* pServer = CKeloServer::GetInstance();
    std::string strText;
    if (pServer == nullptr)
        return FailAtOnce(pResult, "SaveEntity", "no server interface");
    // Ready-made JSON takes precedence and is sent as it is. The object, which may then be null,
    // is still tracked so that it receives the version of the reply.
    if (szJSON)
        strText = szJSON;
    else if (!EntityText(pObject, false, strText))
        return FailAtOnce(pResult, "SaveEntity", "the object cannot be stored");
    Track(m_saves, m_nNextSave, SSaveEntry{pObject, pResult, nullptr},
          pServer->ChangeEntity(szType, szID, strText.c_str()), &CKeloStorageMgr::OnSaveAnswered);
    return pResult;
}

TKeloLatentResult<IStorableObject*>* CKeloStorageMgr::LoadEntity(const char* szType, const char* szOwner,
                                                                 const char* szID, IStorableObject* pObject, ELoad load)
{
    auto* pResult = NewPendingResult<TKeloLatentResult<IStorableObject*>>();
    // Set before the checks, because FailAtOnce passes no value on.
    pResult->SetResult(pObject);
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr)
        return FailAtOnce(pResult, "LoadEntity", "no server interface");
    if (pObject == nullptr || pObject->GetStorageKey() == nullptr)
        return FailAtOnce(pResult, "LoadEntity", "the object has no storage key");
    // Key and owner are copied into the entry, as the answer may come long after the caller's
    // strings are gone; the object is held by pointer, so ForgetObject must be called if it goes
    // away first.
    SLoadEntry entry{pObject->GetStorageKey(), szOwner ? szOwner : "", pObject, pResult, nullptr, load};
    Track(m_loads, m_nNextLoad, entry, pServer->GetEntity(szType, szID), &CKeloStorageMgr::OnLoadAnswered);
    return pResult;
}

TKeloLatentResult<std::string>* CKeloStorageMgr::FindEntities(const char* szType, const char* szQuery, int nPageIndex,
                                                              int nPageSize, const char* szOrderField,
                                                              const char* szOrder)
{
    auto* pResult = NewPendingResult<TKeloLatentResult<std::string>>();
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr)
        return FailAtOnce(pResult, "FindEntities", "no server interface");
    Track(m_queries, m_nNextQuery, SQueryEntry{pResult, nullptr},
          pServer->FindEntities(szType, szQuery, nPageIndex, nPageSize, szOrderField, szOrder),
          &CKeloStorageMgr::OnQueryAnswered);
    return pResult;
}

TKeloLatentResult<int>* CKeloStorageMgr::CountEntities(const char* szType, const char* szQuery)
{
    auto* pResult = NewPendingResult<TKeloLatentResult<int>>();
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr)
        return FailAtOnce(pResult, "CountEntities", "no server interface");
    Track(m_counts, m_nNextCount, SCountEntry{pResult, nullptr}, pServer->CountEntities(szType, szQuery),
          &CKeloStorageMgr::OnCountAnswered);
    return pResult;
}

CKeloLatentResult* CKeloStorageMgr::SetEntityPermissions(const char* szType, const char* szID, IStorableObject* pObject,
                                                         const SEntityAcl* pAcl, const char* szVersion)
{
    auto* pResult = NewPendingResult<CKeloLatentResult>();
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr)
        return FailAtOnce(pResult, "SetEntityPermissions", "no server interface");
    // The object is not part of the request; it is tracked only to receive the version from the
    // reply.
    Track(m_permissions, m_nNextPermission, SPermissionEntry{pObject, pResult, nullptr},
          pServer->SetEntityPermissions(szType, szID, pAcl, szVersion), &CKeloStorageMgr::OnPermissionAnswered);
    return pResult;
}

CKeloLatentResult* CKeloStorageMgr::DeleteEntity(const char* szType, const char* szID, const char* szVersion)
{
    // The server's result is returned untracked, so FailAll does not fail it and GetPendingCount
    // does not count it.
    if (CKeloServer* pServer = CKeloServer::GetInstance())
        return pServer->DeleteEntity(szType, szID, szVersion);
    return FailAtOnce(NewPendingResult<CKeloLatentResult>(), "DeleteEntity", "no server interface");
}

TKeloLatentResult<std::string>* CKeloStorageMgr::GetFile(const char* szURL)
{
    auto* pResult = NewPendingResult<TKeloLatentResult<std::string>>();
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr)
        return FailAtOnce(pResult, "GetFile", "no server interface");
    // The answer is text, as for FindEntities, so both share one table, one counter and one answer
    // method.
    Track(m_queries, m_nNextQuery, SQueryEntry{pResult, nullptr}, pServer->GetFile(szURL),
          &CKeloStorageMgr::OnQueryAnswered);
    return pResult;
}

// --- Answers ---

template <typename T>
void CKeloStorageMgr::PassOn(std::map<int, SResultEntry<TKeloLatentResult<T>>>& table, CKeloLatentResult* pServerResult)
{
    SResultEntry<TKeloLatentResult<T>> entry;
    if (!TakeEntry(table, pServerResult, entry))
        return;
    // A failure passes on a default value with the server's error: a failed count reads 0, so
    // callers must check the state before trusting the number.
    if (IsDone(pServerResult))
        Finish(entry.pResult, true, *static_cast<TKeloLatentResult<T>*>(pServerResult)->GetResult(), 0);
    else
        Finish(entry.pResult, false, T(), pServerResult->GetError());
}

void CKeloStorageMgr::TakeVersionAndPassOn(std::map<int, SSaveEntry>& table, CKeloLatentResult* pServerResult)
{
    SSaveEntry entry;
    if (!TakeEntry(table, pServerResult, entry))
        return;
    // A failed change leaves the object's version as it was.
    if (!IsDone(pServerResult))
    {
        Finish(entry.pResult, false, pServerResult->GetError());
        return;
    }
    // The version is taken before the listeners run, so one that saves the object again sends the
    // new version.
    TakeVersion(entry.pObject, pServerResult);
    Finish(entry.pResult, true, 0);
}

void CKeloStorageMgr::OnCreateAnswered(CKeloLatentResult* pServerResult)
{
    SCreateEntry entry;
    if (!TakeEntry(m_creations, pServerResult, entry))
        return;
    const auto* pCreated = static_cast<const CCreatedEntityResult*>(pServerResult);
    // Set for success and failure alike, and before Finish, since the listeners read the result
    // there and it may be deleted on return.
    entry.pResult->SetVersion(pCreated->GetVersion());
    if (IsDone(pServerResult))
        Finish<std::string>(entry.pResult, true, *pCreated->GetResult(), 0);
    else
        Finish<std::string>(entry.pResult, false, std::string(), pServerResult->GetError());
}

void CKeloStorageMgr::OnSaveAnswered(CKeloLatentResult* pServerResult)
{
    TakeVersionAndPassOn(m_saves, pServerResult);
}

// The requests go on and still finish; only the pointers to the object are cleared. Creations keep
// no object, so they are not searched, and no loop stops at the first match, as one object can
// have several requests pending.
void CKeloStorageMgr::ForgetObject(const IStorableObject* pObject)
{
    if (pObject == nullptr)
        return;
    for (auto& [nNumber, entry] : m_loads)
        if (entry.pObject == pObject)
            entry.pObject = nullptr;
    for (auto* pTable : {&m_saves, &m_permissions})
        for (auto& [nNumber, entry] : *pTable)
            if (entry.pObject == pObject)
                entry.pObject = nullptr;
}

void CKeloStorageMgr::OnLoadAnswered(CKeloLatentResult* pServerResult)
{
    SLoadEntry entry;
    if (!TakeEntry(m_loads, pServerResult, entry))
        return;
    // The object was forgotten while the load was under way, so the load fails with -1 even if the
    // server's answer was good.
    if (entry.pObject == nullptr)
    {
        Finish(entry.pResult, false, entry.pObject, -1);
        return;
    }
    if (!IsDone(pServerResult))
    {
        Finish(entry.pResult, false, entry.pObject, pServerResult->GetError());
        return;
    }
    const std::string& strReply = *static_cast<TKeloLatentResult<std::string>*>(pServerResult)->GetResult();
    // Held in an optional so that the lenient scope, once opened, lasts through the reading below
    // instead of ending with the if.
    std::optional<CKeloException::CLenientScope> lenient;
    if (entry.load != ELoad::kStrict)
        lenient.emplace();
    // Only loads of entities that other users write have their envelope filtered; the other modes
    // read the reply as it came.
    const std::string strText =
        entry.load == ELoad::kLenientOthersWrite ? LenientEnvelope(strReply, *entry.pObject, entry.strKey) : strReply;
    CDataSnapshot snapshot;
    // The reply is filed under the key remembered at the request, and the object then reads itself
    // from there; if the filing fails, the object is not read at all.
    const bool bLoaded = snapshot.SetStorageItem(entry.strKey.c_str(), strText) &&
                         snapshot.LoadKeyObject(entry.pObject, entry.strOwner.c_str());
    Finish(entry.pResult, bLoaded, entry.pObject, bLoaded ? 0 : kErrorNotLoaded);
}

void CKeloStorageMgr::OnQueryAnswered(CKeloLatentResult* pServerResult)
{
    PassOn(m_queries, pServerResult);
}

void CKeloStorageMgr::OnCountAnswered(CKeloLatentResult* pServerResult)
{
    PassOn(m_counts, pServerResult);
}

void CKeloStorageMgr::OnPermissionAnswered(CKeloLatentResult* pServerResult)
{
    TakeVersionAndPassOn(m_permissions, pServerResult);
}
