/*
 * Turns one JSON definition of a board animation into LED bitmaps and timing. Load hands each
 * string of the frames array to ParseBitmap, then checks the loop frame against the frames it got,
 * so that check has to follow both reads. A key that is absent or of the wrong type leaves the
 * current value standing.
 */
#include "classes/client/view/gui/framework/CBoardAnimation.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <cjson/cJSON.h>

namespace
{
float NumberOr(const cJSON* pItem, const char* szKey, float fDefault)
{
    const cJSON* pValue = cJSON_GetObjectItemCaseSensitive(pItem, szKey);
    return cJSON_IsNumber(pValue) ? static_cast<float>(pValue->valuedouble) : fDefault;
}
} // namespace

CBoardAnimation::TLedBitmap CBoardAnimation::ParseBitmap(const char* szText)
{
    TLedBitmap bitmap;
    if (szText == nullptr)
        return bitmap;
    // The first row is opened before any character is read, so an empty text gives one empty row,
    // while a null text gives none.
    bitmap.emplace_back();
    for (const char* p = szText; *p != '\0'; ++p)
    {
        if (*p == ',')
        {
            bitmap.emplace_back();
            continue;
        }
        // Any byte gives six LEDs: the low six bits of its distance from the digit zero.
        const unsigned uBits = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0') & 0x3Fu;
        // Highest bit first, which is the leftmost LED: 'A' is 17 above '0', binary 010001, so the
        // second and sixth LEDs light.
        for (int nBit = 5; nBit >= 0; --nBit)
            bitmap.back().push_back(((uBits >> nBit) & 1u) != 0);
    }
    return bitmap;
}

bool CBoardAnimation::Load(const cJSON* pItem)
{
    if (const cJSON* pID = cJSON_GetObjectItemCaseSensitive(pItem, "ID"); cJSON_IsString(pID))
        m_strID = pID->valuestring;
    m_fFrameTime = NumberOr(pItem, "frameTime", m_fFrameTime);
    m_fTotalTime = NumberOr(pItem, "totalTime", m_fTotalTime);
    if (const cJSON* pLoop = cJSON_GetObjectItemCaseSensitive(pItem, "loopFrame"); cJSON_IsNumber(pLoop))
        m_nLoopFrame = pLoop->valueint;
    m_fMoveTime = NumberOr(pItem, "moveTime", m_fMoveTime);
    m_moveInit = sg2d::SGPoint(NumberOr(pItem, "moveInitX", m_moveInit.x), NumberOr(pItem, "moveInitY", m_moveInit.y));
    m_moveDespl =
        sg2d::SGPoint(NumberOr(pItem, "moveDesplX", m_moveDespl.x), NumberOr(pItem, "moveDesplY", m_moveDespl.y));
    if (const cJSON* pFrames = cJSON_GetObjectItemCaseSensitive(pItem, "frames"); cJSON_IsArray(pFrames))
    {
        m_frames.clear();
        const cJSON* pFrame = nullptr;
        cJSON_ArrayForEach(pFrame, pFrames)
        {
            // Entries that are not strings are skipped, so loopFrame counts the frames kept, not
            // the array's entries.
            if (cJSON_IsString(pFrame))
                m_frames.push_back(ParseBitmap(pFrame->valuestring));
        }
    }
    // A loop frame past the frames would show nothing: the cycle returns to the last one instead.
    if (m_nLoopFrame < 0 || (!m_frames.empty() && m_nLoopFrame >= static_cast<int>(m_frames.size())))
    {
        // With 4 frames, 7 becomes 3 and -2 becomes 0. Without frames a loop frame of 0 or more is
        // left as it is, as there is no last frame to take.
        const int nClamped = m_nLoopFrame < 0 ? 0 : static_cast<int>(m_frames.size()) - 1;
        g_pLogFunc("WARN", "CBoardAnimation::Load(): %s: loopFrame %d outside its %d frames, %d taken", m_strID.c_str(),
                   m_nLoopFrame, static_cast<int>(m_frames.size()), nClamped);
        m_nLoopFrame = nClamped;
    }
    if (m_frames.size() >= 2 && m_fFrameTime <= 0.0f)
        g_pLogFunc("WARN", "CBoardAnimation::Load(): %s: %d frames without a frameTime, the first one stays",
                   m_strID.c_str(), static_cast<int>(m_frames.size()));
    m_rect.size = sg2d::SGSize(0, 0);
    m_nKind = m_fMoveTime > 0.0f ? kScripted : kStatic;
    return true;
}

void CBoardAnimation::SetRect(const sg2d::SGRect& rect)
{
    m_rect = rect;
}
