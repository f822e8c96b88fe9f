/*
 * Owns the lifetime of the one MetricNative: creating it again is harmless, and destroying it
 * clears the pointer so that a later create builds and initialises a fresh one.
 */
#include "BrevCore/metric/MetricNativeBridge.h"

#include "BrevCore/metric/MetricNative.h"

namespace Metrics
{
void createNativeMetric()
{
    if (MetricNative::mInstance)
        return;
    MetricNative::mInstance = new MetricNative();
    MetricNative::mInstance->init();
}

void getNativeHeader(SDeviceInfo& info)
{
    if (MetricNative* pNative = MetricNative::getSingleton())
        info = pNative->createNativeHeader();
}

void destroyNativeMetric()
{
    delete MetricNative::mInstance;
    MetricNative::mInstance = nullptr;
}
} // namespace Metrics
