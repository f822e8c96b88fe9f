#pragma once

#include "classes/common/TGameServiceSlot.h"

// What the game library asks of the screens: whether the city shows with nothing over it. The client's scene
// registers itself; the default answers yes.
class IGameScreenState
{
public:
    virtual ~IGameScreenState() = default;

    virtual bool IsCityOnTop() = 0;

    class CDefault;
    static IGameScreenState& Get();
    static void Register(IGameScreenState* pState);
};

class IGameScreenState::CDefault final : public IGameScreenState
{
public:
    bool IsCityOnTop() override { return true; }
};

inline IGameScreenState& IGameScreenState::Get()
{
    return TGameServiceSlot<IGameScreenState, CDefault>::Get();
}

inline void IGameScreenState::Register(IGameScreenState* pState)
{
    TGameServiceSlot<IGameScreenState, CDefault>::Register(pState);
}
