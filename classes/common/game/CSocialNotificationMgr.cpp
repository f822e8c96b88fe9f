/*
 * Polls the back end for notifications addressed to the logged-in user, announces them through
 * events and then deletes them there. Poll counts down and calls Fetch, whose reply reaches
 * OnFetched; that parses the list, passes each entry to Fire and ends with DeleteFetched. The
 * entity IDs travel between these steps in m_FetchedIds. Sending takes another path, through the
 * server interface instead of the storage manager.
 */
#include "classes/common/game/CSocialNotificationMgr.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/IGameAgeCheck.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/EntityBatches.h"

#include <cjson/cJSON.h>

namespace
{
constexpr const char* kType = "socialNotification";

std::string Text(const cJSON* pObject, const char* szName)
{
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szName);
    return cJSON_IsString(pItem) ? pItem->valuestring : "";
}
} // namespace

CSocialNotificationMgr* CSocialNotificationMgr::ms_pInstance = nullptr;

// Deletes an existing manager first, so pointers obtained from GetInstance before this call are no
// longer valid. The countdown of 0 makes the first Poll fetch at once.
CSocialNotificationMgr* CSocialNotificationMgr::Create()
{
    Destroy();
    ms_pInstance = new CSocialNotificationMgr();
    (void)ms_pInstance->ReloadSettings();
    ms_pInstance->m_iPollCountdown = 0;
    return ms_pInstance;
}

void CSocialNotificationMgr::Destroy()
{
    delete ms_pInstance;
    ms_pInstance = nullptr;
}

CSocialNotificationMgr::~CSocialNotificationMgr()
{
    // The check keeps the deletion of some other manager from clearing the pointer to the current
    // one.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CSocialNotificationMgr::ReloadSettings()
{
    // A countdown already running is not changed; the new interval takes effect after the next
    // fetch.
    m_iPollInterval = static_cast<int>(IGameSettings::Get().GetNumber("socialNotifications_UpdateTicks", 1800));
    return true;
}

// Type 2 with related entity d7 gives {"type":2,"relatedEntityId":"d7"}. The receiver is passed to
// SendMessage separately, and senderId is not sent at all.
std::string CSocialNotificationMgr::DataText(const SNotification& notification)
{
    std::string strData = "{\"type\":" + std::to_string(notification.type) + ",\"relatedEntityId\":";
    CJsonPrinter::AppendString(strData, notification.relatedEntityId);
    return strData + "}";
}

CKeloLatentResult* CSocialNotificationMgr::SendNotification(const SNotification& notification)
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr)
        return CKeloLatentResult::FailShared();
    const int nLifetime =
        static_cast<int>(IGameSettings::Get().GetNumber("socialNotifications_ExpirationSeconds", 43200));
    return pServer->SendMessage(notification.receiverId, DataText(notification), nLifetime);
}

std::string CSocialNotificationMgr::FetchFilter(const std::string& strUserID)
{
    std::string strFilter = "{\"receiverId\":";
    CJsonPrinter::AppendString(strFilter, strUserID);
    return strFilter + "}";
}

// With an interval of 3 the calls return 3, 2, 1, 3, so polls 1, 4 and 7 fetch; an interval of 0
// fetches on each poll. The countdown restarts even when Fetch finds no storage manager, so the
// next try comes a full interval later.
int CSocialNotificationMgr::Poll()
{
    if (m_iPollCountdown > 0)
        --m_iPollCountdown;
    if (m_iPollCountdown == 0)
    {
        Fetch();
        m_iPollCountdown = m_iPollInterval;
    }
    return m_iPollCountdown;
}

void CSocialNotificationMgr::Fetch()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    if (pStorage == nullptr)
        return;
    const std::string strFilter = FetchFilter(CGameDataMgr::GetLoggedUserId());
    m_awaited.Listen(pStorage->FindEntities(kType, strFilter.c_str(), -1, -1, "", "ASC"), this,
                     &CSocialNotificationMgr::OnFetched);
}

// Appends to both lists and leaves them alone when it returns false. Items that are not objects
// are skipped, and a missing or non-numeric type reads as 0. An entity without an ID is still
// reported, but adds nothing to "ids", so the lists can differ in length.
bool CSocialNotificationMgr::ReadNotifications(const std::string& strReply, std::vector<SNotification>& notifications,
                                               std::vector<std::string>& ids)
{
    const CJson::Ptr json = CJson::Parse(strReply);
    if (!cJSON_IsArray(json.get()))
        return false;
    const cJSON* pEntity = nullptr;
    cJSON_ArrayForEach(pEntity, json.get())
    {
        if (!cJSON_IsObject(pEntity))
            continue;
        const cJSON* pData = cJSON_GetObjectItemCaseSensitive(pEntity, "data");
        const cJSON* pTypeItem = cJSON_IsObject(pData) ? cJSON_GetObjectItemCaseSensitive(pData, "type") : nullptr;
        SNotification notification;
        notification.receiverId = Text(pEntity, "receiverId");
        notification.type = cJSON_IsNumber(pTypeItem) ? CJson::IntegerOf(pTypeItem->valuedouble) : 0;
        notification.relatedEntityId = cJSON_IsObject(pData) ? Text(pData, "relatedEntityId") : "";
        notifications.push_back(notification);
        const std::string strID = Text(pEntity, "id");
        if (!strID.empty())
            ids.push_back(strID);
    }
    return true;
}

void CSocialNotificationMgr::OnFetched(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    std::vector<SNotification> notifications;
    if (pResult->GetState() == CKeloLatentObject::STATE_DONE &&
        !ReadNotifications(*static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult(), notifications,
                           m_FetchedIds))
        g_pLogFunc("WARN", "CSocialNotificationMgr: the fetched notifications are no list");
    // Read once, so that the whole batch is judged by the same age state. After a failed query the
    // list is empty and nothing fires.
    IGameAgeCheck& age = IGameAgeCheck::Get();
    const bool bAgeVerified = !age.IsAgeVerificationPending() && age.IsAgeVerified();
    for (const SNotification& notification : notifications)
        Fire(notification, bAgeVerified);
    DeleteFetched();
}

// Types 0 and 1 need a verified age, while type 2 fires regardless. A notification held back here
// is not kept for later, because its entity is deleted with the rest of the batch.
void CSocialNotificationMgr::Fire(const SNotification& notification, bool bAgeVerified)
{
    if (notification.type == 0 && bAgeVerified)
        m_OnNotification0.Fire(notification);
    else if (notification.type == 1 && bAgeVerified)
        m_OnMailNotification.Fire(notification);
    else if (notification.type == 2)
        m_OnDuelNotification.Fire(notification);
}

void CSocialNotificationMgr::DeleteFetched()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    std::vector<EntityBatches::TOperation> deletions;
    // Each operation holds its own copy of the ID, so m_FetchedIds can be cleared before any of
    // them runs. A null pStorage is captured harmlessly, as the function returns before queueing;
    // those IDs are then forgotten.
    for (const std::string& strID : m_FetchedIds)
        deletions.emplace_back([pStorage, strID]() { (void)pStorage->DeleteEntity(kType, strID.c_str(), nullptr); });
    m_FetchedIds.clear();
    if (pStorage == nullptr)
        return;
    size_t nNext = 0;
    // The body is empty because QueueNext does the work in the condition; null ends the loop.
    while (EntityBatches::QueueNext(deletions, nNext) != nullptr)
    {
    }
}
