// Scripted touch files.
#include "sg2d/platform/SGTouchScript.h"

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    sg2d::SGTouchScript script;
    std::string strError;
    if (!script.parse(FuzzSupport::Text(pData, uSize), strError))
        FuzzSupport::Count(strError);
    return 0;
}
