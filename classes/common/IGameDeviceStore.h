#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <map>
#include <string>

// The device's own key-value store of the game ("GameData.dat") and the login id of the account playing on it.
// The game service registers itself; the default keeps values in memory and has no login id.
class IGameDeviceStore
{
public:
    virtual ~IGameDeviceStore() = default;

    virtual std::string GetString(const std::string& strKey, const std::string& strDefault) = 0;
    // Stores the value and writes the store's file at once.
    virtual void SetStringAndSave(const std::string& strKey, const std::string& strValue) = 0;
    virtual std::string GetLoginId() = 0;

    class CDefault;
    static IGameDeviceStore& Get();
    static void Register(IGameDeviceStore* pStore);
};

class IGameDeviceStore::CDefault final : public IGameDeviceStore
{
public:
    std::string GetString(const std::string& strKey, const std::string& strDefault) override
    {
        auto it = m_values.find(strKey);
        return it == m_values.end() ? strDefault : it->second;
    }
    void SetStringAndSave(const std::string& strKey, const std::string& strValue) override
    {
        m_values[strKey] = strValue;
    }
    std::string GetLoginId() override { return {}; }

private:
    std::map<std::string, std::string> m_values;
};

inline IGameDeviceStore& IGameDeviceStore::Get()
{
    return TGameServiceSlot<IGameDeviceStore, CDefault>::Get();
}

inline void IGameDeviceStore::Register(IGameDeviceStore* pStore)
{
    TGameServiceSlot<IGameDeviceStore, CDefault>::Register(pStore);
}
