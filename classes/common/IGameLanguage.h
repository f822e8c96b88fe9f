#pragma once

#include "classes/common/TGameServiceSlot.h"

// The kind of the current language, which decides how short names are written (type 2: surname only).
// The localization manager registers itself; the default is type 0.
class IGameLanguage
{
public:
    virtual ~IGameLanguage() = default;

    virtual int GetLanguageType() = 0;

    class CDefault;
    static IGameLanguage& Get();
    static void Register(IGameLanguage* pLanguage);
};

class IGameLanguage::CDefault final : public IGameLanguage
{
public:
    int GetLanguageType() override { return 0; }
};

inline IGameLanguage& IGameLanguage::Get()
{
    return TGameServiceSlot<IGameLanguage, CDefault>::Get();
}

inline void IGameLanguage::Register(IGameLanguage* pLanguage)
{
    TGameServiceSlot<IGameLanguage, CDefault>::Register(pLanguage);
}
