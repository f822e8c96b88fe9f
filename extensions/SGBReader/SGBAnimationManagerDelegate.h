#pragma once

namespace sg2d::extension
{
// Told when a layout timeline ends.
class SGBAnimationManagerDelegate
{
public:
    virtual ~SGBAnimationManagerDelegate() = default;
    virtual void completedAnimationSequenceNamed(const char* szName) = 0;
};
} // namespace sg2d::extension
