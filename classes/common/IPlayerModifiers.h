#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <cstdint>

class CModifierDef;

// The modifiers of the game world's player that the task definitions read: the active timed modifier records
// and the permanent modifier sums. The player's data registers itself; the default has none.
class IPlayerModifiers
{
public:
    // One timed modifier record of the player: active while start + length is not before the server time.
    struct SActiveModifier
    {
        const CModifierDef* pDef = nullptr;
        int32_t nStart = 0;
        int32_t nLength = 0;
    };

    virtual ~IPlayerModifiers() = default;

    // The first active record whose definition has the "ambit"; false when there is none.
    virtual bool FindActiveModifierOfAmbit(int nAmbit, SActiveModifier& out) = 0;
    // The first active record whose definition has "prop" 23 (all task times); false when there is none.
    virtual bool FindActiveGlobalTimeModifier(SActiveModifier& out) = 0;
    // The permanent sums under the property key: an absolute amount and a percentage (0 and 0 when absent).
    virtual void GetPermanentModifier(int nKey, int32_t& nAmount, int32_t& nPercent) = 0;

    class CDefault;
    static IPlayerModifiers& Get();
    static void Register(IPlayerModifiers* pModifiers);
};

class IPlayerModifiers::CDefault final : public IPlayerModifiers
{
public:
    bool FindActiveModifierOfAmbit(int, SActiveModifier&) override { return false; }
    bool FindActiveGlobalTimeModifier(SActiveModifier&) override { return false; }
    void GetPermanentModifier(int, int32_t& nAmount, int32_t& nPercent) override
    {
        nAmount = 0;
        nPercent = 0;
    }
};

inline IPlayerModifiers& IPlayerModifiers::Get()
{
    return TGameServiceSlot<IPlayerModifiers, CDefault>::Get();
}

inline void IPlayerModifiers::Register(IPlayerModifiers* pModifiers)
{
    TGameServiceSlot<IPlayerModifiers, CDefault>::Register(pModifiers);
}
