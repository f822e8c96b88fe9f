#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <string>

// Game settings of the application configuration ("blackBoardExpiration" ...). The global configuration
// registers itself; the default answers every setting with the caller's default.
class IGameSettings
{
public:
    virtual ~IGameSettings() = default;

    virtual double GetNumber(const std::string& strName, double fDefault) = 0;

    class CDefault;
    static IGameSettings& Get();
    static void Register(IGameSettings* pSettings);
};

class IGameSettings::CDefault final : public IGameSettings
{
public:
    double GetNumber(const std::string&, double fDefault) override { return fDefault; }
};

inline IGameSettings& IGameSettings::Get()
{
    return TGameServiceSlot<IGameSettings, CDefault>::Get();
}

inline void IGameSettings::Register(IGameSettings* pSettings)
{
    TGameServiceSlot<IGameSettings, CDefault>::Register(pSettings);
}
