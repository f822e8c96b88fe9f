#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/platform/linux/ZYWebView_linux.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/mail/CNewsFussionSlot.h"
#include "classes/client/view/gui/mail/CNewsPopup.h"
#include "classes/client/view/gui/mail/CNewsProfileSlot.h"
#include "classes/client/view/gui/mail/CNewsQuestsSlot.h"
#include "classes/client/view/gui/scenes/CGameServiceView.h"
#include "classes/client/view/gui/widgets/CNewsInfoSlot.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGEGLView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
using TLatent = CKeloLatentObject;

class CNewsPopupGLTest : public shop_test::ShopGLTest
{
protected:
    CNewsPopup* Open(const std::string& strURL, CNewsPopup::TResult** ppResult = nullptr)
    {
        CNewsPopup::TNPInitInfo info;
        info.url = strURL;
        CNewsPopup::TResult* pResult = CNewsPopup::Show(info);
        if (ppResult != nullptr)
            *ppResult = pResult;
        Settle();
        EXPECT_EQ(pResult->GetState(), TLatent::STATE_PENDING);
        return TopAs<CNewsPopup>();
    }
    static ZYWebView_linux* Page() { return ZYWebView_linux::GetCurrent(); }
    static bool PageShown() { return Page() != nullptr && Page()->IsShown(); }
};

// The page opens the address with the player's language appended, even after a query of its own, over the
// popup's frame; a second Show fails at once and opens nothing; accept closes the popup and the page and answers
// false once, and a later Show opens it again.
TEST_F(CNewsPopupGLTest, ShowsTheLocalisedPageUntilAccepted)
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    ASSERT_NE(pConfig, nullptr);
    const int nLanguage = pConfig->m_localConfig.device_settings.language;
    pConfig->m_localConfig.device_settings.language = 2;
    ASSERT_TRUE(CLocalizationMgr::GetInstance()->Init());
    CNewsPopup::TResult* pResult = nullptr;
    CNewsPopup* pPopup = Open("https://news.example/today?x=1", &pResult);
    // The button speaks the player's language too.
    const std::string strAccept = L("##IDS_BT_ACCEPT##");
    pConfig->m_localConfig.device_settings.language = nLanguage;
    ASSERT_TRUE(CLocalizationMgr::GetInstance()->Init());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetFullURL(), "https://news.example/today?x=1?lang=2");
    ASSERT_TRUE(PageShown());
    EXPECT_EQ(Page()->GetURL(), "https://news.example/today?x=1?lang=2");
    EXPECT_NE(pPopup->GetWebView(), nullptr);
    // The frame's lower-left corner, measured from the top of the window, in pixels.
    sg2d::SGNode* pFrame = pPopup->GetWebViewNode();
    const sg2d::SGPoint corner = pFrame->getParent()->convertToWorldSpace(pFrame->getPosition());
    const sg2d::SGSize size = pFrame->getContentSize();
    const float fTop = sg2d::SGDirector::sharedDirector()->getWinSize().height - corner.y - size.height;
    sg2d::SGEGLView* pView = sg2d::SGEGLView::sharedOpenGLView();
    const ZYWebView::SPixelRect expected = ZYWebView::ToPixels(
        pView->getDesignResolutionSize().width, pView->getDesignResolutionSize().height, pView->getFrameSize().width,
        pView->getFrameSize().height, pView->getScaleX(), pView->getScaleY(), corner.x, fTop, size.width, size.height);
    EXPECT_FLOAT_EQ(Page()->GetRect().x, expected.x);
    EXPECT_FLOAT_EQ(Page()->GetRect().y, expected.y);
    EXPECT_FLOAT_EQ(Page()->GetRect().width, expected.width);
    EXPECT_FLOAT_EQ(Page()->GetRect().height, expected.height);
    EXPECT_GT(expected.width, 0.0f);

    CNewsPopup::TNPInitInfo other;
    other.url = "https://news.example/other";
    CNewsPopup::TResult* pSecond = CNewsPopup::Show(other);
    Settle();
    EXPECT_NE(pSecond, pResult);
    EXPECT_EQ(pSecond->GetState(), TLatent::STATE_FAILED);
    EXPECT_EQ(pSecond->GetError(), -1);
    EXPECT_EQ(City()->GetStackSize(), 2u);
    EXPECT_EQ(pResult->GetState(), TLatent::STATE_PENDING);
    EXPECT_EQ(Page()->GetURL(), "https://news.example/today?x=1?lang=2");

    EXPECT_EQ(pPopup->GetAcceptButton()->GetButton()->GetTitleLabel()->getString(), strAccept);
    Tap(pPopup->GetAcceptButton()->GetButton());
    Tap(pPopup->GetAcceptButton()->GetButton());
    Settle();
    EXPECT_EQ(pResult->GetState(), TLatent::STATE_DONE);
    ASSERT_NE(pResult->GetResult(), nullptr);
    EXPECT_FALSE(*pResult->GetResult());
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Blocks(), 0);
    pPopup = Open("https://news.example/today");
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(PageShown());
    pPopup->OnAccept();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

struct SOutsideCase
{
    const char* name;
    const char* url;
};

const SOutsideCase kOutsideCases[] = {
    {"PlainHttp", "http://news.example/today"},
    {"Script", "javascript:alert(1)"},
    {"LocalFile", "file:///etc/passwd"},
    {"Empty", ""},
};

class CNewsPopupOutsideGLTest : public CNewsPopupGLTest, public ::testing::WithParamInterface<SOutsideCase>
{
};

// An address that is not https shows no page, says so in the log, and accept still closes and answers.
TEST_P(CNewsPopupOutsideGLTest, ShowsNoPageAndStillCloses)
{
    CLogCapture log;
    CNewsPopup::TResult* pResult = nullptr;
    CNewsPopup* pPopup = Open(GetParam().url, &pResult);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetWebView(), nullptr);
    EXPECT_FALSE(PageShown());
    EXPECT_TRUE(log.Contains("WARN: CNewsPopup::Init(): the news page is not an https address: not shown"));
    Tap(pPopup->GetAcceptButton()->GetButton());
    Settle();
    EXPECT_EQ(pResult->GetState(), TLatent::STATE_DONE);
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Blocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(News, CNewsPopupOutsideGLTest, ::testing::ValuesIn(kOutsideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A popup that leaves another way (the city cleared) fails its answer with -1 and takes its page away; the next
// Show opens a popup again.
TEST_F(CNewsPopupGLTest, LeavingWithoutAcceptFailsTheAnswer)
{
    CNewsPopup::TResult* pResult = nullptr;
    ASSERT_NE(Open("https://news.example/today", &pResult), nullptr);
    ASSERT_TRUE(PageShown());
    City()->PopToFirstLayer();
    Settle();
    EXPECT_EQ(pResult->GetState(), TLatent::STATE_FAILED);
    EXPECT_EQ(pResult->GetError(), -1);
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(Blocks(), 0);
    CNewsPopup* pPopup = Open("https://news.example/today", &pResult);
    ASSERT_NE(pPopup, nullptr);
    pPopup->OnAccept();
    Settle();
    EXPECT_EQ(pResult->GetState(), TLatent::STATE_DONE);
}

// The game service asks the view whether the news popup is up and takes that popup down on a lost connection: never
// another layer that lies over it, which keeps it until it goes (the service's own wait popup goes first).
TEST_F(CNewsPopupGLTest, TheServiceViewFindsThePopupAndTakesDownOnlyIt)
{
    CGameServiceView view;
    EXPECT_FALSE(view.IsNewsPopupCreated());
    CNewsPopup::TResult* pResult = nullptr;
    ASSERT_NE(Open("https://news.example/today", &pResult), nullptr);
    EXPECT_TRUE(view.IsNewsPopupCreated());
    CWaitPopup* pWait = CWaitPopup::Show(CWaitPopup::TPopupInitInfo());
    ASSERT_NE(pWait, nullptr);
    Settle();
    ASSERT_EQ(City()->GetStackSize(), 3u);
    CLogCapture log;
    view.RemoveNewsPopup();
    Settle();
    EXPECT_TRUE(log.Contains("WARN: CGameServiceView::RemoveNewsPopup(): another layer lies over the news popup: "
                             "it stays"));
    EXPECT_EQ(City()->GetTopLayer(), pWait);
    EXPECT_EQ(City()->GetStackSize(), 3u);
    EXPECT_TRUE(view.IsNewsPopupCreated());

    ASSERT_TRUE(City()->RemoveLayer(pWait));
    view.RemoveNewsPopup();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_FALSE(view.IsNewsPopupCreated());
    EXPECT_EQ(pResult->GetState(), TLatent::STATE_FAILED);
    EXPECT_EQ(pResult->GetError(), -1);
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(Blocks(), 0);
}

struct SRowCase
{
    const char* name;
    const char* layout;
    const char* title;
    const char* text;
};

const SRowCase kRowCases[] = {
    {"DailyQuests", TLayoutClassName<CNewsQuestsSlot>::kName, "##IDS_NEW_DAILY_QUESTS_TITLE##",
     "##IDS_NEW_DAILY_QUESTS_DESC##"},
    {"Fusion", TLayoutClassName<CNewsFussionSlot>::kName, "##IDS_GEN_FUSSION_CAP##",
     "##IDS_POPUP_FEATURES_FUSSION_DESC##"},
    {"PublicProfile", TLayoutClassName<CNewsProfileSlot>::kName, "##IDS_GEN_PUBLICPROFILE_CAP##",
     "##IDS_PUBLIC_PROFILE_DESC##"},
};

class CNewsRowGLTest : public CNewsPopupGLTest, public ::testing::WithParamInterface<SRowCase>
{
};

// A layout naming a news row makes it with its feature's title and description, each text of its own.
TEST_P(CNewsRowGLTest, ShowsItsFeature)
{
    const SRowCase& c = GetParam();
    auto* pRow = GetOrCreateLayer<CNewsInfoSlot>(CGameViewDirector::Get(), c.layout, nullptr);
    ASSERT_NE(pRow, nullptr);
    pRow->retain();
    CBaseSGBSlot::TSlotInitInfoBase info;
    info.slotType = c.layout;
    ASSERT_TRUE(pRow->Init(info));
    ASSERT_NE(pRow->GetTitle(), nullptr);
    EXPECT_EQ(pRow->GetTitle()->GetText(), L(c.title));
    EXPECT_EQ(Text(pRow->GetText()), L(c.text));
    EXPECT_NE(L(c.title), c.title);
    EXPECT_NE(L(c.text), c.text);
    pRow->Release();
    pRow->release();
}

INSTANTIATE_TEST_SUITE_P(News, CNewsRowGLTest, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page's frame holds the three feature rows, top down: daily quests, fusion, public profile, each set up with
// its texts, inside the frame and clear of the others; they are let go with the popup.
TEST_F(CNewsPopupGLTest, TheFrameHoldsTheFeatureRows)
{
    CNewsPopup* pPopup = Open("http://news.example/plain"); // no page covers the frame
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(PageShown());
    sg2d::SGNode* pFrame = pPopup->GetWebViewNode();
    std::vector<CNewsInfoSlot*> rows;
    for (unsigned i = 0; i < pFrame->getChildrenCount(); ++i)
        if (auto* pRow = dynamic_cast<CNewsInfoSlot*>(pFrame->getChildren()->objectAtIndex(i)))
            rows.push_back(pRow);
    ASSERT_EQ(rows.size(), 3u);
    std::sort(rows.begin(), rows.end(),
              [](CNewsInfoSlot* a, CNewsInfoSlot* b) { return a->getPosition().y > b->getPosition().y; });
    const char* const titles[] = {"##IDS_NEW_DAILY_QUESTS_TITLE##", "##IDS_GEN_FUSSION_CAP##",
                                  "##IDS_GEN_PUBLICPROFILE_CAP##"};
    EXPECT_NE(dynamic_cast<CNewsQuestsSlot*>(rows[0]), nullptr);
    EXPECT_NE(dynamic_cast<CNewsFussionSlot*>(rows[1]), nullptr);
    EXPECT_NE(dynamic_cast<CNewsProfileSlot*>(rows[2]), nullptr);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        CNewsInfoSlot* pRow = rows[i];
        EXPECT_TRUE(pRow->IsInitialised());
        ASSERT_NE(pRow->GetTitle(), nullptr);
        EXPECT_EQ(pRow->GetTitle()->GetText(), L(titles[i]));
        // A row stands on its anchor: its box in the frame, not its position, must lie inside the frame.
        const sg2d::SGRect box = pRow->boundingBox();
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_GE(box.getMinY(), 0.0f);
        EXPECT_LE(box.getMaxX(), pFrame->getContentSize().width);
        EXPECT_LE(box.getMaxY(), pFrame->getContentSize().height);
        if (i > 0)
        {
            EXPECT_LE(box.getMaxY(), rows[i - 1]->boundingBox().getMinY());
        }
    }
    for (CNewsInfoSlot* pRow : rows)
        pRow->retain();
    pPopup->OnAccept();
    Settle();
    for (CNewsInfoSlot* pRow : rows)
    {
        EXPECT_FALSE(pRow->IsInitialised());
        pRow->release();
    }
}
} // namespace
