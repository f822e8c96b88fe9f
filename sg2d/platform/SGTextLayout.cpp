#include "sg2d/platform/SGTextLayout.h"

#include <cmath>

namespace sg2d
{
namespace
{
const float kUnconstrained = 2147483648.0f;

float Limit(float fValue)
{
    return fValue > 0.0f ? fValue : kUnconstrained;
}

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t';
}

// Greedy word wrap of one paragraph (no line feeds).
void WrapParagraph(const SGTextMeasurer& font, const std::u32string& paragraph, float fMaxWidth,
                   std::vector<SGTextLayout::Line>& lines)
{
    std::u32string line;
    size_t nPos = 0;
    while (nPos < paragraph.size())
    {
        size_t nWordEnd = nPos;
        while (nWordEnd < paragraph.size() && !IsSpace(paragraph[nWordEnd]))
            ++nWordEnd;
        size_t nNext = nWordEnd;
        while (nNext < paragraph.size() && IsSpace(paragraph[nNext]))
            ++nNext;
        const std::u32string word = paragraph.substr(nPos, nWordEnd - nPos);
        const std::u32string gap = paragraph.substr(nWordEnd, nNext - nWordEnd);
        if (!line.empty() && SGTextLayout::width(font, line + word) > fMaxWidth)
        {
            while (!line.empty() && IsSpace(line.back()))
                line.pop_back();
            lines.push_back({line, SGTextLayout::width(font, line)});
            line.clear();
        }
        // A word wider than the line on its own is broken between characters.
        for (char32_t c : word)
        {
            if (!line.empty() && SGTextLayout::width(font, line + c) > fMaxWidth)
            {
                lines.push_back({line, SGTextLayout::width(font, line)});
                line.clear();
            }
            line += c;
        }
        line += gap;
        nPos = nNext;
    }
    while (!line.empty() && IsSpace(line.back()))
        line.pop_back();
    lines.push_back({line, SGTextLayout::width(font, line)});
}
} // namespace

float SGTextLayout::width(const SGTextMeasurer& font, const std::u32string& text)
{
    float fWidth = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
        fWidth += font.advance(text[i]) + (i > 0 ? font.kerning(text[i - 1], text[i]) : 0.0f);
    return fWidth;
}

SGTextLayout::Block SGTextLayout::measure(const SGTextMeasurer& font, const std::u32string& text, float fMaxWidth,
                                          float fMaxHeight)
{
    Block block;
    if (text.empty())
        return block;
    size_t nStart = 0;
    while (nStart <= text.size())
    {
        size_t nEnd = text.find(U'\n', nStart);
        if (nEnd == std::u32string::npos)
            nEnd = text.size();
        WrapParagraph(font, text.substr(nStart, nEnd - nStart), Limit(fMaxWidth), block.lines);
        nStart = nEnd + 1;
    }
    const float fLineHeight = font.lineHeight();
    const float fMaxLines = std::floor(Limit(fMaxHeight) / fLineHeight);
    if (fMaxLines < static_cast<float>(block.lines.size()))
        block.lines.resize(fMaxLines >= 1.0f ? static_cast<size_t>(fMaxLines) : 1);
    for (const Line& line : block.lines)
        block.fWidth = std::max(block.fWidth, line.fWidth);
    block.fWidth = std::ceil(std::max(block.fWidth, 0.0f));
    block.fHeight = std::ceil(fLineHeight * static_cast<float>(block.lines.size()));
    return block;
}

bool SGTextLayout::plan(const SGTextMeasurer& font, const std::u32string& text, int nWidth, int nHeight, int nAlignCode,
                        int nFontSize, bool bTruncate, Plan& result)
{
    result = Plan();
    result.text = text;
    float fWidth = static_cast<float>(nWidth);
    float fHeight = static_cast<float>(nHeight);
    Block measured = measure(font, text, bTruncate ? 0.0f : fWidth, fHeight);
    if (bTruncate)
    {
        const Block dots = measure(font, U"...", fWidth, fHeight);
        if (fWidth > 0.0f && measured.fWidth > fWidth)
        {
            std::u32string shorter = text;
            Block cut;
            do
            {
                shorter.pop_back();
                cut = measure(font, shorter, fWidth, fHeight);
            } while (!shorter.empty() && dots.fWidth + cut.fWidth > fWidth);
            result.text = shorter + U"...";
            measured.fWidth = dots.fWidth + cut.fWidth;
            measured.fHeight = shorter.empty() ? dots.fHeight : cut.fHeight;
        }
    }
    result.fMeasuredWidth = measured.fWidth;
    result.fMeasuredHeight = measured.fHeight;

    const float fLineGap = static_cast<float>(static_cast<int>(font.lineHeight()) - nFontSize);
    if (fHeight <= 0.0f)
        fHeight = measured.fHeight - fLineGap + 2.0f;
    const int nFreeSpace = static_cast<int>(fHeight - (measured.fHeight - fLineGap) + 2.0f);
    if (fWidth <= 0.0f)
        fWidth = measured.fWidth;
    const float fBitmapHeight = fHeight > 0.0f ? fHeight : measured.fHeight;
    const float fBitmapWidth = fWidth > 0.0f && fWidth > measured.fWidth ? fWidth : measured.fWidth;

    const int nVertical = (nAlignCode >> 4) & 0x0F;
    if (nFreeSpace < 1)
        result.nVerticalOffset = 0;
    else if (nVertical == 1)
        result.nVerticalOffset = 0;
    else if (nVertical == 3)
        result.nVerticalOffset = (nFreeSpace - 1) / 2;
    else
        result.nVerticalOffset = nFreeSpace - 4;

    result.nBitmapWidth = fBitmapWidth > 0.0f ? static_cast<int>(fBitmapWidth) : 0;
    result.nBitmapHeight = fBitmapHeight > 0.0f ? static_cast<int>(fBitmapHeight) : 0;
    if (result.nBitmapWidth <= 0 || result.nBitmapHeight <= 0)
        return false;
    result.drawn =
        measure(font, result.text, static_cast<float>(result.nBitmapWidth), static_cast<float>(result.nBitmapHeight));
    return true;
}

float SGTextLayout::lineX(const Plan& plan, const Line& line, int nAlignCode)
{
    const float fSpace = static_cast<float>(plan.nBitmapWidth) - line.fWidth;
    switch (nAlignCode & 0x0F)
    {
    case 2:
        return fSpace;
    case 3:
        return fSpace / 2.0f;
    default:
        return 0.0f;
    }
}

std::u32string SGTextLayout::decodeUTF8(const char* szText)
{
    std::u32string text;
    const auto* p = reinterpret_cast<const unsigned char*>(szText ? szText : "");
    while (*p)
    {
        const unsigned char c = *p;
        const int nFollow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t code = nFollow == 0 ? c : nFollow == 1 ? c & 0x1F : nFollow == 2 ? c & 0x0F : c & 0x07;
        int i = 1;
        for (; nFollow > 0 && i <= nFollow && (p[i] & 0xC0) == 0x80; ++i)
            code = (code << 6) | (p[i] & 0x3F);
        if (nFollow < 0 || i <= nFollow || code > 0x10FFFF)
        {
            text += U'\xFFFD';
            p += nFollow < 0 ? 1 : i;
            continue;
        }
        text += code;
        p += nFollow + 1;
    }
    return text;
}
} // namespace sg2d
