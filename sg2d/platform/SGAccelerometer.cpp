/*
 * Packs each reading into a structure and passes it to the one registered delegate, or drops it
 * when there is none.
 */
#include "sg2d/platform/SGAccelerometer.h"

#include "sg2d/platform/SGAccelerometerDelegate.h"

namespace sg2d
{
SGAccelerometer* SGAccelerometer::sharedAccelerometer()
{
    static SGAccelerometer s_accelerometer;
    return &s_accelerometer;
}

void SGAccelerometer::setDelegate(SGAccelerometerDelegate* pDelegate)
{
    m_pDelegate = pDelegate;
}

void SGAccelerometer::dispatch(double x, double y, double z, double timestamp)
{
    if (m_pDelegate == nullptr)
        return;
    // Lives on this stack frame, so the delegate must copy what it wants to keep.
    SGAcceleration acceleration;
    acceleration.x = x;
    acceleration.y = y;
    acceleration.z = z;
    acceleration.timestamp = timestamp;
    m_pDelegate->didAccelerate(&acceleration);
}
} // namespace sg2d
