// libFuzzer target over the layout reader.
#include <cstddef>
#include <cstdint>

#include "tests/extensions/fuzz/SGBReaderFuzzEntry.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    // ReadLayoutOnce swaps in its own silent log sink, so the reader's messages are not counted;
    // the outcome is counted here instead.
    FuzzSupport::Count(sgb_fuzz::ReadLayoutOnce(pData, uSize) == 1 ? "read" : "refused");
    return 0;
}
