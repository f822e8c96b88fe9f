#pragma once

namespace sg2d
{
class SGAccelerometerDelegate;

// Hands accelerometer readings to one delegate. A desktop has no accelerometer, so no reading ever arrives;
// the platform may still deliver one through dispatch (a script or a test).
class SGAccelerometer
{
public:
    static SGAccelerometer* sharedAccelerometer();

    // The delegate (not owned) replaces the previous one; null stops the readings.
    void setDelegate(SGAccelerometerDelegate* pDelegate);
    SGAccelerometerDelegate* getDelegate() const { return m_pDelegate; }
    // Passes one reading to the delegate, if any.
    void dispatch(double x, double y, double z, double timestamp);

private:
    SGAccelerometer() : m_pDelegate(nullptr) {}

    SGAccelerometerDelegate* m_pDelegate;
};
} // namespace sg2d
