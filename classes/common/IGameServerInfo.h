#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <cstdint>
#include <ctime>
#include <string>

// What the records read of the server interface: its clock and the logged-in user. The game service registers
// the server interface's answers; the default knows no user and reads the device clock.
class IGameServerInfo
{
public:
    virtual ~IGameServerInfo() = default;

    // Server time in whole seconds since 1970; it never runs backwards.
    virtual int32_t GetServerTime() = 0;
    // The "id" of the logged-in user; empty before a login.
    virtual std::string GetLoggedUserId() = 0;
    // A string property of the logged-in user ("mainDataID" ...); empty when absent.
    virtual std::string GetLoggedUserProperty(const std::string& strName) = 0;

    class CDefault;
    static IGameServerInfo& Get();
    static void Register(IGameServerInfo* pInfo);
};

class IGameServerInfo::CDefault final : public IGameServerInfo
{
public:
    int32_t GetServerTime() override { return static_cast<int32_t>(std::time(nullptr)); }
    std::string GetLoggedUserId() override { return {}; }
    std::string GetLoggedUserProperty(const std::string&) override { return {}; }
};

inline IGameServerInfo& IGameServerInfo::Get()
{
    return TGameServiceSlot<IGameServerInfo, CDefault>::Get();
}

inline void IGameServerInfo::Register(IGameServerInfo* pInfo)
{
    TGameServiceSlot<IGameServerInfo, CDefault>::Register(pInfo);
}
