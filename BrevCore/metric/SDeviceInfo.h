#pragma once

#include <cstdint>
#include <string>

namespace Metrics
{
// The device as the metric header describes it; texts stay empty and sizes 0 where the platform has no value.
struct SDeviceInfo
{
    std::string ip;
    std::string lang;
    std::string country;
    std::string os;
    std::string os_version;
    std::string os_name;
    std::string device_model;
    uint32_t screen_width = 0;
    uint32_t screen_height = 0;
    std::string manufacturer;
    std::string identifier_for_vendor;
    std::string advertising_id;
    std::string mac_address;
    std::string serial_number;
    std::string android_id;
    std::string unique_device_id;
};
} // namespace Metrics
