// Typed and received texts through the text inputs' character filter: every mode keeps only whole, well-formed
// characters, and filtering twice changes nothing.
#include "classes/client/view/gui/textinput/CTextFilter.h"

#include <cstdlib>

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    const std::string strText = FuzzSupport::Text(pData, uSize);
    for (int nMode = 0; nMode <= CTextFilter::kModeAny; ++nMode)
    {
        const std::string strFiltered = CTextFilter::Filter(strText, nMode);
        for (size_t uPos = 0; uPos < strFiltered.size();)
        {
            uint32_t uCode = 0;
            const size_t uLength = CTextFilter::ReadChar(strFiltered, uPos, uCode);
            if (uLength == 0)
                std::abort();
            uPos += uLength;
        }
        if (CTextFilter::Filter(strFiltered, nMode) != strFiltered)
            std::abort();
        if (!strFiltered.empty() && CTextFilter::DropLastChar(strFiltered).size() >= strFiltered.size())
            std::abort();
    }
    return 0;
}
