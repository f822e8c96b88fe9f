#pragma once

#include "classes/common/TGameServiceSlot.h"

// The player's switches for local notifications in the device settings: city tasks, management tasks and the
// team (injuries, league, team tasks). The client's configuration registers itself; the default has all on.
class INotificationSwitches
{
public:
    virtual ~INotificationSwitches() = default;

    // "notifs_city"
    virtual bool IsCityOn() = 0;
    // "notifs_manage"
    virtual bool IsManageOn() = 0;
    // "notifs_team"
    virtual bool IsTeamOn() = 0;

    class CDefault;
    static INotificationSwitches& Get();
    static void Register(INotificationSwitches* pSwitches);
};

class INotificationSwitches::CDefault final : public INotificationSwitches
{
public:
    bool IsCityOn() override { return true; }
    bool IsManageOn() override { return true; }
    bool IsTeamOn() override { return true; }
};

inline INotificationSwitches& INotificationSwitches::Get()
{
    return TGameServiceSlot<INotificationSwitches, CDefault>::Get();
}

inline void INotificationSwitches::Register(INotificationSwitches* pSwitches)
{
    TGameServiceSlot<INotificationSwitches, CDefault>::Register(pSwitches);
}
