/*
 * Turns a string into one LED bitmap by joining the glyphs of a font map side by side, and makes
 * that bitmap the only frame of the animation.
 */
#include "classes/client/view/gui/framework/CBoardTextAnimation.h"

#include "classes/common/data/GameUtils.h"

#include <utf8.h>

#include <iterator>

void CBoardTextAnimation::SetText(const std::string& strText, const TFont& font)
{
    m_strText = strText;
    SetFrames({Compose(strText, font)});
}

CBoardAnimation::TLedBitmap CBoardTextAnimation::Compose(const std::string& strText, const TFont& font)
{
    std::string strValid;
    // Short names come from other players' records: bytes that are not UTF-8 become the replacement character,
    // which the font lacks.
    utf8::replace_invalid(strText.begin(), strText.end(), std::back_inserter(strValid));
    (void)GameUtils::CutUtf8(strValid, kMaxChars, false);
    if (strValid.empty())
        strValid = " ";
    std::u16string units;
    // Lookup goes by 16-bit unit, so a character beyond U+FFFF is tried as its two surrogate
    // halves.
    utf8::utf8to16(strValid.begin(), strValid.end(), std::back_inserter(units));
    TLedBitmap bitmap;
    for (size_t i = 0; i < units.size(); ++i)
    {
        const auto it = font.find(static_cast<int>(units[i]));
        if (it == font.end())
            continue;
        // Only the first unit can supply the rows. Without its glyph the bitmap keeps zero rows,
        // the loop below appends nothing, and the glyph of code 0 takes over.
        if (i == 0)
        {
            bitmap = it->second;
            continue;
        }
        for (size_t nRow = 0; nRow < bitmap.size() && nRow < it->second.size(); ++nRow)
            bitmap[nRow].insert(bitmap[nRow].end(), it->second[nRow].begin(), it->second[nRow].end());
    }
    if (bitmap.empty())
    {
        const auto it = font.find(0);
        if (it != font.end())
            bitmap = it->second;
    }
    return bitmap;
}
