#pragma once

// An object ticked by the time manager at its fixed rate.
class IKeloTickable
{
public:
    virtual ~IKeloTickable() = default;
    virtual void Tick() = 0;
};
