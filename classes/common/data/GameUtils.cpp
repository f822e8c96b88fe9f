#include "classes/common/data/GameUtils.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameMessageBox.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloSafeFile.h"

#include <zlib.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <cmath>
#include <iterator>

namespace GameUtils
{
bool ReadFile(const std::string& strPath, std::string& strOut)
{
    // Only a regular file of a bounded size is read (a folder, a FIFO or a device is refused with its own log line).
    if (CKeloSafeFile::Read(strPath, strOut, kMaxFileBytes) == CKeloSafeFile::EReadResult::Read)
        return true;
    strOut.clear();
    g_pLogFunc("ERROR", "GameUtils::ReadFile(): cannot read file: %s", strPath.c_str());
    IGameMessageBox::Get().Show("Error al leer el fichero " + strPath, "Error de lectura");
    return false;
}

int Tokenize(const std::string& strDelimiter, const std::string& strText, std::vector<std::string>& out)
{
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
    while (i < strText.size() && std::isspace(static_cast<unsigned char>(strText[i])))
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == '+' || strText[i] == '-'))
        bNegative = strText[i++] == '-';
    long long nValue = 0;
    for (; i < strText.size() && std::isdigit(static_cast<unsigned char>(strText[i])); ++i)
    {
        nValue = nValue * 10 + (strText[i] - '0');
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
    return std::floor(fValue + 0.5f);
}
}

SColorRGB GameUtils::ParseColor(const std::string& strText)
{
    std::vector<std::string> pieces;
    if (Tokenize(",", strText, pieces) != 3)
        return {255, 255, 255};
    return {static_cast<uint8_t>(ToInt(pieces[0])), static_cast<uint8_t>(ToInt(pieces[1])),
            static_cast<uint8_t>(ToInt(pieces[2]))};
}

std::string GameUtils::FormatColor(const SColorRGB& color)
{
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

bool GameUtils::IsGzip(const std::string& strBytes)
{
    return strBytes.size() >= 2 && static_cast<unsigned char>(strBytes[0]) == 0x1f &&
           static_cast<unsigned char>(strBytes[1]) == 0x8b;
}

bool GameUtils::InflateGzip(const std::string& strBytes, std::string& strOut, size_t uMaxSize)
{
    strOut.clear();
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflated data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    {
        g_pLogFunc("ERROR", "GameUtils::InflateGzip(): zlib could not start");
        return false;
    }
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
        if (strOut.size() > uMaxSize)
        {
            inflateEnd(&stream);
            g_pLogFunc("ERROR", "GameUtils::InflateGzip(): inflated data exceeds %zu bytes", uMaxSize);
            strOut.clear();
            return false;
        }
        if (nResult == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            nResult = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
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
        while (nNext < strText.size() && (static_cast<unsigned char>(strText[nNext]) & 0xC0) == 0x80)
            ++nNext;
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
    static const char* const s_months[12] = {
        "##IDS_MONTH_1##", "##IDS_MONTH_2##", "##IDS_MONTH_3##",  "##IDS_MONTH_4##",  "##IDS_MONTH_5##",  "##IDS_MONTH_6##",
        "##IDS_MONTH_7##", "##IDS_MONTH_8##", "##IDS_MONTH_9##", "##IDS_MONTH_10##", "##IDS_MONTH_11##", "##IDS_MONTH_12##"};
    return std::to_string(local.tm_mday) + " " + IGameLocalization::Get().Localize(s_months[local.tm_mon % 12]);
}

int32_t GameUtils::DayStart(int32_t nTime)
{
    const int32_t nRest = nTime % 86400;
    return nTime - (nRest < 0 ? nRest + 86400 : nRest);
}
