#pragma once

#include "KeloFramework/classes/core/KeloTime.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/TGameServiceSlot.h"

#include <cstdint>
#include <ctime>
#include <string>

// What the records read of the server interface: its clock and the logged-in user. The default asks the server
// interface (the device clock and no user without one); tests register values of their own.
class IGameServerInfo
{
public:
    virtual ~IGameServerInfo() = default;

    // Server time in whole seconds since 1970; it never runs backwards. As the records' 32-bit fields keep it: from
    // 2038-01-19 on it stays at 2147483647.
    virtual int32_t GetServerTime() = 0;
    // The same in 64 bits, for times computed and kept in 64 bits (the device's reminders).
    virtual int64_t GetServerTime64() { return GetServerTime(); }
    // The "id" of the logged-in user; empty before a login.
    virtual std::string GetLoggedUserId() = 0;
    // A string property of the logged-in user ("mainDataID" ...); empty when absent.
    virtual std::string GetLoggedUserProperty(const std::string& strName) = 0;
    // Hours (0 to 23) by which the device's local clock runs ahead of the server clock.
    virtual int32_t GetLocalHourOffset()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const long nHours = local.tm_gmtoff / 3600;
        return static_cast<int32_t>(((nHours % 24) + 24) % 24);
    }
    // The hours the server's day starts after midnight UTC (the daily quests' day); 0 by default.
    virtual int32_t GetDayStartOffsetHours() { return 0; }

    class CDefault;
    static IGameServerInfo& Get();
    static void Register(IGameServerInfo* pInfo);
};

class IGameServerInfo::CDefault final : public IGameServerInfo
{
public:
    int32_t GetServerTime() override { return StoredSeconds(GetServerTime64()); }
    int64_t GetServerTime64() override
    {
        KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
        return pServer ? pServer->GetServerTime64() : static_cast<int64_t>(std::time(nullptr));
    }
    std::string GetLoggedUserId() override
    {
        const KeloServer::CUserInfo* pUser = LoggedUser();
        return pUser ? pUser->id : std::string();
    }
    std::string GetLoggedUserProperty(const std::string& strName) override
    {
        const KeloServer::CUserInfo* pUser = LoggedUser();
        if (pUser == nullptr)
            return {};
        auto it = pUser->custom.find(strName);
        return it == pUser->custom.end() ? std::string() : it->second;
    }

private:
    static const KeloServer::CUserInfo* LoggedUser()
    {
        KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
        return pServer ? pServer->GetLoggedUser() : nullptr;
    }
};

inline IGameServerInfo& IGameServerInfo::Get()
{
    return TGameServiceSlot<IGameServerInfo, CDefault>::Get();
}

inline void IGameServerInfo::Register(IGameServerInfo* pInfo)
{
    TGameServiceSlot<IGameServerInfo, CDefault>::Register(pInfo);
}
