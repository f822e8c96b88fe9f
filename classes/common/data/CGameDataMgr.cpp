#include "classes/common/data/CGameDataMgr.h"

#include "classes/common/data/event/CRankingEntity.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CConstructionTaskData.h"
#include "classes/common/data/CDemolishTaskData.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CGenericTaskData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPromoteTaskData.h"
#include "classes/common/data/CSearchTaskData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/game/COffersMgr.h"

#include <cstdio>

CGameDataMgr* CGameDataMgr::ms_pInstance = nullptr;

CGameDataMgr::CGameDataMgr()
{
    ms_pInstance = this;
    CDataSnapshot::SetObjectFactory(CDataSnapshot::ObjectFactoryDelegate(this, &CGameDataMgr::CreateObject));
}

CGameDataMgr::~CGameDataMgr()
{
    CDataSnapshot::ClearDataFixes();
    Release();
    // What was given to the manager after its release.
    DeleteSharedRecords();
    delete m_pOffersMgr;
    if (ms_pInstance == this)
    {
        ms_pInstance = nullptr;
        CDataSnapshot::SetObjectFactory(CDataSnapshot::ObjectFactoryDelegate());
    }
}

const std::vector<CGameDataMgr::SEntityType>& CGameDataMgr::GetEntityTypes()
{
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
    Release();
    m_bInitialised = true;
    m_pStorage = new CKeloStorageMgr();
    CKeloStorageMgr::SInitInfo info;
    info.dataVersion = kDataVersion;
    m_bInitialised = m_pStorage->Init(info);
    if (!m_bInitialised)
    {
        g_pLogFunc("ERROR", "CGameDataMgr::Init(): the storage manager did not start");
        m_bInitialised = true;
        Release();
        return false;
    }
    m_strGameWorld.clear();
    m_nTransientCounter = 0;
    m_strLoadingUniverse = GetLoggedUserId();
    return m_bInitialised;
}

void CGameDataMgr::Release()
{
    if (!m_bInitialised)
        return;
    m_registry.clear();
    if (m_pStorage != nullptr)
        (void)m_pStorage->Release();
    delete m_pStorage;
    m_pStorage = nullptr;
    DeleteMainData();
    DeleteSharedRecords();
    m_bInitialised = false;
}

void CGameDataMgr::DeleteSharedRecords()
{
    delete m_pSharedProfile;
    m_pSharedProfile = nullptr;
    delete m_pSharedTeam;
    m_pSharedTeam = nullptr;
    delete m_pBlackBoard;
    m_pBlackBoard = nullptr;
    SetRankingEntity(nullptr);
    SetCurrentChat(nullptr);
    for (CChatData* pChat : m_retiredChats)
        delete pChat;
    m_retiredChats.clear();
}

void CGameDataMgr::SetRankingEntity(CRankingEntity* pEntity)
{
    if (pEntity != m_pRankingEntity)
        delete m_pRankingEntity;
    m_pRankingEntity = pEntity;
}

COffersMgr* CGameDataMgr::GetOffersMgr()
{
    if (m_pOffersMgr == nullptr)
        m_pOffersMgr = new COffersMgr();
    return m_pOffersMgr;
}

void CGameDataMgr::SetCurrentChat(CChatData* pChat)
{
    if (pChat == m_pCurrentChat)
        return;
    if (m_pCurrentChat != nullptr)
        m_retiredChats.push_back(m_pCurrentChat);
    m_pCurrentChat = pChat;
}

void CGameDataMgr::RegisterObjData(CGameObjectData* pRecord, const std::string& strUniverse, bool bNewID)
{
    if (m_pMainData != nullptr)
        m_pMainData->RaiseDataID(pRecord->m_nDataID);
    int32_t nID = pRecord->m_nDataID;
    if (bNewID && strUniverse == GetLoggedUserId())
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

    CGameObjectData*& pEntry = m_registry[strUniverse][nID];
    if (pEntry != nullptr && pEntry != pRecord && !pRecord->IsReplaceable())
    {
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
    m_strLoadingUniverse = strOwner;
    return m_pStorage->LoadEntity(szType, strOwner.c_str(), strID.c_str(), pRecord);
}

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

CSharedProfileData* CGameDataMgr::CreateSharedProfile()
{
    delete m_pSharedProfile;
    m_pSharedProfile = new CSharedProfileData();
    (void)m_pSharedProfile->Init(CGameObjectData::TInitInfo(-1, false));
    return m_pSharedProfile;
}

CSharedTeamData* CGameDataMgr::CreateSharedTeam()
{
    delete m_pSharedTeam;
    m_pSharedTeam = new CSharedTeamData();
    (void)m_pSharedTeam->Init(CGameObjectData::TInitInfo(-1, false));
    return m_pSharedTeam;
}

CMPBlackBoardData* CGameDataMgr::CreateBlackBoard(bool bInit)
{
    delete m_pBlackBoard;
    m_pBlackBoard = new CMPBlackBoardData();
    if (bInit)
        (void)m_pBlackBoard->Init(CGameObjectData::TInitInfo(-1, false));
    return m_pBlackBoard;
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
