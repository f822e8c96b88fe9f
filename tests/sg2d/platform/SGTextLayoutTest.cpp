#include "sg2d/platform/SGTextLayout.h"

#include <gtest/gtest.h>

#include <string>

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
