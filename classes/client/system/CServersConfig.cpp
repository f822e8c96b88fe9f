/*
 * Keeps the list of game worlds in m_servers, filled from one stored entity and written back to it
 * whole after a world's active players have been counted. Each request arms a member result,
 * starts a storage call and completes that result from the matching callback. Loading and
 * refreshing have separate results, so one can run while the other is pending. The storage manager
 * must be set before a request, or the request fails. A refresh also needs the world's record in
 * the list, because the record tells when the last count was made.
 */
#include "classes/client/system/CServersConfig.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/client/system/CSettingsReader.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CGameRandomizer.h"

#include <cjson/cJSON.h>

CServersConfig* CServersConfig::ms_pInstance = nullptr;

namespace
{
// Loading and saving use the same type and id, so a save goes to the entity the list was loaded
// from.
const char kType[] = "serversConfig";
const char kId[] = "singleton";

// The world the player's main record is in now; empty without one.
std::string PlayerWorld()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CMainData* pMain = pData ? pData->GetMainData() : nullptr;
    return pMain ? pMain->GetGameWorld() : std::string();
}
} // namespace

CServersConfig::~CServersConfig()
{
    // Only the registered instance clears the registration; destroying another one leaves the
    // current instance in place.
    if (ms_pInstance == this)
        SetInstance(nullptr);
}

void CServersConfig::SetInstance(CServersConfig* pInstance)
{
    ms_pInstance = pInstance;
    IGameWorldList::Register(pInstance);
}

bool CServersConfig::Init()
{
    // Release only resets the flag: the worlds already in m_servers and any pending request stay
    // as they are.
    Release();
    m_bOk = true;
    return true;
}

void CServersConfig::Release()
{
    m_bOk = false;
}

CServersConfig::SServerInfo* CServersConfig::FindServer(const std::string& strId)
{
    // The pointer goes into m_servers, so it is valid only until the next load clears the vector.
    // Look the record up again after any wait.
    for (SServerInfo& server : m_servers)
        if (server.id == strId)
            return &server;
    return nullptr;
}

bool CServersConfig::StartRequest(CKeloLatentResult& result, CKeloLatentResult*& pShared)
{
    // The pending test comes first so that a running request is not restarted. The second caller
    // gets the shared failed result instead, and the first one still gets its answer from the
    // member result.
    if (result.GetState() != CKeloLatentObject::STATE_PENDING && result.Start())
        return true;
    pShared = CKeloLatentResult::FailShared();
    return false;
}

CKeloLatentResult* CServersConfig::LoadServersConfig()
{
    CKeloLatentResult* pShared = nullptr;
    if (!StartRequest(m_loadResult, pShared))
        return pShared;
    if (m_pStorageMgr == nullptr)
    {
        g_pLogFunc("ERROR", "CServersConfig::LoadServersConfig(): no storage manager");
        m_loadResult.Complete(false, -1);
        return &m_loadResult;
    }
    // The list comes from the server: a malformed one is logged and fails the load, never raised.
    AddListener(m_pStorageMgr->LoadEntity(kType, "", kId, this, CKeloStorageMgr::ELoad::kLenient), this,
                &CServersConfig::OnLoaded);
    return &m_loadResult;
}

void CServersConfig::OnLoaded(CKeloLatentResult* pResult)
{
    m_loadResult.Complete(pResult->GetState() == CKeloLatentObject::STATE_DONE, -1);
}

std::string CServersConfig::MakeActiveUsersQuery(const std::string& strUniverse, int64_t nSince)
{
    // Example: world "w1" and nSince 704000 give {"universe":"w1","updatedAt":{$gt:704000000}}.
    std::string strQuery = "{\"universe\":";
    CJsonPrinter::AppendString(strQuery, strUniverse);
    // The threshold is in milliseconds: the seconds followed by three zeros; $gt stays unquoted.
    strQuery += ",\"updatedAt\":{$gt:" + std::to_string(nSince) + "000}}";
    return strQuery;
}

CKeloLatentResult* CServersConfig::RefreshActiveUsers(const std::string& strUniverse)
{
    CKeloLatentResult* pShared = nullptr;
    if (!StartRequest(m_refreshResult, pShared))
        return pShared;
    const SServerInfo* pServer = FindServer(strUniverse);
    if (pServer == nullptr || m_pStorageMgr == nullptr)
    {
        g_pLogFunc("WARN", "CServersConfig::RefreshActiveUsers(): no record of world %s", strUniverse.c_str());
        m_refreshResult.Complete(false, -1);
        return &m_refreshResult;
    }
    const int64_t nNow = IGameServerInfo::Get().GetServerTime();
    // Both times are in seconds. A record without updatedAt was loaded as 0, so its age is the
    // whole server time and its count is due at once.
    const int64_t nElapsed = nNow - pServer->updatedAt;
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    const float fDraw = pRandom ? pRandom->GetRandomFloat(0.0f, 1.0f) : 0.0f;
    const double fInterval = IGameSettings::Get().GetNumber("recalculateActiveUsersSeconds", 86400);
    // The interval must be exceeded, not just reached: with the default, an age of 86400 seconds
    // sends no count and 86401 does. An age of zero or less fails the first test, since the draw
    // is not below 0.
    if (!(fDraw < static_cast<float>(nElapsed) && fInterval < static_cast<double>(nElapsed)))
    {
        // A count that is not due yet is a success: the result is done without any storage call.
        m_refreshResult.Complete(true, -1);
        return &m_refreshResult;
    }
    // The default of 1296000 seconds is 15 days. At server time 2000000 the threshold becomes
    // 704000.
    const int64_t nActiveTime =
        static_cast<int64_t>(IGameSettings::Get().GetNumber("activeUserTimeInSeconds", 1296000));
    const std::string strQuery = MakeActiveUsersQuery(strUniverse, nNow - nActiveTime);
    AddListener(m_pStorageMgr->CountEntities("mainData", strQuery.c_str()), this, &CServersConfig::OnCounted);
    return &m_refreshResult;
}

void CServersConfig::OnCounted(CKeloLatentResult* pResult)
{
    // An answer without content completes the refresh as done but leaves updatedAt alone, so the
    // next refresh asks again. Other errors fail it.
    if (pResult->GetState() != CKeloLatentObject::STATE_DONE)
    {
        m_refreshResult.Complete(pResult->GetError() == KeloServer::HTTP_NO_CONTENT, -1);
        return;
    }
    // The record is searched anew because a load may have rebuilt m_servers while the count was
    // running. It is the record of the world the player is in at this moment.
    const std::string strWorld = PlayerWorld();
    SServerInfo* pServer = FindServer(strWorld);
    if (pServer == nullptr)
    {
        g_pLogFunc("WARN", "CServersConfig::RefreshActiveUsers(): the player's world %s has no record: nothing saved",
                   strWorld.c_str());
        m_refreshResult.Complete(true, -1);
        return;
    }
    // The cast relies on this callback being attached only to the result of CountEntities, and the
    // value is read only once the state is known to be done.
    pServer->activeUsers = *static_cast<TKeloLatentResult<int>*>(pResult)->GetResult();
    // The new time restarts the interval in memory even if the save below fails, so the count is
    // not repeated on every call.
    pServer->updatedAt = IGameServerInfo::Get().GetServerTime();
    AddListener(m_pStorageMgr->SaveEntity(kType, kId, this), this, &CServersConfig::OnSaved);
    m_refreshResult.Complete(true, -1);
}

void CServersConfig::OnSaved(CKeloLatentResult* pResult)
{
    const bool bSaved = pResult->GetState() == CKeloLatentObject::STATE_DONE;
    if (!bSaved)
        g_pLogFunc("WARN", "CServersConfig::RefreshActiveUsers(): the count could not be saved: error %d",
                   pResult->GetError());
    // The refresh told its listeners at the count; its state now says whether the count reached the back end (a
    // refresh started since then keeps its own).
    if (m_refreshResult.GetState() != CKeloLatentObject::STATE_PENDING)
        m_refreshResult.Complete(bSaved, -1);
}

bool CServersConfig::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    cJSON* pArray = cJSON_CreateArray();
    for (const SServerInfo& server : m_servers)
    {
        // Each item is handed over to its parent as it is added, so nothing is freed here. The
        // keys must match those read in LoadFromSnapshot, or a saved value comes back as its
        // default.
        cJSON* pServer = cJSON_CreateObject();
        cJSON_AddItemToObject(pServer, "id", cJSON_CreateString(server.id.c_str()));
        const std::pair<const char*, int> numbers[] = {{"language", server.language},
                                                       {"activeUsers", server.activeUsers},
                                                       {"priority", server.priority},
                                                       {"updatedAt", server.updatedAt}};
        for (const auto& [szKey, nValue] : numbers)
            cJSON_AddItemToObject(pServer, szKey, CJson::CreateNumber(nValue));
        cJSON_AddItemToObject(pServer, "hidden", cJSON_CreateBool(server.hidden));
        cJSON_AddItemToObject(pServer, "newId", CJson::CreateNumber(server.newId));
        cJSON_AddItemToObject(pServer, "newURL", cJSON_CreateString(server.newURL.c_str()));
        cJSON_AddItemToArray(pArray, pServer);
    }
    cJSON_AddItemToObject(handler.GetJSON(), "servers", pArray);
    return true;
}

bool CServersConfig::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    static const CSettingsReader reader("CServersConfig::LoadFromSnapshot()");
    // The old list goes first: a snapshot whose "servers" is absent or not an array leaves no
    // worlds and still counts as loaded.
    m_servers.clear();
    const cJSON* pArray = cJSON_GetObjectItemCaseSensitive(handler.GetJSON(), "servers");
    for (const cJSON* pItem = CJson::IsArray(pArray) ? pArray->child : nullptr; pItem; pItem = pItem->next)
    {
        if (!CJson::IsObject(pItem))
        {
            g_pLogFunc("WARN", "CServersConfig::LoadFromSnapshot(): a world that is not an object is skipped");
            continue;
        }
        SServerInfo server;
        // A missing id becomes an empty string and the world is kept. Duplicate ids are kept too,
        // and FindServer then returns the earlier one.
        server.id = reader.ReadString(pItem, "id", "");
        server.language = reader.ReadInt(pItem, "language", 0);
        server.activeUsers = reader.ReadInt(pItem, "activeUsers", 0);
        server.priority = reader.ReadInt(pItem, "priority", 0);
        server.updatedAt = reader.ReadInt(pItem, "updatedAt", 0);
        server.hidden = reader.ReadBool(pItem, "hidden", false);
        server.newId = reader.ReadInt(pItem, "newId", 0);
        server.newURL = reader.ReadString(pItem, "newURL", "");
        // Only the address is cleared; the world itself stays listed. An empty address is normal
        // and gives no warning.
        if (!server.newURL.empty() && server.newURL.rfind("https://", 0) != 0)
        {
            g_pLogFunc("WARN", "CServersConfig::LoadFromSnapshot(): the news address of %s is not https: dropped",
                       server.id.c_str());
            server.newURL.clear();
        }
        m_servers.push_back(server);
    }
    return true;
}
