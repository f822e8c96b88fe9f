#pragma once

namespace sg2d
{
// One accelerometer reading: gravity along each axis in g, and its time stamp in seconds.
struct SGAcceleration
{
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

// Receives accelerometer readings (layers with the accelerometer enabled).
class SGAccelerometerDelegate
{
public:
    virtual ~SGAccelerometerDelegate() = default;
    virtual void didAccelerate(SGAcceleration* pAccelerationValue) = 0;
};
} // namespace sg2d
