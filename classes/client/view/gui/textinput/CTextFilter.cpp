/*
 * Decodes UTF-8 by hand and decides which characters a text field may hold. ReadChar is the base
 * of the rest: it checks one character and gives its byte length, and the loops in Filter,
 * CountChars and DropLastChar advance by that length, or by one byte where it returns 0. Accepts
 * judges a single code point by mode, for Filter and for callers that do their own walk. No state
 * is kept between calls.
 */
#include "classes/client/view/gui/textinput/CTextFilter.h"

#include <algorithm>
#include <iterator>

namespace
{
// A, E, I, O, U with grave, acute and diaeresis, C with cedilla, N with tilde; capital and small.
constexpr uint32_t kAccented[] = {192, 193, 196, 199, 200, 201, 203, 204, 205, 207, 209, 210, 211, 214, 217, 218, 220,
                                  224, 225, 228, 231, 232, 233, 235, 236, 237, 239, 241, 242, 243, 246, 249, 250, 252};

bool IsLetter(uint32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(uint32_t c)
{
    return c >= '0' && c <= '9';
}

// C0 controls, DEL and C1 controls: a terminal or a log reading them acts on them.
bool IsControl(uint32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The binary search relies on kAccented being in ascending order, so a new letter has to go in at
// its sorted place.
bool IsNameMark(uint32_t c)
{
    return c == ' ' || c == '-' || c == '.' || std::binary_search(std::begin(kAccented), std::end(kAccented), c);
}
} // namespace

// When 0 is returned, uCodePoint may hold a half-built value, so callers test the length first.
size_t CTextFilter::ReadChar(const std::string& strText, size_t uPos, uint32_t& uCodePoint)
{
    if (uPos >= strText.size())
        return 0;
    // Plain char may be signed; without the cast a byte such as 0xC3 would turn negative and fail
    // the comparisons below.
    const auto uLead = static_cast<uint8_t>(strText[uPos]);
    size_t uLength = 0;
    uint32_t uMin = 0;
    if (uLead < 0x80)
    {
        uCodePoint = uLead;
        return 1;
    }
    // The lead byte's high bits give the length, and its low bits start the code point. uMin is
    // the smallest value that needs that length.
    if ((uLead & 0xE0) == 0xC0)
        uLength = 2, uMin = 0x80, uCodePoint = uLead & 0x1F;
    else if ((uLead & 0xF0) == 0xE0)
        uLength = 3, uMin = 0x800, uCodePoint = uLead & 0x0F;
    else if ((uLead & 0xF8) == 0xF0)
        uLength = 4, uMin = 0x10000, uCodePoint = uLead & 0x07;
    else
        return 0;
    if (strText.size() - uPos < uLength)
        return 0;
    // Each following byte adds six bits. For C3 A9 the lead gives 3, then 3 * 64 + 41 = 233, the
    // small e with acute.
    for (size_t i = 1; i < uLength; ++i)
    {
        const auto uByte = static_cast<uint8_t>(strText[uPos + i]);
        if ((uByte & 0xC0) != 0x80)
            return 0;
        uCodePoint = (uCodePoint << 6) | (uByte & 0x3F);
    }
    // C0 AF decodes to 47, which is below the minimum of 0x80 for two bytes, so this longer
    // spelling of "/" is refused.
    if (uCodePoint < uMin || uCodePoint > 0x10FFFF || (uCodePoint >= 0xD800 && uCodePoint <= 0xDFFF))
        return 0;
    return uLength;
}

bool CTextFilter::Accepts(int nMode, uint32_t c)
{
    switch (nMode)
    {
    case kModeLetters:
        return IsLetter(c);
    case kModeName:
        return IsLetter(c) || IsNameMark(c);
    case kModeDigits:
        return IsDigit(c);
    case kModeAlphanumeric:
        return IsDigit(c) || IsLetter(c) || IsNameMark(c);
    case kModeAny:
        return !IsControl(c);
    // An unknown mode accepts nothing, so a wrong mode value leaves a field empty.
    default:
        return false;
    }
}

std::string CTextFilter::Filter(const std::string& strText, int nMode, bool bLineFeeds)
{
    std::string strResult;
    strResult.reserve(strText.size());
    for (size_t uPos = 0; uPos < strText.size();)
    {
        uint32_t uCode = 0;
        const size_t uLength = ReadChar(strText, uPos, uCode);
        if (uLength == 0)
        {
            // Skipping a single byte lets the walk pick up again at the next valid lead byte.
            ++uPos;
            continue;
        }
        const bool bAccepted = Accepts(nMode, uCode) || (bLineFeeds && nMode == kModeAny && uCode == '\n');
        // Testing the result rather than the position also drops spaces that follow only rejected
        // characters. In kModeName, "  Al 7 b" gives "Al  b": the leading spaces and the digit go,
        // both inner spaces stay.
        if (bAccepted && !(uCode == ' ' && strResult.empty()))
            strResult.append(strText, uPos, uLength);
        uPos += uLength;
    }
    return strResult;
}

size_t CTextFilter::CountChars(const std::string& strText)
{
    size_t uCount = 0;
    for (size_t uPos = 0; uPos < strText.size();)
    {
        uint32_t uCode = 0;
        const size_t uLength = ReadChar(strText, uPos, uCode);
        uCount += uLength != 0;
        // The minimum step of 1 keeps the loop moving past bytes that start no character.
        uPos += std::max<size_t>(uLength, 1);
    }
    return uCount;
}

std::string CTextFilter::DropLastChar(const std::string& strText)
{
    // The walk goes from the front and remembers where the last whole character began. In "José",
    // five bytes long, that is offset 3, so "Jos" is left.
    size_t uLastStart = 0;
    bool bAny = false;
    for (size_t uPos = 0; uPos < strText.size();)
    {
        uint32_t uCode = 0;
        const size_t uLength = ReadChar(strText, uPos, uCode);
        if (uLength != 0)
            uLastStart = uPos, bAny = true;
        uPos += std::max<size_t>(uLength, 1);
    }
    return bAny ? strText.substr(0, uLastStart) : std::string();
}
