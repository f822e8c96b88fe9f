/*
 * Moves a placed item between the struct, a JSON object and a short text token. JSON keeps the
 * colours as three bytes, while the token keeps palette indices that CProfileMgr translates in
 * both directions, so a token depends on the palette and may change a colour. Neither form carries
 * the frame colour. The readers replace bad input with defaults instead of failing.
 */
#include "classes/common/data/TProfileItem.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CProfileMgr.h"

#include <cjson/cJSON.h>

#include <cctype>
#include <climits>

void TProfileItem::SaveColor(CDataSnapshot::CObjectItemHandler& handler, const char* szKey, const SColorRGB& color)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    array.SaveElement(static_cast<int>(color.r));
    array.SaveElement(static_cast<int>(color.g));
    array.SaveElement(static_cast<int>(color.b));
}

SColorRGB TProfileItem::LoadColor(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey)
{
    CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
    int rgb[3] = {0, 0, 0};
    for (int i = 0; array.HasJSON() && i < 3; ++i)
    {
        // Profiles come from other players: a mistyped element reads 0.
        const cJSON* pElement = cJSON_GetArrayItem(array.GetJSON(), i);
        // A missing element is a null pointer, which fails both tests and stays 0 without a log
        // line.
        if (cJSON_IsNumber(pElement) || cJSON_IsArray(pElement))
            (void)array.LoadElement(i, rgb[i], 0);
        else if (pElement != nullptr)
            g_pLogFunc("WARN", "TProfileItem::LoadColor(): element %d of \"%s\" is no number; read as 0", i, szKey);
    }
    // Values out of range wrap instead of being clamped: 300 becomes 44 and -1 becomes 255.
    return SColorRGB{static_cast<uint8_t>(rgb[0] & 0xFF), static_cast<uint8_t>(rgb[1] & 0xFF),
                     static_cast<uint8_t>(rgb[2] & 0xFF)};
}

namespace
{
// An optionally signed decimal integer of at least one digit at the position, which moves past it.
bool ReadInt(const std::string& strText, size_t& nPos, long long& nOut)
{
    bool bNegative = false;
    if (nPos < strText.size() && (strText[nPos] == '-' || strText[nPos] == '+'))
        bNegative = strText[nPos++] == '-';
    // Set after the sign, so that a sign without digits counts as no number.
    const size_t nStart = nPos;
    long long nValue = 0;
    while (nPos < strText.size() && std::isdigit(static_cast<unsigned char>(strText[nPos])))
    {
        // Growth stops once INT_MAX is reached, so a long run of digits cannot overflow nValue:
        // "99999999999" stops at 9999999999, which Clamp later turns into 2147483647. The
        // remaining digits are still passed over, so that the separator after them is found.
        if (nValue < INT_MAX)
            nValue = nValue * 10 + (strText[nPos] - '0');
        ++nPos;
    }
    nOut = bNegative ? -nValue : nValue;
    return nPos > nStart;
}

bool ReadChar(const std::string& strText, size_t& nPos, char c)
{
    if (nPos >= strText.size() || strText[nPos] != c)
        return false;
    ++nPos;
    return true;
}

int Clamp(long long nValue)
{
    return static_cast<int>(nValue < INT_MIN ? INT_MIN : (nValue > INT_MAX ? INT_MAX : nValue));
}
} // namespace

void TProfileItem::Save(CDataSnapshot::CObjectItemHandler& handler) const
{
    handler.SaveProperty("pII", static_cast<int>(itemId));
    // An empty layer needs no colours, and Load stops at the same point.
    if (itemId == kNoItem)
        return;
    SaveColor(handler, "BC", baseColor);
    SaveColor(handler, "DC", detailColor);
}

void TProfileItem::Load(const CDataSnapshot::CObjectItemHandler& handler)
{
    int nValue = 0;
    // An absent ID gives item 0, which is not the empty item, so the colours are read as well.
    handler.LoadProperty("pII", nValue, 0);
    itemId = nValue;
    if (itemId == kNoItem)
        return;
    baseColor = LoadColor(handler, "BC");
    detailColor = LoadColor(handler, "DC");
}

std::string TProfileItem::ToString() const
{
    // Item 12 with palette indices 3 and 7 gives "12:3-7;". The semicolon ends the token, and
    // ParseToken does not require it.
    return std::to_string(itemId) + ":" + std::to_string(CProfileMgr::GetWritablePaletteIndex(baseColor)) + "-" +
           std::to_string(CProfileMgr::GetWritablePaletteIndex(detailColor)) + ";";
}

bool TProfileItem::ParseToken(const std::string& strText, int32_t& nItemId, int& nBaseIndex, int& nDetailIndex)
{
    size_t nPos = 0;
    long long nItem = 0;
    long long nBase = 0;
    long long nDetail = 0;
    // Each call moves nPos on and the first failure ends the chain, before any output is written.
    // Only the first '-' after the base is the separator, so "1:2--3" gives the detail index -3.
    if (!ReadInt(strText, nPos, nItem) || !ReadChar(strText, nPos, ':') || !ReadInt(strText, nPos, nBase) ||
        !ReadChar(strText, nPos, '-') || !ReadInt(strText, nPos, nDetail))
        return false;
    nItemId = Clamp(nItem);
    nBaseIndex = Clamp(nBase);
    nDetailIndex = Clamp(nDetail);
    return true;
}

TProfileItem TProfileItem::MakeEmptyLayer()
{
    // The defaults already give no item and a white frame; only the other two colours have to turn
    // black.
    TProfileItem layer;
    layer.baseColor = SColorRGB{0, 0, 0};
    layer.detailColor = SColorRGB{0, 0, 0};
    return layer;
}

void TProfileItem::FromString(const std::string& strText)
{
    if (strText.empty())
        return;
    int32_t nItem = kNoItem;
    int nBase = 0;
    int nDetail = 0;
    if (!ParseToken(strText, nItem, nBase, nDetail))
    {
        *this = MakeEmptyLayer();
        return;
    }
    itemId = nItem;
    baseColor = CProfileMgr::GetPaletteColor(nBase);
    detailColor = CProfileMgr::GetPaletteColor(nDetail);
    // The token has no frame colour, so the one held before is reset to white.
    frameColor = SColorRGB{255, 255, 255};
}
