// Compressed data: SGZ containers and gzip bodies as the engine and the content download inflate them.
#include "classes/common/data/GameUtils.h"
#include "sg2d/support/zip_support/ZipUtils.h"

#include <cstdlib>

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    unsigned char* pOut = nullptr;
    (void)sg2d::ZipUtils::sgInflateSGZData(pData, uSize, "fuzz", &pOut);
    std::free(pOut);
    std::string strOut;
    (void)GameUtils::InflateGzip(FuzzSupport::Text(pData, uSize), strOut, 16u << 20);
    return 0;
}
