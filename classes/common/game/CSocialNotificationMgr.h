#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/game/CAwaitedResults.h"
#include "classes/common/game/CGameObject.h"

#include <string>
#include <vector>

class CKeloLatentResult;

// Short messages from one player's client to another's through the back end ("socialNotification" entities):
// a mail received (type 1) or a duel played (type 2). One manager exists at a time.
class CSocialNotificationMgr : public CGameObject
{
public:
    struct SNotification
    {
        std::string senderId;
        std::string receiverId;
        int type = 0;
        std::string relatedEntityId;
    };

    static CSocialNotificationMgr* GetInstance() { return ms_pInstance; }
    static CSocialNotificationMgr* Create();
    static void Destroy();

    ~CSocialNotificationMgr() override;

    void Release() override {}
    // Once a frame: fetches on the first poll and then every poll interval; returns the countdown.
    virtual int Poll();
    // Stores the notification for its receiver; done once the entity exists, failed otherwise (also without a
    // server interface).
    CKeloLatentResult* SendNotification(const SNotification& notification);
    virtual bool ReloadSettings();

    // The "data" text of a notification: {"type":T,"relatedEntityId":"..."}.
    static std::string DataText(const SNotification& notification);
    // The notifications of a fetch reply and the ids of their entities; false when the text is no list.
    static bool ReadNotifications(const std::string& strReply, std::vector<SNotification>& notifications,
                                  std::vector<std::string>& ids);
    // The fetch filter: {"receiverId":"..."}.
    static std::string FetchFilter(const std::string& strUserID);

    TEvent<const SNotification&> m_OnNotification0;
    TEvent<const SNotification&> m_OnMailNotification;
    TEvent<const SNotification&> m_OnDuelNotification;

protected:
    CSocialNotificationMgr() = default;

    void Fetch();
    void OnFetched(CKeloLatentResult* pResult);
    void Fire(const SNotification& notification, bool bAgeVerified);
    void DeleteFetched();

    std::vector<std::string> m_FetchedIds;
    int m_iPollInterval = 0;
    int m_iPollCountdown = 0;
    CAwaitedResults m_awaited{this};

private:
    static CSocialNotificationMgr* ms_pInstance;
};
