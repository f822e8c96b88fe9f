#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/TGameServiceSlot.h"

class CSystemMgr;

// The application's trips to the background and back, as the game library hears them: the system manager fires
// the first after the game is paused, saved and flushed, the second after it resumed. It registers its two events;
// the default has none.
class IGameLifecycle
{
public:
    virtual ~IGameLifecycle() = default;

    virtual TEvent<CSystemMgr*>* GetBackgroundEvent() = 0;
    virtual TEvent<CSystemMgr*>* GetForegroundEvent() = 0;

    class CDefault;
    static IGameLifecycle& Get();
    static void Register(IGameLifecycle* pLifecycle);
};

class IGameLifecycle::CDefault final : public IGameLifecycle
{
public:
    TEvent<CSystemMgr*>* GetBackgroundEvent() override { return nullptr; }
    TEvent<CSystemMgr*>* GetForegroundEvent() override { return nullptr; }
};

inline IGameLifecycle& IGameLifecycle::Get()
{
    return TGameServiceSlot<IGameLifecycle, CDefault>::Get();
}

inline void IGameLifecycle::Register(IGameLifecycle* pLifecycle)
{
    TGameServiceSlot<IGameLifecycle, CDefault>::Register(pLifecycle);
}
