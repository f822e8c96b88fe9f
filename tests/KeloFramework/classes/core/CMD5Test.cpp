/*
 * These tests check an MD5 implementation against known digests, both through the one-call
 * GetMD5Hex and through the incremental CMD5 object. The object takes bytes through Update, is
 * closed by Finalize and only then gives its digest as hex. The later tests hold it to that order:
 * no digest before closing, no effect from closing twice, and no input accepted afterwards.
 */
#include "KeloFramework/classes/core/CMD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/KeloFramework/LogCapture.h"

struct SDigestCase
{
    const char* name;
    // A std::string with its own length, so that a case can carry bytes past a zero.
    std::string strInput;
    const char* szDigest;
};

void PrintTo(const SDigestCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

class CMD5DigestTest : public testing::TestWithParam<SDigestCase>
{
};

// Padding adds at least nine bytes, one marker and an eight-byte length. So 55 bytes fill one
// 64-byte block exactly while 56 need a second, and likewise 119 fill two while 120 need a third.
TEST_P(CMD5DigestTest, GivesTheDigestInLowerCaseHex)
{
    EXPECT_EQ(GetMD5Hex(GetParam().strInput), GetParam().szDigest);
}

// The test suite of RFC 1321, then the padding boundaries around 56 and 64 bytes and bytes past a zero.
const SDigestCase kDigestCases[] = {
    {"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"A", "a", "0cc175b9c0f1b6a831c399e269772661"},
    {"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"MessageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"AlphaNumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"Digits80", "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {"Length55", std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
    {"Length56", std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
    {"Length57", std::string(57, 'x'), "693037871c4a9d3d8685018905cb530a"},
    {"Length63", std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
    {"Length64", std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    {"Length65", std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
    {"Length119", std::string(119, 'x'), "ab347a5f68c8a443cfcddc633f12c24f"},
    {"Length120", std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5"},
    {"EmbeddedZero", std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    {"TimeInSeconds", "1700000000", "24920decf83f6960b80f737a28eeafc1"},
};
INSTANTIATE_TEST_SUITE_P(Rfc1321, CMD5DigestTest, testing::ValuesIn(kDigestCases),
                         [](const testing::TestParamInfo<SDigestCase>& info) { return info.param.name; });

TEST(CMD5Test, UnevenPiecesGiveTheDigestOfTheWhole)
{
    // One million 'a' fed in pieces that start and end everywhere in a block.
    const std::string strChunk(1000, 'a');
    const auto* pBytes = reinterpret_cast<const unsigned char*>(strChunk.data());
    CMD5 md5;
    size_t nFed = 0;
    // Piece lengths run 0, 13, 104, 741, 200 and so on. The modulus keeps them below 1000, so a
    // read never passes the end of strChunk, and the first piece tests an empty update.
    for (size_t nPiece = 0; nFed < 1000000; nPiece = (nPiece * 7 + 13) % 1000)
    {
        // Cuts the last piece so that exactly one million bytes are fed.
        const size_t nLength = std::min(nPiece, size_t(1000000) - nFed);
        md5.Update(pBytes, nLength);
        nFed += nLength;
    }
    // A null pointer is allowed with length zero and must leave the digest unchanged.
    md5.Update(nullptr, 0);
    md5.Finalize();
    EXPECT_EQ(md5.HexDigest(), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(CMD5Test, DigestIsEmptyUntilFinalizedAndFinalizeRunsOnce)
{
    CMD5 md5;
    md5.Update(reinterpret_cast<const unsigned char*>("abc"), 3);
    EXPECT_EQ(md5.HexDigest(), "");
    md5.Finalize();
    // Padding a second time would change the digest.
    md5.Finalize();
    EXPECT_EQ(md5.HexDigest(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(CMD5Test, InputAfterFinalizeIsRefused)
{
    CLogCapture capture;
    // This constructor hashes the text and finalizes at once, so the object is already closed when
    // Update is called.
    CMD5 md5(std::string("abc"));
    md5.Update(reinterpret_cast<const unsigned char*>("def"), 3);
    EXPECT_EQ(md5.HexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{"ERROR: CMD5::Update(): digest already finalized: 3 bytes ignored"}));
}
