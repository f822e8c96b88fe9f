#pragma once

// What the system manager needs of the view director, which lives with the screens above it: the launch hands it
// a factory of one (the director registered while it lives).
class ISystemViewDirector
{
public:
    virtual ~ISystemViewDirector() = default;

    // Resolution, layout loaders and node pools; false when the director cannot start.
    [[nodiscard]] virtual bool Init() = 0;
    virtual void ClearPools() = 0;
    // Whether the city scene runs with nothing over it.
    virtual bool IsCityOnTop() = 0;
};
