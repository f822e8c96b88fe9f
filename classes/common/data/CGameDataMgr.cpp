/*
 * Owns the loaded game of the logged-in user: the main record, the records shared with other
 * players, the offers and a registry of data objects by universe and ID. New game, load and save
 * are chains of asynchronous steps that share one result object, so only one of them runs at a
 * time; a change of game world has a result of its own and may start a save. Every chain carries
 * the operation number it began with, and its callbacks do nothing once that number is stale. Init
 * must come first, since the storage manager exists only between Init and Release.
 */
#include "classes/common/data/CGameDataMgr.h"

#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CConstructionTaskData.h"
#include "classes/common/data/CDemolishTaskData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameSummary.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CGenericTaskData.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPromoteTaskData.h"
#include "classes/common/data/CSearchTaskData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/data/event/CRankingEntity.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/COffersMgr.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

CGameDataMgr* CGameDataMgr::ms_pInstance = nullptr;

namespace
{
// How a load reads an entity of the type: the player's blackboard (which any rival of a duel writes) and league
// (which every member writes) are read without trusting their envelope; every other entity keeps its envelope
// checked, so that one of another type stays refused.
CKeloStorageMgr::ELoad LoadOfEntity(std::string_view type)
{
    return type == "mpBlackBoard" || type == "LEAGUE" ? CKeloStorageMgr::ELoad::kLenientOthersWrite
                                                      : CKeloStorageMgr::ELoad::kLenient;
}
} // namespace

CGameDataMgr::CGameDataMgr()
{
    // The manager constructed last is the instance, and it takes over the object factory and the
    // data fixes. The destructor therefore undoes these hooks only while this manager is still the
    // instance.
    ms_pInstance = this;
    CDataSnapshot::SetObjectFactory(CDataSnapshot::ObjectFactoryDelegate(this, &CGameDataMgr::CreateObject));
    // The newest manager's fixes replace those of one still alive.
    CDataSnapshot::ClearDataFixes();
    CDataSnapshot::RegisterDataFix(100, CDataSnapshot::DataFixDelegate(&m_fixes, &CGameDataFixes::Run));
}

CGameDataMgr::~CGameDataMgr()
{
    // Waiting callbacks hold this manager's pointer, so they are dropped before anything else is
    // torn down.
    m_waits.DropAll();
    if (ms_pInstance == this)
        CDataSnapshot::ClearDataFixes();
    Release();
    // What was given to the manager after its release.
    DeleteSharedRecords();
    delete m_pOffersMgr;
    // Both hooks are static and refer to this object, so they must not outlive it. When a newer
    // manager has taken over, they are already its own and stay as they are.
    if (ms_pInstance == this)
    {
        ms_pInstance = nullptr;
        CDataSnapshot::SetObjectFactory(CDataSnapshot::ObjectFactoryDelegate());
    }
}

const std::vector<CGameDataMgr::SEntityType>& CGameDataMgr::GetEntityTypes()
{
    // Built once, at the first call, and shared by reference afterwards. RegisterEntityTypes
    // passes the name and the two flags to the server; the last column is not part of that
    // registration.
    static const std::vector<SEntityType> s_types = {
        {"appConfig", false, true, nullptr},
        {"serversConfig", false, true, nullptr},
        {"transaction", false, false, "TRANSACTION"},
        {"mainData", false, false, "MAIN_DATA"},
        {"socialNotification", false, false, nullptr},
        {"LEAGUE", true, false, "LeagueData"},
        {"internalMail", false, false, "MAIL_DATA"},
        {"internalMailOCC", true, false, nullptr},
        {"chat", true, false, "CHAT_DATA"},
        {"privateChat", true, false, "PRIVATE_CHAT_DATA"},
        {"chatLog", false, false, "CHATLOG_DATA"},
        {"sharedProfile", false, false, "PROFILE_DATA"},
        {"sharedTeam", false, false, "SHARED_TEAM"},
        {"ranking", true, false, "RankingData"},
        {"mailInbox", false, false, "MAIL_DATA"},
        {"gameEvent", false, false, "SERVERACTIVEEVENTDATA"},
        {"gameEventData", false, false, "RANKING_EVENT_ENTITY"},
        {"duelReport", false, false, "DuelReportData"},
        {"mpBlackBoard", true, false, "MP_BLACKBOARD"},
        {"rankingEntity", false, false, "RANKING_ENTITY"},
        {"offer", false, false, nullptr},
        {"rankingEvent", true, false, "RankingEventData"},
    };
    return s_types;
}

void CGameDataMgr::RegisterEntityTypes()
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr)
    {
        g_pLogFunc("ERROR", "CGameDataMgr::RegisterEntityTypes(): no server interface");
        return;
    }
    for (const SEntityType& type : GetEntityTypes())
        pServer->RegisterEntityType(type.szName, type.bVersioned, type.bSecondFlag);
}

std::string CGameDataMgr::GetLoggedUserId()
{
    return IGameServerInfo::Get().GetLoggedUserId();
}

bool CGameDataMgr::Init()
{
    // A second Init starts from nothing: what the earlier one built is released first. When the
    // manager is not initialised this call does nothing.
    Release();
    m_bInitialised = true;
    m_pStorage = new CKeloStorageMgr();
    CKeloStorageMgr::SInitInfo info;
    info.dataVersion = kDataVersion;
    m_bInitialised = m_pStorage->Init(info);
    if (!m_bInitialised)
    {
        g_pLogFunc("ERROR", "CGameDataMgr::Init(): the storage manager did not start");
        // Release returns at once while the flag is false, so the flag is raised again to have the
        // storage manager that did not start deleted.
        m_bInitialised = true;
        Release();
        return false;
    }
    m_strGameWorld.clear();
    m_nTransientCounter = 0;
    m_strMainDataEntityID.clear();
    m_bMainDataEntityKnown = false;
    m_bServerSaveWanted = false;
    std::fill(std::begin(m_pending), std::end(m_pending), false);
    // With zero here, a save that is not forced reaches the server as soon as the clock has passed
    // kServerSaveInterval.
    m_fLastServerSave = 0.0f;
    m_strLoadingUniverse = GetLoggedUserId();
    return m_bInitialised;
}

void CGameDataMgr::Release()
{
    // This makes a repeated call harmless, such as the one from the destructor after an explicit
    // release.
    if (!m_bInitialised)
        return;
    // Nothing still running may answer into records about to go; what a keep of the game waits to write is written.
    m_waits.DropAll();
    m_boardLoop.Drop();
    m_localCopy.Flush();
    // Whoever waits for a running operation gets a failure instead of no answer. This has to
    // happen before the numbers are raised, because both methods ignore a number that is not the
    // current one; raising them afterwards turns any late callback stale.
    FinishGame(m_nGameOp, false, -1);
    FinishUniverse(m_nUniverseOp, false, -1);
    ++m_nGameOp;
    ++m_nUniverseOp;
    // With the registry empty, the records deleted below find no universe in UnregisterObjData and
    // return from it at once.
    m_registry.clear();
    // The storage manager was handed plain pointers to the records for its loads and saves, so it
    // goes before they do.
    if (m_pStorage != nullptr)
        (void)m_pStorage->Release();
    delete m_pStorage;
    m_pStorage = nullptr;
    DeleteMainData();
    DeleteSharedRecords();
    // The offers of the released game go with it: the next load reads them again and adds its own starter pack.
    delete m_pOffersMgr;
    m_pOffersMgr = nullptr;
    m_bInitialised = false;
}

void CGameDataMgr::DeleteSharedRecords()
{
    delete m_pSharedProfile;
    m_pSharedProfile = nullptr;
    delete m_pSharedTeam;
    m_pSharedTeam = nullptr;
    // The conflict loop was given the board's pointer, so it must end before the board is deleted.
    m_boardLoop.Drop();
    delete m_pBlackBoard;
    m_pBlackBoard = nullptr;
    SetRankingEntity(nullptr);
    // This moves the current chat to the retired list, so the loop below deletes it along with the
    // earlier ones.
    SetCurrentChat(nullptr);
    for (CChatData* pChat : m_retiredChats)
        delete pChat;
    m_retiredChats.clear();
}

// Takes ownership of the entity and deletes the one it replaces. Passing the entity already held
// changes nothing, and null just removes it.
void CGameDataMgr::SetRankingEntity(CRankingEntity* pEntity)
{
    if (pEntity != m_pRankingEntity)
        delete m_pRankingEntity;
    m_pRankingEntity = pEntity;
}

// Made on first use, so a call after Release creates a new one. That is why the destructor deletes
// the offers manager again after releasing.
COffersMgr* CGameDataMgr::GetOffersMgr()
{
    if (m_pOffersMgr == nullptr)
        m_pOffersMgr = new COffersMgr();
    return m_pOffersMgr;
}

void CGameDataMgr::SetCurrentChat(CChatData* pChat)
{
    // Without this check a chat set twice would be in the retired list while still current, and
    // DeleteSharedRecords would then delete it twice.
    if (pChat == m_pCurrentChat)
        return;
    // A replaced chat is only set aside, so pointers to it stay valid until the shared records are
    // deleted.
    if (m_pCurrentChat != nullptr)
        m_retiredChats.push_back(m_pCurrentChat);
    m_pCurrentChat = pChat;
}

// Settles the record's data ID, then enters the record under its universe. A new record of the
// logged-in user takes the fixed ID of a shared record if one is waiting, else the next one of the
// main record; a record of the transient universe takes a running number; any other keeps the ID
// it came with.
void CGameDataMgr::RegisterObjData(CGameObjectData* pRecord, const std::string& strUniverse, bool bNewID)
{
    if (m_pMainData != nullptr)
        m_pMainData->RaiseDataID(pRecord->m_nDataID);
    int32_t nID = pRecord->m_nDataID;
    // The fixed ID is nonzero only while InitShared runs. The first new record uses it up, so
    // further records registered during the same Init are numbered by the main record.
    if (bNewID && strUniverse == GetLoggedUserId() && m_nSharedDataID != 0)
    {
        nID = m_nSharedDataID;
        m_nSharedDataID = 0;
    }
    else if (bNewID && strUniverse == GetLoggedUserId())
    {
        if (m_pMainData != nullptr)
            nID = m_pMainData->GetNewDataID();
        else
            g_pLogFunc("ERROR", "CGameDataMgr::RegisterObjData(): no main record to give a data ID: kept %d", nID);
    }
    else if (strUniverse == kTransientUniverse)
    {
        nID = m_nTransientCounter++;
    }
    pRecord->m_nDataID = nID;

    // The lookup creates an empty entry when there is none, and the reference lets the last line
    // fill it without a second search.
    CGameObjectData*& pEntry = m_registry[strUniverse][nID];
    if (pEntry != nullptr && pEntry != pRecord && !pRecord->IsReplaceable())
    {
        // Within a lenient load the exception is logged and not raised, so this count is what
        // tells IsLoadedMainSound that an ID was repeated. In that case the code runs on and the
        // newer record takes the entry.
        ++m_nTakenIDs;
        const char* szKey = pRecord->GetStorageKey();
        char szText[256];
        std::snprintf(szText, sizeof(szText),
                      "RegisterObjData - Trying to register a object of type: %s with an existing ID",
                      szKey ? szKey : "(no storage key)");
        CKeloException::Raise(szText, 7);
    }
    pEntry = pRecord;
}

void CGameDataMgr::UnregisterObjData(CGameObjectData* pRecord)
{
    auto universe = m_registry.find(pRecord->m_strRegistryUniverse);
    if (universe == m_registry.end())
        return;
    auto entry = universe->second.find(pRecord->m_nDataID);
    // The entry is erased only if it still points to this record. Another record may have taken
    // over the same ID, and it must stay findable when the older one goes.
    if (entry != universe->second.end() && entry->second == pRecord)
        universe->second.erase(entry);
}

CGameObjectData* CGameDataMgr::FindObjData(const std::string& strUniverse, int32_t nDataID) const
{
    auto universe = m_registry.find(strUniverse);
    if (universe == m_registry.end())
        return nullptr;
    auto entry = universe->second.find(nDataID);
    return entry == universe->second.end() ? nullptr : entry->second;
}

size_t CGameDataMgr::GetRegisteredCount(const std::string& strUniverse) const
{
    auto universe = m_registry.find(strUniverse);
    return universe == m_registry.end() ? 0 : universe->second.size();
}

TKeloLatentResult<IStorableObject*>* CGameDataMgr::RequestEntity(const char* szType, const std::string& strOwner,
                                                                 const std::string& strID, IStorableObject* pRecord)
{
    if (m_pStorage == nullptr)
    {
        g_pLogFunc("ERROR", "CGameDataMgr::RequestEntity(): no storage manager: %s %s not loaded", szType,
                   strID.c_str());
        return nullptr;
    }
    // The owner stays set after this call. A chain that goes on with the player's own data has to
    // set it back, as OnLeagueLoaded does.
    m_strLoadingUniverse = strOwner;
    // Every entity comes from the server: a malformed one is logged and fails the load, never raised. The envelope
    // of one that other users write is not trusted either.
    return m_pStorage->LoadEntity(szType, strOwner.c_str(), strID.c_str(), pRecord, LoadOfEntity(szType));
}

// Makes an empty object for a stored type code; the constructor installs this method as the
// factory of CDataSnapshot. Codes in the quest range are left to CQuestMgrData, and an unknown
// code gives null. Code 100 is also the type the data fixes are registered for.
IStorableObject* CGameDataMgr::CreateObject(int nObjType)
{
    if (nObjType >= CQuestMgrData::kFirstRecordCode && nObjType <= CQuestMgrData::kLastRecordCode)
        return CQuestMgrData::NewRecordOfCode(nObjType);
    switch (nObjType)
    {
    case 100:
        return new CGameWorldData();
    case CTaskData::kConstruction:
        return new CConstructionTaskData();
    case CTaskData::kDemolish:
        return new CDemolishTaskData();
    case CTaskData::kGeneric:
        return new CGenericTaskData();
    case CTaskData::kPromote:
        return new CPromoteTaskData();
    case CTaskData::kSearch:
        return new CSearchTaskData();
    case CTaskData::kTraining:
        return new CTrainingTaskData();
    case 107:
        return new CTaskData::TStartInfo();
    case 108:
        return new CTrainingTaskData::TTTDStartInfo();
    case 109:
        return new CPromoteTaskData::SPTStartInfo();
    default:
        return nullptr;
    }
}

CMainData* CGameDataMgr::CreateMainData(const std::string& strGameWorld)
{
    m_strGameWorld = strGameWorld;
    // The old record has to go before the new one registers, because both use the logged-in user's
    // universe and their data IDs could meet.
    DeleteMainData();
    m_pMainData = new CMainData();
    CMainData::TMainDataInitInfo info;
    info.universe = strGameWorld;
    (void)m_pMainData->Init(info);
    return m_pMainData;
}

CMainData* CGameDataMgr::LoadMainData(CDataSnapshot::CObjectItemHandler& handler, const std::string& strOwner)
{
    DeleteMainData();
    m_pMainData = new CMainData();
    (void)m_pMainData->LoadFromSnapshot(strOwner, handler);
    m_strGameWorld = m_pMainData->GetGameWorld();
    return m_pMainData;
}

void CGameDataMgr::DeleteMainData()
{
    // The record unregisters its tree while the manager still names it as the main record.
    delete m_pMainData;
    m_pMainData = nullptr;
}

CGameWorldData* CGameDataMgr::GetWorldData() const
{
    return m_pMainData ? m_pMainData->GetWorldData() : nullptr;
}

// Initialises a shared record under a data ID that depends only on its index: index 2, for
// example, always gives -4. RegisterObjData picks the ID up while Init runs.
void CGameDataMgr::InitShared(CGameObjectData* pRecord, int nShared)
{
    // Made again by every load, the shared records take fixed data IDs below the player's counter, which they
    // would otherwise move on at each load.
    m_nSharedDataID = -2 - nShared;
    (void)pRecord->Init(CGameObjectData::TInitInfo(-1, false));
    // Registration clears the value itself. Clearing it here as well covers an Init that registers
    // nothing, after which the ID would otherwise go to the next new record.
    m_nSharedDataID = 0;
}

CSharedProfileData* CGameDataMgr::CreateSharedProfile()
{
    delete m_pSharedProfile;
    m_pSharedProfile = new CSharedProfileData();
    InitShared(m_pSharedProfile, kProfile);
    return m_pSharedProfile;
}

CSharedTeamData* CGameDataMgr::CreateSharedTeam()
{
    delete m_pSharedTeam;
    m_pSharedTeam = new CSharedTeamData();
    InitShared(m_pSharedTeam, kTeam);
    return m_pSharedTeam;
}

CMPBlackBoardData* CGameDataMgr::CreateBlackBoard(bool bInit)
{
    // A conflict loop of the board it replaces is given up.
    m_boardLoop.Drop();
    delete m_pBlackBoard;
    m_pBlackBoard = new CMPBlackBoardData();
    // A board about to be loaded is left uninitialised, as in LoadSharedRecords; one that starts
    // empty is initialised here and gets its fixed data ID.
    if (bInit)
        InitShared(m_pBlackBoard, kBlackBoard);
    return m_pBlackBoard;
}

CRankingEntity* CGameDataMgr::CreateRankingEntity()
{
    SetRankingEntity(nullptr);
    auto* pEntity = new CRankingEntity();
    InitShared(pEntity, kRanking);
    SetRankingEntity(pEntity);
    return pEntity;
}

void CGameDataMgr::StartSessionStats()
{
    if (m_pMainData != nullptr)
        m_pMainData->StartSessionStats(IGameServerInfo::Get().GetServerTime());
}

void CGameDataMgr::EndSessionStats()
{
    if (m_pMainData != nullptr)
        m_pMainData->EndSessionStats(IGameServerInfo::Get().GetServerTime());
}

// ---- The whole game ----

namespace
{
// The failures a load tells apart: the user has no main data ID at all, the server does not find
// the entity of that ID, or the game could not be fetched or read. ServerSave also answers with
// the first.
constexpr int kNoGame = 1004;
constexpr int kGameMissing = 1006;
constexpr int kGameUnreadable = 1007;
// The seconds the device clock may drift from the server's before a save synchronises it again.
constexpr double kDefaultMaxServerTimeDiscrepancy = 3800.0;

// Indexed by the same constants as m_pending and GetSharedRecord, so the order of the names must
// follow those constants.
const char* const kSharedTypes[] = {"sharedProfile", "sharedTeam", "mpBlackBoard", "rankingEntity", "mainData"};

int ErrorOf(const CKeloLatentResult* pResult)
{
    // A step that could not even start hands on a null result, which counts as error -1.
    return pResult ? pResult->GetError() : -1;
}

TKeloLatentResult<bool>* SharedFailed()
{
    // A refused call gets this separate failed result, because m_gameResult still belongs to the
    // operation that is running.
    return TKeloLatentResult<bool>::FailShared();
}

// Every user reads; the owner administers; the blackboard is also written by every user.
SEntityAcl MakeAcl(bool bEveryoneWrites)
{
    SEntityAcl acl;
    (bEveryoneWrites ? acl.rw : acl.read).push_back("ALL");
    acl.admin.push_back(CGameDataMgr::GetLoggedUserId());
    return acl;
}

std::string MainDataIdOfUser()
{
    // OnMainDataCreated stores this property on the user. While it is empty, ServerLoad and
    // ServerSave answer with 1004.
    return IGameServerInfo::Get().GetLoggedUserProperty("mainDataID");
}
} // namespace

bool CGameDataMgr::BeginGameOp()
{
    if (m_gameResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_gameResult.Start())
        return false;
    // The new number makes callbacks left over from earlier operations stale: one bound to 4 does
    // nothing once the number is 5.
    ++m_nGameOp;
    return true;
}

bool CGameDataMgr::IsCurrentOp(int nOp) const
{
    // The number alone is not enough. When one of several parallel requests fails, the operation
    // ends at once, and the answers still to come carry the right number but must no longer act.
    return nOp == m_nGameOp && m_gameResult.GetState() == CKeloLatentObject::STATE_PENDING;
}

void CGameDataMgr::FinishGame(int nOp, bool bOk, int nError)
{
    // Only the first outcome of an operation counts; a later one finds the result no longer
    // pending and is ignored.
    if (IsCurrentOp(nOp))
        m_gameResult.Complete(bOk, bOk, nError);
}

CKeloKeyValueStore* CGameDataMgr::GetStore()
{
    CKeloKeyValueStore* pStore = IContentSettings::Get().GetKeyValueStore();
    if (pStore == nullptr)
        g_pLogFunc("ERROR", "CGameDataMgr: no key-value store for the local copy of the game");
    return pStore;
}

CGameObjectData* CGameDataMgr::GetSharedRecord(int nShared) const
{
    switch (nShared)
    {
    case kProfile:
        return m_pSharedProfile;
    case kTeam:
        return m_pSharedTeam;
    case kBlackBoard:
        return m_pBlackBoard;
    case kRanking:
        return m_pRankingEntity;
    default:
        return nullptr;
    }
}

bool CGameDataMgr::IsSharedDirty(int nShared) const
{
    switch (nShared)
    {
    case kProfile:
        return m_pSharedProfile != nullptr && m_pSharedProfile->IsDirty();
    case kTeam:
        return m_pSharedTeam != nullptr && m_pSharedTeam->IsDirty();
    case kBlackBoard:
        return m_pBlackBoard != nullptr && m_pBlackBoard->IsDirty();
    case kRanking:
        return m_pRankingEntity != nullptr && m_pRankingEntity->IsChanged();
    default:
        return false;
    }
}

void CGameDataMgr::ClearSharedDirty(int nShared)
{
    // Called once the server has confirmed the write. Until then the record stays dirty, and the
    // next save sends it again.
    if (nShared == kProfile && m_pSharedProfile != nullptr)
        m_pSharedProfile->ClearDirty();
    else if (nShared == kTeam && m_pSharedTeam != nullptr)
        m_pSharedTeam->ClearDirty();
    else if (nShared == kBlackBoard && m_pBlackBoard != nullptr)
        m_pBlackBoard->ClearDirty();
    else if (nShared == kRanking && m_pRankingEntity != nullptr)
        m_pRankingEntity->SetChanged(false);
}

// Deletes the record held and puts a newly initialised one in its place, so pointers to the old
// one must not be used afterwards.
CGameObjectData* CGameDataMgr::RecreateShared(int nShared)
{
    switch (nShared)
    {
    case kProfile:
        return CreateSharedProfile();
    case kTeam:
        return CreateSharedTeam();
    case kBlackBoard:
        return CreateBlackBoard(true);
    case kRanking:
        return CreateRankingEntity();
    default:
        return nullptr;
    }
}

bool CGameDataMgr::IsAnyPending() const
{
    return std::find(std::begin(m_pending), std::end(m_pending), true) != std::end(m_pending);
}

// ---- New game ----

TKeloLatentResult<bool>* CGameDataMgr::NewGame(const std::string& strGameWorld)
{
    // Checked first: a refused new game leaves the running operation's records alone.
    if (m_gameResult.GetState() == CKeloLatentObject::STATE_PENDING || !BeginGameOp())
        return SharedFailed();
    const int nOp = m_nGameOp;
    // From here on the previous game is gone from memory, even if the creation on the server fails
    // later.
    CreateMainData(strGameWorld);
    m_strMainDataEntityID.clear();
    m_bMainDataEntityKnown = false;
    if (m_pStorage == nullptr)
    {
        FinishGame(nOp, false, -1);
        return &m_gameResult;
    }
    const SEntityAcl acl = MakeAcl(false);
    m_waits.Wait(m_pStorage->CreateEntity("mainData", m_pMainData, &acl),
                 [this, nOp](CKeloLatentResult* pCreated) { OnMainDataCreated(nOp, pCreated); });
    return &m_gameResult;
}

// Links the new entity to the user. The entity's ID is written into the user's "mainDataID"
// property and the user is saved, since a later load finds the game only through that property.
void CGameDataMgr::OnMainDataCreated(int nOp, CKeloLatentResult* pCreated)
{
    if (!IsCurrentOp(nOp))
        return;
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    KeloServer::CUserInfo* pUser = pServer ? pServer->GetLoggedUser() : nullptr;
    if (!CKeloLatentResult::IsDone(pCreated) || pUser == nullptr)
    {
        g_pLogFunc("ERROR", "CGameDataMgr::NewGame(): the \"mainData\" entity was not created: error %d",
                   ErrorOf(pCreated));
        DeleteMainData();
        // Without a logged-in user there may be no request error to report, so the code is -1;
        // otherwise it is the error of the creation.
        return FinishGame(nOp, false, pUser ? ErrorOf(pCreated) : -1);
    }
    m_strMainDataEntityID = *static_cast<TKeloLatentResult<std::string>*>(pCreated)->GetResult();
    m_bMainDataEntityKnown = true;
    pUser->custom["mainDataID"] = m_strMainDataEntityID;
    m_waits.Wait(pServer->ChangeUser(*pUser),
                 [this, nOp](CKeloLatentResult* pChanged) { OnUserChanged(nOp, pChanged); });
}

void CGameDataMgr::OnUserChanged(int nOp, CKeloLatentResult* pChanged)
{
    if (!IsCurrentOp(nOp))
        return;
    if (!CKeloLatentResult::IsDone(pChanged))
        return FinishGame(nOp, false, ErrorOf(pChanged));
    CreateSharedProfile();
    CreateSharedTeam();
    CreateRankingEntity();
    CreateBlackBoard(true);
    m_nCreationError = 0;
    // All flags are set before the first creation starts. If they were set one by one, an answer
    // that came back immediately would find nothing else pending and finish the operation too
    // early.
    for (int nShared = kProfile; nShared <= kRanking; ++nShared)
        m_pending[nShared] = GetSharedRecord(nShared) != nullptr;
    for (int nShared = kProfile; nShared <= kRanking; ++nShared)
        if (GetSharedRecord(nShared) != nullptr)
            CreateSharedEntity(nOp, nShared);
}

void CGameDataMgr::CreateSharedEntity(int nOp, int nShared)
{
    const SEntityAcl acl = MakeAcl(nShared == kBlackBoard);
    m_waits.Wait(m_pStorage->CreateEntity(kSharedTypes[nShared], GetSharedRecord(nShared), &acl),
                 [this, nOp, nShared](CKeloLatentResult* pCreated) { OnSharedCreated(nOp, nShared, pCreated); });
}

void CGameDataMgr::OnSharedCreated(int nOp, int nShared, CKeloLatentResult* pCreated)
{
    if (!IsCurrentOp(nOp))
        return;
    m_pending[nShared] = false;
    if (!CKeloLatentResult::IsDone(pCreated))
    {
        g_pLogFunc("ERROR", "CGameDataMgr: the \"%s\" entity was not created: error %d", kSharedTypes[nShared],
                   ErrorOf(pCreated));
        // Only the first failure is kept, and the remaining answers are still awaited. An error
        // code of 0 becomes -1, because 0 stands for no failure here.
        if (m_nCreationError == 0)
            m_nCreationError = ErrorOf(pCreated) != 0 ? ErrorOf(pCreated) : -1;
    }
    if (IsAnyPending())
        return;
    // One outcome for all the creations: the first failure's code, else the offers load's.
    if (m_nCreationError != 0)
        return FinishGame(nOp, false, m_nCreationError);
    // A save that had to make a missing entity again also arrives here when that creation is the
    // last answer, so such a save ends with the offers load too.
    RunOffersLoad(nOp);
}

// The last step of a new game and of a load. It settles the operation's result: 0 on success, and
// -1 for any failure of the offers.
void CGameDataMgr::RunOffersLoad(int nOp)
{
    m_waits.Wait(GetOffersMgr()->Refresh(), [this, nOp](CKeloLatentResult* pOffers)
                 { FinishGame(nOp, CKeloLatentResult::IsDone(pOffers), CKeloLatentResult::IsDone(pOffers) ? 0 : -1); });
}

// ---- Load ----

TKeloLatentResult<bool>* CGameDataMgr::LoadGame(int nMode)
{
    if (!BeginGameOp())
        return SharedFailed();
    // Mode 1 tries the device's copy first and turns to the server if that fails; any other mode
    // goes straight to the server.
    if (nMode == 1)
        LocalLoad(m_nGameOp);
    else
        ServerLoad(m_nGameOp);
    return &m_gameResult;
}

bool CGameDataMgr::LoadMainFromText(const std::string& strText)
{
    // The current game is given up before the text is examined, so after a failure there is no
    // main record at all.
    DeleteMainData();
    CDataSnapshot snapshot;
    if (!snapshot.SetStorageItem("MAIN_DATA", strText))
    {
        g_pLogFunc("ERROR", "CGameDataMgr::LoadGame(): the local copy of the game is no stored main record");
        return false;
    }
    const std::string strUser = GetLoggedUserId();
    m_strLoadingUniverse = strUser;
    m_pMainData = new CMainData();
    // Taken before the load, so that only IDs repeated by this load count against it.
    const int nTaken = m_nTakenIDs;
    // The device's copy is outside input: one too old to fix, or repeating a data ID, is logged, never raised.
    const CKeloException::CLenientScope lenient;
    if (!snapshot.LoadKeyObject(m_pMainData, strUser.c_str()) || !IsLoadedMainSound(nTaken))
    {
        g_pLogFunc("ERROR", "CGameDataMgr::LoadGame(): the local copy of the game cannot be read");
        DeleteMainData();
        return false;
    }
    return true;
}

bool CGameDataMgr::IsLoadedMainSound(int nTakenBefore) const
{
    if (m_nTakenIDs != nTakenBefore)
    {
        g_pLogFunc("ERROR", "CGameDataMgr::LoadGame(): the saved game repeats a data ID");
        return false;
    }
    return HasWorldRecord();
}

// Later steps use the world, player and city data without testing them for null, so a game lacking
// any of them must be refused during the load.
bool CGameDataMgr::HasWorldRecord() const
{
    const CGameWorldData* pWorld = GetWorldData();
    return pWorld != nullptr && pWorld->IsRegistered() && pWorld->GetPlayerData() != nullptr &&
           pWorld->GetCityData() != nullptr && pWorld->GetPlayerData()->IsRegistered() &&
           pWorld->GetCityData()->IsRegistered();
}

void CGameDataMgr::LocalLoad(int nOp)
{
    // The fallback keeps the same operation number, so the caller sees a single load whichever
    // source answers.
    if (ReadLocalCopy())
        LoadSharedRecords(nOp);
    else
        ServerLoad(nOp);
}

bool CGameDataMgr::ReadLocalCopy()
{
    CKeloKeyValueStore* pStore = GetStore();
    const std::string strStored = pStore ? pStore->GetString(kLocalKey, "") : std::string();
    if (strStored.empty())
        return false;
    std::string strText;
    DecryptString(strStored, strText);
    // An older copy passes through the same fixes as the server's; one that cannot be read gives way to it.
    if (!LoadMainFromText(strText))
        return false;
    m_strGameWorld = m_pMainData->GetGameWorld();
    // The entity's ID comes from the user's property, not from the copy. If it is empty the game
    // still loads from the device, but its entity counts as unknown.
    m_strMainDataEntityID = MainDataIdOfUser();
    m_bMainDataEntityKnown = !m_strMainDataEntityID.empty();
    if (CChampionshipMgrData* pChampionships = GetWorldData()->GetCityData()->GetChampionshipMgrData())
        pChampionships->GetDuelMgrData().LoadReportsLocally();
    RememberStoredSummary();
    return true;
}

void CGameDataMgr::RememberStoredSummary()
{
    // The stored text and the lines worked out from the game just read are kept as a pair.
    m_strStoredSummaryText = CGameSummary::ReadStoredText();
    m_storedSummary = CGameSummary::GetLines(*this);
}

std::vector<std::string> CGameDataMgr::GetStoredSummary(const std::string& strStoredText) const
{
    // The lines describe only the text they were remembered with. An empty or different text gets
    // an empty list, not the summary of another game.
    if (strStoredText.empty() || strStoredText != m_strStoredSummaryText)
        return {};
    return m_storedSummary;
}

void CGameDataMgr::ServerLoad(int nOp)
{
    m_strMainDataEntityID.clear();
    m_bMainDataEntityKnown = false;
    const std::string strUser = GetLoggedUserId();
    m_strLoadingUniverse = strUser;
    const std::string strID = MainDataIdOfUser();
    // Tested before the main record is deleted, so a user without a game on the server does not
    // lose the one in memory.
    if (strID.empty())
        return FinishGame(nOp, false, kNoGame);
    DeleteMainData();
    m_pMainData = new CMainData();
    // A null result counts as error -1, so a load without a storage manager ends with 1007.
    if (m_pStorage == nullptr)
        return OnServerMainLoaded(nOp, m_nTakenIDs, nullptr);
    // The server's copy is outside input as the device's is: read leniently, judged as the device's.
    const int nTaken = m_nTakenIDs;
    m_waits.Wait(m_pStorage->LoadEntity("mainData", strUser.c_str(), strID.c_str(), m_pMainData,
                                        CKeloStorageMgr::ELoad::kLenient),
                 [this, nOp, nTaken](CKeloLatentResult* pLoaded) { OnServerMainLoaded(nOp, nTaken, pLoaded); });
}

void CGameDataMgr::OnServerMainLoaded(int nOp, int nTakenBefore, CKeloLatentResult* pLoaded)
{
    if (!IsCurrentOp(nOp))
        return;
    if (!CKeloLatentResult::IsDone(pLoaded) || !IsLoadedMainSound(nTakenBefore))
    {
        // Only the server's "not found" gives 1006. A record that arrived but repeats a data ID or
        // lacks its world gives 1007, like any other failure.
        const int nError = ErrorOf(pLoaded) == KeloServer::HTTP_NOT_FOUND ? kGameMissing : kGameUnreadable;
        g_pLogFunc("ERROR", "CGameDataMgr::LoadGame(): the \"mainData\" entity was not loaded: error %d, failing %d",
                   ErrorOf(pLoaded), nError);
        DeleteMainData();
        return FinishGame(nOp, false, nError);
    }
    m_strGameWorld = m_pMainData->GetGameWorld();
    m_strMainDataEntityID = MainDataIdOfUser();
    m_bMainDataEntityKnown = true;
    // The game is already in memory at this point, so failing to keep it on the device is only a
    // warning and the load goes on.
    if (!SaveLocalCopy())
        g_pLogFunc("WARN", "CGameDataMgr::LoadGame(): the loaded game was not kept on the device");
    LoadSharedRecords(nOp);
}

// Sets up the records around a loaded main record. Profile, team and ranking entity are made new
// without asking the server; only the blackboard is loaded, from an entity that carries the same
// ID as the main data. The chain then goes on through league, mail and offers.
void CGameDataMgr::LoadSharedRecords(int nOp)
{
    CreateSharedProfile();
    CreateSharedTeam();
    CreateRankingEntity();
    CreateBlackBoard(false);
    const std::string strUser = GetLoggedUserId();
    m_strLoadingUniverse = strUser;
    // Every user may write the blackboard: read leniently.
    m_waits.Wait(m_pStorage ? m_pStorage->LoadEntity("mpBlackBoard", strUser.c_str(), m_strMainDataEntityID.c_str(),
                                                     m_pBlackBoard, LoadOfEntity("mpBlackBoard"))
                            : nullptr,
                 [this, nOp](CKeloLatentResult* pLoaded) { OnBlackBoardLoaded(nOp, pLoaded); });
}

void CGameDataMgr::OnBlackBoardLoaded(int nOp, CKeloLatentResult* pLoaded)
{
    if (!IsCurrentOp(nOp))
        return;
    if (CKeloLatentResult::IsDone(pLoaded))
    {
        // Other players may have written the board, so it is claimed for the logged-in user before
        // the next steps use it.
        m_pBlackBoard->ClaimForOwner();
        return LeagueStep(nOp);
    }
    // A new board is made only when the server has none. After any other error one may well exist,
    // and an empty board must not take its place.
    if (ErrorOf(pLoaded) != KeloServer::HTTP_NOT_FOUND)
        return FinishGame(nOp, false, -1);
    CreateBlackBoard(true);
    const SEntityAcl acl = MakeAcl(true);
    m_waits.Wait(m_pStorage->CreateEntity("mpBlackBoard", m_pBlackBoard, &acl),
                 [this, nOp](CKeloLatentResult* pCreated)
                 {
                     if (!IsCurrentOp(nOp))
                         return;
                     if (CKeloLatentResult::IsDone(pCreated))
                         return LeagueStep(nOp);
                     FinishGame(nOp, false, -1);
                 });
}

void CGameDataMgr::LeagueStep(int nOp)
{
    // Nothing to load without a league ID or a championship record.
    TKeloLatentResult<IStorableObject*>* pLoad = CLeagueMgr::LoadLeague();
    if (pLoad == nullptr)
        return MailStep(nOp);
    m_waits.Wait(pLoad, [this, nOp](CKeloLatentResult* pLoaded) { OnLeagueLoaded(nOp, pLoaded); });
}

void CGameDataMgr::OnLeagueLoaded(int nOp, CKeloLatentResult* pLoaded)
{
    if (!IsCurrentOp(nOp))
        return;
    CGamePlayerData* pPlayer = GetWorldData()->GetPlayerData();
    const CLeagueData& league = GetWorldData()->GetCityData()->GetChampionshipMgrData()->GetLeagueData();
    // A failed load and a league without the player both give -1, so both take the same way out.
    const int nRow = CKeloLatentResult::IsDone(pLoaded) ? league.FindPlayerByUserId(GetLoggedUserId()) : -1;
    if (nRow < 0)
    {
        // Not an error: the player leaves a league that is gone or no longer holds him.
        pPlayer->SetLeagueID("");
        pPlayer->SetLeagueState(0);
    }
    else
    {
        pPlayer->SetLeagueGoals(league.GetPlayers()[static_cast<size_t>(nRow)].goalsFor);
    }
    // The league load may have set the loading universe to another owner, while the mail that
    // follows is the player's own.
    m_strLoadingUniverse = GetLoggedUserId();
    MailStep(nOp);
}

// Mail comes after the league and before the offers. Unlike a missing league, a failed mail
// refresh fails the whole load.
void CGameDataMgr::MailStep(int nOp)
{
    m_waits.Wait(m_pMainData->GetMailMgrData()->Refresh(),
                 [this, nOp](CKeloLatentResult* pRefresh)
                 {
                     if (!IsCurrentOp(nOp))
                         return;
                     if (!CKeloLatentResult::IsDone(pRefresh))
                         return FinishGame(nOp, false, -1);
                     RunOffersLoad(nOp);
                 });
}

// ---- Save ----

TKeloLatentResult<bool>* CGameDataMgr::SaveGame(bool bForced)
{
    if (!BeginGameOp())
        return SharedFailed();
    const int nOp = m_nGameOp;
    IGameServiceLink& service = IGameServiceLink::Get();
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (!service.IsLoggedIn() || m_pMainData == nullptr || pServer == nullptr)
    {
        FinishGame(nOp, false, -1);
        return &m_gameResult;
    }
    const CKeloTimeMgr* pTime = service.GetTimeMgr();
    const float fNow = pTime ? pTime->GetTime() : 0.0f;
    // A save that is not forced reaches the server only when the interval has passed since the
    // last one. Otherwise it still writes the device copy and synchronises the clock, and then
    // reports success.
    m_bServerSaveWanted = bForced || fNow - m_fLastServerSave > kServerSaveInterval;
    // The device keeps the game before anything waits for the network.
    m_waits.Wait(m_localCopy.Keep(), [this, nOp, fNow](CKeloLatentResult* pKept) { OnKeptForSave(nOp, fNow, pKept); });
    return &m_gameResult;
}

CKeloLatentResult* CGameDataMgr::KeepOnDevice()
{
    // This is no game operation: it takes no number and leaves m_gameResult alone, so a running
    // load or save does not refuse it. Without a main record there is nothing to keep and the
    // result is null.
    return m_pMainData != nullptr ? m_localCopy.Keep() : nullptr;
}

void CGameDataMgr::OnKeptForSave(int nOp, float fNow, CKeloLatentResult* pKept)
{
    if (!IsCurrentOp(nOp))
        return;
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    // The server is not written when the device copy failed, since ServerSave sends the text that
    // this copy holds.
    if (!CKeloLatentResult::IsDone(pKept) || pServer == nullptr)
        return FinishGame(nOp, false, -1);
    const int nMaxDiscrepancy =
        static_cast<int>(IGameSettings::Get().GetNumber("maxServerTimeDiscrepancy", kDefaultMaxServerTimeDiscrepancy));
    m_waits.Wait(pServer->SynchronizeTimestamp(nMaxDiscrepancy),
                 [this, nOp, fNow](CKeloLatentResult* pSync) { OnTimeSynchronised(nOp, fNow, pSync); });
}

void CGameDataMgr::OnTimeSynchronised(int nOp, float fNow, CKeloLatentResult* pSync)
{
    if (!IsCurrentOp(nOp))
        return;
    if (!CKeloLatentResult::IsDone(pSync))
        return FinishGame(nOp, false, -1);
    if (!m_bServerSaveWanted)
        return FinishGame(nOp, true, 0);
    if (IGameServiceLink::Get().IsControllerStarted())
    {
        // The time recorded is the one at which the save began. It is set before the server
        // answers, so the interval also runs after a save that fails. While the controller has not
        // started it is left alone, and the next save tries the server again.
        m_fLastServerSave = fNow;
        GetWorldData()->GetPlayerData()->DailyRewardCheck();
    }
    ServerSave(nOp);
}

void CGameDataMgr::ServerSave(int nOp)
{
    const std::string strID = MainDataIdOfUser();
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (strID.empty() || pServer == nullptr || m_pStorage == nullptr)
        return FinishGame(nOp, false, strID.empty() ? kNoGame : -1);
    // The flags of this save only: an earlier save's answers are no longer heard.
    std::fill(std::begin(m_pending), std::end(m_pending), false);
    // As in a new game, every flag is set before the first request goes out, so an early answer
    // cannot end the save while others are still to be sent.
    m_pending[kMain] = true;
    for (int nShared = kProfile; nShared <= kRanking; ++nShared)
    {
        // Only changed records are sent. A clean one is never pending and does not hold up the end
        // of the save.
        m_pending[nShared] = IsSharedDirty(nShared);
    }
    (void)pServer->BeginBatch();
    // A known entity is overwritten with the text already made for the device copy; an unknown one
    // is created from the record itself.
    if (m_bMainDataEntityKnown)
        m_waits.Wait(m_pStorage->SaveEntity("mainData", strID.c_str(), m_pMainData, m_localCopy.GetText().c_str()),
                     [this, nOp](CKeloLatentResult* pSaved) { OnMainSaved(nOp, pSaved); });
    else
        m_waits.Wait(m_pStorage->CreateEntity("mainData", m_pMainData, nullptr),
                     [this, nOp](CKeloLatentResult* pSaved) { OnMainSaved(nOp, pSaved); });
    for (int nShared = kProfile; nShared <= kRanking; ++nShared)
        if (m_pending[nShared])
            m_waits.Wait(
                m_pStorage->SaveEntity(kSharedTypes[nShared], m_strMainDataEntityID.c_str(), GetSharedRecord(nShared)),
                [this, nOp, nShared](CKeloLatentResult* pSaved) { OnSharedSaved(nOp, nShared, pSaved); });
    (void)pServer->CommitBatch();
}

void CGameDataMgr::OnMainSaved(int nOp, CKeloLatentResult* pSaved)
{
    if (!IsCurrentOp(nOp))
        return;
    // This ends the save at once. Answers for shared records that arrive later are ignored, so
    // those records stay dirty and go out with the next save.
    if (!CKeloLatentResult::IsDone(pSaved))
        return FinishGame(nOp, false, ErrorOf(pSaved));
    m_pending[kMain] = false;
    CheckSaveDone(nOp);
}

void CGameDataMgr::CheckSaveDone(int nOp)
{
    if (!IsAnyPending())
        FinishGame(nOp, true, 0);
}

void CGameDataMgr::OnSharedSaved(int nOp, int nShared, CKeloLatentResult* pSaved)
{
    OnSharedAnswer(nOp, nShared, CKeloLatentResult::IsDone(pSaved), ErrorOf(pSaved));
}

// Decides what the answer for one shared record means for the save. A success clears its flags, a
// missing entity is created again, a conflict on the blackboard starts a reload, and anything
// else, a conflict on another record included, fails the save with -1.
void CGameDataMgr::OnSharedAnswer(int nOp, int nShared, bool bDone, int nError)
{
    if (!IsCurrentOp(nOp))
        return;
    if (bDone)
    {
        ClearSharedDirty(nShared);
        m_pending[nShared] = false;
        return CheckSaveDone(nOp);
    }
    if (nError == KeloServer::HTTP_NOT_FOUND)
    {
        g_pLogFunc("WARN", "CGameDataMgr::SaveGame(): the \"%s\" entity is missing: made again", kSharedTypes[nShared]);
        // The replacement starts with initial contents. Its pending flag stays set until
        // OnSharedCreated clears it, so the save cannot finish in between.
        RecreateShared(nShared);
        m_nCreationError = 0;
        return CreateSharedEntity(nOp, nShared);
    }
    if (nError == KeloServer::HTTP_CONFLICT && nShared == kBlackBoard)
        return SaveBoardAgain(nOp);
    FinishGame(nOp, false, -1);
}

void CGameDataMgr::SaveBoardAgain(int nOp)
{
    // Another client wrote the blackboard: reload it, bring it to the player's world and write it again.
    m_boardLoop.Run(
        kSharedTypes[kBlackBoard], m_pBlackBoard, m_strMainDataEntityID, GetLoggedUserId(),
        [this, nOp]()
        {
            // The reloaded board holds what the server has, so it is marked as changed and claimed
            // again before it is written. Both outcomes return to OnSharedAnswer, which keeps the
            // flags and the end of the save in one place.
            m_pBlackBoard->MarkDirty();
            m_pBlackBoard->ClaimForOwner();
            m_boardLoop.Write(m_boardLoop.SaveRecord(), [this, nOp]() { OnSharedAnswer(nOp, kBlackBoard, true, 0); });
        },
        [this, nOp](const char*, int nError) { OnSharedAnswer(nOp, kBlackBoard, false, nError); }, true);
}

// ---- Change of game world ----

void CGameDataMgr::FinishUniverse(int nOp, bool bOk, int nError)
{
    // The change of world has its own number and result, so finishing it never settles a new game,
    // load or save, nor the other way round.
    if (nOp == m_nUniverseOp && m_universeResult.GetState() == CKeloLatentObject::STATE_PENDING)
        m_universeResult.Complete(bOk, bOk, nError);
}

TKeloLatentResult<bool>* CGameDataMgr::ChangeUniverse(const std::string& strGameWorld)
{
    if (m_universeResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_universeResult.Start())
        return SharedFailed();
    const int nOp = ++m_nUniverseOp;
    if (m_pMainData == nullptr)
    {
        g_pLogFunc("ERROR", "CGameDataMgr::ChangeUniverse(): no game is loaded");
        FinishUniverse(nOp, false, -1);
        return &m_universeResult;
    }
    // The new world is set on the records before the mail refresh starts, and a failure of that
    // refresh does not set it back.
    m_strGameWorld = strGameWorld;
    m_pMainData->SetGameWorld(strGameWorld);
    if (m_pSharedProfile != nullptr)
        m_pSharedProfile->SetUniverse(strGameWorld);
    if (m_pBlackBoard != nullptr)
        m_pBlackBoard->SetUniverse(strGameWorld);
    if (m_pRankingEntity != nullptr)
        m_pRankingEntity->SetUniverse(strGameWorld);
    m_waits.Wait(m_pMainData->GetMailMgrData()->Refresh(),
                 [this, nOp](CKeloLatentResult* pRefresh) { OnUniverseMailRefreshed(nOp, pRefresh); });
    return &m_universeResult;
}

void CGameDataMgr::OnUniverseMailRefreshed(int nOp, CKeloLatentResult* pRefresh)
{
    // A newer change, or a release of the manager, has raised the number, and this answer no
    // longer concerns anyone.
    if (nOp != m_nUniverseOp)
        return;
    if (!CKeloLatentResult::IsDone(pRefresh))
        return FinishUniverse(nOp, false, -1);
    // The new world's offers are read beside the change: their outcome answers neither the change nor a new game,
    // load or save running meanwhile.
    (void)GetOffersMgr()->Refresh();
    CMailMgrData* pMail = m_pMainData ? m_pMainData->GetMailMgrData() : nullptr;
    // The refresh may have changed the mail. Only then is a save needed; otherwise the change is
    // complete here.
    if (pMail == nullptr || !pMail->IsDirty())
        return FinishUniverse(nOp, true, 0);
    pMail->SetDirty(false);
    // Forced, so that it reaches the server whatever the interval says. SaveGame refuses while
    // another new game, load or save is running, and that refusal fails the change as well.
    m_waits.Wait(SaveGame(true),
                 [this, nOp](CKeloLatentResult* pSave) {
                     FinishUniverse(nOp, CKeloLatentResult::IsDone(pSave),
                                    CKeloLatentResult::IsDone(pSave) ? 0 : ErrorOf(pSave));
                 });
}
