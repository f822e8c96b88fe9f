#pragma once

#include "classes/common/TGameServiceSlot.h"

// What the game library asks of the age gate before letting the player chat, mail or duel. The client's terms
// service registers itself; the default has no check pending and the age not verified, so what needs it stays off.
class IGameAgeCheck
{
public:
    virtual ~IGameAgeCheck() = default;

    virtual bool IsAgeVerificationPending() = 0;
    virtual bool IsAgeVerified() = 0;

    class CDefault;
    static IGameAgeCheck& Get();
    static void Register(IGameAgeCheck* pCheck);
};

class IGameAgeCheck::CDefault final : public IGameAgeCheck
{
public:
    bool IsAgeVerificationPending() override { return false; }
    bool IsAgeVerified() override { return false; }
};

inline IGameAgeCheck& IGameAgeCheck::Get()
{
    return TGameServiceSlot<IGameAgeCheck, CDefault>::Get();
}

inline void IGameAgeCheck::Register(IGameAgeCheck* pCheck)
{
    TGameServiceSlot<IGameAgeCheck, CDefault>::Register(pCheck);
}
