#pragma once

namespace sg2d
{
// The decompressors of compressed texture files. Each returns the decompressed length with the bytes in *pOut
// (allocated with malloc; the caller frees them), or -1 with *pOut null.
class ZipUtils
{
public:
    // A gzip file, read in chunks that double (the first one 512 KB). A truncated or damaged file fails.
    static int sgInflateGZipFile(const char* szPath, unsigned char** pOut);
    // A SGZ container: "SGZ!", compression type 0 (zlib), a version below 3 and the uncompressed length, all
    // big-endian, then a zlib stream that must inflate to exactly that length.
    static int sgInflateSGZFile(const char* szPath, unsigned char** pOut);
    // The same container already in memory; szSource names it in the log.
    static int sgInflateSGZData(const unsigned char* pData, unsigned long nLength, const char* szSource,
                                unsigned char** pOut);
};
} // namespace sg2d
