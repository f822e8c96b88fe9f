/*
 * Checks the lower limit of 9 points that CCustomLabelTTF puts on font sizes in Chinese. Each case
 * sets the language first, then asks for a size through the label's setter and through the static
 * FontSizeForLanguage, which must agree.
 */
#include "classes/client/view/gui/components/CCustomLabelTTF.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/components/LanguageTestSupport.h"
#include "tests/sg2d/SGTestSupport.h"

using gui_test::CLanguage;

namespace
{
struct SizeCase
{
    const char* name;
    int nLanguage;
    float fAsked;
    float fShown;
};

class FontSizeTest : public sg2d_test::SGEngineTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(FontSizeTest, ChineseTextsAreNeverSmallerThanNinePoints)
{
    // Kept in a named local so that it lives until the end of the test body.
    CLanguage language(GetParam().nLanguage);
    CCustomLabelTTF* pLabel = CCustomLabelTTF::create();
    ASSERT_NE(nullptr, pLabel);
    pLabel->setFontSize(GetParam().fAsked);
    EXPECT_FLOAT_EQ(GetParam().fShown, pLabel->getFontSize());
    EXPECT_FLOAT_EQ(GetParam().fShown, CCustomLabelTTF::FontSizeForLanguage(GetParam().fAsked));
}

// Chinese turns 7 into 9 and leaves 9 and 12 alone; the other languages keep even 5.5, fraction
// included.
const SizeCase kSizeCases[] = {
    {"ChineseSmallIsRaised", CLanguage::kChinese, 7.0f, 9.0f}, {"ChineseNineStays", CLanguage::kChinese, 9.0f, 9.0f},
    {"ChineseLargerStays", CLanguage::kChinese, 12.0f, 12.0f}, {"EnglishSmallStays", CLanguage::kEnglish, 7.0f, 7.0f},
    {"SpanishSmallStays", CLanguage::kSpanish, 7.0f, 7.0f},    {"GermanSmallStays", CLanguage::kGerman, 5.5f, 5.5f},
};
INSTANTIATE_TEST_SUITE_P(CCustomLabelTTF, FontSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
