#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <string>

// The platform alert with one "OK" button, through which loading reports broken design data.
// The client registers the engine's message box; the default shows nothing (callers also log).
class IGameMessageBox
{
public:
    virtual ~IGameMessageBox() = default;

    // Shows the alert and returns at once.
    virtual void Show(const std::string& strMessage, const std::string& strTitle) = 0;

    class CDefault;
    static IGameMessageBox& Get();
    static void Register(IGameMessageBox* pMessageBox);
};

class IGameMessageBox::CDefault final : public IGameMessageBox
{
public:
    void Show(const std::string&, const std::string&) override {}
};

inline IGameMessageBox& IGameMessageBox::Get()
{
    return TGameServiceSlot<IGameMessageBox, CDefault>::Get();
}

inline void IGameMessageBox::Register(IGameMessageBox* pMessageBox)
{
    TGameServiceSlot<IGameMessageBox, CDefault>::Register(pMessageBox);
}
