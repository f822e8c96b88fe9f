/*
 * Checks how SGBByteStream decodes bit-packed integers and the several forms of a float, and how
 * it fails. The parameterised tests feed a byte vector to a fresh stream, compare the value and
 * then check where the stream stands, since the next item is read from there. The plain tests
 * cover codes too long to accept and data that ends too early, after which the stream stays
 * failed.
 */
#include "extensions/SGBReader/SGBByteStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using sg2d::extension::SGBByteStream;

namespace
{
struct IntegerCase
{
    const char* name;
    std::vector<uint8_t> bytes;
    // Bits are taken from the lowest bit of each byte up: n zeros, a one, then n more bits give c.
    // Unsigned is c - 1; signed is c / 2 rounded down for odd c and -c / 2 for even c. Byte 0x04
    // starts with 0 0 1 0 0, so c = 4, giving 3 and -2.
    uint32_t uUnsigned;
    int32_t nSigned;
    size_t uNextByte; // where the next item starts
};

class SGBByteStreamIntegerTest : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(SGBByteStreamIntegerTest, DecodesBothWaysAndEndsOnAByteBoundary)
{
    const IntegerCase& c = GetParam();
    SGBByteStream unsignedStream(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.uUnsigned, unsignedStream.readUInt());
    EXPECT_EQ(c.uNextByte, unsignedStream.offset());
    EXPECT_EQ(0, unsignedStream.bit());
    SGBByteStream signedStream(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.nSigned, signedStream.readInt());
    EXPECT_FALSE(signedStream.failed());
}

// TwoBytes: 0x80 gives seven zeros and a one, 0x49 then gives 1 0 0 1 0 0 1, so c = 201: unsigned
// 200, signed 100. In the cut case the signed half is 2^31, which becomes INT32_MIN.
INSTANTIATE_TEST_SUITE_P(
    Codes, SGBByteStreamIntegerTest,
    ::testing::Values(IntegerCase{"One", {0x01, 0xFF}, 0, 0, 1}, IntegerCase{"Two", {0x02, 0xFF}, 1, -1, 1},
                      IntegerCase{"Six", {0x06, 0xFF}, 2, 1, 1}, IntegerCase{"Four", {0x04, 0xFF}, 3, -2, 1},
                      // 32 zeros, a one, then 32 bits 0..01: c = 2^32 + 1, cut to 32 bits.
                      IntegerCase{"LongerThan32BitsIsCut", {0, 0, 0, 0, 0x01, 0, 0, 0, 0x01}, 0, INT32_MIN, 9},
                      IntegerCase{"TwoBytes", {0x80, 0x49, 0xFF}, 200, 100, 2}),
    [](const ::testing::TestParamInfo<IntegerCase>& info) { return std::string(info.param.name); });

TEST(SGBByteStreamTest, RefusesOnlyCodesOf64OrMoreLeadingZeros)
{
    // 63 zeros and a one: a long value, cut to 32 bits; 64 zeros: refused where the code starts.
    std::vector<uint8_t> bytes(16, 0);
    // Bit 7 of byte 7 is bit 63 of the data, so 63 zeros come first; the 63 bits after it need
    // bytes 8 to 15.
    bytes[7] = 0x80;
    SGBByteStream longCode(bytes.data(), bytes.size());
    longCode.readUInt();
    EXPECT_FALSE(longCode.failed());

    std::vector<uint8_t> zeros(16, 0);
    zeros[8] = 0x01;
    SGBByteStream tooLong(zeros.data(), zeros.size());
    EXPECT_EQ(0u, tooLong.readUInt());
    EXPECT_TRUE(tooLong.failed());
    EXPECT_EQ(0u, tooLong.failureOffset());
    EXPECT_EQ("unsigned integer code with 64 or more leading zeros", tooLong.failureCause());
}

struct FloatCase
{
    const char* name;
    // The first byte picks the form: 0 to 3 stand for a fixed value, 4 is followed by a signed
    // integer code, 5 and 0xFF by four raw bytes, lowest first: 00 00 20 41 is 0x41200000, or 10.
    std::vector<uint8_t> bytes;
    float f;
};

class SGBByteStreamFloatTest : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(SGBByteStreamFloatTest, Decodes)
{
    const FloatCase& c = GetParam();
    SGBByteStream stream(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.f, stream.readFloat());
    EXPECT_EQ(c.bytes.size(), stream.offset());
    EXPECT_FALSE(stream.failed());
}

INSTANTIATE_TEST_SUITE_P(Types, SGBByteStreamFloatTest,
                         ::testing::Values(FloatCase{"Zero", {0x00}, 0.0f}, FloatCase{"One", {0x01}, 1.0f},
                                           FloatCase{"MinusOne", {0x02}, -1.0f}, FloatCase{"Half", {0x03}, 0.5f},
                                           FloatCase{"Integer", {0x04, 0x02}, -1.0f},
                                           FloatCase{"Raw", {0x05, 0x00, 0x00, 0x80, 0x3F}, 1.0f},
                                           FloatCase{"RawAnyTypeByte", {0xFF, 0x00, 0x00, 0x20, 0x41}, 10.0f}),
                         [](const ::testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

TEST(SGBByteStreamTest, EveryReadStaysInsideTheData)
{
    const std::vector<uint8_t> truncatedFloat = {0x05, 0x00, 0x00};
    SGBByteStream stream(truncatedFloat.data(), truncatedFloat.size());
    EXPECT_EQ(0.0f, stream.readFloat());
    EXPECT_TRUE(stream.failed());
    EXPECT_EQ("read past the end of the data", stream.failureCause());
    // Once failed, reads give zeros and never move.
    EXPECT_EQ(0u, stream.readByte());
    EXPECT_EQ(nullptr, stream.readBytes(1));

    // Sixteen zero bits are too few for the leading-zero refusal; here the data ends before a one
    // is found.
    const std::vector<uint8_t> zeros = {0x00, 0x00};
    SGBByteStream unfinished(zeros.data(), zeros.size());
    EXPECT_EQ(0u, unfinished.readUInt());
    EXPECT_TRUE(unfinished.failed());
}
} // namespace
