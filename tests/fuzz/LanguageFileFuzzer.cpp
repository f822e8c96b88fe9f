// Language files into a text table, and a lookup with arguments over what was read.
#include "classes/client/system/CLocalizationMgr.h"

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    CLocalizationMgr::TextTable table;
    if (CLocalizationMgr::ParseTextFile(FuzzSupport::Text(pData, uSize), "fuzz", table) && !table.empty())
        (void)CLocalizationMgr::LocalizeFormat(table.begin()->first.c_str(), {"%s2", "x"}, table);
    return 0;
}
