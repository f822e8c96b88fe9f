#pragma once

#include "BrevCore/metric/SDeviceInfo.h"

namespace Metrics
{
// The metric singleton's only way to the device side.
// Creates the device side unless it exists.
void createNativeMetric();
// Fills the record from the device side; without one the record is left as it is.
void getNativeHeader(SDeviceInfo& info);
void destroyNativeMetric();
} // namespace Metrics
