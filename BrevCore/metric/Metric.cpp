#include "BrevCore/metric/Metric.h"

#include "BrevCore/metric/MetricNativeBridge.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cjson/cJSON.h>

#include <cassert>

namespace Metrics
{
Metric* Metric::mRef = nullptr;

void Metric::init()
{
    assert(!mRef && "Metric instance already initialized!");
    mRef = new Metric();
}

void Metric::destroy()
{
    assert(mRef && "Metric already destroyed!");
    delete mRef;
    mRef = nullptr;
}

Metric::Metric()
{
    createNativeMetric();
    SDeviceInfo info;
    getNativeHeader(info);
    mHeader = buildHeader(info);
}

Metric::~Metric()
{
    destroyNativeMetric();
}

std::string Metric::buildHeader(const SDeviceInfo& info)
{
    // Built as a tree, so that no platform text can end its string early and add members of its own.
    CJson::Ptr header(cJSON_CreateObject());
    auto text = [&header](const char* szName, const std::string& strValue)
    { cJSON_AddItemToObject(header.get(), szName, cJSON_CreateString(strValue.c_str())); };
    auto number = [&header](const char* szName, uint32_t uValue)
    { cJSON_AddItemToObject(header.get(), szName, CJson::CreateNumber(static_cast<double>(uValue))); };
    text("ip", info.ip);
    text("lang", info.lang);
    text("country", info.country);
    text("os", info.os);
    text("os_version", info.os_version);
    text("os_name", info.os_name);
    text("device_model", info.device_model);
    text("manufacturer", info.manufacturer);
    number("screen_width", info.screen_width);
    number("screen_height", info.screen_height);
    text("identifier_for_vendor", info.identifier_for_vendor);
    text("advertising_id", info.advertising_id);
    text("mac_address", info.mac_address);
    text("serial_number", info.serial_number);
    text("android_id", info.android_id);
    text("unique_device_id", info.unique_device_id);
    text("local_id", "");
    text("vantari_id", "");
    return CJsonPrinter::Print(header.get());
}
} // namespace Metrics
