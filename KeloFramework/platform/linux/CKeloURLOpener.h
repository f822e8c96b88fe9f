#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Hands web addresses to the desktop's browser ("xdg-open URL", started without a shell) and escapes query values.
class CKeloURLOpener
{
public:
    // Runs a command given as its argument list; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& args)>;

    // The address as the browser gets it, or none when it does not form a URL: it must be ASCII and begin with a
    // scheme ("https:"); characters that a URL cannot hold (blanks, quotes, controls, a "%" that starts no escape)
    // are percent-encoded, everything else is kept.
    static std::optional<std::string> MakeURL(const char* szAddress);
    // Opens the address; an address that does not form a URL opens nothing. False when nothing was opened.
    static bool Open(const char* szAddress);
    // The text with every byte other than letters, digits and "-", ".", "_", "~" written as "%XX" (upper-case hex);
    // none when there is no text.
    static std::optional<std::string> EscapeQueryValue(const char* szText);

    // Replaces how the command is run (tests record it instead); an empty launcher restores the real one.
    static void SetLauncher(Launcher launcher);
};
