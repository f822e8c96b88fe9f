/*
 * These tests check SHA-256 and the HMAC built on it against published vectors. Each message is
 * hashed in one call and again in pieces through Update and Finalize, and both ways must agree.
 * The HMAC object takes its key once and can then compute any number of codes.
 */
#include "KeloFramework/classes/core/CSHA256.h"

#include "KeloFramework/classes/core/CHmacSHA256.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The unnamed namespace matters: the MD5 tests define a different global SDigestCase, and two such
// global types in one program would break the one-definition rule.
struct SDigestCase
{
    const char* szName;
    std::string strInput;
    const char* szDigest;
};

// FIPS 180-4 examples and NIST's one-million-"a" message.
const SDigestCase kDigestCases[] = {
    {"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"MillionA", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

class CSHA256Test : public testing::TestWithParam<SDigestCase>
{
};

TEST_P(CSHA256Test, DigestOfTheWholeText)
{
    EXPECT_EQ(CSHA256::ToHex(CSHA256::Hash(GetParam().strInput)), GetParam().szDigest);
}

TEST_P(CSHA256Test, PiecesOfAnySizeGiveTheSameDigest)
{
    const std::string& strInput = GetParam().strInput;
    // The sizes 63, 64 and 65 lie around the 64-byte block, so pieces end just before, on and just
    // after its boundary.
    for (size_t nPiece : {1u, 3u, 63u, 64u, 65u})
    {
        // Leaves out sizes 1 and 3 for the million-byte message, which would take a million and
        // some 333,000 updates.
        if (nPiece < 63 && strInput.size() > 1000)
            continue;
        CSHA256 sha;
        // For the empty message the loop body never runs, so Finalize is tested without any
        // Update; substr shortens the last piece.
        for (size_t i = 0; i < strInput.size(); i += nPiece)
            sha.Update(std::string_view(strInput).substr(i, nPiece));
        EXPECT_EQ(CSHA256::ToHex(sha.Finalize()), GetParam().szDigest) << nPiece;
    }
}

INSTANTIATE_TEST_SUITE_P(Nist, CSHA256Test, testing::ValuesIn(kDigestCases),
                         [](const testing::TestParamInfo<SDigestCase>& info) { return info.param.szName; });

struct SHmacCase
{
    const char* szName;
    // Keys of 20, 4 and 25 bytes are zero-padded to the 64-byte block, while the one of 131 bytes
    // is hashed first, as HMAC requires.
    std::string strKey;
    std::string strData;
    const char* szMac;
};

// RFC 4231 test cases 1, 2, 4 and 6.
const SHmacCase kHmacCases[] = {
    {"ShortKey", std::string(20, '\x0b'), "Hi There",
     "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
    {"TextKey", "Jefe", "what do ya want for nothing?",
     "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    {"CountingKey",
     "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
     std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
    {"KeyLongerThanABlock", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
     "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
};

class CHmacSHA256Test : public testing::TestWithParam<SHmacCase>
{
};

TEST_P(CHmacSHA256Test, MacOfTheRfcVectors)
{
    const CHmacSHA256 hmac(GetParam().strKey);
    EXPECT_EQ(CSHA256::ToHex(hmac.Compute(GetParam().strData)), GetParam().szMac);
    // A second call must give the same code, so Compute may not leave anything behind from the
    // first message.
    EXPECT_EQ(CSHA256::ToHex(hmac.Compute(GetParam().strData)), GetParam().szMac); // the key is reused
}

INSTANTIATE_TEST_SUITE_P(Rfc4231, CHmacSHA256Test, testing::ValuesIn(kHmacCases),
                         [](const testing::TestParamInfo<SHmacCase>& info) { return info.param.szName; });
} // namespace
