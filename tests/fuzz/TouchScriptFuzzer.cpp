// Scripted touch files.
#include "sg2d/platform/SGTouchScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    sg2d::SGTouchScript script;
    std::string strError;
    (void)script.parse(FuzzSupport::Text(pData, uSize), strError);
    return 0;
}
