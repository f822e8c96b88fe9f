/*
 * Drives the start-up and game service popups in two settings: with no running game scene, where
 * nothing can be shown, and over a live scene, where simulated taps give the answers. Without a
 * scene, a show call must still end by itself, through a result that has already failed or a
 * counted close. Over a scene, frames are run until the popup is up, its texts and buttons are
 * read, and a tap must settle the result that the show call returned.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/scenes/CGameServiceView.h"
#include "classes/client/view/gui/scenes/CStartupPopups.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/classes/client/view/gui/widgets/ImagePopupClosedCount.h"
#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// The view director without a running game scene: no popup can be shown.
using CPopupsWithoutSceneGLTest = framework_test::FrameworkGLTest;

struct SUnshownCase
{
    const char* name;
    // Held as a function so that the popup is asked for inside the test, once the fixture and the
    // log capture exist, and not while the table is built.
    std::function<CKeloLatentResult*()> show;
    const char* log;
};

// Both objects stand at namespace scope because the lambdas in the table capture nothing and still
// have to reach them.
CGameServiceView g_view;
CStartupPopups g_popups;

// The two error entries expect the same warning, as both end in CErrorPopup::Show(). The other two
// go through TResultPopup::ShowPopup(), whose warning carries the popup's own name, so mixing them
// up fails the test.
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

// No frame is run between the show call and the checks: the failure has to be set by the time the
// call returns, with error -1 and a result object that is not null.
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

// The image popup reports through a closed count, not through a result. The counter must exist
// before the call, and one failed show has to raise it to exactly 1, neither left at 0 nor counted
// twice.
TEST_F(CPopupsWithoutSceneGLTest, AnImagePopupThatCannotBeShownCountsAsClosedOnceAndTheWaitPopupHasNoLayer)
{
    CImagePopupClosedCount closed;
    CLogCapture log;
    g_view.ShowBasicImagePopup("title", "text", "restart");
    EXPECT_EQ(closed.Get(), 1);
    EXPECT_TRUE(log.Contains("WARN: CGameServiceView::ShowBasicImagePopup(): not shown: text"));
    EXPECT_EQ(g_view.ShowWaitPopup("waiting"), nullptr);
}

// The start-up chain's questions over a running scene: texts localized as the chain asks, the answer from the
// tapped button.
class CStartupQuestionsGLTest : public widgets_test::WidgetsGLTest
{
protected:
    void TapCentre(sg2d::SGNode* pNode)
    {
        // boundingBox() is in the parent's coordinates, so the parent does the conversion and the
        // node must have one. A box at (10, 20) of size 100 by 40 gives (60, 40) in the parent
        // before it becomes a world point.
        const sg2d::SGRect box = pNode->boundingBox();
        const sg2d::SGPoint centre = pNode->getParent()->convertToWorldSpace(
            sg2d::SGPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
        Tap(centre.x, centre.y);
    }
};

// The expected texts are the keys in brackets, so a key passed on without localizing, a bare
// ##T##, fails the comparison.
TEST_F(CStartupQuestionsGLTest, TheConfirmationLocalizesItsTextsAndItsTappedCancelAnswersFalse)
{
    TKeloLatentResult<bool>* pResult = g_popups.ShowConfirmation("##T##", "##X##", "##A##", "##C##");
    Frames(0.2f);
    auto* pPopup = dynamic_cast<CConfirmationPopup*>(m_pScene->GetTopLayer());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_STREQ(pPopup->GetTitle()->GetMainLabel()->getString(), "[##T##]");
    EXPECT_STREQ(pPopup->GetText()->GetMainLabel()->getString(), "[##X##]");
    EXPECT_STREQ(pPopup->GetAcceptButton()->GetTitleLabel()->getString(), "[##A##]");
    EXPECT_STREQ(pPopup->GetCancelButton()->GetTitleLabel()->getString(), "[##C##]");
    TapCentre(pPopup->GetCancelButton()->GetControlButton());
    // Cancel is an answer and not a failure: the state is done and the value is false. The state
    // is asserted first because the next line dereferences the result.
    ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_FALSE(*pResult->GetResult());
    // The answer comes with the tap, but the popup needs further frames to close; then the stack
    // is back to its single bottom layer.
    Frames(0.3f);
    EXPECT_EQ(m_pScene->GetStackSize(), 1u);
}

TEST_F(CStartupQuestionsGLTest, TheBasicPopupLocalizesItsButtonAndItsTapAnswersTrue)
{
    TKeloLatentResult<bool>* pResult = g_popups.ShowBasic("##T##", "##X##", "##B##");
    Frames(0.2f);
    auto* pPopup = dynamic_cast<CBasicPopup*>(m_pScene->GetTopLayer());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_STREQ(pPopup->GetButton()->getTitleForState(sg2d::extension::SGControlStateNormal)->getCString(), "[##B##]");
    // This popup's button is tapped directly, while the confirmation's buttons are wrappers that
    // have to be asked for their control button.
    TapCentre(pPopup->GetButton());
    ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(*pResult->GetResult());
    Frames(0.3f);
}

TEST_F(CStartupQuestionsGLTest, AConnectionPopupThatOutlivesTheServiceCallsNothingWhenTapped)
{
    TestSupport::ResetUserDataHome();
    CGameServiceView::Install();
    // Held by pointer so that the service can be destroyed in mid-test while its popup is still
    // up.
    auto pService = std::make_unique<CGameService>();
    ASSERT_TRUE(pService->Init());
    KeloServer::CKeloServer::ms_evConnectionLost.Fire(nullptr);
    Frames(0.2f);
    // The connection popup hangs on the scene's overlay node and not on the layer stack, so
    // GetTopLayer() would not find it.
    auto* pPopup = dynamic_cast<CErrorPopup*>(m_pScene->GetOverlayNode()->getChildren()->lastObject());
    ASSERT_NE(pPopup, nullptr);
    CKeloLatentResult* pResult = pPopup->GetResult();
    EXPECT_EQ(pResult->GetListenerCount(), 1u);
    // Destroying the service has to take its listener off the popup's result, from 1 to 0; a
    // listener left behind would be called by the tap below on a dead object.
    pService.reset();
    EXPECT_EQ(pResult->GetListenerCount(), 0u);
    // The retry tapped after the service went away: the popup closes and nothing else runs.
    TapCentre(pPopup->GetButton()->GetControlButton());
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    Frames(0.3f);
    CGameServiceView::Uninstall();
}
} // namespace
