/*
 * Turns an address into a URL fit for a command argument and passes it to xdg-open. Open sends
 * every address through MakeURL first, so the launcher sees only ASCII text with one of the
 * allowed schemes. The launcher is one shared object, empty by default, in which case
 * CKeloProcessLauncher starts the command.
 */
#include "KeloFramework/platform/linux/CKeloURLOpener.h"

#include "BrevCore/brevcore/BrevEscape.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloProcessLauncher.h"

#include <cstring>
#include <strings.h>

namespace
{
CKeloURLOpener::Launcher& CurrentLauncher()
{
    static CKeloURLOpener::Launcher launcher;
    return launcher;
}

bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(unsigned char c)
{
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters a URL holds as they are: unreserved, general and sub-delimiters.
bool IsUrlCharacter(unsigned char c)
{
    // strchr also finds the terminating zero of its list, so without the test for '\0' that byte
    // would count as a URL character.
    return IsAsciiLetter(c) || IsAsciiDigit(c) || (c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr);
}

// Web pages and mail only: another scheme (file:, smb:, a handler some application registered) would let a link
// open local files or start programs. The scheme also keeps the URL from reading as an option of the command.
bool StartsWithAllowedScheme(const char* szAddress)
{
    for (const char* szScheme : {"http:", "https:", "mailto:"})
        if (strncasecmp(szAddress, szScheme, std::strlen(szScheme)) == 0)
            return true;
    return false;
}
} // namespace

std::optional<std::string> CKeloURLOpener::MakeURL(const char* szAddress)
{
    if (szAddress == nullptr || !StartsWithAllowedScheme(szAddress))
        return std::nullopt;
    static const char kHex[] = "0123456789ABCDEF";
    std::string strUrl;
    // Read as unsigned, so that bytes from 0x80 up compare as such and the shifts below stay
    // within kHex.
    for (const auto* p = reinterpret_cast<const unsigned char*>(szAddress); *p != '\0'; ++p)
    {
        if (*p >= 0x80)
            return std::nullopt;
        // The tests stop at the first failure: for a "%" at the end, p[1] is the terminator and
        // p[2] is never read. "%20" is thus kept, while "100%" becomes "100%25".
        const bool bEscape = *p == '%' && IsHexDigit(p[1]) && IsHexDigit(p[2]);
        if (IsUrlCharacter(*p) || bEscape)
        {
            strUrl += static_cast<char>(*p);
            continue;
        }
        strUrl += '%';
        // High half first: a blank, 0x20, gives "2" and "0", hence "%20".
        strUrl += kHex[*p >> 4];
        strUrl += kHex[*p & 0x0F];
    }
    return strUrl;
}

bool CKeloURLOpener::Open(const char* szAddress)
{
    const std::optional<std::string> url = MakeURL(szAddress);
    if (!url)
    {
        g_pLogFunc("WARN", "CKeloURLOpener::Open(): not a URL: %s", szAddress ? szAddress : "(null)");
        return false;
    }
    const std::vector<std::string> args = {"xdg-open", *url};
    return CurrentLauncher() ? CurrentLauncher()(args) : CKeloProcessLauncher::Launch(args);
}

std::optional<std::string> CKeloURLOpener::EscapeQueryValue(const char* szText)
{
    if (szText == nullptr)
    {
        g_pLogFunc("ERROR", "CKeloURLOpener::EscapeQueryValue(): no text");
        return std::nullopt;
    }
    return BrevCoreLib::percentEncode(szText);
}

void CKeloURLOpener::SetLauncher(Launcher launcher)
{
    CurrentLauncher() = std::move(launcher);
}
