#pragma once

namespace sg2d
{
// Sets up the matrices of the director's custom projection.
class SGDirectorDelegate
{
public:
    virtual ~SGDirectorDelegate() = default;
    virtual void updateProjection() = 0;
};
} // namespace sg2d
