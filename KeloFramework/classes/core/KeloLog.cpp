#include "KeloFramework/classes/core/KeloLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace
{
// Messages carry texts from outside (other players' nicks and chat lines, server replies): a control character
// would start a forged line or drive the terminal, so each is written as an escape.
void AppendEscaped(std::string& strLine, const char* szText)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (const char* p = szText; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        const auto next = static_cast<unsigned char>(p[1]);
        // A C1 control character is two bytes in UTF-8.
        const bool bC1 = c == 0xC2 && next >= 0x80 && next <= 0x9F;
        if (!bC1 && c >= 0x20 && c != 0x7F)
        {
            strLine.push_back(static_cast<char>(c));
            continue;
        }
        const unsigned char code = bC1 ? next : c;
        p += bC1 ? 1 : 0;
        if (code == '\n' || code == '\r' || code == '\t')
            strLine.append(code == '\n' ? "\\n" : code == '\r' ? "\\r" : "\\t");
        else
            strLine.append(bC1 ? "\\u00" : "\\x").append({kHex[code >> 4], kHex[code & 0x0F]});
    }
}
} // namespace

void LogMessage(const char* szLevel, const char* szFormat, ...)
{
    char szBuffer[4096];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szBuffer, sizeof(szBuffer), szFormat, args);
    va_end(args);
    // One write per line, the newline included, so that a cut message still ends its line and lines of other
    // threads are never glued into it.
    std::string strLine = std::string(szLevel ? szLevel : "") + ": ";
    AppendEscaped(strLine, szBuffer);
    strLine.push_back('\n');
    std::fwrite(strLine.data(), 1, strLine.size(), stdout);
}

KeloLogFunc g_pLogFunc = LogMessage;
