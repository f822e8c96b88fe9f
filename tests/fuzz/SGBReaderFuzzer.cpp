// libFuzzer target over the layout reader (built with clang by tools/fuzz_layouts.sh).
#include "tests/extensions/fuzz/SGBReaderFuzzEntry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    sgb_fuzz::ReadLayoutOnce(pData, uSize);
    return 0;
}
