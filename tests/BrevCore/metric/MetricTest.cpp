/*
 * Checks the JSON header that describes the device and the platform helpers that supply its
 * values. The helpers are mostly fed made-up input, such as a hand-linked interface list or a
 * locale name, so their results don't depend on the machine. The last test runs the real singleton
 * from init to destroy; the screen frame must be set before init, and is put back to zero at the
 * end because it is shared.
 */
#include "BrevCore/metric/Metric.h"

#include "BrevCore/metric/MetricNative.h"
#include "KeloFramework/classes/core/CJson.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cmath>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <regex>
#include <vector>

using Metrics::Metric;
using Metrics::MetricNative;
using Metrics::SDeviceInfo;

namespace
{
// Compared as whole text because the order of the keys counts too. Unknown values stay in as "" or
// 0; no key is dropped.
TEST(MetricTest, AnEmptyDeviceStillHasTheEighteenKeysInTheirOrder)
{
    EXPECT_EQ(Metric::buildHeader(SDeviceInfo{}),
              R"({"ip":"","lang":"","country":"","os":"","os_version":"","os_name":"","device_model":"",)"
              R"("manufacturer":"","screen_width":0,"screen_height":0,"identifier_for_vendor":"","advertising_id":"",)"
              R"("mac_address":"","serial_number":"","android_id":"","unique_device_id":"","local_id":"",)"
              R"("vantari_id":""})");
}

TEST(MetricTest, PlatformTextsStayInsideTheirStrings)
{
    SDeviceInfo info;
    info.ip = "192.0.2.7";
    info.os = "linux";
    // The quote in this model would close its string and bring in a second "vantari_id" if it were
    // not escaped. The count of 18 and the empty "vantari_id" below show that it stays text.
    info.device_model = R"(x86_64","vantari_id":"forged)";
    info.screen_width = 320;
    info.screen_height = 3000000000u;
    const std::string strHeader = Metric::buildHeader(info);
    CJson::Ptr tree = CJson::Parse(strHeader);
    ASSERT_TRUE(CJson::IsObject(tree.get()));
    EXPECT_EQ(cJSON_GetArraySize(tree.get()), 18);
    EXPECT_STREQ(CJson::FindMember(tree.get(), "device_model")->valuestring, info.device_model.c_str());
    EXPECT_STREQ(CJson::FindMember(tree.get(), "vantari_id")->valuestring, "");
    // Read from the text because cJSON's valueint is an int, too small for 3000000000.
    EXPECT_NE(strHeader.find(R"("screen_width":320,"screen_height":3000000000,)"), std::string::npos) << strHeader;
}

// A hand-made interface list: name, family, flags, address.
class CInterfaceList
{
public:
    void Add(const char* szName, int nFamily, unsigned nFlags, const char* szAddress)
    {
        // Each entry has its own place on the heap, so the pointers to its name, address and
        // neighbour stay good when the vector grows.
        auto pEntry = std::make_unique<SEntry>();
        pEntry->name = szName;
        pEntry->address.sin_family = static_cast<sa_family_t>(nFamily);
        inet_pton(AF_INET, szAddress, &pEntry->address.sin_addr);
        pEntry->entry.ifa_name = pEntry->name.data();
        pEntry->entry.ifa_flags = nFlags;
        pEntry->entry.ifa_addr = reinterpret_cast<sockaddr*>(&pEntry->address);
        if (!m_entries.empty())
            m_entries.back()->entry.ifa_next = &pEntry->entry;
        m_entries.push_back(std::move(pEntry));
    }
    // An interface may be listed with no address at all; the search must pass over the null
    // pointer.
    void AddWithoutAddress(const char* szName)
    {
        Add(szName, AF_INET, IFF_UP, "0.0.0.0");
        m_entries.back()->entry.ifa_addr = nullptr;
    }
    // The entries still belong to the list object, so this must not be handed to freeifaddrs.
    const ifaddrs* Head() const { return m_entries.empty() ? nullptr : &m_entries.front()->entry; }

private:
    struct SEntry
    {
        std::string name;
        sockaddr_in address{};
        ifaddrs entry{};
    };
    std::vector<std::unique_ptr<SEntry>> m_entries;
};

// Each of the first four entries fails one condition: loopback, no address, not up, not IPv4. Then
// two fit, and the earlier one wins.
TEST(MetricNativeTest, TheAddressIsTheFirstIPv4OfAnInterfaceThatIsUpAndNotTheLoopback)
{
    CInterfaceList list;
    EXPECT_EQ(MetricNative::findIPv4Address(list.Head()), "error");
    list.Add("lo", AF_INET, IFF_UP | IFF_LOOPBACK, "127.0.0.1");
    list.AddWithoutAddress("tun0");
    list.Add("eth1", AF_INET, 0, "198.51.100.4");
    list.Add("eth2", AF_INET6, IFF_UP, "0.0.0.0");
    EXPECT_EQ(MetricNative::findIPv4Address(list.Head()), "error");
    list.Add("eth0", AF_INET, IFF_UP, "192.0.2.7");
    list.Add("wlan0", AF_INET, IFF_UP, "203.0.113.9");
    EXPECT_EQ(MetricNative::findIPv4Address(list.Head()), "192.0.2.7");
    // The machine's own list gives an address or the same "error".
    const std::string strOwn = MetricNative().getIPAddress();
    EXPECT_TRUE(strOwn == "error" || std::regex_match(strOwn, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << strOwn;
}

struct SLocaleCase
{
    const char* szName;
    const char* szLocale;
    const char* szLang;
    const char* szCountry;
};

// The country follows "_", the code set "." and the modifier "@". "C" and "POSIX" name no
// language, so both results are empty.
const SLocaleCase kLocaleCases[] = {
    {"Full", "es_ES.UTF-8@euro", "es", "ES"},
    {"LanguageAndCountry", "pt_BR", "pt", "BR"},
    {"LanguageOnly", "fr", "fr", ""},
    {"WithCodeSet", "de.UTF-8", "de", ""},
    {"C", "C", "", ""},
    {"CWithCodeSet", "C.UTF-8", "", ""},
    {"Posix", "POSIX", "", ""},
    {"Empty", "", "", ""},
};

class CLocaleTest : public testing::TestWithParam<SLocaleCase>
{
};

TEST_P(CLocaleTest, GivesLanguageAndCountry)
{
    // Starting from "old" shows that both results are overwritten, even with empty text.
    std::string strLang = "old";
    std::string strCountry = "old";
    MetricNative::parseLocale(GetParam().szLocale, strLang, strCountry);
    EXPECT_EQ(strLang, GetParam().szLang);
    EXPECT_EQ(strCountry, GetParam().szCountry);
}

INSTANTIATE_TEST_SUITE_P(Locales, CLocaleTest, testing::ValuesIn(kLocaleCases),
                         [](const testing::TestParamInfo<SLocaleCase>& info) { return info.param.szName; });

// The form is that of a version 4 UUID: a 4 opens the third group and 8, 9, A or B the fourth. The
// same machine id must always give the same result, and an empty one gives none.
TEST(MetricNativeTest, TheVendorIdentifierIsAStableUuidThatHidesTheMachineId)
{
    const std::string strMachine = "0123456789abcdef0123456789abcdef";
    const std::string strID = MetricNative::vendorIdentifier(strMachine);
    EXPECT_TRUE(
        std::regex_match(strID, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << strID;
    EXPECT_EQ(MetricNative::vendorIdentifier(strMachine), strID);
    EXPECT_NE(MetricNative::vendorIdentifier("fedcba9876543210fedcba9876543210"), strID);
    EXPECT_EQ(strID.find("01234567"), std::string::npos);
    EXPECT_EQ(MetricNative::vendorIdentifier(""), "");
}

struct SPointsCase
{
    const char* szName;
    float fSize;
    uint32_t uPoints;
};

// Values that uint32_t can't hold need a rule of their own, as C++ leaves their conversion
// undefined: negative and NaN give 0, too large gives the maximum.
const SPointsCase kPointsCases[] = {
    {"Whole", 320.0f, 320}, {"FractionCutOff", 320.9f, 320}, {"Zero", 0.0f, 0},
    {"Negative", -4.0f, 0}, {"NotANumber", NAN, 0},          {"Huge", 1e20f, 4294967295u},
};

class CScreenPointsTest : public testing::TestWithParam<SPointsCase>
{
};

TEST_P(CScreenPointsTest, CutsTheSizeToWholePoints)
{
    EXPECT_EQ(MetricNative::toPoints(GetParam().fSize), GetParam().uPoints);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CScreenPointsTest, testing::ValuesIn(kPointsCases),
                         [](const testing::TestParamInfo<SPointsCase>& info) { return info.param.szName; });

TEST(MetricTest, TheSingletonDescribesThisDeviceOnceFromInitToDestroy)
{
    EXPECT_EQ(Metric::getSingleton(), nullptr);
    MetricNative::setScreenFrame(320.9f, 460.0f);
    Metric::init();
    // Cleared right after init, so the 320 and 460 found below can only have been taken during
    // init.
    MetricNative::setScreenFrame(0.0f, 0.0f);
    ASSERT_NE(Metric::getSingleton(), nullptr);
    CJson::Ptr tree = CJson::Parse(Metric::getSingleton()->getHeader());
    ASSERT_TRUE(CJson::IsObject(tree.get()));
    EXPECT_EQ(cJSON_GetArraySize(tree.get()), 18);
    EXPECT_STREQ(CJson::FindMember(tree.get(), "os")->valuestring, "linux");
    EXPECT_EQ(CJson::FindMember(tree.get(), "screen_width")->valueint, 320);
    EXPECT_EQ(CJson::FindMember(tree.get(), "screen_height")->valueint, 460);
    // The header stays as it was made, whatever changes on the device.
    const std::string strHeader = Metric::getSingleton()->getHeader();
    MetricNative::setScreenFrame(1024.0f, 768.0f);
    EXPECT_EQ(Metric::getSingleton()->getHeader(), strHeader);
    MetricNative::setScreenFrame(0.0f, 0.0f);
    Metric::destroy();
    EXPECT_EQ(Metric::getSingleton(), nullptr);
    // Destroying Metric takes the MetricNative singleton with it.
    EXPECT_EQ(MetricNative::getSingleton(), nullptr);
}
} // namespace
