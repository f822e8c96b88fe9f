/*
 * Feeds broken layouts to the reader and expects the structure check to refuse each one before a
 * member is bound or a load event is sent. A case pairs a byte builder with the offset and cause
 * that the single log line must give. Most cases are joined by hand from shared byte pieces, so
 * their offsets follow from the lengths of those pieces. The last test reads the deepest nesting
 * still allowed.
 */
#include "extensions/SGBReader/SGBDecoder.h"
#include "extensions/SGBReader/SGBEncoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sgb_test;

namespace
{
typedef std::vector<uint8_t> Bytes;

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes bytes;
    for (const Bytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// Magic and version 3.
const Bytes kHeader = {'i', 'b', 'g', 's', 0x04};
// One cached string, "SGNode".
const Bytes kStrings = {0x02, 0x00, 0x06, 'S', 'G', 'N', 'o', 'd', 'e'};
// No sequence, no auto-play.
const Bytes kNoSequences = {0x01, 0x02};
// A root "SGNode" with no member and no timelines.
const Bytes kRootStart = {0x01, 0x01, 0x01};

struct RefusalCase
{
    const char* name;
    // Called in the test body, so a failure inside LayoutBytes counts against its own case.
    std::function<Bytes()> bytes;
    size_t uOffset;
    const char* szCause;
};

class SGBStructureCheckTest : public SGBReaderTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SGBStructureCheckTest, RefusesTheFileWithOneLineAndMakesNoNode)
{
    const RefusalCase& c = GetParam();
    StubBinding* pOwner = StubBinding::create();
    StubBinding* pDefaults = StubBinding::create();
    EXPECT_EQ(nullptr, Read(c.bytes(), pOwner, pDefaults));
    EXPECT_EQ(std::vector<std::string>{"SG2D: SGBReader::checkStructure(): refused layout at byte " +
                                       std::to_string(c.uOffset) + ": " + c.szCause},
              LogLines());
    EXPECT_TRUE(pOwner->members.empty());
    EXPECT_TRUE(pDefaults->members.empty());
    EXPECT_TRUE(pDefaults->events.empty());
}

// A chain of nDepth nodes, the root included. Each node starts 6 bytes after its parent, and the
// root follows 16 bytes of header, strings and sequences, so the 65th starts at 16 + 64 * 6 = 400.
Bytes Nested(int nDepth)
{
    SGBDocument document;
    SGBDocNode* pNode = &document.root;
    pNode->strClass = "SGNode";
    for (int i = 1; i < nDepth; ++i)
    {
        // Each children vector gets a single element, so no later insertion moves the node pNode
        // points to.
        pNode = &pNode->children.emplace_back();
        pNode->strClass = "SGNode";
    }
    return SGBEncoder::encode(document);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SGBStructureCheckTest,
    ::testing::Values(
        RefusalCase{"Truncated",
                    []
                    {
                        Bytes bytes = LayoutBytes("node SGNode member owner \"m_p\" {\n    Integer tag 1\n}\n");
                        bytes.pop_back();
                        return bytes;
                    },
                    36, "read past the end of the data"},
        RefusalCase{"StringIndexOutsideTheCache",
                    [] {
                        return Concat({kHeader, {0x01}, kNoSequences, {0x01}});
                    },
                    8, "string index 0 outside the cache of 0"},
        RefusalCase{"StringCountAboveTheBytesLeft",
                    [] {
                        // A number n is stored as n + 1 in binary, after one zero bit fewer than
                        // it has digits, lowest bit of each byte first. Here ten zeros precede
                        // 10111101000, which is 1512, so the count is 1511.
                        return Concat({kHeader, {0x00, 0xF4, 0x02}, kStrings});
                    },
                    5, "string count 1511 above the bytes left"},
        RefusalCase{"StringLongerThanTheData",
                    [] {
                        // The length is two bytes, high byte first: 256, with one byte there.
                        return Concat({kHeader, {0x02, 0x01, 0x00, 'a'}});
                    },
                    8, "read past the end of the data"},
        RefusalCase{
            "PropertyTypeAbove26",
            [] {
                // The type starts at byte 21: 0x70 0x00 gives four zeros and 11100, which is 28,
                // so type 27.
                return Concat(
                    {kHeader, kStrings, kNoSequences, kRootStart, {0x02, 0x01, 0x70, 0x00, 0x01, 0x00, 0x01, 0x01}});
            },
            21, "property type 27 above 26"},
        RefusalCase{"ChildCountAboveTheBytesLeft",
                    [] {
                        return Concat({kHeader, kStrings, kNoSequences, kRootStart, {0x01, 0x01, 0x20, 0x00}});
                    },
                    21, "child count 31 above the bytes left"},
        RefusalCase{"NotFiniteFloat",
                    [] {
                        // 0x7F800000, low byte first, is infinity; the offset is that of the 0x05
                        // before it.
                        return Concat({kHeader, kStrings, {0x02, 0x05, 0x00, 0x00, 0x80, 0x7F, 0x01, 0x01, 0x02}});
                    },
                    15, "float that is not finite"},
        RefusalCase{"CodeOf64Zeros",
                    [] {
                        return Concat({kHeader, Bytes(8, 0x00), {0x01}, kStrings});
                    },
                    5, "unsigned integer code with 64 or more leading zeros"},
        RefusalCase{"NestedTooDeeply", [] { return Nested(65); }, 400, "nodes nested deeper than 64"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(SGBReaderTest, NodesNestedUpToTheLimitAreRead)
{
    SGNode* pRoot = Read(Nested(64));
    ASSERT_NE(nullptr, pRoot);
    EXPECT_TRUE(LogLines().empty());
}
} // namespace
