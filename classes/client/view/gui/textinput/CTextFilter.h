#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The character filter of the text inputs. Texts are UTF-8 from outside (typed, pasted, other players'): they
// are walked whole character by whole character, and bytes that start no well-formed character are dropped.
class CTextFilter
{
public:
    enum EMode
    {
        kModeLetters = 0,      // ASCII letters
        kModeName = 1,         // letters, space, "-", ".", the accented letters
        kModeDigits = 2,       // ASCII digits
        kModeAlphanumeric = 3, // digits and everything of kModeName
        kModeAny = 4           // every character but the control characters
    };

    // The length (1 to 4) of the well-formed character at uPos, with its code point; 0 for a byte that starts
    // none (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
    static size_t ReadChar(const std::string& strText, size_t uPos, uint32_t& uCodePoint);
    static bool Accepts(int nMode, uint32_t uCodePoint);
    // The accepted characters in order, leading spaces removed; with bLineFeeds, mode kModeAny keeps line feeds.
    static std::string Filter(const std::string& strText, int nMode, bool bLineFeeds = false);
    // The whole characters of a filtered text (bytes that start none are not counted).
    static size_t CountChars(const std::string& strText);
    // The text without its last whole character (and without the bytes after it that start none).
    static std::string DropLastChar(const std::string& strText);
};
