// The key-value store's file (scrambled or plain) and the user defaults' file: unscrambled, then read as the
// stored text's JSON object of texts. Whatever texts were read are written again as the store writes them (markers
// escaped, scrambled) and must read back the same.
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloStoredText.h"

#include <cstdlib>

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    const std::string strFile = FuzzSupport::Text(pData, uSize);
    std::string strPlain;
    DecryptString(strFile, strPlain);
    KeloStringMap values;
    if (ParseStoredTextJson(strPlain, values))
    {
        std::string strJson = PrintStoredTextJson(values);
        EscapeMarkersInJson(strJson);
        std::string strScrambled;
        EncryptString(strJson, strScrambled);
        std::string strBack;
        DecryptString(strScrambled, strBack);
        KeloStringMap again;
        if (strBack != strJson || !ParseStoredTextJson(strBack, again) || again != values)
            std::abort();
    }
    KeloStringMap defaults;
    (void)ParseStoredTextJson(strFile, defaults);
    return 0;
}
