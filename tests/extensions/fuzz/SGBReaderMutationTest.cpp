/*
 * Checks the layout reader against randomly damaged files. Two seed layouts are compiled from text
 * and must read cleanly as they are; then Mutate alters them in turn for a fixed number of runs.
 * Each mutant goes to SGBDecoder alone and to the full reader through ReadLayoutOnce, and the two
 * answers are compared. A crash in either ends the test program, so finishing the loop is part of
 * the check.
 */
#include "extensions/SGBReader/SGBDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/extensions/fuzz/SGBReaderFuzzEntry.h"
#include "tests/support/TestSupport.h"
#include "tools/sgbc/SGBCompiler.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

const std::filesystem::path kSeeds = TestSupport::SourceDir() / "tests/extensions/fuzz/seeds";

// The seed layouts, compiled.
std::vector<Bytes> CompiledSeeds()
{
    sgbc::SGBCompileContext context;
    context.strLayoutsDir = kSeeds.string();
    context.strSheetsDir = (TestSupport::SourceDir() / "art/sheets").string();
    std::vector<Bytes> seeds;
    for (const char* szName : {"everything.sgbt", "child.sgbt"})
    {
        std::ifstream in(kSeeds / szName, std::ios::binary);
        const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        sgbc::SGBCompiler::Result result = sgbc::SGBCompiler::compile(strText, szName, context);
        // The expectation does not stop the function, so a seed that fails to compile is reported
        // here and its bytes are still added.
        EXPECT_TRUE(result.bOk) << szName << ": " << (result.errors.empty() ? "" : result.errors[0]);
        seeds.push_back(result.bytes);
    }
    return seeds;
}

// One to four random changes: bit flips, bytes set to edge values, insertions, deletions, duplicated runs and a cut.
Bytes Mutate(Bytes bytes, std::mt19937& random)
{
    static const uint8_t kEdges[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFE, 0xFF};
    const int nChanges = std::uniform_int_distribution<int>(1, 4)(random);
    // An erase or a cut can empty the buffer, and size() - 1 would then wrap around, so the loop
    // ends early.
    for (int i = 0; i < nChanges && !bytes.empty(); ++i)
    {
        const size_t uAt = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 5)(random))
        {
        case 0:
            // Flips exactly one bit: with a shift of 3, 0x01 becomes 0x09.
            bytes[uAt] ^= static_cast<uint8_t>(1u << std::uniform_int_distribution<int>(0, 7)(random));
            break;
        case 1:
            bytes[uAt] = kEdges[std::uniform_int_distribution<size_t>(0, sizeof kEdges - 1)(random)];
            break;
        case 2:
            bytes.insert(bytes.begin() + static_cast<long>(uAt),
                         static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(random)));
            break;
        case 3:
        {
            // The run is clamped to the end of the buffer: with 10 bytes, uAt 8 and a drawn length
            // of 5, two bytes go.
            const size_t uLength =
                std::min<size_t>(bytes.size() - uAt, std::uniform_int_distribution<size_t>(1, 8)(random));
            bytes.erase(bytes.begin() + static_cast<long>(uAt), bytes.begin() + static_cast<long>(uAt + uLength));
            break;
        }
        case 4:
        {
            const size_t uLength =
                std::min<size_t>(bytes.size() - uAt, std::uniform_int_distribution<size_t>(1, 16)(random));
            // The run is copied out first, since a vector must not insert a range of its own
            // elements.
            const Bytes run(bytes.begin() + static_cast<long>(uAt), bytes.begin() + static_cast<long>(uAt + uLength));
            bytes.insert(bytes.begin() + static_cast<long>(uAt), run.begin(), run.end());
            break;
        }
        default:
            // Keeps only the bytes before uAt, so uAt 0 leaves an empty file.
            bytes.resize(uAt);
            break;
        }
    }
    return bytes;
}

TEST(SGBReaderMutationTest, EveryMutantIsReadOrRefused)
{
    const std::vector<Bytes> seeds = CompiledSeeds();
    for (const Bytes& seed : seeds)
        EXPECT_EQ(1, sgb_fuzz::ReadLayoutOnce(seed.data(), seed.size()));

    // The fixed seed makes a reported run number repeatable with the same standard library;
    // changing the draws in Mutate changes every later mutant.
    std::mt19937 random(20261212);
    int nRead = 0;
    int nRefused = 0;
    constexpr int kRuns = 1500;
    for (int i = 0; i < kRuns; ++i)
    {
        const Bytes mutant = Mutate(seeds[static_cast<size_t>(i) % seeds.size()], random);
        // The reader's answer agrees with the structure check alone: a file it refuses, the check refuses.
        sg2d::extension::SGBDocument document;
        sg2d::extension::SGBDecoder::Failure failure;
        const bool bWellFormed = sg2d::extension::SGBDecoder::decode(mutant.data(), mutant.size(), document, failure);
        const int nResult = sgb_fuzz::ReadLayoutOnce(mutant.data(), mutant.size());
        if (nResult == 1)
        {
            // The check goes one way only: a well-formed file may still be refused by the reader,
            // for reasons beyond its structure.
            EXPECT_TRUE(bWellFormed) << "run " << i;
        }
        (nResult == 1 ? nRead : nRefused) += 1;
    }
    RecordProperty("read", nRead);
    RecordProperty("refused", nRefused);
    // Both roads are taken.
    EXPECT_GT(nRead, 0);
    // Guards against a test that has stopped testing, for example if every mutant were refused at
    // once.
    EXPECT_GT(nRefused, 0);
}
} // namespace
