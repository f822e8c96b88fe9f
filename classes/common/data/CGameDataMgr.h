#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/data/CConflictSaveLoop.h"
#include "classes/common/data/CGameDataFixes.h"
#include "classes/common/data/CGameLocalCopy.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CResultWaits.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CChatData;
class COffersMgr;
class CGameWorldData;
class CKeloKeyValueStore;
class CKeloStorageMgr;
class CMainData;
class CMPBlackBoardData;
class CRankingEntity;
class CSharedProfileData;
class CSharedTeamData;
class IStorableObject;

// Owner of the player's top-level records and the registry through which every record is found by registry
// universe and data ID. It also makes nested records again from their type codes, and lists the server entity
// types through which records reach the back end. One exists per run, owned by the game service.
class CGameDataMgr
{
public:
    // The "VERSION_DATA" written into, and expected of, every top-level item.
    static constexpr int kDataVersion = 21;
    // The registry universe of records that live only while the program runs.
    static constexpr const char* kTransientUniverse = "TRANSIENT";
    // The game world of a main record that names none.
    static constexpr const char* kDefaultGameWorld = "international00";

    struct SEntityType
    {
        const char* szName;
        bool bVersioned;
        // Set for the two configuration entity types.
        bool bSecondFlag;
        // The storage key of the record class whose top-level item is the entity body; null when none.
        const char* szStorageKey;
    };

    CGameDataMgr();
    virtual ~CGameDataMgr();
    CGameDataMgr(const CGameDataMgr&) = delete;
    CGameDataMgr& operator=(const CGameDataMgr&) = delete;

    // The newest manager constructed (the game service's), or null.
    static CGameDataMgr* GetInstance() { return ms_pInstance; }
    // The server entity types in the order the game service registers them.
    static const std::vector<SEntityType>& GetEntityTypes();
    // Registers every entity type with the server interface (nothing without one).
    static void RegisterEntityTypes();
    // The logged-in user's id: the registry universe of the player's own records.
    static std::string GetLoggedUserId();

    // Releases, then starts afresh with a storage manager of data version 21: empty registry, transient IDs from
    // 0, loading into the user's universe. False (and released) when the storage manager cannot start.
    bool Init();
    // Deletes every owned record and the offers manager and empties the registry (without deleting the records it
    // points to).
    void Release();
    bool IsInitialised() const { return m_bInitialised; }

    // Enters the record under (universe, data ID); a new ID is taken from the main record for the user's
    // universe and from the transient counter for "TRANSIENT" (always, also for a loaded record). A taken entry
    // raises the framework exception (code 7) unless the record is replaceable; the entry then holds the record.
    void RegisterObjData(CGameObjectData* pRecord, const std::string& strUniverse, bool bNewID);
    // Erases the record's own entry; an entry that another record took over is left alone.
    void UnregisterObjData(CGameObjectData* pRecord);
    CGameObjectData* FindObjData(const std::string& strUniverse, int32_t nDataID) const;
    template <typename T> T* GetObjData(const std::string& strUniverse, int32_t nDataID) const
    {
        return dynamic_cast<T*>(FindObjData(strUniverse, nDataID));
    }
    template <typename T> const T* GetObjDataConst(const std::string& strUniverse, int32_t nDataID) const
    {
        return dynamic_cast<const T*>(FindObjData(strUniverse, nDataID));
    }
    // Number of entries of a registry universe.
    size_t GetRegisteredCount(const std::string& strUniverse) const;

    // The registry universe that records loaded from a snapshot register in.
    const std::string& GetLoadingUniverse() const { return m_strLoadingUniverse; }
    void SetLoadingUniverse(const std::string& strUniverse) { m_strLoadingUniverse = strUniverse; }

    // The framework's entity storage, from Init to Release.
    CKeloStorageMgr* GetStorageMgr() const { return m_pStorage; }
    // Loads the entity into the record (which the caller keeps) in the owner's universe, leniently: a malformed
    // entity is logged and fails the result. The result is the storage manager's (null before Init).
    TKeloLatentResult<IStorableObject*>* RequestEntity(const char* szType, const std::string& strOwner,
                                                       const std::string& strID, IStorableObject* pRecord);

    // A new object of a type code of the factory table (the caller owns it), or null for any other code.
    IStorableObject* CreateObject(int nObjType);

    // A new main record for a new game in the game world, owned by the manager (replacing any other), which
    // builds the player's world; it takes data ID 1 when it is the first record of the player's universe.
    CMainData* CreateMainData(const std::string& strGameWorld);
    // A new main record loaded from the item of the owner, owned by the manager; it stays set when the load
    // fails, for the caller to judge. The game world follows the loaded record.
    CMainData* LoadMainData(CDataSnapshot::CObjectItemHandler& handler, const std::string& strOwner);
    void DeleteMainData();
    CMainData* GetMainData() const { return m_pMainData; }
    CGameWorldData* GetWorldData() const;

    // The player's shared records, made and initialised (definition -1, not transient) by the manager.
    CSharedProfileData* CreateSharedProfile();
    CSharedTeamData* CreateSharedTeam();
    // Initialised only when asked: a load fills it from its entity instead.
    CMPBlackBoardData* CreateBlackBoard(bool bInit);
    // The player's league-points entry, initialised, replacing any other.
    CRankingEntity* CreateRankingEntity();
    CSharedProfileData* GetSharedProfile() const { return m_pSharedProfile; }
    CSharedTeamData* GetSharedTeam() const { return m_pSharedTeam; }
    CMPBlackBoardData* GetBlackBoard() const { return m_pBlackBoard; }
    // The player's league-points entry ("rankingEntity"), owned by the manager; a new one deletes the old.
    void SetRankingEntity(CRankingEntity* pEntity);
    CRankingEntity* GetRankingEntity() const { return m_pRankingEntity; }

    // The public chat room the player is in, owned by the manager. A room replaced stays alive (a command may
    // still be saving or loading it) until the manager is released.
    void SetCurrentChat(CChatData* pChat);
    CChatData* GetCurrentChat() const { return m_pCurrentChat; }
    // The shop's timed offers, made at the first use and deleted by Release.
    COffersMgr* GetOffersMgr();

    // The game world (universe) the player plays in: the main record's, set by a new game or a change.
    const std::string& GetGameWorld() const { return m_strGameWorld; }

    // Play statistics of the main record; nothing without one.
    void StartSessionStats();
    void EndSessionStats();

    // ---- The whole game. New game, load and save share one result: a request while one of them runs gets the
    // shared failed result and changes nothing. ----

    // A new main record in the game world and the player's server entities; done after the entities and the
    // offers load, failed with the first failing step's code.
    TKeloLatentResult<bool>* NewGame(const std::string& strGameWorld);
    // Mode 1 reads the local copy first (falling back to the server), any other mode the server's "mainData";
    // then the blackboard, league, mail and offers steps. Fails 1004 (no "mainDataID"), 1006 (no "mainData" on the
    // server), 1007 (it cannot be read) or -1 (a later step).
    TKeloLatentResult<bool>* LoadGame(int nMode);
    // The local copy by the end of the running save batch (the frame); once the device holds it, after the time
    // synchronisation and when forced or due (more than 300 s of game time since the last one), the main record
    // and the changed shared records to the server in one batch.
    TKeloLatentResult<bool>* SaveGame(bool bForced);
    // The local copy alone, by the end of the running save batch (at once without one): what a frame changed is on
    // the device when the frame ends. The result completes once the device's file holds it; null without a game.
    CKeloLatentResult* KeepOnDevice();
    // A keep still waiting for the batch's end is written now.
    void FlushKeep() { m_localCopy.Flush(); }
    // Moves the main record and the shared records to the game world, refreshes mail and offers and saves at once
    // when the mailbox asks for it. A result of its own.
    TKeloLatentResult<bool>* ChangeUniverse(const std::string& strGameWorld);

    const std::string& GetMainDataEntityID() const { return m_strMainDataEntityID; }
    bool IsMainDataEntityKnown() const { return m_bMainDataEntityKnown; }
    bool IsServerSaveWanted() const { return m_bServerSaveWanted; }
    // Game time (seconds) of the last save that went to the server.
    float GetLastServerSaveTime() const { return m_fLastServerSave; }
    // The local copy: the main record's item as text under "mainData" of the key-value store, the store written to
    // its file at once. False (logged) without a main record or store, or when the file could not be written.
    [[nodiscard]] bool SaveLocalCopy() { return m_localCopy.WriteNow(); }
    // A new main record from the local copy (through the fixes), with the duel book's cached reports; false, and
    // no main record, when there is no copy or it cannot be read (logged).
    [[nodiscard]] bool ReadLocalCopy();
    // The text of the last local save: the stored "mainData" and the body of the server save.
    const std::string& GetLastSavedText() const { return m_localCopy.GetText(); }
    // Why the last local save did not reach the device's file; empty after one that did (and before any).
    const std::string& GetLocalSaveFailure() const { return m_localCopy.GetFailure(); }
    // The summary lines (CGameSummary) of the main record as the store took it or gave it, when the store's text
    // is still that one; empty otherwise.
    std::vector<std::string> GetStoredSummary(const std::string& strStoredText) const;

    // The key-value store key of the local copy of the main record.
    static constexpr const char* kLocalKey = "mainData";
    // The seconds of game time after which an unforced save also goes to the server.
    static constexpr float kServerSaveInterval = 300.0f;

private:
    enum EShared
    {
        kProfile,
        kTeam,
        kBlackBoard,
        kRanking,
        kMain,
        kSharedCount
    };

    void DeleteSharedRecords();
    // Initialises a shared record (definition -1, not transient) under the fixed data ID of its kind.
    void InitShared(CGameObjectData* pRecord, int nShared);
    bool BeginGameOp();
    // Completes the game result of operation nOp once; answers of an earlier operation are dropped.
    void FinishGame(int nOp, bool bOk, int nError);
    bool IsCurrentOp(int nOp) const;
    void OnMainDataCreated(int nOp, CKeloLatentResult* pCreated);
    void OnUserChanged(int nOp, CKeloLatentResult* pChanged);
    void CreateSharedEntity(int nOp, int nShared);
    void OnSharedCreated(int nOp, int nShared, CKeloLatentResult* pCreated);
    void RunOffersLoad(int nOp);
    void LocalLoad(int nOp);
    void ServerLoad(int nOp);
    void OnServerMainLoaded(int nOp, int nTakenBefore, CKeloLatentResult* pLoaded);
    // A new main record read from the text through the fixes; false (logged, no main record) when it cannot be.
    bool LoadMainFromText(const std::string& strText);
    bool HasWorldRecord() const;
    // The main record just loaded has its world record and took no data ID already taken since the count was
    // nTakenBefore (logged when it did).
    bool IsLoadedMainSound(int nTakenBefore) const;
    void RememberStoredSummary();
    void LoadSharedRecords(int nOp);
    void OnBlackBoardLoaded(int nOp, CKeloLatentResult* pLoaded);
    void LeagueStep(int nOp);
    void OnLeagueLoaded(int nOp, CKeloLatentResult* pLoaded);
    void MailStep(int nOp);
    void OnKeptForSave(int nOp, float fNow, CKeloLatentResult* pKept);
    void OnTimeSynchronised(int nOp, float fNow, CKeloLatentResult* pSync);
    void ServerSave(int nOp);
    void OnMainSaved(int nOp, CKeloLatentResult* pSaved);
    void OnSharedSaved(int nOp, int nShared, CKeloLatentResult* pSaved);
    void OnSharedAnswer(int nOp, int nShared, bool bDone, int nError);
    // The conflict loop of the blackboard's save.
    void SaveBoardAgain(int nOp);
    void CheckSaveDone(int nOp);
    void FinishUniverse(int nOp, bool bOk, int nError);
    void OnUniverseMailRefreshed(int nOp, CKeloLatentResult* pRefresh);
    CGameObjectData* GetSharedRecord(int nShared) const;
    bool IsSharedDirty(int nShared) const;
    void ClearSharedDirty(int nShared);
    // Replaces the shared record with a new initialised one.
    CGameObjectData* RecreateShared(int nShared);
    bool IsAnyPending() const;
    // The store, or null (logged).
    static CKeloKeyValueStore* GetStore();

    static CGameDataMgr* ms_pInstance;

    bool m_bInitialised = false;
    CMainData* m_pMainData = nullptr;
    CSharedProfileData* m_pSharedProfile = nullptr;
    CSharedTeamData* m_pSharedTeam = nullptr;
    CMPBlackBoardData* m_pBlackBoard = nullptr;
    CRankingEntity* m_pRankingEntity = nullptr;
    CChatData* m_pCurrentChat = nullptr;
    std::vector<CChatData*> m_retiredChats;
    COffersMgr* m_pOffersMgr = nullptr;
    CKeloStorageMgr* m_pStorage = nullptr;
    std::string m_strGameWorld;
    int32_t m_nTransientCounter = 0;
    // The data ID the next new record of the player's universe takes instead of the counter's, when not 0.
    int32_t m_nSharedDataID = 0;
    std::map<std::string, std::map<int32_t, CGameObjectData*>> m_registry;
    // Registrations that found their (universe, data ID) taken by another record.
    int m_nTakenIDs = 0;
    std::string m_strLoadingUniverse;

    std::string m_strMainDataEntityID;
    bool m_bMainDataEntityKnown = false;
    bool m_bServerSaveWanted = false;
    bool m_pending[kSharedCount] = {};
    // The first failure of a new game's entity creations.
    int m_nCreationError = 0;
    float m_fLastServerSave = 0.0f;
    // The store's text of the main record when it was last written or read, and the summary of the game then.
    std::string m_strStoredSummaryText;
    std::vector<std::string> m_storedSummary;
    CGameLocalCopy m_localCopy{[this] { return m_pMainData; }, [this] { RememberStoredSummary(); }};
    TKeloLatentResult<bool> m_gameResult;
    TKeloLatentResult<bool> m_universeResult;
    // Numbers of the running game operation and change of world: each answer carries its operation's number.
    int m_nGameOp = 0;
    int m_nUniverseOp = 0;
    CGameDataFixes m_fixes;
    CConflictSaveLoop m_boardLoop;
    CResultWaits m_waits;
};
