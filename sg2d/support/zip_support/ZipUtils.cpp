/*
 * Inflates gzip files and SGZ containers through zlib into malloc buffers handed to the caller. A
 * gzip file is read piece by piece into a growing buffer, since its final size is not known
 * beforehand. A SGZ container states its size in the header, so the buffer is allocated once,
 * after the header fields have been checked. The SGZ file variant only loads the bytes and passes
 * them on to the in-memory one. *pOut is set to null first and filled only on success.
 */
#include "sg2d/support/zip_support/ZipUtils.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sgMacros.h"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace sg2d
{
namespace
{
const unsigned int kFirstGZipChunk = 0x80000;
const unsigned long kSGZHeaderLength = 16;
// Deflate never shrinks data by more than this factor: a larger length in a header cannot be true.
const unsigned long kMaxDeflateRatio = 1032;

// Builds the value from the most significant byte down: bytes 01 02 give 0x0102, whatever the byte
// order of the machine.
unsigned long ReadBigEndian(const unsigned char* pBytes, int nBytes)
{
    unsigned long nValue = 0;
    for (int i = 0; i < nBytes; ++i)
        nValue = (nValue << 8) | pBytes[i];
    return nValue;
}

// Returns -1 so that each check can log and fail in one statement.
int RefuseSGZ(const char* szSource, const char* szReason)
{
    SGLog("ZipUtils::sgInflateSGZFile(): refused %s: %s", szSource, szReason);
    return -1;
}
} // namespace

int ZipUtils::sgInflateGZipFile(const char* szPath, unsigned char** pOut)
{
    SGAssert(pOut);
    *pOut = nullptr;
    gzFile file = gzopen(szPath, "rb");
    if (file == nullptr)
    {
        SGLog("ZipUtils::sgInflateGZipFile(): cannot open %s", szPath);
        return -1;
    }
    unsigned int nChunk = kFirstGZipChunk;
    size_t nBufferSize = nChunk;
    size_t nTotal = 0;
    unsigned char* pBuffer = static_cast<unsigned char*>(std::malloc(nBufferSize));
    bool bFailed = pBuffer == nullptr;
    while (!bFailed)
    {
        const int nRead = gzread(file, pBuffer + nTotal, nChunk);
        if (nRead < 0)
            bFailed = true;
        if (nRead <= 0)
            break;
        nTotal += static_cast<size_t>(nRead);
        // A read shorter than requested means the end of the data or an error; gzerror below tells
        // which.
        if (static_cast<unsigned int>(nRead) < nChunk)
            break;
        // Bounds the total so that it fits the int returned: chunks run from 2^19 to 2^29 bytes,
        // together just under 2^30. Data that fills the last of them fails.
        bFailed = nChunk > INT_MAX / 4;
        nChunk *= 2;
        // Adds exactly the next chunk: 512 KB becomes 1.5 MB, with 512 KB filled and 1 MB free for
        // the next read.
        nBufferSize += nChunk;
        unsigned char* pGrown = bFailed ? nullptr : static_cast<unsigned char*>(std::realloc(pBuffer, nBufferSize));
        bFailed = pGrown == nullptr;
        // A failed realloc leaves the old block allocated, so pBuffer keeps it for the free below.
        if (pGrown)
            pBuffer = pGrown;
    }
    // A short read also ends a file that breaks off: zlib reports that as an error after the fact.
    int nError = Z_OK;
    // Must come before gzclose, which destroys the state that holds the error.
    gzerror(file, &nError);
    gzclose(file);
    if (bFailed || nError != Z_OK)
    {
        SGLog("ZipUtils::sgInflateGZipFile(): cannot inflate %s", szPath);
        std::free(pBuffer);
        return -1;
    }
    *pOut = pBuffer;
    return static_cast<int>(nTotal);
}

int ZipUtils::sgInflateSGZFile(const char* szPath, unsigned char** pOut)
{
    SGAssert(pOut);
    *pOut = nullptr;
    unsigned long nLength = 0;
    // This owns the compressed bytes and frees them with delete[] on return; the result is a
    // separate malloc block.
    std::unique_ptr<unsigned char[]> pData(SGFileUtils::sharedFileUtils()->getFileData(szPath, "rb", &nLength));
    if (pData == nullptr || nLength == 0)
        return RefuseSGZ(szPath, "missing or empty");
    return sgInflateSGZData(pData.get(), nLength, szPath, pOut);
}

int ZipUtils::sgInflateSGZData(const unsigned char* pData, unsigned long nLength, const char* szSource,
                               unsigned char** pOut)
{
    SGAssert(pOut);
    *pOut = nullptr;
    if (pData == nullptr || nLength < kSGZHeaderLength)
        return RefuseSGZ(szSource, "shorter than the header");
    if (ReadBigEndian(pData, 4) != 0x53475A21)
        return RefuseSGZ(szSource, "not a SGZ container");
    if (ReadBigEndian(pData + 4, 2) != 0)
        return RefuseSGZ(szSource, "unknown compression type");
    if (ReadBigEndian(pData + 6, 2) >= 3)
        return RefuseSGZ(szSource, "unknown version");
    const unsigned long nExpected = ReadBigEndian(pData + 12, 4);
    const unsigned long nCompressed = nLength - kSGZHeaderLength;
    // Checked before allocating, so a false length cannot demand a huge buffer: 100 compressed
    // bytes allow at most 100 × 1032 + 64 = 103264.
    if (nExpected > INT_MAX || nExpected > nCompressed * kMaxDeflateRatio + 64)
        return RefuseSGZ(szSource, "the uncompressed length cannot be true");
    // malloc(0) may return null, which would look like a lack of memory, so an empty result still
    // gets one byte.
    unsigned char* pBuffer = static_cast<unsigned char*>(std::malloc(nExpected ? nExpected : 1));
    if (pBuffer == nullptr)
        return RefuseSGZ(szSource, "out of memory");
    // Passes the buffer's capacity in and receives the length written, which must equal the
    // header's; a shorter stream is refused too.
    uLongf nInflated = nExpected;
    if (uncompress(pBuffer, &nInflated, pData + kSGZHeaderLength, nCompressed) != Z_OK || nInflated != nExpected)
    {
        std::free(pBuffer);
        return RefuseSGZ(szSource, "the data does not inflate to the length in the header");
    }
    *pOut = pBuffer;
    return static_cast<int>(nExpected);
}
} // namespace sg2d
