#include "sg2d/platform/SGTextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

using namespace sg2d;

namespace
{
// Every character 10 pixels wide, "i" 5; lines of the given height.
class FixedFont : public SGTextMeasurer
{
public:
    explicit FixedFont(float fLineHeight) : m_fLineHeight(fLineHeight) {}
    float advance(char32_t c) const override { return c == U'i' ? 5.0f : 10.0f; }
    float lineHeight() const override { return m_fLineHeight; }

private:
    float m_fLineHeight;
};

std::string Narrow(const std::u32string& text)
{
    return std::string(text.begin(), text.end());
}

std::vector<std::string> LineTexts(const SGTextLayout::Block& block)
{
    std::vector<std::string> lines;
    for (const SGTextLayout::Line& line : block.lines)
        lines.push_back(Narrow(line.text));
    return lines;
}

TEST(SGTextLayoutTest, WrapsAtSpacesBreaksLongWordsAndKeepsLineFeeds)
{
    const FixedFont font(20);
    SGTextLayout::Block block = SGTextLayout::measure(font, U"aaa bbb cc\ndddddddddddd", 75, 0);
    EXPECT_EQ((std::vector<std::string>{"aaa bbb", "cc", "ddddddd", "ddddd"}), LineTexts(block));
    EXPECT_FLOAT_EQ(70, block.fWidth);
    EXPECT_FLOAT_EQ(80, block.fHeight);

    block = SGTextLayout::measure(font, U"aaa bbb cc", 0, 0);
    EXPECT_EQ((std::vector<std::string>{"aaa bbb cc"}), LineTexts(block));
    EXPECT_FLOAT_EQ(100, block.fWidth);

    block = SGTextLayout::measure(font, U"one\n\ntwo\n", 0, 0);
    EXPECT_EQ((std::vector<std::string>{"one", "", "two", ""}), LineTexts(block));

    // Lines below the box are left out; the first always stays.
    block = SGTextLayout::measure(font, U"a b c d", 10, 45);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), LineTexts(block));
    block = SGTextLayout::measure(font, U"a b c d", 10, 5);
    EXPECT_EQ((std::vector<std::string>{"a"}), LineTexts(block));
    EXPECT_FLOAT_EQ(20, block.fHeight);

    EXPECT_TRUE(SGTextLayout::measure(font, U"", 100, 100).lines.empty());
}

// A line never starts with closing punctuation: the character before it goes down with it, unless it was alone.
TEST(SGTextLayoutTest, ClosingPunctuationTakesTheCharacterBeforeItToTheNextLine)
{
    struct Case
    {
        const char* name;
        std::u32string text;
        float fWidth;
        std::vector<std::u32string> lines;
    };
    const Case kCases[] = {
        {"full stop", U"\u4E2D\u6587\u4E2D\u6587\u3002", 40, {U"\u4E2D\u6587\u4E2D", U"\u6587\u3002"}},
        {"comma mid-text", U"\u4E2D\u6587\u4E2D\uFF0C\u6587", 30, {U"\u4E2D\u6587", U"\u4E2D\uFF0C\u6587"}},
        {"alone on its line", U"\u4E2D\u3002", 10, {U"\u4E2D", U"\u3002"}},
        {"fits", U"\u4E2D\u6587\u3002", 30, {U"\u4E2D\u6587\u3002"}},
        {"opening character", U"\u4E2D\u6587\u4E2D", 20, {U"\u4E2D\u6587", U"\u4E2D"}},
    };
    const FixedFont font(20);
    for (const Case& c : kCases)
    {
        std::vector<std::u32string> lines;
        for (const SGTextLayout::Line& line : SGTextLayout::measure(font, c.text, c.fWidth, 0).lines)
            lines.push_back(line.text);
        EXPECT_EQ(c.lines, lines) << c.name;
    }
}

struct OffsetCase
{
    const char* name;
    float fLineHeight;
    int nFontSize;
    int nHeight;
    int nAlign;
    int nOffset;
    int nBitmapHeight;
};

class SGTextLayoutOffsetTest : public ::testing::TestWithParam<OffsetCase>
{
};

TEST_P(SGTextLayoutOffsetTest, VerticalOffsetAndBitmapHeight)
{
    const OffsetCase& c = GetParam();
    const FixedFont font(c.fLineHeight);
    SGTextLayout::Plan plan;
    ASSERT_TRUE(SGTextLayout::plan(font, U"abc", 0, c.nHeight, c.nAlign, c.nFontSize, false, plan));
    EXPECT_EQ(c.nOffset, plan.nVerticalOffset);
    EXPECT_EQ(c.nBitmapHeight, plan.nBitmapHeight);
    EXPECT_EQ(30, plan.nBitmapWidth);
}

// Height 0 leaves a free space of 4 whatever the font; a one-line text 30 high with a line gap of 2 in a box 40
// high leaves 14.
const OffsetCase kOffsetCases[] = {
    {"NoHeightTop", 30, 28, 0, 0x11, 0, 30},    {"NoHeightCentre", 30, 28, 0, 0x33, 1, 30},
    {"NoHeightBottom", 30, 28, 0, 0x21, 0, 30}, {"FortyTop", 30, 28, 40, 0x13, 0, 40},
    {"FortyCentre", 30, 28, 40, 0x31, 6, 40},   {"FortyBottom", 30, 28, 40, 0x22, 10, 40},
    {"NoFreeSpace", 30, 28, 20, 0x33, 0, 20},   {"WideGapNoHeight", 20, 12, 0, 0x33, 1, 14},
};

INSTANTIATE_TEST_SUITE_P(Alignments, SGTextLayoutOffsetTest, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SGTextLayoutTest, TruncationEndsInDotsAndFillsTheWidth)
{
    const FixedFont font(20);
    const std::u32string text(25, U'x');
    SGTextLayout::Plan plan;
    ASSERT_TRUE(SGTextLayout::plan(font, text, 100, 0, 0x11, 18, true, plan));
    EXPECT_EQ("xxxxxxx...", Narrow(plan.text));
    EXPECT_FLOAT_EQ(100, plan.fMeasuredWidth);
    EXPECT_EQ(100, plan.nBitmapWidth);
    ASSERT_EQ(1u, plan.drawn.lines.size());

    // Without truncation the same text wraps over several lines of the width.
    ASSERT_TRUE(SGTextLayout::plan(font, text, 100, 0, 0x11, 18, false, plan));
    EXPECT_EQ(Narrow(text), Narrow(plan.text));
    EXPECT_EQ(3u, plan.drawn.lines.size());
    EXPECT_EQ(100, plan.nBitmapWidth);

    // A text that fits is drawn unchanged; a width narrower than the dots leaves the dots alone.
    ASSERT_TRUE(SGTextLayout::plan(font, U"short", 100, 0, 0x11, 18, true, plan));
    EXPECT_EQ("short", Narrow(plan.text));
    EXPECT_EQ(100, plan.nBitmapWidth);
    ASSERT_TRUE(SGTextLayout::plan(font, U"abcdef", 20, 0, 0x11, 18, true, plan));
    EXPECT_EQ("...", Narrow(plan.text));
    // The dots themselves are measured within the width.
    EXPECT_EQ(20, plan.nBitmapWidth);
}

TEST(SGTextLayoutTest, LinesStartByTheHorizontalAlignment)
{
    const FixedFont font(20);
    SGTextLayout::Plan plan;
    ASSERT_TRUE(SGTextLayout::plan(font, U"ab\nabcd", 100, 0, 0x11, 18, false, plan));
    ASSERT_EQ(2u, plan.drawn.lines.size());
    EXPECT_FLOAT_EQ(0, SGTextLayout::lineX(plan, plan.drawn.lines[0], 0x11));
    EXPECT_FLOAT_EQ(80, SGTextLayout::lineX(plan, plan.drawn.lines[0], 0x12));
    EXPECT_FLOAT_EQ(40, SGTextLayout::lineX(plan, plan.drawn.lines[0], 0x13));
    EXPECT_FLOAT_EQ(30, SGTextLayout::lineX(plan, plan.drawn.lines[1], 0x33));
    EXPECT_FLOAT_EQ(0, SGTextLayout::lineX(plan, plan.drawn.lines[1], 0x10));
}

TEST(SGTextLayoutTest, EmptyTextLeavesNoBitmap)
{
    const FixedFont font(20);
    SGTextLayout::Plan plan;
    EXPECT_FALSE(SGTextLayout::plan(font, U"", 0, 0, 0x11, 18, false, plan));
}

TEST(SGTextLayoutTest, UTF8DecodingReplacesBrokenSequences)
{
    EXPECT_EQ(U"a\u00E9\u4E2D\U0001F600", SGTextLayout::decodeUTF8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"));
    EXPECT_EQ(U"\uFFFDb", SGTextLayout::decodeUTF8("\xC3"
                                                   "b"));
    EXPECT_EQ(U"\uFFFD", SGTextLayout::decodeUTF8("\xFF"));
    EXPECT_EQ(U"", SGTextLayout::decodeUTF8(nullptr));
}
} // namespace

namespace
{
// Advances from 0 to 12 pixels by character (the blank 4, "W" wider than small boxes), kerning that pulls some
// pairs closer, and lines 10 high.
class UnevenFont : public SGTextMeasurer
{
public:
    float advance(char32_t c) const override
    {
        ++m_nCalls;
        if (c == U' ' || c == U'\t')
            return 4.0f;
        if (c == U'W')
            return 30.0f;
        if (c == U'\u0301')
            return 0.0f;
        return static_cast<float>(3 + (c * 7) % 10);
    }
    float kerning(char32_t left, char32_t right) const override
    {
        return (left == U'A' && right == U'V') || (left == U'V' && right == U'A') ? -1.5f : 0.0f;
    }
    float lineHeight() const override { return 10.0f; }

    mutable size_t m_nCalls = 0;
};

// The label layout as it was first written: each line measured again from its start as it grows, every line
// wrapped before those below the box are left out, and the truncation cutting one character off the end at a time
// and measuring the rest again each time. It is the measure of what the layout must give, on texts short enough
// for it.
bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\t';
}

void WrapEachTime(const SGTextMeasurer& font, const std::u32string& paragraph, float fMaxWidth,
                  std::vector<SGTextLayout::Line>& lines)
{
    std::u32string line;
    size_t nPos = 0;
    while (nPos < paragraph.size())
    {
        size_t nWordEnd = nPos;
        while (nWordEnd < paragraph.size() && !IsBlank(paragraph[nWordEnd]))
            ++nWordEnd;
        size_t nNext = nWordEnd;
        while (nNext < paragraph.size() && IsBlank(paragraph[nNext]))
            ++nNext;
        const std::u32string word = paragraph.substr(nPos, nWordEnd - nPos);
        const std::u32string gap = paragraph.substr(nWordEnd, nNext - nWordEnd);
        if (!line.empty() && SGTextLayout::width(font, line + word) > fMaxWidth)
        {
            while (!line.empty() && IsBlank(line.back()))
                line.pop_back();
            lines.push_back({line, SGTextLayout::width(font, line)});
            line.clear();
        }
        for (char32_t c : word)
        {
            if (!line.empty() && SGTextLayout::width(font, line + c) > fMaxWidth)
            {
                // Closing punctuation takes the character before it to the next line.
                std::u32string carried;
                if (std::u32string_view(U"\u3001\u3002\uFF0C,.").find(c) != std::u32string_view::npos &&
                    line.size() > 1 && !IsBlank(line.back()))
                {
                    carried = line.substr(line.size() - 1);
                    line.pop_back();
                }
                lines.push_back({line, SGTextLayout::width(font, line)});
                line = carried;
            }
            line += c;
        }
        line += gap;
        nPos = nNext;
    }
    while (!line.empty() && IsBlank(line.back()))
        line.pop_back();
    lines.push_back({line, SGTextLayout::width(font, line)});
}

SGTextLayout::Block MeasureEachTime(const SGTextMeasurer& font, const std::u32string& text, float fMaxWidth,
                                    float fMaxHeight)
{
    const float kUnconstrained = 2147483648.0f;
    SGTextLayout::Block block;
    if (text.empty())
        return block;
    for (size_t nStart = 0; nStart <= text.size();)
    {
        size_t nEnd = text.find(U'\n', nStart);
        if (nEnd == std::u32string::npos)
            nEnd = text.size();
        WrapEachTime(font, text.substr(nStart, nEnd - nStart), fMaxWidth > 0.0f ? fMaxWidth : kUnconstrained,
                     block.lines);
        nStart = nEnd + 1;
    }
    const float fMaxLines = std::floor((fMaxHeight > 0.0f ? fMaxHeight : kUnconstrained) / font.lineHeight());
    if (fMaxLines < static_cast<float>(block.lines.size()))
        block.lines.resize(fMaxLines >= 1.0f ? static_cast<size_t>(fMaxLines) : 1);
    for (const SGTextLayout::Line& line : block.lines)
        block.fWidth = std::max(block.fWidth, line.fWidth);
    block.fWidth = std::ceil(std::max(block.fWidth, 0.0f));
    block.fHeight = std::ceil(font.lineHeight() * static_cast<float>(block.lines.size()));
    return block;
}

SGTextLayout::Plan CutOneAtATime(const SGTextMeasurer& font, const std::u32string& text, int nWidth, int nHeight)
{
    SGTextLayout::Plan plan;
    const float fWidth = static_cast<float>(nWidth);
    const float fHeight = static_cast<float>(nHeight);
    SGTextLayout::Block measured = MeasureEachTime(font, text, 0.0f, fHeight);
    plan.text = text;
    const SGTextLayout::Block dots = MeasureEachTime(font, U"...", fWidth, fHeight);
    if (fWidth > 0.0f && measured.fWidth > fWidth)
    {
        std::u32string shorter = text;
        SGTextLayout::Block cut;
        do
        {
            shorter.pop_back();
            cut = MeasureEachTime(font, shorter, fWidth, fHeight);
        } while (!shorter.empty() && dots.fWidth + cut.fWidth > fWidth);
        plan.text = shorter + U"...";
        measured.fWidth = dots.fWidth + cut.fWidth;
        measured.fHeight = shorter.empty() ? dots.fHeight : cut.fHeight;
    }
    plan.fMeasuredWidth = measured.fWidth;
    plan.fMeasuredHeight = measured.fHeight;
    return plan;
}

// Texts of words, blanks, tabs, line feeds, wide and zero-width characters and kerned pairs, from a fixed seed.
std::u32string RandomText(uint32_t& nSeed, size_t nLength)
{
    static const std::u32string kAlphabet = U"abcdefghAVAV   \t\nWi\u0301\u00E9\u4E2D\u3002.";
    std::u32string text;
    for (size_t i = 0; i < nLength; ++i)
    {
        nSeed = nSeed * 1664525u + 1013904223u;
        text += kAlphabet[(nSeed >> 16) % kAlphabet.size()];
    }
    return text;
}

// Every text is wrapped into the lines it was wrapped into before, and cut in one pass where cutting one character
// at a time cut it, with the same measured size, in boxes of one line, of a few lines, without a height, and
// narrower than some characters.
TEST(SGTextLayoutTest, TheCutMatchesCuttingOneCharacterAtATime)
{
    const UnevenFont font;
    const FixedFont fixed(20);
    const int kBoxes[][2] = {{20, 10}, {35, 10}, {60, 10}, {60, 25}, {60, 35}, {90, 0}, {45, 0}, {25, 0}, {200, 10}};
    uint32_t nSeed = 12345;
    int nCut = 0;
    for (int nRound = 0; nRound < 60; ++nRound)
    {
        const std::u32string text = RandomText(nSeed, 1 + nRound % 36);
        for (const auto& box : kBoxes)
            for (const SGTextMeasurer* pFont :
                 {static_cast<const SGTextMeasurer*>(&font), static_cast<const SGTextMeasurer*>(&fixed)})
            {
                SCOPED_TRACE("round " + std::to_string(nRound) + ", box " + std::to_string(box[0]) + " x " +
                             std::to_string(box[1]));
                const SGTextLayout::Block lines = MeasureEachTime(*pFont, text, box[0], box[1]);
                const SGTextLayout::Block measured = SGTextLayout::measure(*pFont, text, box[0], box[1]);
                ASSERT_EQ(lines.lines.size(), measured.lines.size());
                for (size_t i = 0; i < lines.lines.size(); ++i)
                {
                    ASSERT_EQ(lines.lines[i].text, measured.lines[i].text);
                    ASSERT_FLOAT_EQ(lines.lines[i].fWidth, measured.lines[i].fWidth);
                }
                const SGTextLayout::Plan expected = CutOneAtATime(*pFont, text, box[0], box[1]);
                SGTextLayout::Plan plan;
                (void)SGTextLayout::plan(*pFont, text, box[0], box[1], 0x11, 8, true, plan);
                ASSERT_EQ(expected.text, plan.text);
                ASSERT_FLOAT_EQ(expected.fMeasuredWidth, plan.fMeasuredWidth);
                ASSERT_FLOAT_EQ(expected.fMeasuredHeight, plan.fMeasuredHeight);
                nCut += expected.text != text;
            }
    }
    // Most of the cases cut.
    EXPECT_GT(nCut, 400);
}

struct LongTextCase
{
    const char* name;
    // The text: a word of 'x', or words of five letters, with nLength characters.
    bool bWords;
    int nWidth;
    int nHeight;
    // The first line drawn.
    const char* szShown;
};

class SGTextLayoutLongTextTest : public ::testing::TestWithParam<LongTextCase>
{
};

// A text another player wrote may run to many thousands of characters: it is cut with a number of measures that
// grows with the text's length alone (cutting one character at a time measured the rest again each time), and
// shows as a short one does.
TEST_P(SGTextLayoutLongTextTest, IsCutInOnePass)
{
    const LongTextCase& c = GetParam();
    const size_t nLength = 20000;
    std::u32string text;
    while (text.size() < nLength)
        text += c.bWords ? U"abcde " : U"x";
    text.resize(nLength);
    const UnevenFont font;
    SGTextLayout::Plan plan;
    ASSERT_TRUE(SGTextLayout::plan(font, text, c.nWidth, c.nHeight, 0x11, 8, true, plan));
    ASSERT_FALSE(plan.drawn.lines.empty());
    EXPECT_EQ(c.szShown, Narrow(plan.drawn.lines[0].text));
    EXPECT_LE(font.m_nCalls, 16 * nLength);
}

// 'x' is 3 wide, the dots 5 each, "abcde" 40 and a blank 4: a line holds one word.
const LongTextCase kLongTextCases[] = {
    {"WordInOneLine", false, 60, 10, "xxxxxxxxxxxxxxx..."},
    {"WordWithoutHeight", false, 60, 0, "xxxxxxxxxxxxxxx..."},
    {"WordsInOneLine", true, 60, 10, "abcde"},
};

INSTANTIATE_TEST_SUITE_P(Boxes, SGTextLayoutLongTextTest, ::testing::ValuesIn(kLongTextCases),
                         [](const auto& info) { return std::string(info.param.name); });
// A label never lays out more than its box shows: the lines below a box of two lines are not wrapped at all, so a
// text of any length costs the box's worth of measures.
TEST(SGTextLayoutTest, OnlyTheLinesTheBoxShowsAreWrapped)
{
    std::u32string text;
    while (text.size() < 100000)
        text += U"abcde ";
    const UnevenFont font;
    SGTextLayout::Plan plan;
    ASSERT_TRUE(SGTextLayout::plan(font, text, 60, 20, 0x11, 8, false, plan));
    EXPECT_EQ((std::vector<std::string>{"abcde", "abcde"}), LineTexts(plan.drawn));
    EXPECT_EQ(20, plan.nBitmapHeight);
    EXPECT_LE(font.m_nCalls, 1000u);
}
} // namespace
