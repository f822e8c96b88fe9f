#pragma once

namespace sg2d
{
class SGObject;
class SGZone;

// The copy protocol: a class that can be copied returns a new object (count 1) from copyWithZone.
class SGCopying
{
public:
    virtual SGObject* copyWithZone(SGZone* pZone) = 0;

protected:
    ~SGCopying() = default;
};
} // namespace sg2d
