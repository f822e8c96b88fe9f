#pragma once

namespace sg2d
{
// What an object registered with the keypad dispatcher receives. Every delegate is also an SGObject, through which
// its handler retains it. This platform produces no keypad events, so the callbacks only matter to other ports.
class SGKeypadDelegate
{
public:
    virtual ~SGKeypadDelegate() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};
} // namespace sg2d
