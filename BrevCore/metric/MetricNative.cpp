#include "BrevCore/metric/MetricNative.h"

#include "KeloFramework/classes/core/CHmacSHA256.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fstream>
#include <ifaddrs.h>
#include <initializer_list>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

namespace Metrics
{
MetricNative* MetricNative::mInstance = nullptr;
uint32_t MetricNative::msScreenWidth = 0;
uint32_t MetricNative::msScreenHeight = 0;

namespace
{
// The application's part of the vendor identifier: another application on the same machine derives another one.
const char* const kVendorScope = "KeloFootball identifier for vendor";

std::string firstEnv(std::initializer_list<const char*> names)
{
    for (const char* szName : names)
    {
        const char* szValue = std::getenv(szName);
        if (szValue && *szValue)
            return szValue;
    }
    return "";
}

std::string readMachineID()
{
    for (const char* szPath : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
    {
        std::ifstream file(szPath);
        std::string strID;
        if (file && std::getline(file, strID) && !strID.empty())
            return strID;
    }
    return "";
}
} // namespace

void MetricNative::init()
{
}

SDeviceInfo MetricNative::createNativeHeader() const
{
    SDeviceInfo info;
    info.ip = getIPAddress();
    std::string strCountry;
    parseLocale(firstEnv({"LC_ALL", "LC_MESSAGES", "LANG"}), info.lang, info.country);
    // The first of the user's preferred languages, when a list is given.
    const std::string strLanguages = firstEnv({"LANGUAGE"});
    if (!strLanguages.empty())
        parseLocale(strLanguages.substr(0, strLanguages.find(':')), info.lang, strCountry);
    info.os = "linux";
    utsname system{};
    if (uname(&system) == 0)
    {
        info.os_name = system.sysname;
        info.os_version = system.release;
        info.device_model = system.machine;
    }
    info.screen_width = msScreenWidth;
    info.screen_height = msScreenHeight;
    info.identifier_for_vendor = vendorIdentifier(readMachineID());
    return info;
}

std::string MetricNative::getIPAddress() const
{
    ifaddrs* pList = nullptr;
    if (getifaddrs(&pList) != 0)
        return "error";
    std::string strAddress = findIPv4Address(pList);
    freeifaddrs(pList);
    return strAddress;
}

std::string MetricNative::findIPv4Address(const ifaddrs* pList)
{
    for (const ifaddrs* pEntry = pList; pEntry; pEntry = pEntry->ifa_next)
    {
        if (pEntry->ifa_addr == nullptr || pEntry->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(pEntry->ifa_flags & IFF_UP) || (pEntry->ifa_flags & IFF_LOOPBACK))
            continue;
        char szText[INET_ADDRSTRLEN] = {};
        const auto* pAddress = reinterpret_cast<const sockaddr_in*>(pEntry->ifa_addr);
        if (inet_ntop(AF_INET, &pAddress->sin_addr, szText, sizeof(szText)))
            return szText;
    }
    return "error";
}

void MetricNative::parseLocale(const std::string& strLocale, std::string& strLang, std::string& strCountry)
{
    strLang.clear();
    strCountry.clear();
    if (strLocale.empty() || strLocale == "C" || strLocale == "POSIX" || strLocale.rfind("C.", 0) == 0)
        return;
    const std::string strName = strLocale.substr(0, strLocale.find_first_of(".@"));
    const size_t nUnderscore = strName.find('_');
    strLang = strName.substr(0, nUnderscore);
    if (nUnderscore != std::string::npos)
        strCountry = strName.substr(nUnderscore + 1);
}

std::string MetricNative::vendorIdentifier(const std::string& strMachineID)
{
    if (strMachineID.empty())
        return "";
    CSHA256::Digest digest = CHmacSHA256(strMachineID).Compute(kVendorScope);
    // A version 4 UUID in form: the version nibble and the variant bits are set.
    digest[6] = static_cast<uint8_t>((digest[6] & 0x0f) | 0x40);
    digest[8] = static_cast<uint8_t>((digest[8] & 0x3f) | 0x80);
    static const char kHex[] = "0123456789ABCDEF";
    std::string strUUID;
    for (size_t i = 0; i < 16; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            strUUID += '-';
        strUUID += kHex[digest[i] >> 4];
        strUUID += kHex[digest[i] & 15];
    }
    return strUUID;
}

uint32_t MetricNative::toPoints(float fSize)
{
    if (!(fSize > 0.0f))
        return 0;
    if (fSize >= 4294967295.0f)
        return 4294967295u;
    return static_cast<uint32_t>(fSize);
}

void MetricNative::setScreenFrame(float fWidth, float fHeight)
{
    msScreenWidth = toPoints(fWidth);
    msScreenHeight = toPoints(fHeight);
}
} // namespace Metrics
