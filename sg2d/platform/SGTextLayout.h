#pragma once

#include <string>
#include <vector>

namespace sg2d
{
// A font as the label layout sees it, in pixels.
class SGTextMeasurer
{
public:
    virtual ~SGTextMeasurer() = default;
    virtual float advance(char32_t c) const = 0;
    virtual float kerning(char32_t, char32_t) const { return 0.0f; }
    virtual float lineHeight() const = 0;
    // How far the glyphs reach above and below the baseline (both positive); 0 where the font does not say.
    virtual float ascender() const { return 0.0f; }
    virtual float descender() const { return 0.0f; }
};

// The label layout rules: word-wrapped measuring, "..." truncation, bitmap size and vertical offset. Positions are
// in pixels from the top-left corner of the bitmap.
class SGTextLayout
{
public:
    struct Line
    {
        std::u32string text;
        float fWidth = 0.0f;
    };

    // Text laid out in a box: its lines, the widest line's width and the lines' height (both rounded up).
    struct Block
    {
        std::vector<Line> lines;
        float fWidth = 0.0f;
        float fHeight = 0.0f;
    };

    // What initWithString draws: the text (with "..." when truncated), the bitmap's size, the offset of the first
    // line from the top, and the lines as drawn across the bitmap's width.
    struct Plan
    {
        std::u32string text;
        float fMeasuredWidth = 0.0f;
        float fMeasuredHeight = 0.0f;
        int nBitmapWidth = 0;
        int nBitmapHeight = 0;
        int nVerticalOffset = 0;
        Block drawn;
    };

    // Lines broken at spaces (inside a word when a word alone is too wide) and at line feeds, in a box of the
    // width and height; 0 or less stands for no limit. Lines that do not fit the height are left out, but one
    // line always stays.
    static Block measure(const SGTextMeasurer& font, const std::u32string& text, float fMaxWidth, float fMaxHeight);

    // The layout of a label; false when it leaves no pixel to draw. Without a height the bitmap holds every line
    // and the whole of its glyphs, from the first line's ascender to the last line's descender.
    [[nodiscard]] static bool plan(const SGTextMeasurer& font, const std::u32string& text, int nWidth, int nHeight,
                                   int nAlignCode, int nFontSize, bool bTruncate, Plan& result);

    // Where a drawn line starts: the low nibble of the alignment code gives 2 right, 3 centre, anything else left.
    static float lineX(const Plan& plan, const Line& line, int nAlignCode);

    // UTF-8 to code points; a broken sequence becomes U+FFFD.
    static std::u32string decodeUTF8(const char* szText);
    static float width(const SGTextMeasurer& font, const std::u32string& text);
};
} // namespace sg2d
