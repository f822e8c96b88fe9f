#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <cstdint>
#include <string>

class CKeloKeyValueStore;

// What the content update reads of the global configuration and the game service: the build's versions, the
// newest content version the server names for this build, the content base URL and the device's key-value
// store. The shell registers its implementation; the default has no store and nothing to fetch.
class IContentSettings
{
public:
    virtual ~IContentSettings() = default;

    // "build_version" of the local configuration.
    virtual int32_t GetBuildVersion() = 0;
    // "content_version" of the local configuration: the version the shipped design files hold.
    virtual int32_t GetBuildContentVersion() = 0;
    // The server configuration's newest content version for this build; -2 when it names none.
    virtual int32_t GetNewestContentVersion() = 0;
    // The file name is appended to it directly.
    virtual std::string GetContentBaseUrl() = 0;
    // The game service's "GameData.dat" store, or null.
    virtual CKeloKeyValueStore* GetKeyValueStore() = 0;

    class CDefault;
    static IContentSettings& Get();
    static void Register(IContentSettings* pSettings);
};

class IContentSettings::CDefault final : public IContentSettings
{
public:
    int32_t GetBuildVersion() override { return 0; }
    int32_t GetBuildContentVersion() override { return 0; }
    int32_t GetNewestContentVersion() override { return -2; }
    std::string GetContentBaseUrl() override { return ""; }
    CKeloKeyValueStore* GetKeyValueStore() override { return nullptr; }
};

inline IContentSettings& IContentSettings::Get()
{
    return TGameServiceSlot<IContentSettings, CDefault>::Get();
}

inline void IContentSettings::Register(IContentSettings* pSettings)
{
    TGameServiceSlot<IContentSettings, CDefault>::Register(pSettings);
}
