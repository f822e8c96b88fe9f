#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <cstdint>

// The game session's server clock: the current server time in whole seconds, never running backwards.
// The game session registers itself; the default answers 0.
class IGameClock
{
public:
    virtual ~IGameClock() = default;

    virtual int32_t GetServerTime() = 0;

    class CDefault;
    static IGameClock& Get();
    static void Register(IGameClock* pClock);
};

class IGameClock::CDefault final : public IGameClock
{
public:
    int32_t GetServerTime() override { return 0; }
};

inline IGameClock& IGameClock::Get()
{
    return TGameServiceSlot<IGameClock, CDefault>::Get();
}

inline void IGameClock::Register(IGameClock* pClock)
{
    TGameServiceSlot<IGameClock, CDefault>::Register(pClock);
}
