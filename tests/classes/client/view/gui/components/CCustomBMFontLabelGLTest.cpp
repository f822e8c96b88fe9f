/*
 * Feeds CCustomBMFontLabel its layout properties and checks which label it builds inside itself: a
 * bitmap font label, or a system font label for Chinese with the "chineseTranslation" box set.
 * Properties come first and Init second, because Init builds the inner label from what the
 * properties stored. Later calls such as SetString and setColor go through the outer label. The
 * fixture points the file lookup at the test bundle, where the font is found.
 */
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/LanguageTestSupport.h"
#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;
using gui_test::CLanguage;

namespace
{
constexpr const char* kFont = "Common/Fonts/font.fnt";

class CCustomBMFontLabelGLTest : public sg2d_test::SGWindowGLTest
{
protected:
    void SetUp() override
    {
        SGWindowGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        SGFileUtils::sharedFileUtils()->setResourceDirectory("sd/");
        // Fonts cached by an earlier test would hide whether this bundle and directory really
        // supply the file.
        SGLabelBMFont::purgeCachedData();
    }
    void TearDown() override
    {
        SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        SGFileUtils::setBundlePath("");
        SGWindowGLTest::TearDown();
    }
    // Stands in for the layout loader and stops before Init, so a test can add properties or
    // choose the text itself.
    static CCustomBMFontLabel* Layout(bool bChineseTranslation, float fScale, const char* szFont = kFont)
    {
        CCustomBMFontLabel* pLabel = new CCustomBMFontLabel();
        pLabel->autorelease();
        pLabel->OnSGBPropertyCheck("chineseTranslation", bChineseTranslation);
        pLabel->OnSGBPropertyFloat("scale", fScale);
        pLabel->OnSGBPropertyFntFile("fntFile", SGString::create(szFont));
        return pLabel;
    }
    static CCustomBMFontLabel::TCustomBMFontLabelInitInfo Text(const std::string& strText)
    {
        CCustomBMFontLabel::TCustomBMFontLabelInitInfo info;
        info.strText = strText;
        return info;
    }
};

// One mix of language and box; bBitmap tells which of the two inner labels must exist, the other
// being null.
struct FallbackCase
{
    const char* name;
    int nLanguage;
    bool bChineseTranslation;
    bool bBitmap;
};

class FallbackTest : public CCustomBMFontLabelGLTest, public ::testing::WithParamInterface<FallbackCase>
{
};

TEST_P(FallbackTest, ChineseTextsUseTheSystemFontWhenTheBoxIsSet)
{
    // The language has to be in force before Init, where the choice of font is made.
    CLanguage language(GetParam().nLanguage);
    CCustomBMFontLabel* pLabel = Layout(GetParam().bChineseTranslation, 1.5f);
    ASSERT_TRUE(pLabel->Init(Text("123")));
    EXPECT_EQ(GetParam().bBitmap, pLabel->UsesBitmapFont());
    EXPECT_EQ(GetParam().bBitmap, pLabel->GetBitmapLabel() != nullptr);
    EXPECT_EQ(!GetParam().bBitmap, pLabel->GetSystemFontLabel() != nullptr);
    if (pLabel->GetSystemFontLabel())
    {
        // The layout scale becomes a font size here: 1.5 gives 28.5, which is 19 points for a
        // scale of 1.
        EXPECT_FLOAT_EQ(28.5f, pLabel->GetSystemFontLabel()->getFontSize());
        EXPECT_STREQ(CCustomBMFontLabel::kChineseFont, pLabel->GetSystemFontLabel()->getFontName());
    }
    pLabel->SetString("456");
    EXPECT_EQ("456", pLabel->GetText());
}

// Both conditions are needed for the system font; the first row alone meets them.
const FallbackCase kFallbackCases[] = {
    {"ChineseWithTheBox", CLanguage::kChinese, true, false},
    {"ChineseWithoutTheBox", CLanguage::kChinese, false, true},
    {"EnglishWithTheBox", CLanguage::kEnglish, true, true},
    {"SpanishWithTheBox", CLanguage::kSpanish, true, true},
};
INSTANTIATE_TEST_SUITE_P(CCustomBMFontLabel, FallbackTest, ::testing::ValuesIn(kFallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both properties write the same font file, so the order in the layout decides and neither has
// priority.
TEST_F(CCustomBMFontLabelGLTest, TheLaterOfFontNameAndFntFileGivesTheFont)
{
    CCustomBMFontLabel* pLabel = Layout(true, 1.0f);
    pLabel->OnSGBPropertyFontTTF("fontName", SGString::create("other.fnt"));
    EXPECT_EQ("other.fnt", pLabel->GetFontFile());
    pLabel->OnSGBPropertyFntFile("fntFile", SGString::create(kFont));
    EXPECT_EQ(kFont, pLabel->GetFontFile());
}

TEST_F(CCustomBMFontLabelGLTest, AFontThatDoesNotLoadGivesNoLabelAndEveryCallStaysSafe)
{
    // The capture must exist before Init, which writes the error.
    CLogCapture log;
    CCustomBMFontLabel* pLabel = Layout(true, 1.0f, "missing.fnt");
    // Init still succeeds: a missing font costs the text on screen, not the whole layout.
    ASSERT_TRUE(pLabel->Init(Text("7")));
    EXPECT_EQ(nullptr, pLabel->GetBitmapLabel());
    EXPECT_EQ(0u, pLabel->getChildrenCount()) << "no null child";
    EXPECT_TRUE(
        log.Contains("ERROR: CCustomBMFontLabel::Init(): no bitmap font \"missing.fnt\": the text is not shown"));
    // From here on there is no inner label to pass anything to, so each call must cope with null.
    // The text is still stored and can be read back.
    pLabel->SetString("8");
    pLabel->setColor(sgColor3B{1, 2, 3});
    pLabel->setOpacity(9);
    EXPECT_FALSE(pLabel->isOpacityModifyRGB());
    EXPECT_EQ("8", pLabel->GetText());
}

TEST_F(CCustomBMFontLabelGLTest, ColourAndOpacityReachTheShownLabel)
{
    // The box is set but no language is chosen here, so the bitmap label below counts on the
    // language in force not being Chinese.
    CCustomBMFontLabel* pLabel = Layout(true, 1.0f);
    // Set before an inner label exists, these values have to be kept and applied by Init; the
    // setColor further down must reach the existing label at once.
    pLabel->OnSGBPropertyColor3("color", sgColor3B{10, 20, 30});
    pLabel->OnSGBPropertyByte("opacity", 100);
    ASSERT_TRUE(pLabel->Init(Text("1")));
    ASSERT_NE(nullptr, pLabel->GetBitmapLabel());
    EXPECT_EQ(10, pLabel->GetBitmapLabel()->getColor().r);
    EXPECT_EQ(100, pLabel->GetBitmapLabel()->getOpacity());
    pLabel->setColor(sgColor3B{40, 50, 60});
    EXPECT_EQ(40, pLabel->GetBitmapLabel()->getColor().r);
}
} // namespace
