#include "KeloFramework/classes/core/Encrypt.h"

#include "KeloFramework/classes/core/CRandom.h"
#include "KeloFramework/classes/core/KeloLog.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>

namespace
{
// A scrambled text is recognised by one of these markers; the key follows the marker.
constexpr size_t kMarkerLength = 12;
constexpr std::array<std::string_view, 16> kMarkers = {"kQ7vX2mPz9Lw", "R4tYb8NcJ1sd", "Hf3Ug6Wq0ZeT", "p9XkM2vL7cQa",
                                                       "Jd5Rn8Ty1BwE", "m3Zs6Vh0Kq9G", "Wc7Pe2Lx4NuF", "t1Ga8Qz5Mj3Y",
                                                       "Bv6Xn0Rk2Hs8", "y4Lf9Cw3Td7P", "E8qJ1Um5Sb0Z", "n2Hr7Kv4Xg6A",
                                                       "Gz0Yt3Pc8Lm1", "u5Dw9Fq2Ns4V", "Ck1Mb6Zj0Re7", "x7Sa3Gv8Yh2Q"};
constexpr size_t kKeyLength = 16;
constexpr std::string_view kKeyLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeBase64Values()
{
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (size_t i = 0; i < kBase64.size(); ++i)
        values[static_cast<uint8_t>(kBase64[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr std::array<int8_t, 256> kBase64Values = MakeBase64Values();

uint32_t SystemClock()
{
    return static_cast<uint32_t>(std::time(nullptr));
}

// The markers start with distinct characters, so that one table lookup per position finds the only candidate.
constexpr std::array<int8_t, 256> MakeMarkerByFirstChar()
{
    std::array<int8_t, 256> markers{};
    markers.fill(-1);
    for (size_t i = 0; i < kMarkers.size(); ++i)
        markers[static_cast<uint8_t>(kMarkers[i][0])] = static_cast<int8_t>(i);
    return markers;
}
constexpr std::array<int8_t, 256> kMarkerByFirstChar = MakeMarkerByFirstChar();

constexpr bool MarkersAreWellFormed()
{
    size_t uFirstChars = 0;
    for (int8_t nMarker : kMarkerByFirstChar)
        uFirstChars += nMarker >= 0 ? 1 : 0;
    for (std::string_view marker : kMarkers)
    {
        if (marker.size() != kMarkerLength || (marker[0] >= '0' && marker[0] <= '9') ||
            (marker[0] >= 'a' && marker[0] <= 'f') || marker.substr(0, 2) == "u0")
            return false;
        for (char c : marker)
            if (kKeyLetters.find(c) == std::string_view::npos)
                return false;
    }
    return uFirstChars == kMarkers.size();
}
static_assert(MarkersAreWellFormed(), "markers need the same length, letters and digits only, distinct first "
                                      "characters, and no first character that an escape of EscapeMarkersInJson holds");

// Position of the earliest marker in the text, npos when there is none.
size_t FindMarker(std::string_view text)
{
    for (size_t i = 0; i + kMarkerLength <= text.size(); ++i)
    {
        const int8_t nMarker = kMarkerByFirstChar[static_cast<uint8_t>(text[i])];
        if (nMarker < 0)
            continue;
        const std::string_view marker = kMarkers[static_cast<size_t>(nMarker)];
        // The second character rules out most candidates without a call.
        if (text[i + 1] == marker[1] && text.compare(i, kMarkerLength, marker) == 0)
            return i;
    }
    return std::string_view::npos;
}

// The first marker at or after the position, npos when there is none.
size_t FindMarkerFrom(std::string_view text, size_t uFrom)
{
    const size_t uFound = FindMarker(text.substr(std::min(uFrom, text.size())));
    return uFound == std::string_view::npos ? uFound : uFrom + uFound;
}

// XOR with the key and a position-dependent byte; applying it twice gives the byte back.
void Mix(std::string& strBytes, std::string_view key)
{
    size_t uKey = 0;
    uint8_t uPosition = 73;
    for (char& c : strBytes)
    {
        c = static_cast<char>(static_cast<uint8_t>(c) ^ static_cast<uint8_t>(key[uKey]) ^ uPosition);
        uKey = uKey + 1 == key.size() ? 0 : uKey + 1;
        uPosition = static_cast<uint8_t>(uPosition + 167);
    }
}

std::string EncodeBase64(std::string_view bytes)
{
    std::string strOut((bytes.size() + 2) / 3 * 4, '=');
    char* pOut = strOut.data();
    const auto byte = [&](size_t i)
    { return i < bytes.size() ? static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) : 0u; };
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const uint32_t uBits = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        const size_t uChars = std::min<size_t>(bytes.size() - i, 3) + 1;
        for (size_t k = 0; k < uChars; ++k)
            pOut[k] = kBase64[(uBits >> (18 - 6 * k)) & 0x3f];
        pOut += 4;
    }
    return strOut;
}

// Decodes up to the first "=" or the first character outside the alphabet; leftover bits are dropped.
std::string DecodeBase64(std::string_view text)
{
    std::string strOut(text.size() / 4 * 3 + 3, '\0');
    size_t uOut = 0;
    uint32_t uBits = 0;
    int nBitCount = 0;
    for (char c : text)
    {
        const int8_t nValue = kBase64Values[static_cast<uint8_t>(c)];
        if (nValue < 0)
            break;
        uBits = (uBits << 6 | static_cast<uint32_t>(nValue)) & 0xffffff;
        nBitCount += 6;
        if (nBitCount >= 8)
        {
            nBitCount -= 8;
            strOut[uOut++] = static_cast<char>((uBits >> nBitCount) & 0xff);
        }
    }
    strOut.resize(uOut);
    return strOut;
}

// A position from 0 to uMax inclusive; two draws, since one draw gives only 15 bits.
size_t DrawPosition(uint32_t& uState, size_t uMax)
{
    const uint32_t uHigh = static_cast<uint32_t>(CRandom::getRand(uState));
    const uint32_t uDraw = uHigh << 15 | static_cast<uint32_t>(CRandom::getRand(uState));
    return uDraw % (uMax + 1);
}
} // namespace

EncryptClockFunc g_pEncryptClock = SystemClock;

void EncryptString(const std::string& strText, std::string& strOut)
{
    if (FindMarker(strText) != std::string_view::npos)
    {
        strOut = strText;
        g_pLogFunc("FATAL", "%s",
                   "Coincidencia de marcadores al encriptar. ERROR ALTAMENTE IMPROBABLE, PERO QUE HA SUCEDIDO.");
        return;
    }
    uint32_t uState = g_pEncryptClock();
    const std::string_view marker = kMarkers[CRandom::getRandSigned(uState, 0, static_cast<int>(kMarkers.size()) - 1)];
    std::string strKey(kKeyLength, ' ');
    for (char& c : strKey)
        c = kKeyLetters[CRandom::getRandSigned(uState, 0, static_cast<int>(kKeyLetters.size()) - 1)];

    std::string strMixed = strText;
    Mix(strMixed, strKey);
    const std::string strEncoded = EncodeBase64(strMixed);
    const size_t uPos = DrawPosition(uState, strEncoded.size());

    std::string strResult;
    strResult.reserve(strEncoded.size() + kMarkerLength + kKeyLength);
    strResult.append(strEncoded, 0, uPos).append(marker).append(strKey).append(strEncoded, uPos);
    strOut = std::move(strResult);
}

uint64_t ScrambledSize(uint64_t uTextBytes)
{
    return (uTextBytes + 2) / 3 * 4 + kMarkerLength + kKeyLength;
}

void EscapeMarkersInJson(std::string& strJson)
{
    static const char s_szHex[] = "0123456789abcdef";
    // A marker is letters and digits only, so its last character is never part of an escape sequence (its
    // backslash would lie inside the marker); the escape written for it starts no marker, since no marker starts
    // with "u0", a digit or a lower-case hexadecimal letter.
    for (size_t uAt = FindMarkerFrom(strJson, 0); uAt != std::string_view::npos;)
    {
        const size_t uLast = uAt + kMarkerLength - 1;
        const auto c = static_cast<unsigned char>(strJson[uLast]);
        const char szEscape[] = {'\\', 'u', '0', '0', s_szHex[c >> 4], s_szHex[c & 0xf]};
        strJson.replace(uLast, 1, szEscape, sizeof(szEscape));
        uAt = FindMarkerFrom(strJson, uLast + sizeof(szEscape));
    }
}

void DecryptString(const std::string& strText, std::string& strOut)
{
    const std::string_view text = strText;
    const size_t uMarker = FindMarker(text);
    if (uMarker == std::string_view::npos)
    {
        strOut = strText;
        return;
    }
    const size_t uKey = uMarker + kMarkerLength;
    if (text.size() - uKey < kKeyLength)
    {
        g_pLogFunc("ERROR", "DecryptString(): scrambled text cut short: no key after the marker");
        strOut.clear();
        return;
    }
    const std::string strKey(text.substr(uKey, kKeyLength));
    std::string strEncoded;
    strEncoded.reserve(text.size() - kMarkerLength - kKeyLength);
    strEncoded.append(text.substr(0, uMarker)).append(text.substr(uKey + kKeyLength));

    std::string strResult = DecodeBase64(strEncoded);
    Mix(strResult, strKey);
    strOut = std::move(strResult);
}
