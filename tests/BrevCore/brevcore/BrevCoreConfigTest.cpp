#include "BrevCore/brevcore/BrevCoreConfig.h"

#include "BrevCore/brevcore/BrevCore.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/BrevCore/BrevTestSupport.h"

using BrevCoreLib::BrevCore;

namespace
{
// A core without workers: enough to hold the default header lines.
class BrevCoreConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrevCore::init(false, 0, "");
        m_config.appID = "0123456789abcdef01234567";
    }
    void TearDown() override { BrevCore::destroy(); }
    static const std::vector<std::string>& Lines() { return BrevCore::getSingleton()->getDefaultHeaders(); }

    BrevCoreConfig m_config;
};
} // namespace

TEST_F(BrevCoreConfigTest, DefaultsStandUntilTheBackEndSetsItsOwn)
{
    BrevCoreConfig config;
    EXPECT_TRUE(std::regex_match(config.baseUrl, std::regex("http://[^/]+:8080/v1")));
    EXPECT_TRUE(std::regex_match(config.appID, std::regex("[0-9a-f]{24}")));
    EXPECT_EQ(config.sessionToken, "");
    EXPECT_TRUE(config.headerMap.empty());
    EXPECT_EQ(config.caFile, BrevCore::kSystemCaFile);
    EXPECT_EQ(getBaseUrl(config), config.baseUrl);
}

TEST_F(BrevCoreConfigTest, TheSessionTokenLineComesAndGoesWithTheToken)
{
    const std::vector<std::string> plain = {"Accept:application/json", "Content-Type:application/json",
                                            "Vantari-App-Id:0123456789abcdef01234567"};
    ASSERT_TRUE(setupDefaultHeaders(m_config));
    EXPECT_EQ(Lines(), plain);

    m_config.sessionToken = "tok-1";
    ASSERT_TRUE(setupDefaultHeaders(m_config));
    std::vector<std::string> withToken = plain;
    withToken.push_back("Vantari-Session-Token:tok-1");
    EXPECT_EQ(Lines(), withToken);

    m_config.sessionToken.clear();
    ASSERT_TRUE(setupDefaultHeaders(m_config));
    EXPECT_EQ(Lines(), plain);
    EXPECT_EQ(m_config.headerMap.size(), 3u);
}

TEST_F(BrevCoreConfigTest, ANewApplicationIdReplacesTheOldLine)
{
    ASSERT_TRUE(setupDefaultHeaders(m_config));
    m_config.appID = "ffffffffffffffffffffffff";
    ASSERT_TRUE(setupDefaultHeaders(m_config));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Accept:application/json", "Content-Type:application/json",
                                                 "Vantari-App-Id:ffffffffffffffffffffffff"}));
}

struct RefusedCase
{
    const char* name;
    const char* appID;
    const char* token;
    const char* line;
};

class BrevCoreConfigRefusedTest : public BrevCoreConfigTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(BrevCoreConfigRefusedTest, LeavesTheHeadersAsTheyWere)
{
    ASSERT_TRUE(setupDefaultHeaders(m_config));
    std::vector<std::string> before = Lines();
    m_config.appID = GetParam().appID;
    m_config.sessionToken = GetParam().token;
    BrevTest::CDiagCapture diag;
    EXPECT_FALSE(setupDefaultHeaders(m_config));
    EXPECT_EQ(diag.Snapshot(), std::vector<std::string>{GetParam().line});
    EXPECT_EQ(Lines(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BrevCoreConfigRefusedTest,
    ::testing::Values(RefusedCase{"EmptyApplicationId", "", "",
                                  "setupDefaultHeaders(): no default headers set: empty application id\n"},
                      RefusedCase{"LineBreakInTheToken", "abc", "tok\r\nX-Admin:1",
                                  "setupDefaultHeaders(): no default headers set: line break in a header value\n"},
                      RefusedCase{"LineBreakInTheApplicationId", "abc\nX:1", "",
                                  "setupDefaultHeaders(): no default headers set: line break in a header value\n"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });
