/*
 * Checks the conversion from design units to pixels and the life of the web view over the native
 * UI. Opened addresses are collected by the base fixture, so no browser starts.
 */
#include "classes/client/system/platform/linux/ZYWebView_linux.h"

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/system/platform/linux/StandInFixture.h"

namespace
{
class ZYWebViewTest : public CStandInFixture
{
protected:
    // The pointer is static and would outlive the fixture's native UI, so the destructor clears
    // it.
    ZYWebViewTest() { ZYWebView_linux::SetNativeUIMgr(m_pNativeUI.get()); }
    ~ZYWebViewTest() override { ZYWebView_linux::SetNativeUIMgr(nullptr); }
};

TEST_F(ZYWebViewTest, TheDesignOriginLandsAtTheLetterboxMargin)
{
    // A 320x480 design shown in a 640x1136 frame at scale 2: 44 design units of margin above and below.
    const ZYWebView::SPixelRect rect = ZYWebView::ToPixels(320, 480, 640, 1136, 2, 2, 0, 0, 320, 480);
    // Design units per pixel, with the 480 units of height filling 1136 pixels. The frame is 1136
    // / 2 = 568 units high, so the margin is (568 - 480) / 2 = 44 units; the width of 640 / 2 =
    // 320 leaves none.
    const float f = 480.0f / 1136.0f;
    EXPECT_FLOAT_EQ(rect.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.y, 44.0f / f);
    EXPECT_FLOAT_EQ(rect.width, 320.0f / f);
    EXPECT_FLOAT_EQ(rect.height, 1136.0f);
}

TEST_F(ZYWebViewTest, ASecondOpenReplacesTheFirst)
{
    {
        ZYWebView view;
        ASSERT_TRUE(view.init());
        view.openWebView("https://news.example/1", 1, 2, 3, 4);
        ZYWebView_linux* pFirst = ZYWebView_linux::GetCurrent();
        ASSERT_NE(pFirst, nullptr);
        EXPECT_TRUE(pFirst->IsShown());
        EXPECT_FLOAT_EQ(pFirst->GetRect().width, 3.0f);
        view.openWebView("https://news.example/2", 5, 6, 7, 8);
        EXPECT_EQ(ZYWebView_linux::GetCurrent()->GetURL(), "https://news.example/2");
        view.removeWebView();
        // Removing twice is allowed. The native object stays, hidden, until the view itself is
        // destroyed at the end of the scope.
        view.removeWebView();
        EXPECT_FALSE(ZYWebView_linux::GetCurrent()->IsShown());
    }
    EXPECT_EQ(ZYWebView_linux::GetCurrent(), nullptr);
    EXPECT_EQ(m_opened, (std::vector<std::string>{"https://news.example/1", "https://news.example/2"}));
}

TEST_F(ZYWebViewTest, AnAddressThatIsNotHttpsOpensNothing)
{
    CLogCapture log;
    ZYWebView view;
    view.openWebView("javascript:alert(1)", 0, 0, 1, 1);
    EXPECT_TRUE(m_opened.empty());
    // The refused address is reported in the log without being repeated there.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"WARN: ZYWebView_linux::updateURL(): not an https address: nothing opened"});
}
} // namespace
