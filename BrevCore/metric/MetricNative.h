#pragma once

#include "BrevCore/metric/SDeviceInfo.h"

#include <string>

struct ifaddrs;

namespace Metrics
{
// The Linux side of the device header: network address, language and country from the environment's locale,
// the system from uname, a per-application identifier derived from the machine id. One instance, reached
// through the bridge functions.
class MetricNative
{
public:
    MetricNative() = default;
    static MetricNative* getSingleton() { return mInstance; }

    void init();
    SDeviceInfo createNativeHeader() const;
    // The first IPv4 address of an interface that is up and is not the loopback; "error" when there is none.
    std::string getIPAddress() const;

    // The size of the game's window in points; the headless run leaves 0 by 0. Fractions are cut off, and
    // negative or not-a-number sizes give 0.
    static void setScreenFrame(float fWidth, float fHeight);

    // Pieces of the above over given inputs.
    static std::string findIPv4Address(const ifaddrs* pList);
    // "es_ES.UTF-8@euro" gives "es" and "ES"; "C", "POSIX" and the empty text give two empty texts.
    static void parseLocale(const std::string& strLocale, std::string& strLang, std::string& strCountry);
    // A UUID text (upper-case hex) derived from the machine id for this application alone, so that the machine id
    // itself never leaves the device; empty without a machine id.
    static std::string vendorIdentifier(const std::string& strMachineID);
    static uint32_t toPoints(float fSize);

private:
    friend void createNativeMetric();
    friend void destroyNativeMetric();

    static MetricNative* mInstance;
    static uint32_t msScreenWidth;
    static uint32_t msScreenHeight;
};
} // namespace Metrics
