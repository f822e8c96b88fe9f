#pragma once

#include "classes/common/TGameServiceSlot.h"

// The system manager's remote patches of loaded definitions. After the content manager has read the
// design files it patches at once when the ads game configuration has arrived, or leaves the patch pending.
// The shell registers the system manager; the default changes nothing.
class IDefinitionPatcher
{
public:
    virtual ~IDefinitionPatcher() = default;

    // Whether the ads service's game configuration has arrived.
    virtual bool IsGameConfigReady() = 0;
    // Applies the configuration's definition patches to the loaded definitions.
    virtual void PatchDefinitions() = 0;
    // Asks for the patches to run when the configuration arrives.
    virtual void SetPatchPending(bool bPending) = 0;

    class CDefault;
    static IDefinitionPatcher& Get();
    static void Register(IDefinitionPatcher* pPatcher);
};

class IDefinitionPatcher::CDefault final : public IDefinitionPatcher
{
public:
    bool IsGameConfigReady() override { return false; }
    void PatchDefinitions() override {}
    void SetPatchPending(bool) override {}
};

inline IDefinitionPatcher& IDefinitionPatcher::Get()
{
    return TGameServiceSlot<IDefinitionPatcher, CDefault>::Get();
}

inline void IDefinitionPatcher::Register(IDefinitionPatcher* pPatcher)
{
    TGameServiceSlot<IDefinitionPatcher, CDefault>::Register(pPatcher);
}
