#include "classes/client/view/gui/scenes/CGameServiceView.h"
#include "classes/client/view/gui/scenes/CStartupPopups.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"

#include "KeloFramework/classes/core/TEventListener.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

namespace
{
// The view director without a running game scene: no popup can be shown.
using CPopupsWithoutSceneGLTest = framework_test::FrameworkGLTest;

struct SUnshownCase
{
    const char* name;
    std::function<CKeloLatentResult*()> show;
    const char* log;
};

CGameServiceView g_view;
CStartupPopups g_popups;

const SUnshownCase kUnshownCases[] = {
    {"ServiceError", [] { return g_view.ShowErrorPopup("##IDS_CONNECTION_RETRY##", "lost", false); },
     "WARN: CErrorPopup::Show(): no game scene"},
    {"StartupError", [] { return g_popups.ShowError("error"); }, "WARN: CErrorPopup::Show(): no game scene"},
    {"Confirmation", [] { return g_popups.ShowConfirmation("##T##", "##X##", "##A##", "##C##"); },
     "WARN: TResultPopup::ShowPopup(): confirmationpopup: no game scene"},
    {"Basic", [] { return g_popups.ShowBasic("##T##", "##X##", "##B##"); },
     "WARN: TResultPopup::ShowPopup(): basicPopUp: no game scene"},
};

class CUnshownPopupGLTest : public CPopupsWithoutSceneGLTest, public ::testing::WithParamInterface<SUnshownCase>
{
};

TEST_P(CUnshownPopupGLTest, EndsFailedAtOnce)
{
    CLogCapture log;
    CKeloLatentResult* pResult = GetParam().show();
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pResult->GetError(), -1);
    EXPECT_TRUE(log.Contains(GetParam().log));
}

INSTANTIATE_TEST_SUITE_P(Popups, CUnshownPopupGLTest, ::testing::ValuesIn(kUnshownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CPopupsWithoutSceneGLTest, AnImagePopupThatCannotBeShownCountsAsClosedOnceAndTheWaitPopupHasNoLayer)
{
    struct CCounter
    {
        void OnClosed(int) { ++nClosed; }
        int nClosed = 0;
    } counter;
    TEventListener<int> listener;
    listener.Connect(IGameServiceView::BasicImagePopupClosed(), &counter, &CCounter::OnClosed);
    CLogCapture log;
    g_view.ShowBasicImagePopup("title", "text", "restart");
    EXPECT_EQ(counter.nClosed, 1);
    EXPECT_TRUE(log.Contains("WARN: CGameServiceView::ShowBasicImagePopup(): not shown: text"));
    EXPECT_EQ(g_view.ShowWaitPopup("waiting"), nullptr);
}
} // namespace
