#pragma once

namespace sg2d
{
// Degrees to radians with the engine's constant.
constexpr float vmPIOver180 = 0.017453f;

inline float vmSQR(float s)
{
    return s * s;
}

inline float vmDegreesToRadians(float degrees)
{
    return degrees * vmPIOver180;
}
} // namespace sg2d
