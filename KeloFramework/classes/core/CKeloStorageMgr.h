#pragma once

#include "BrevCore/SEntityAcl.h"
#include "KeloFramework/classes/core/CCreatedEntityResult.h"
#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <map>
#include <string>
#include <vector>

class IStorableObject;

// The game's way to keep storable objects as server entities: it turns an object into the entity's JSON text,
// asks the server interface, and completes a result of its own when the server's result is answered. Each request
// waits in one of six pending tables under a request number that travels in the server result's tag word.
//
// The results it hands out are its own and are deleted right after their listeners have run: act inside the
// listener and do not keep the pointer. A request that fails before it reaches the server (an object that cannot
// be stored, no server interface) fails with -1 on the server's next update. The objects given must outlive their
// requests; Release and Reset fail every pending request with -1.
class CKeloStorageMgr
{
public:
    struct SInitInfo
    {
        int dataVersion = 0;
    };

    CKeloStorageMgr() = default;
    virtual ~CKeloStorageMgr();
    CKeloStorageMgr(const CKeloStorageMgr&) = delete;
    CKeloStorageMgr& operator=(const CKeloStorageMgr&) = delete;

    // Sets the snapshots' data version. Precondition: not initialised.
    virtual bool Init(const SInitInfo& info);
    // Fails every pending request with -1 (loads, saves, creations, queries and downloads, counts, permission
    // changes, in that order); returns false.
    virtual bool Release();
    // Fails every pending request with -1, then logs the server interface out.
    void Reset();

    // The object's item JSON without "version"; done with the new entity's id and the version the answer gave it
    // (which the creator keeps when it saves the entity again).
    CCreatedEntityResult* CreateEntity(const char* szType, IStorableObject* pObject, const SEntityAcl* pAcl);
    // The given JSON text, else the object's item JSON; a reply holding "version" gives it to the object.
    CKeloLatentResult* SaveEntity(const char* szType, const char* szID, IStorableObject* pObject,
                                  const char* szJSON = nullptr);
    // How far a load trusts the entity it reads.
    enum class ELoad
    {
        // The data errors raise the framework exception.
        kStrict,
        // A reply it cannot trust: what the data errors would raise is logged, and the load fails with 2 when the
        // fixes or the type check refuse the reply (a record of another type among them).
        kLenient,
        // An entity other users write too, read leniently without trusting its envelope either: a "VERSION_DATA"
        // or "OBJTYPE" that is no number, or an "OBJTYPE" on an object that stores none, is left out (logged), so
        // that the record's own lenient read decides.
        kLenientOthersWrite,
    };
    // Done with the object loaded from the entity (data fixes applied); error 2 when the entity cannot be loaded.
    TKeloLatentResult<IStorableObject*>* LoadEntity(const char* szType, const char* szOwner, const char* szID,
                                                    IStorableObject* pObject, ELoad load = ELoad::kStrict);
    TKeloLatentResult<std::string>* FindEntities(const char* szType, const char* szQuery, int nPageIndex, int nPageSize,
                                                 const char* szOrderField, const char* szOrder);
    TKeloLatentResult<int>* CountEntities(const char* szType, const char* szQuery);
    CKeloLatentResult* SetEntityPermissions(const char* szType, const char* szID, IStorableObject* pObject,
                                            const SEntityAcl* pAcl, const char* szVersion);
    // The server interface's own result (it is deleted by the server interface).
    CKeloLatentResult* DeleteEntity(const char* szType, const char* szID, const char* szVersion);
    TKeloLatentResult<std::string>* GetFile(const char* szURL);

    // The object goes away while requests of it may still be pending: their answers no longer touch it (a load
    // fails with -1, a save keeps its outcome without giving the object its new version).
    void ForgetObject(const IStorableObject* pObject);

    bool IsOk() const { return m_bIsOk; }
    size_t GetPendingCount() const;

private:
    using AnswerMethod = void (CKeloStorageMgr::*)(CKeloLatentResult*);

    // The listener of one server result. It outlives its storage manager when needed: Release and Reset cut it
    // off, and it deletes itself once called.
    class CAnswerLink
    {
    public:
        CAnswerLink(CKeloStorageMgr* pOwner, AnswerMethod method) : m_pOwner(pOwner), m_method(method) {}
        void OnAnswer(CKeloLatentResult* pServerResult);
        void CutOff() { m_pOwner = nullptr; }

    private:
        CKeloStorageMgr* m_pOwner;
        AnswerMethod m_method;
    };

    struct SLoadEntry
    {
        std::string strKey;
        std::string strOwner;
        IStorableObject* pObject = nullptr;
        TKeloLatentResult<IStorableObject*>* pResult = nullptr;
        CAnswerLink* pLink = nullptr;
        ELoad load = ELoad::kStrict;
    };
    struct SSaveEntry
    {
        IStorableObject* pObject = nullptr;
        CKeloLatentResult* pResult = nullptr;
        CAnswerLink* pLink = nullptr;
    };
    template <typename Result> struct SResultEntry
    {
        Result* pResult = nullptr;
        CAnswerLink* pLink = nullptr;
    };
    using SCreateEntry = SResultEntry<CCreatedEntityResult>;
    using SQueryEntry = SResultEntry<TKeloLatentResult<std::string>>;
    using SCountEntry = SResultEntry<TKeloLatentResult<int>>;
    using SPermissionEntry = SSaveEntry;

    // Enters the entry under the table's next number, tags the server's result with it and listens to it.
    template <typename Entry>
    void Track(std::map<int, Entry>& table, int& nCounter, Entry entry, CKeloLatentResult* pServerResult,
               AnswerMethod method);
    // Takes the entry of the server result's tag out of the table; false when there is none.
    template <typename Entry>
    bool TakeEntry(std::map<int, Entry>& table, const CKeloLatentResult* pServerResult, Entry& entry);
    template <typename Entry> void FailTable(std::map<int, Entry>& table);
    void FailAll();

    // Completes an own result and deletes it; one that its issuing call has not yet returned completes on the
    // server's next update instead.
    void Finish(CKeloLatentResult* pResult, bool bOk, int nError);
    template <typename T> void Finish(TKeloLatentResult<T>* pResult, bool bOk, const T& value, int nError)
    {
        pResult->SetResult(value);
        Finish(pResult, bOk, nError);
    }
    void FinishLater(CKeloLatentResult* pResult, bool bOk, int nError);
    template <typename Result> Result* FailAtOnce(Result* pResult, const char* szWhere, const char* szWhat);

    // Completes the entry's result with the server's value, or fails it with the server's error.
    template <typename T>
    void PassOn(std::map<int, SResultEntry<TKeloLatentResult<T>>>& table, CKeloLatentResult* pServerResult);
    // The same for saves and permission changes, whose replies may carry the entity's new version.
    void TakeVersionAndPassOn(std::map<int, SSaveEntry>& table, CKeloLatentResult* pServerResult);
    void OnCreateAnswered(CKeloLatentResult* pServerResult);
    void OnSaveAnswered(CKeloLatentResult* pServerResult);
    void OnLoadAnswered(CKeloLatentResult* pServerResult);
    void OnQueryAnswered(CKeloLatentResult* pServerResult);
    void OnCountAnswered(CKeloLatentResult* pServerResult);
    void OnPermissionAnswered(CKeloLatentResult* pServerResult);

    bool m_bIsOk = false;
    std::map<int, SLoadEntry> m_loads;
    int m_nNextLoad = 0;
    std::map<int, SSaveEntry> m_saves;
    int m_nNextSave = 0;
    std::map<int, SCreateEntry> m_creations;
    int m_nNextCreation = 0;
    std::map<int, SQueryEntry> m_queries;
    int m_nNextQuery = 0;
    std::map<int, SCountEntry> m_counts;
    int m_nNextCount = 0;
    std::map<int, SPermissionEntry> m_permissions;
    int m_nNextPermission = 0;

    // The result whose issuing call is running (its request may be answered before the call returns).
    CKeloLatentResult* m_pIssuingResult = nullptr;
    // Results failed while no server interface existed: completed at once, deleted by Release.
    std::vector<CKeloLatentResult*> m_orphanResults;
};
