#pragma once

// An object updated by the time manager once per frame with the frame time in seconds.
class IKeloUpdatable
{
public:
    virtual ~IKeloUpdatable() = default;
    virtual void Update(float fDt) = 0;
};
