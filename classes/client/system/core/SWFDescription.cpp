/*
 * Fills SWFLoader structures (bitmap names, characters, timelines, labels) from an already parsed
 * cJSON tree. Read takes the root's keys in a fixed order and passes nested parts to
 * ReadCharacter, ReadTimeline, ReadEntry and ReadLabels, which rest on the small typed readers
 * below. The first failure ends the whole walk, and its message climbs back through the shared
 * strError, gaining its position on the way. Results are appended straight to the caller's
 * contents, so a failed read leaves them partly filled and a reused object keeps its earlier
 * elements.
 */
#include "classes/client/system/core/SWFDescription.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <limits>

namespace
{
// The member, or null with the error set.
const cJSON* Member(const cJSON* pObject, const char* szKey, std::string& strError)
{
    // A key holding a JSON null is still found here and fails at the caller's type check, so
    // "missing" means the key is absent. Letter case must match.
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    if (pItem == nullptr)
        strError = std::string("missing key \"") + szKey + "\"";
    return pItem;
}

// Returns false every time, so a reader can set the message and fail in one return statement.
bool WrongType(const char* szKey, std::string& strError)
{
    strError = std::string("wrong type of key \"") + szKey + "\"";
    return false;
}

// The range is checked before any cast because converting an out-of-range double to int is
// undefined. A fraction passes and loses its decimals in the caller's cast, so 2.9 is read as 2. A
// null item is simply not a number, which ReadLabels relies on.
bool IsInt(const cJSON* pItem)
{
    return cJSON_IsNumber(pItem) && std::isfinite(pItem->valuedouble) &&
           pItem->valuedouble >= std::numeric_limits<int>::min() &&
           pItem->valuedouble <= std::numeric_limits<int>::max();
}

bool ReadInt(const cJSON* pObject, const char* szKey, int& nOut, std::string& strError)
{
    const cJSON* pItem = Member(pObject, szKey, strError);
    if (pItem == nullptr)
        return false;
    if (!IsInt(pItem))
        return WrongType(szKey, strError);
    nOut = static_cast<int>(pItem->valuedouble);
    return true;
}

bool ReadFloat(const cJSON* pObject, const char* szKey, float& fOut, std::string& strError)
{
    const cJSON* pItem = Member(pObject, szKey, strError);
    if (pItem == nullptr)
        return false;
    if (!cJSON_IsNumber(pItem))
        return WrongType(szKey, strError);
    fOut = static_cast<float>(pItem->valuedouble);
    return true;
}

bool ReadString(const cJSON* pObject, const char* szKey, std::string& strOut, std::string& strError)
{
    const cJSON* pItem = Member(pObject, szKey, strError);
    if (pItem == nullptr)
        return false;
    if (!cJSON_IsString(pItem))
        return WrongType(szKey, strError);
    strOut = pItem->valuestring;
    return true;
}

// An array of exactly nCount numbers.
bool ReadFloats(const cJSON* pObject, const char* szKey, float* pOut, int nCount, std::string& strError)
{
    const cJSON* pItem = Member(pObject, szKey, strError);
    if (pItem == nullptr)
        return false;
    // The exact count protects pOut, since the loop below has no bound of its own: a seventh
    // number in a matrix would be written past its six floats.
    if (!cJSON_IsArray(pItem) || cJSON_GetArraySize(pItem) != nCount)
        return WrongType(szKey, strError);
    int i = 0;
    for (const cJSON* pValue = pItem->child; pValue != nullptr; pValue = pValue->next, ++i)
    {
        if (!cJSON_IsNumber(pValue))
            return WrongType(szKey, strError);
        pOut[i] = static_cast<float>(pValue->valuedouble);
    }
    return true;
}

// The value must be a JSON string of decimal digits; a plain JSON number is refused as the wrong
// type. On failure uOut may already have changed, because ParseDigits stores as it goes.
bool ReadDigits(const cJSON* pObject, const char* szKey, uint32_t& uOut, std::string& strError)
{
    const cJSON* pItem = Member(pObject, szKey, strError);
    if (pItem == nullptr)
        return false;
    if (!cJSON_IsString(pItem) || !SWFDescription::ParseDigits(pItem->valuestring, uOut))
        return WrongType(szKey, strError);
    return true;
}

bool ReadArray(const cJSON* pObject, const char* szKey, const cJSON*& pOut, std::string& strError)
{
    // pOut is set even when the item turns out not to be an array, so use it only after a true
    // result.
    pOut = Member(pObject, szKey, strError);
    if (pOut == nullptr)
        return false;
    return cJSON_IsArray(pOut) || WrongType(szKey, strError);
}

// Each level puts its position in front, so the path builds up from the inside out. A missing
// depth in entry 1 of frame 3 of character 4 reads: characters[4]: timeline[3][1]: missing key
// "depth".
bool Within(const std::string& strWhere, int nIndex, std::string& strError)
{
    strError = strWhere + "[" + std::to_string(nIndex) + "]: " + strError;
    return false;
}
} // namespace

// Builds the number digit by digit: "255" passes through 2 and 25. A sign, space or letter fails
// and leaves the digits read so far, so "12a" leaves 12. An empty text succeeds with 0, and values
// past 32 bits wrap around.
bool SWFDescription::ParseDigits(const char* szText, uint32_t& uValue)
{
    uValue = 0;
    for (const char* p = szText; *p != '\0'; ++p)
    {
        if (*p < '0' || *p > '9')
            return false;
        uValue = uValue * 10u + static_cast<uint32_t>(*p - '0');
    }
    return true;
}

bool SWFDescription::Read(const cJSON* pRoot, SContents& out, std::string& strError)
{
    // A null root, as cJSON returns for text it cannot parse, also ends here.
    if (!cJSON_IsObject(pRoot))
    {
        strError = "not a JSON object";
        return false;
    }
    const cJSON* pBitmaps = nullptr;
    const cJSON* pCharacters = nullptr;
    const cJSON* pTimeline = nullptr;
    // The chain stops at the first failing key, so strError describes that one and is not
    // overwritten by later reads.
    if (!ReadInt(pRoot, "background", out.nBackground, strError) || !ReadInt(pRoot, "fps", out.nFps, strError) ||
        !ReadFloats(pRoot, "rect", out.rect, 4, strError) || !ReadInt(pRoot, "frames", out.nFrameCount, strError) ||
        !ReadArray(pRoot, "bitmaps", pBitmaps, strError))
        return false;
    for (const cJSON* pName = pBitmaps->child; pName != nullptr; pName = pName->next)
    {
        if (!cJSON_IsString(pName))
            return WrongType("bitmaps", strError);
        out.bitmaps.emplace_back(pName->valuestring);
    }
    if (!ReadArray(pRoot, "characters", pCharacters, strError))
        return false;
    int i = 0;
    for (const cJSON* pCharacter = pCharacters->child; pCharacter != nullptr; pCharacter = pCharacter->next, ++i)
    {
        // The slot is added before its type is known, so an unknown kind still takes its place and
        // later characters keep the same index as in the JSON.
        out.characters.emplace_back();
        if (!ReadCharacter(pCharacter, out.characters.back(), strError))
            return Within("characters", i, strError);
    }
    // No position is added here, because ReadTimeline already names the frame and entry itself.
    if (!ReadArray(pRoot, "timeline", pTimeline, strError) || !ReadTimeline(pTimeline, out.timeline, strError))
        return false;
    // Labels are an object keyed by name, not an array, so ReadLabels checks the type itself. The
    // key is required, but the object may be empty.
    const cJSON* pLabels = Member(pRoot, "labels", strError);
    return pLabels != nullptr && ReadLabels(pLabels, out.labels, strError);
}

bool SWFDescription::ReadCharacter(const cJSON* pObject, SWFLoader::SCharacter& character, std::string& strError)
{
    std::string strType;
    if (!cJSON_IsObject(pObject))
    {
        strError = "not a JSON object";
        return false;
    }
    if (!ReadString(pObject, "type", strType, strError))
        return false;
    // Each kind reads just its own keys; the other fields of the character keep the values it was
    // created with.
    if (strType == "Shape")
        return ReadInt(pObject, "bitmap", character.nBitmap, strError) &&
               ReadFloats(pObject, "matrix", character.matrix, 6, strError);
    if (strType == "Button")
        return ReadInt(pObject, "bitmap", character.nBitmap, strError) &&
               ReadInt(pObject, "selected", character.nSelected, strError) &&
               ReadInt(pObject, "disabled", character.nDisabled, strError) &&
               ReadFloats(pObject, "matrix", character.matrix, 6, strError);
    if (strType == "Text")
        return ReadString(pObject, "text", character.strText, strError) &&
               ReadString(pObject, "font", character.strFont, strError) &&
               ReadFloat(pObject, "size", character.fSize, strError) &&
               ReadDigits(pObject, "colour", character.uColour, strError) &&
               ReadInt(pObject, "align", character.nAlign, strError) &&
               ReadFloats(pObject, "rect", character.rect, 4, strError);
    if (strType == "Sprite")
    {
        const cJSON* pTimeline = nullptr;
        return ReadArray(pObject, "timeline", pTimeline, strError) &&
               ReadTimeline(pTimeline, character.timeline, strError);
    }
    // Another kind stays in the library and draws nothing.
    return true;
}

// Serves both the root timeline and those inside sprites: an outer array of frames, each an array
// of entries. An empty frame is still appended, so a frame's index is its position in the JSON.
bool SWFDescription::ReadTimeline(const cJSON* pArray, SWFLoader::TTimeline& timeline, std::string& strError)
{
    int nFrame = 0;
    for (const cJSON* pFrame = pArray->child; pFrame != nullptr; pFrame = pFrame->next, ++nFrame)
    {
        if (!cJSON_IsArray(pFrame))
        {
            strError = "timeline[" + std::to_string(nFrame) + "]: not an array";
            return false;
        }
        timeline.emplace_back();
        int nEntry = 0;
        for (const cJSON* pEntry = pFrame->child; pEntry != nullptr; pEntry = pEntry->next, ++nEntry)
        {
            timeline.back().emplace_back();
            if (!ReadEntry(pEntry, timeline.back().back(), strError))
                return Within("timeline[" + std::to_string(nFrame) + "]", nEntry, strError);
        }
    }
    return true;
}

bool SWFDescription::ReadEntry(const cJSON* pObject, SWFLoader::SEntry& entry, std::string& strError)
{
    if (!cJSON_IsObject(pObject))
    {
        strError = "not a JSON object";
        return false;
    }
    if (!ReadInt(pObject, "depth", entry.nDepth, strError) || !ReadInt(pObject, "id", entry.nId, strError) ||
        !ReadInt(pObject, "flags", entry.nFlags, strError) ||
        !ReadFloats(pObject, "matrix", entry.matrix, 6, strError) ||
        !ReadDigits(pObject, "tint", entry.uTint, strError))
        return false;
    // The base frame is the one optional key of an entry: absent gives 0, but a present one of the
    // wrong type fails the read.
    entry.nBaseFrame = 0;
    return cJSON_GetObjectItemCaseSensitive(pObject, "baseframe") == nullptr ||
           ReadInt(pObject, "baseframe", entry.nBaseFrame, strError);
}

bool SWFDescription::ReadLabels(const cJSON* pObject, std::vector<SWFLoader::SLabel>& labels, std::string& strError)
{
    if (!cJSON_IsObject(pObject))
        return WrongType("labels", strError);
    for (const cJSON* pLabel = pObject->child; pLabel != nullptr; pLabel = pLabel->next)
    {
        // Both items are fetched before the label is known to be an array of two; a missing one
        // comes back null and IsInt refuses it. "walk": [0, 11] becomes the label walk with start
        // 0 and end 11.
        const cJSON* pStart = cJSON_GetArrayItem(pLabel, 0);
        const cJSON* pEnd = cJSON_GetArrayItem(pLabel, 1);
        if (!cJSON_IsArray(pLabel) || cJSON_GetArraySize(pLabel) != 2 || !IsInt(pStart) || !IsInt(pEnd))
        {
            strError = std::string("labels: wrong type of label \"") + pLabel->string + "\"";
            return false;
        }
        labels.push_back({pLabel->string, static_cast<int>(pStart->valuedouble), static_cast<int>(pEnd->valuedouble)});
    }
    return true;
}
