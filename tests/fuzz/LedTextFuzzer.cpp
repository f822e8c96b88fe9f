// LED bitmap strings and texts (other players' short names among them) into the board's parser and text builder.
// The input's first line is a bitmap string, the rest a text composed in a font made of that bitmap.
#include "classes/client/view/gui/framework/CBoardAnimation.h"
#include "classes/client/view/gui/framework/CBoardTextAnimation.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    const std::string strInput(reinterpret_cast<const char*>(pData), uSize);
    const size_t uBreak = strInput.find('\n');
    const std::string strBitmap = strInput.substr(0, uBreak);
    const std::string strText = uBreak == std::string::npos ? strInput : strInput.substr(uBreak + 1);
    CBoardTextAnimation::TFont font;
    font[0] = CBoardAnimation::ParseBitmap(strBitmap.c_str());
    for (int nCode : {32, 65, 97, 0xE9, 0xFFFD})
        font[nCode] = CBoardAnimation::ParseBitmap(strBitmap.c_str());
    CBoardTextAnimation text;
    text.SetText(strText, font);
    return 0;
}
