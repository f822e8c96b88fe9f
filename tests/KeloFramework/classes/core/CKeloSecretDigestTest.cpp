/*
 * Checks secret digests against known PBKDF2 values and checks which stored forms are accepted.
 * Make() writes four fields separated by "$": the scheme, the iteration count, the salt in hex and
 * the digest in hex; Verify() works from those fields. The iteration count for new digests is
 * shared by the whole class, so the tests that change it set it back to kDefaultIterations.
 */
#include "KeloFramework/classes/core/CKeloSecretDigest.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SPbkdf2Case
{
    const char* szName;
    const char* szSecret;
    const char* szSalt;
    int nIterations;
    const char* szDigest;
};

// The first 32 bytes of RFC 7914's PBKDF2-HMAC-SHA256 vector and of the widely published "password"/"salt" ones.
const SPbkdf2Case kPbkdf2Cases[] = {
    {"Rfc7914", "passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
    {"OneIteration", "password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"TwoIterations", "password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
    {"ManyIterations", "password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
};

class CKeloSecretDigestVectorTest : public testing::TestWithParam<SPbkdf2Case>
{
};

TEST_P(CKeloSecretDigestVectorTest, Pbkdf2GivesThePublishedBlock)
{
    const SPbkdf2Case& c = GetParam();
    EXPECT_EQ(CSHA256::ToHex(CKeloSecretDigest::Pbkdf2(c.szSecret, c.szSalt, c.nIterations)), c.szDigest);
    // With the salt and the count given, the stored form is fully determined: the salt "salt"
    // appears as its hex bytes 73616c74.
    EXPECT_EQ(CKeloSecretDigest::Make(c.szSecret, c.szSalt, c.nIterations),
              std::string("pbkdf2-sha256$") + std::to_string(c.nIterations) + "$73616c74$" + c.szDigest);
}

INSTANTIATE_TEST_SUITE_P(Published, CKeloSecretDigestVectorTest, testing::ValuesIn(kPbkdf2Cases),
                         [](const testing::TestParamInfo<SPbkdf2Case>& info) { return info.param.szName; });

TEST(CKeloSecretDigestTest, ADefaultDigestHasTenThousandIterationsAndARandomSalt)
{
    const std::string strStored = CKeloSecretDigest::Make("open sesame");
    ASSERT_EQ(strStored.rfind("pbkdf2-sha256$10000$", 0), 0u);
    // The 20 characters of the prefix, 32 hex digits for a salt of 16 bytes, one "$" and 64 hex
    // digits for a digest of 32 bytes make 117.
    EXPECT_EQ(strStored.size(), std::string("pbkdf2-sha256$10000$").size() + 32 + 1 + 64);
    EXPECT_TRUE(CKeloSecretDigest::Verify("open sesame", strStored));
}

TEST(CKeloSecretDigestTest, AStoredFormAcceptsItsSecretOnly)
{
    CKeloSecretDigest::SetIterations(20);
    const std::string strStored = CKeloSecretDigest::Make("open sesame");
    // The default is back before the checks, so Verify() has to use the 20 stored in the text and
    // not the count in use.
    CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
    EXPECT_TRUE(CKeloSecretDigest::Verify("open sesame", strStored));
    EXPECT_FALSE(CKeloSecretDigest::Verify("open sesamE", strStored));
    EXPECT_FALSE(CKeloSecretDigest::Verify("", strStored));
    // Every digest has its own salt.
    CKeloSecretDigest::SetIterations(20);
    // Secret and count are the same as before, so only a new salt can make the two forms differ.
    EXPECT_NE(CKeloSecretDigest::Make("open sesame"), strStored);
    CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
}

TEST(CKeloSecretDigestTest, NewDigestsTakeTheIterationCountInUseAndOldOnesKeepTheirs)
{
    CKeloSecretDigest::SetIterations(5);
    const std::string strFew = CKeloSecretDigest::Make("x");
    CKeloSecretDigest::SetIterations(0);
    // A count below one is raised to 1 rather than refused.
    EXPECT_EQ(CKeloSecretDigest::GetIterations(), 1);
    CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
    EXPECT_EQ(strFew.rfind("pbkdf2-sha256$5$", 0), 0u);
    EXPECT_TRUE(CKeloSecretDigest::Verify("x", strFew));
}

struct SMalformedCase
{
    const char* szName;
    const char* szStored;
};

// The given salt and count keep this form the same on each run, whatever count is in use.
const std::string kGood = CKeloSecretDigest::Make("pw", "salt", 1);

// Apart from the cut "ShortDigest", the rows carry the real digest of "password" with the salt
// "salt" and one iteration, so just the named field is wrong. In "UpperCaseHex", 73616C74 stands
// for the same salt bytes, so the row fails only if capital hex digits are refused.
const SMalformedCase kMalformedCases[] = {
    {"Empty", ""},
    {"OtherScheme", "md5$1$73616c74$1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"NoIterations", "pbkdf2-sha256$$73616c74$1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"ZeroIterations", "pbkdf2-sha256$0$73616c74$1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"HugeIterations",
     "pbkdf2-sha256$99999999$73616c74$1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"OddSalt", "pbkdf2-sha256$1$73616c7$1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"UpperCaseHex", "pbkdf2-sha256$1$73616C74$1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"ShortDigest", "pbkdf2-sha256$1$73616c74$120fb6cf"},
    {"ExtraField", "pbkdf2-sha256$1$73616c74$1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af$"},
};

class CKeloSecretDigestMalformedTest : public testing::TestWithParam<SMalformedCase>
{
};

TEST_P(CKeloSecretDigestMalformedTest, IsNeverAccepted)
{
    // The secret has to be the one the digests belong to; with another one the rows would fail for
    // a wrong secret and prove nothing about the form.
    EXPECT_FALSE(CKeloSecretDigest::Verify("password", GetParam().szStored));
}

INSTANTIATE_TEST_SUITE_P(Forms, CKeloSecretDigestMalformedTest, testing::ValuesIn(kMalformedCases),
                         [](const testing::TestParamInfo<SMalformedCase>& info) { return info.param.szName; });

TEST(CKeloSecretDigestTest, TheWellFormedControlIsAccepted)
{
    EXPECT_TRUE(CKeloSecretDigest::Verify("pw", kGood));
    // The same text as in the malformed rows, but undamaged.
    EXPECT_TRUE(CKeloSecretDigest::Verify(
        "password", "pbkdf2-sha256$1$73616c74$1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"));
}
} // namespace
