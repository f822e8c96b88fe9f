#include "sg2d/platform/SGTextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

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

// How many lines a box of the height keeps (one at least); SIZE_MAX for no limit.
size_t KeptLines(float fMaxHeight, float fLineHeight)
{
    const float fMaxLines = std::floor(Limit(fMaxHeight) / fLineHeight);
    if (!(fMaxLines < 4294967296.0f))
        return SIZE_MAX;
    return fMaxLines >= 1.0f ? static_cast<size_t>(fMaxLines) : 1;
}

// From the first line's ascender to the last line's descender.
float GlyphsHeight(const SGTextMeasurer& font, size_t nLines)
{
    return font.ascender() + font.lineHeight() * static_cast<float>(nLines - 1) + font.descender();
}

// A line being filled: the characters [nBegin, nEnd) of the text, its width, and the end and width of the line
// without its trailing blanks. Widths are summed character by character as SGTextLayout::width sums them, so a
// line grows at the cost of its new character alone.
struct LineRun
{
    size_t nBegin = 0;
    size_t nEnd = 0;
    size_t nTrimEnd = 0;
    float fWidth = 0.0f;
    float fTrimWidth = 0.0f;

    static LineRun at(size_t nPos)
    {
        LineRun line;
        line.nBegin = line.nEnd = line.nTrimEnd = nPos;
        return line;
    }
    bool empty() const { return nEnd == nBegin; }
    // The width with the next character of the text added.
    float widthWithNext(const SGTextMeasurer& font, const std::u32string& text) const
    {
        const char32_t c = text[nEnd];
        return fWidth + (font.advance(c) + (empty() ? 0.0f : font.kerning(text[nEnd - 1], c)));
    }
    void extend(const SGTextMeasurer& font, const std::u32string& text)
    {
        fWidth = widthWithNext(font, text);
        if (!IsSpace(text[nEnd++]))
        {
            nTrimEnd = nEnd;
            fTrimWidth = fWidth;
        }
    }
};

// The lines of a block as a box keeps them: at most nKeep, the rest dropped.
struct LineList
{
    std::vector<SGTextLayout::Line>& lines;
    size_t nKeep;

    bool full() const { return lines.size() >= nKeep; }
    void add(const std::u32string& text, size_t nBegin, size_t nEnd, float fWidth)
    {
        if (!full())
            lines.push_back({text.substr(nBegin, nEnd - nBegin), fWidth});
    }
};

// Only what the truncation needs of a block's lines: how many there are and how wide the kept ones are.
struct LineTally
{
    size_t nLines = 0;
    size_t nKeep = SIZE_MAX;
    float fWidest = 0.0f;

    bool full() const { return nLines >= nKeep; }
    void add(const std::u32string&, size_t, size_t, float fWidth)
    {
        if (!full())
            fWidest = std::max(fWidest, fWidth);
        ++nLines;
    }
    // The block's width, as SGTextLayout::measure rounds it.
    float width() const { return std::ceil(std::max(fWidest, 0.0f)); }
    // The block's width with a last line of the width.
    float widthWith(float fLast) const
    {
        LineTally tally = *this;
        tally.add(std::u32string(), 0, 0, fLast);
        return tally.width();
    }
};

// Closing punctuation never starts a line (Chinese text breaks between any two characters, so a full stop alone on
// the last line is common): when it does not fit, the character before it goes down with it, unless that one is
// alone on its line or a blank.
bool StaysAfter(char32_t c)
{
    static constexpr std::u32string_view kClosing =
        U"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\u3009\u300B\u300D"
        U"\u300F\u3011,.:;!?)";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool TakesTheCharacterBefore(const std::u32string& text, const LineRun& line)
{
    return StaysAfter(text[line.nEnd]) && line.nEnd - line.nBegin > 1 && !IsSpace(text[line.nEnd - 1]);
}

// Adds the next character to the line, after closing the line first when the character would make it wider than
// the width (a line always takes one character).
template <typename Lines>
void PlaceCharacter(const SGTextMeasurer& font, const std::u32string& text, float fMaxWidth, LineRun& line,
                    Lines& lines)
{
    if (!line.empty() && line.widthWithNext(font, text) > fMaxWidth)
    {
        if (TakesTheCharacterBefore(text, line))
        {
            LineRun kept = LineRun::at(line.nBegin);
            while (kept.nEnd + 1 < line.nEnd)
                kept.extend(font, text);
            lines.add(text, kept.nBegin, kept.nEnd, kept.fWidth);
            line = LineRun::at(kept.nEnd);
            line.extend(font, text);
        }
        else
        {
            lines.add(text, line.nBegin, line.nEnd, line.fWidth);
            line = LineRun::at(line.nEnd);
        }
    }
    line.extend(font, text);
}

// The line with the word [nPos, nWordEnd) added, unbroken.
LineRun WithWord(const SGTextMeasurer& font, const std::u32string& text, LineRun line, size_t nWordEnd)
{
    while (line.nEnd < nWordEnd)
        line.extend(font, text);
    return line;
}

size_t WordEnd(const std::u32string& text, size_t nPos, size_t nEnd)
{
    while (nPos < nEnd && !IsSpace(text[nPos]))
        ++nPos;
    return nPos;
}

size_t GapEnd(const std::u32string& text, size_t nPos, size_t nEnd)
{
    while (nPos < nEnd && IsSpace(text[nPos]))
        ++nPos;
    return nPos;
}

// Greedy word wrap of the paragraph [nBegin, nEnd) of the text (no line feeds), until the lines are full.
template <typename Lines>
void WrapParagraph(const SGTextMeasurer& font, const std::u32string& text, size_t nBegin, size_t nEnd, float fMaxWidth,
                   Lines& lines)
{
    LineRun line = LineRun::at(nBegin);
    while (line.nEnd < nEnd && !lines.full())
    {
        const size_t nWordEnd = WordEnd(text, line.nEnd, nEnd);
        // A word that does not fit the rest of the line starts the next one.
        if (!line.empty() && WithWord(font, text, line, nWordEnd).fWidth > fMaxWidth)
        {
            lines.add(text, line.nBegin, line.nTrimEnd, line.fTrimWidth);
            line = LineRun::at(line.nEnd);
        }
        // A word wider than the line on its own is broken between characters.
        while (line.nEnd < nWordEnd && !lines.full())
            PlaceCharacter(font, text, fMaxWidth, line, lines);
        const size_t nGapEnd = GapEnd(text, line.nEnd, nEnd);
        while (line.nEnd < nGapEnd)
            line.extend(font, text);
    }
    lines.add(text, line.nBegin, line.nTrimEnd, line.fTrimWidth);
}

// The end of the paragraph that starts at nStart.
size_t ParagraphEnd(const std::u32string& text, size_t nStart)
{
    const size_t nEnd = text.find(U'\n', nStart);
    return nEnd == std::u32string::npos ? text.size() : nEnd;
}

// Finds the longest start of a text (shorter than the text) that, measured in the box, leaves room for the dots:
// the text cut one character at a time from its end stops at the first such start. Each start of the text is
// wrapped as the text before it was, plus its last word so far, so one pass over the text measures every start.
class CutFinder
{
public:
    CutFinder(const SGTextMeasurer& font, const std::u32string& text, float fWidth, float fHeight, float fDotsWidth)
        : m_font(font), m_text(text), m_fWidth(fWidth), m_fDotsWidth(fDotsWidth)
    {
        m_done.nKeep = KeptLines(fHeight, font.lineHeight());
    }

    // The length of the start found; 0 when no start leaves room.
    size_t find()
    {
        for (size_t nStart = 0; nStart <= m_text.size() && !m_bSettled; nStart = ParagraphEnd(m_text, nStart) + 1)
        {
            // A start that ends with a line feed ends with an empty line.
            consider(nStart, m_done.widthWith(0.0f));
            wrapParagraph(nStart, ParagraphEnd(m_text, nStart));
        }
        return m_nFound;
    }

private:
    bool fits(float fBlockWidth) const { return !(m_fDotsWidth + fBlockWidth > m_fWidth); }

    // The start of the given length measures as given.
    void consider(size_t nLength, float fBlockWidth)
    {
        if (nLength > 0 && nLength < m_text.size() && fits(fBlockWidth))
            m_nFound = nLength;
    }

    // Once the box's lines are all taken, no later character changes the measure: every start from the length
    // given on fits, or none does.
    bool settle(const LineTally& lines, size_t nLength)
    {
        if (!lines.full())
            return false;
        if (fits(lines.width()) && nLength < m_text.size())
            m_nFound = m_text.size() - 1;
        m_bSettled = true;
        return true;
    }

    void wrapParagraph(size_t nBegin, size_t nEnd)
    {
        LineRun line = LineRun::at(nBegin);
        while (line.nEnd < nEnd)
        {
            if (settle(m_done, line.nEnd + 1))
                return;
            const size_t nWordEnd = WordEnd(m_text, line.nEnd, nEnd);
            // The starts that end inside the word: the word so far goes on the line, or starts the next one.
            LineRun whole = line;
            LineTally keptLines = m_done;
            LineRun kept = line;
            LineTally brokenLines = m_done;
            if (!line.empty())
                brokenLines.add(m_text, line.nBegin, line.nTrimEnd, line.fTrimWidth);
            LineRun broken = LineRun::at(line.nEnd);
            bool bBreaks = false;
            while (whole.nEnd < nWordEnd)
            {
                if (keptLines.full() &&
                    (line.empty() || (brokenLines.full() && fits(brokenLines.width()) == fits(keptLines.width()))))
                {
                    (void)settle(keptLines, whole.nEnd + 1);
                    return;
                }
                whole.extend(m_font, m_text);
                PlaceCharacter(m_font, m_text, m_fWidth, kept, keptLines);
                PlaceCharacter(m_font, m_text, m_fWidth, broken, brokenLines);
                bBreaks = !line.empty() && whole.fWidth > m_fWidth;
                const LineTally& lines = bBreaks ? brokenLines : keptLines;
                consider(whole.nEnd, lines.widthWith((bBreaks ? broken : kept).fTrimWidth));
            }
            m_done = bBreaks ? brokenLines : keptLines;
            line = bBreaks ? broken : kept;
            // The starts that end in the blanks after the word measure as the start that ends with the word.
            const size_t nGapEnd = GapEnd(m_text, line.nEnd, nEnd);
            while (line.nEnd < nGapEnd)
            {
                line.extend(m_font, m_text);
                consider(line.nEnd, m_done.widthWith(line.fTrimWidth));
            }
        }
        m_done.add(m_text, line.nBegin, line.nTrimEnd, line.fTrimWidth);
        (void)settle(m_done, nEnd + 1);
    }

    const SGTextMeasurer& m_font;
    const std::u32string& m_text;
    float m_fWidth;
    float m_fDotsWidth;
    LineTally m_done;
    size_t m_nFound = 0;
    bool m_bSettled = false;
};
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
    const float fLineHeight = font.lineHeight();
    // Lines below the box are never wrapped.
    LineList lines{block.lines, KeptLines(fMaxHeight, fLineHeight)};
    for (size_t nStart = 0; nStart <= text.size() && !lines.full(); nStart = ParagraphEnd(text, nStart) + 1)
        WrapParagraph(font, text, nStart, ParagraphEnd(text, nStart), Limit(fMaxWidth), lines);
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
            const std::u32string shorter = text.substr(0, CutFinder(font, text, fWidth, fHeight, dots.fWidth).find());
            const Block cut = measure(font, shorter, fWidth, fHeight);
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
    float fBitmapHeight = fHeight > 0.0f ? fHeight : measured.fHeight;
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
    // A label sized from its text holds the whole glyphs of its lines, all of them unless it is cut short.
    const bool bSizedFromText = nHeight <= 0;
    if (bSizedFromText)
    {
        result.drawn = measure(font, result.text, static_cast<float>(result.nBitmapWidth),
                               bTruncate ? std::max(fBitmapHeight, 0.0f) : 0.0f);
        if (!result.drawn.lines.empty())
            fBitmapHeight = std::max(fBitmapHeight, std::ceil(static_cast<float>(result.nVerticalOffset) +
                                                              GlyphsHeight(font, result.drawn.lines.size())));
    }
    result.nBitmapHeight = fBitmapHeight > 0.0f ? static_cast<int>(fBitmapHeight) : 0;
    if (result.nBitmapWidth <= 0 || result.nBitmapHeight <= 0)
        return false;
    if (!bSizedFromText)
        result.drawn = measure(font, result.text, static_cast<float>(result.nBitmapWidth),
                               static_cast<float>(result.nBitmapHeight));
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
