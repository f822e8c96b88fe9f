#pragma once

#include "BrevCore/metric/SDeviceInfo.h"

#include <string>

namespace Metrics
{
// Describes the device once, at start-up, as the JSON text of the device header that goes with the game's metric
// events. One instance, made by init and ended by destroy.
class Metric
{
public:
    static void init();
    static void destroy();
    // Null before init.
    static Metric* getSingleton() { return mRef; }

    std::string getHeader() const { return mHeader; }

    // The header text of a device: eighteen members in a fixed order, strings quoted and escaped, the two sizes
    // as numbers, "local_id" and "vantari_id" always empty.
    static std::string buildHeader(const SDeviceInfo& info);

private:
    Metric();
    ~Metric();
    Metric(const Metric&) = delete;
    Metric& operator=(const Metric&) = delete;

    static Metric* mRef;
    std::string mHeader;
};
} // namespace Metrics
