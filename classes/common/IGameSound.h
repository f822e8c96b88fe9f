#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <string>

// The sound effects the game library plays (the city, the match, the controls). The client's sound service
// registers itself; the default is silent.
class IGameSound
{
public:
    virtual ~IGameSound() = default;

    // Starts the effect by name, looping when asked; the id of the playing effect, or -1 when none plays.
    virtual int PlayEffect(const std::string& strName, bool bLoop) = 0;
    // Stops an effect that PlayEffect started; an unknown id or -1 is ignored.
    virtual void StopEffect(int nId) = 0;

    class CDefault;
    static IGameSound& Get();
    static void Register(IGameSound* pSound);
};

class IGameSound::CDefault final : public IGameSound
{
public:
    int PlayEffect(const std::string&, bool) override { return -1; }
    void StopEffect(int) override {}
};

inline IGameSound& IGameSound::Get()
{
    return TGameServiceSlot<IGameSound, CDefault>::Get();
}

inline void IGameSound::Register(IGameSound* pSound)
{
    TGameServiceSlot<IGameSound, CDefault>::Register(pSound);
}
