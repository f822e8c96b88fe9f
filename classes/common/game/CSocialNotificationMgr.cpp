#include "classes/common/game/CSocialNotificationMgr.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/IGameSettings.h"

CSocialNotificationMgr* CSocialNotificationMgr::ms_pInstance = nullptr;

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
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CSocialNotificationMgr::ReloadSettings()
{
    m_iPollInterval = static_cast<int>(IGameSettings::Get().GetNumber("socialNotifications_UpdateTicks", 1800));
    return true;
}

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
    {
        CKeloLatentResult* pShared = CKeloLatentResult::GetSharedFailedResult();
        pShared->Complete(false, -1);
        return pShared;
    }
    const int nLifetime =
        static_cast<int>(IGameSettings::Get().GetNumber("socialNotifications_ExpirationSeconds", 43200));
    return pServer->SendMessage(notification.receiverId, DataText(notification), nLifetime);
}
