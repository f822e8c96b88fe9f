/*
 * Checks that gzipDeflate writes one complete gzip stream, by inflating its output with zlib
 * itself and comparing the result with the input body.
 */
#include "BrevCore/curlworker/GzipDeflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace
{
std::string Inflate(const std::string& compressed)
{
    z_stream strm{};
    // 31 is 15 + 16: the largest window, with a gzip wrapper required, so a raw or zlib stream
    // fails.
    EXPECT_EQ(inflateInit2(&strm, 31), Z_OK);
    std::string out;
    char buffer[16384];
    strm.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    strm.avail_in = static_cast<uInt>(compressed.size());
    int ret = Z_OK;
    // Truncated input ends the loop too: inflate then returns Z_BUF_ERROR, not Z_OK.
    while (ret == Z_OK)
    {
        strm.next_out = reinterpret_cast<Bytef*>(buffer);
        strm.avail_out = sizeof(buffer);
        ret = inflate(&strm, Z_NO_FLUSH);
        out.append(buffer, sizeof(buffer) - strm.avail_out);
    }
    EXPECT_EQ(ret, Z_STREAM_END);
    // Bytes left over would mean data after the gzip trailer.
    EXPECT_EQ(strm.avail_in, 0u);
    inflateEnd(&strm);
    return out;
}

struct DeflateCase
{
    // Becomes part of the test's name, so it must be unique and hold no spaces.
    const char* name;
    std::string body;
};

std::string Random(size_t size)
{
    // The fixed seed gives the same bytes on every run.
    std::mt19937 generator(11);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator());
    return bytes;
}

class GzipDeflateTest : public ::testing::TestWithParam<DeflateCase>
{
};
} // namespace

TEST_P(GzipDeflateTest, InflatesBackToExactlyTheBody)
{
    std::string compressed;
    ASSERT_TRUE(BrevCoreLib::gzipDeflate(GetParam().body, compressed));
    // A 10-byte header plus an 8-byte trailer; stopping here also protects the indexing below.
    ASSERT_GE(compressed.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(compressed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(compressed[1]), 0x8b);
    EXPECT_EQ(Inflate(compressed), GetParam().body);
}

// The explicit length 4 keeps the zero bytes; 100000 bytes need at least seven 16384-byte passes
// in Inflate.
INSTANTIATE_TEST_SUITE_P(Bodies, GzipDeflateTest,
                         ::testing::Values(DeflateCase{"Empty", ""}, DeflateCase{"Short", "{}"},
                                           DeflateCase{"Repetitive", std::string(4096, 'a')},
                                           DeflateCase{"WithZeroBytes", std::string("a\0b\0", 4)},
                                           DeflateCase{"Incompressible", Random(100000)}),
                         [](const ::testing::TestParamInfo<DeflateCase>& info) { return info.param.name; });
