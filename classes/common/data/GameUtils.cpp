/*
 * Splits, converts, cuts and formats text, and reads files and gzip data, in free functions that
 * keep no state between calls. The larger helpers build on the smaller ones: colours go through
 * Tokenize() and ToInt(), the ellipsis through CutUtf8(), and durations through FormatNumber(), so
 * a change in a small one reaches its users. Separators and month names are asked from the
 * localization on each call. Text lengths are bytes, except where CutUtf8() is told to count
 * characters.
 */
#include "classes/common/data/GameUtils.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameMessageBox.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <sstream>

namespace GameUtils
{
bool ReadFile(const std::string& strPath, std::string& strOut)
{
    // Only a regular file of a bounded size is read (a folder, a FIFO or a device is refused with its own log line).
    if (CKeloSafeFile::Read(strPath, strOut, kMaxFileBytes) == CKeloSafeFile::EReadResult::Read)
        return true;
    // Emptied so that a caller who goes on after a failure finds neither old nor partial content.
    strOut.clear();
    g_pLogFunc("ERROR", "GameUtils::ReadFile(): cannot read file: %s", strPath.c_str());
    IGameMessageBox::Get().Show("Error al leer el fichero " + strPath, "Error de lectura");
    return false;
}

int Tokenize(const std::string& strDelimiter, const std::string& strText, std::vector<std::string>& out)
{
    // An empty delimiter is found at every position without moving nStart, so the loop would never
    // end.
    if (strDelimiter.empty())
        return 0;
    int nAppended = 0;
    std::string::size_type nStart = 0;
    for (std::string::size_type nFound = strText.find(strDelimiter); nFound != std::string::npos;
         nFound = strText.find(strDelimiter, nStart))
    {
        if (nFound > nStart)
        {
            out.push_back(strText.substr(nStart, nFound - nStart));
            ++nAppended;
        }
        nStart = nFound + strDelimiter.size();
    }
    // "a,,b" gives "a" and "b"; ",a" gives nothing, because no piece was appended before the last
    // delimiter.
    if (nAppended > 0 && nStart < strText.size())
    {
        out.push_back(strText.substr(nStart));
        ++nAppended;
    }
    return nAppended;
}

std::vector<std::string> Split(const std::string& strText, char cSeparator)
{
    std::vector<std::string> pieces;
    std::string::size_type nStart = 0;
    // Stopping at the end of the text is what drops the empty piece after a final separator: "a;"
    // gives one piece, while ";a" gives "" and "a".
    while (nStart < strText.size())
    {
        const std::string::size_type nFound = strText.find(cSeparator, nStart);
        if (nFound == std::string::npos)
        {
            pieces.push_back(strText.substr(nStart));
            break;
        }
        pieces.push_back(strText.substr(nStart, nFound - nStart));
        nStart = nFound + 1;
    }
    return pieces;
}

std::string Join(const std::vector<std::string>& texts, char cSeparator)
{
    // Empty texts still get their separators, so Split() gives the same list back unless the last
    // text is empty or a text contains the separator.
    std::string strOut;
    for (std::vector<std::string>::size_type i = 0; i < texts.size(); ++i)
    {
        if (i > 0)
            strOut += cSeparator;
        strOut += texts[i];
    }
    return strOut;
}

int ToInt(const std::string& strText)
{
    std::string::size_type i = 0;
    // The cast matters because the character tests are undefined for negative char values, which
    // UTF-8 bytes can be.
    while (i < strText.size() && std::isspace(static_cast<unsigned char>(strText[i])))
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == '+' || strText[i] == '-'))
        bNegative = strText[i++] == '-';
    long long nValue = 0;
    for (; i < strText.size() && std::isdigit(static_cast<unsigned char>(strText[i])); ++i)
    {
        nValue = nValue * 10 + (strText[i] - '0');
        // Leaving the loop here keeps nValue far from overflow however many digits follow. The
        // limit is one above INT_MAX so that the digits of INT_MIN are still read in full before
        // the sign is applied.
        if (nValue > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > INT_MAX)
        return INT_MAX;
    if (nValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(nValue);
}

float Round(float fValue)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
    // -3.
    return std::floor(fValue + 0.5f);
}
} // namespace GameUtils

SColorRGB GameUtils::ParseColor(const std::string& strText)
{
    std::vector<std::string> pieces;
    // Empty pieces are not counted, so "255,,0" has two pieces and gives white.
    if (Tokenize(",", strText, pieces) != 3)
        return {255, 255, 255};
    // The casts keep the low 8 bits instead of clamping: 256 becomes 0 and -1 becomes 255.
    return {static_cast<uint8_t>(ToInt(pieces[0])), static_cast<uint8_t>(ToInt(pieces[1])),
            static_cast<uint8_t>(ToInt(pieces[2]))};
}

std::string GameUtils::FormatColor(const SColorRGB& color)
{
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

bool GameUtils::IsGzip(const std::string& strBytes)
{
    // The size test comes first so that a short text is not indexed past its end. The casts are
    // needed because 0x8b is negative where char is signed.
    return strBytes.size() >= 2 && static_cast<unsigned char>(strBytes[0]) == 0x1f &&
           static_cast<unsigned char>(strBytes[1]) == 0x8b;
}

bool GameUtils::InflateGzip(const std::string& strBytes, std::string& strOut, size_t uMaxSize)
{
    strOut.clear();
    // Zeroed because zlib reads the allocator fields at the start; null ones select its default
    // allocator.
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflated data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    {
        g_pLogFunc("ERROR", "GameUtils::InflateGzip(): zlib could not start");
        return false;
    }
    // zlib declares its input pointer without const but only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(strBytes.data()));
    stream.avail_in = static_cast<uInt>(strBytes.size());
    char buffer[16384];
    int nResult = Z_OK;
    while (nResult == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        nResult = inflate(&stream, Z_NO_FLUSH);
        strOut.append(buffer, sizeof(buffer) - stream.avail_out);
        // Tested after each block, so strOut passes the limit by at most one 16384-byte buffer
        // before it is dropped, however far the data would inflate.
        if (strOut.size() > uMaxSize)
        {
            inflateEnd(&stream);
            g_pLogFunc("ERROR", "GameUtils::InflateGzip(): inflated data exceeds %zu bytes", uMaxSize);
            strOut.clear();
            return false;
        }
        // All input is used and the output buffer was not filled, so nothing more can come: the
        // data is cut short. With a full buffer, zlib may still hold output, and the loop goes
        // round again.
        if (nResult == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            nResult = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    // Only Z_STREAM_END means that the gzip trailer was reached and its checksum matched, so
    // partial output is not handed on.
    if (nResult != Z_STREAM_END)
    {
        g_pLogFunc("ERROR", "GameUtils::InflateGzip(): broken gzip data (zlib %d)", nResult);
        strOut.clear();
        return false;
    }
    return true;
}

bool GameUtils::CutUtf8(std::string& strText, size_t nMax, bool bCountBytes)
{
    size_t nCount = 0;
    for (size_t i = 0; i < strText.size(); ++nCount)
    {
        size_t nNext = i + 1;
        // Continuation bytes have the form 10xxxxxx; skipping them puts nNext at the start of the
        // next character.
        while (nNext < strText.size() && (static_cast<unsigned char>(strText[nNext]) & 0xC0) == 0x80)
            ++nNext;
        // In "né" the second character ends at byte 3. A limit of 2 bytes therefore cuts to "n",
        // while a limit of 2 characters leaves the text whole.
        if ((bCountBytes ? nNext : nCount + 1) > nMax)
        {
            strText.resize(i);
            return true;
        }
        i = nNext;
    }
    return false;
}

std::string GameUtils::FormatDate(int32_t nTime)
{
    const std::time_t time = nTime;
    std::tm local{};
    localtime_r(&time, &local);
    static const char* const s_months[12] = {"##IDS_MONTH_1##",  "##IDS_MONTH_2##",  "##IDS_MONTH_3##",
                                             "##IDS_MONTH_4##",  "##IDS_MONTH_5##",  "##IDS_MONTH_6##",
                                             "##IDS_MONTH_7##",  "##IDS_MONTH_8##",  "##IDS_MONTH_9##",
                                             "##IDS_MONTH_10##", "##IDS_MONTH_11##", "##IDS_MONTH_12##"};
    // tm_mon counts from 0, which matches the table's first entry for January.
    return std::to_string(local.tm_mday) + " " + IGameLocalization::Get().Localize(s_months[local.tm_mon % 12]);
}

int32_t GameUtils::DayStart(int32_t nTime)
{
    // The remainder takes the sign of nTime, so times before 1970 need the correction: -1 leaves
    // 86399 and gives -86400, not 0.
    const int32_t nRest = nTime % 86400;
    return nTime - (nRest < 0 ? nRest + 86400 : nRest);
}

float GameUtils::ClampFloat(float fValue, float fMin, float fMax)
{
    // This nesting has a defined result even when fMin is above fMax, which std::clamp does not
    // allow.
    return std::min(std::max(fValue, fMin), fMax);
}

int GameUtils::ClampInt(int nValue, int nMin, int nMax)
{
    return std::min(std::max(nValue, nMin), nMax);
}

int GameUtils::TokenizeKeepDelimiters(const std::vector<std::string>& delimiters, const std::string& strText,
                                      std::vector<std::string>& out)
{
    int nCount = 0;
    std::string::size_type nStart = 0;
    for (;;)
    {
        std::string::size_type nBest = std::string::npos;
        const std::string* pBest = nullptr;
        for (const std::string& strDelimiter : delimiters)
        {
            // An empty delimiter counts as not found; it would otherwise match at nStart forever.
            const std::string::size_type nFound =
                strDelimiter.empty() ? std::string::npos : strText.find(strDelimiter, nStart);
            // npos is the largest value, so a delimiter that is not found can't win, and pBest
            // stays null when none is left.
            if (nFound < nBest)
            {
                nBest = nFound;
                pBest = &strDelimiter;
            }
        }
        if (pBest == nullptr)
            break;
        if (nBest > nStart)
        {
            out.push_back(strText.substr(nStart, nBest - nStart));
            ++nCount;
        }
        out.push_back(*pBest);
        ++nCount;
        nStart = nBest + pBest->size();
    }
    // Every delimiter found adds an entry, so zero means there was none. With the delimiter "<b>",
    // "x<b>y" gives "x", "<b>", "y" and returns 3.
    if (nCount == 0)
    {
        out.push_back(strText);
        return 0;
    }
    if (nStart < strText.size())
    {
        out.push_back(strText.substr(nStart));
        ++nCount;
    }
    return nCount;
}

void GameUtils::ReplaceAll(std::string& strText, const std::string& strFrom, const std::string& strTo)
{
    if (strFrom.empty())
        return;
    // Searching on behind the inserted text keeps the loop finite when strTo contains strFrom: "a"
    // to "aa" turns "aba" into "aabaa".
    for (size_t nPos = strText.find(strFrom); nPos != std::string::npos;
         nPos = strText.find(strFrom, nPos + strTo.size()))
        strText.replace(nPos, strFrom.size(), strTo);
}

namespace
{
// Bytes from 0x80 on are skipped because they are parts of UTF-8 characters, and mapping them one
// by one could break the sequence. The length never changes.
std::string MapAscii(const std::string& strText, int (*pMap)(int))
{
    std::string strOut = strText;
    for (char& c : strOut)
    {
        const auto uByte = static_cast<unsigned char>(c);
        if (uByte < 0x80)
            c = static_cast<char>(pMap(uByte));
    }
    return strOut;
}
} // namespace

std::string GameUtils::ToUpper(const std::string& strText)
{
    return MapAscii(strText, [](int c) { return std::toupper(c); });
}

std::string GameUtils::ToLower(const std::string& strText)
{
    return MapAscii(strText, [](int c) { return std::tolower(c); });
}

std::string GameUtils::TruncateWithEllipsis(const std::string& strText, unsigned uMaxLength)
{
    if (strText.size() <= uMaxLength)
        return strText;
    std::string strOut = strText;
    // The subtraction is unsigned and would wrap below 3, hence the test. A limit of 10 keeps up
    // to 7 bytes before the dots.
    CutUtf8(strOut, uMaxLength < 3 ? 0 : uMaxLength - 3, true);
    return strOut + "...";
}

int GameUtils::DecodeCharCode(const char* szText)
{
    if (szText == nullptr || *szText == '\0')
        return 0;
    const auto* pBytes = reinterpret_cast<const unsigned char*>(szText);
    if (pBytes[0] < 0x80)
        return pBytes[0];
    unsigned uCode = 0;
    // The mask drops the marker bits and each byte adds six bits: 0xC3 0xA9 gives 3 * 64 + 41 =
    // 233, the code of "é".
    for (; *pBytes != 0; ++pBytes)
        uCode = (uCode << 6) | (*pBytes & 0x3Fu);
    return static_cast<int>(uCode);
}

std::string GameUtils::FormatNumber(int nValue, int nMode)
{
    char buffer[32];
    if (nMode == 1)
    {
        // Millions are rounded by the format, while thousands are cut by integer division: 1234567
        // gives "1.23m" and 999999 gives "999K". Negative values reach the last branch and are
        // written in full.
        if (nValue >= 1000000)
            std::snprintf(buffer, sizeof(buffer), "%.2fm",
                          static_cast<double>(static_cast<float>(nValue / 1000000) +
                                              static_cast<float>(nValue % 1000000) / 1e6f));
        else if (nValue >= 1000)
            std::snprintf(buffer, sizeof(buffer), "%dK", nValue / 1000);
        else
            std::snprintf(buffer, sizeof(buffer), "%d", nValue);
        std::string strOut = buffer;
        ReplaceAll(strOut, ".", IGameLocalization::Get().Localize("##IDS_NUMBER_DECIMAL##"));
        return strOut;
    }
    std::snprintf(buffer, sizeof(buffer), "%d", nValue);
    const std::string strDigits = buffer;
    const std::string strSeparator = IGameLocalization::Get().Localize("##IDS_NUMBER_MIL##");
    // Starting behind the minus sign stops a separator from following it: -123456 is grouped as
    // "-123" and "456", with the separator between them.
    const size_t nFirst = nValue < 0 ? 1 : 0;
    std::string strOut = strDigits.substr(0, nFirst);
    for (size_t i = nFirst; i < strDigits.size(); ++i)
    {
        if (i > nFirst && (strDigits.size() - i) % 3 == 0)
            strOut += strSeparator;
        strOut += strDigits[i];
    }
    return strOut;
}

std::string GameUtils::FormatDecimal(float fValue)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(fValue));
    std::string strOut = buffer;
    ReplaceAll(strOut, ".", IGameLocalization::Get().Localize("##IDS_NUMBER_DECIMAL##"));
    return strOut;
}

std::string GameUtils::FormatTime(int nSeconds, bool bSkipZeroUnits, int nMaxUnits, int nSmallestUnit)
{
    std::string strOut;
    int nWritten = 0;
    // While true, zero units are passed over. The first unit written replaces it with the caller's
    // choice: 86460 seconds with two units gives "1d 0h", or "1d 1m" when zero units are skipped.
    bool bSkip = true;
    const int nDays = nSeconds / 86400;
    if (nSeconds >= 86400 && nMaxUnits >= 1)
    {
        strOut = FormatNumber(nDays, 1) + "d";
        nWritten = 1;
        bSkip = bSkipZeroUnits;
    }
    struct SUnit
    {
        int nValue;
        bool bShown;
        // One more than the unit's own number (seconds 0, minutes 1, hours 2), so a unit is
        // written when nSmallestUnit is not above it.
        int nBelow;
        const char* szSuffix;
    };
    // Each value is what the larger units leave over: 90061 seconds give 1 day, 1 hour, 1 minute
    // and 1 second. Seconds are marked as shown even at zero, so a duration of 0 still gives a
    // text.
    const SUnit units[] = {{(nSeconds - nDays * 86400) / 3600, (nSeconds - nDays * 86400) / 3600 > 0, 3, "h"},
                           {(nSeconds % 3600) / 60, (nSeconds % 3600) / 60 > 0, 2, "m"},
                           {nSeconds % 60, nSeconds >= 0, 1, "s"}};
    for (const SUnit& unit : units)
    {
        if ((unit.bShown || !bSkip) && nWritten < nMaxUnits && nSmallestUnit < unit.nBelow)
        {
            strOut += " " + FormatNumber(unit.nValue, 1) + unit.szSuffix;
            ++nWritten;
            bSkip = bSkipZeroUnits;
        }
    }
    return strOut;
}

bool GameUtils::IsValidEmail(const std::string& strText)
{
    return !strText.empty() && strText.find('@') != std::string::npos;
}

bool GameUtils::IsValidPassword(const std::string& strText)
{
    // Counts bytes, so a non-ASCII character counts more than once.
    return strText.size() > 6;
}

bool GameUtils::IsValidLoginName(const std::string& strText)
{
    // The "@" keeps the two kinds of login apart: no text passes both this test and
    // IsValidEmail().
    return strText.find('@') == std::string::npos;
}

std::string FormatSecondsDHMS(int nSeconds)
{
    const int nDays = nSeconds / 86400;
    const int nRest = nSeconds - nDays * 86400;
    std::ostringstream out;
    if (nSeconds >= 86400)
        out << nDays << "d ";
    // Each test repeats those of the larger units, so zeros in the middle stay: 86405 gives "1d 0h
    // 0m 5s", while 65 gives "1m 5s".
    if (nRest >= 3600 || nSeconds >= 86400)
        out << nRest / 3600 << "h ";
    if (nRest % 3600 >= 60 || nRest >= 3600 || nSeconds >= 86400)
        out << (nRest % 3600) / 60 << "m ";
    out << (nRest % 3600) % 60 << "s";
    return out.str();
}
