/*
 * Launches the game in-process, makes a framework exception happen in a frame, and checks that the
 * player's tap on the resulting popup ends the launch with status 1. The fixture sets up the
 * process-wide services the launch depends on and undoes them afterwards. A callback run after
 * every frame drives the scenario: it raises the exception, later finds the popup in the running
 * scene's overlay and taps it through the view. The checks on counters and captured output come
 * after the launch has returned.
 */
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/IGameServiceView.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/scenes/CGameServiceView.h"
#include "classes/client/view/gui/shell/CSystemViewDirector.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "extensions/GUI/SGControlButton.h"
#include "platform/linux/AppDelegate.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// The whole launch over the shared headless surface, with the window's fatal-error popup: the game's error popup.
class FatalPopupTapGLTest : public sg2d_test::SGGLTest
{
protected:
    void SetUp() override
    {
        sg2d_test::SGGLTest::SetUp();
        TestSupport::ResetUserDataHome();
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        CSystemMgr::SetFactories({{}, []() { return new CSystemViewDirector(); }, {}});
        CGameServiceView::Install();
    }

    void TearDown() override
    {
        // Asks for an existing director only, so that none is created here just to be purged.
        if (sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny())
            pDirector->purgeDirector();
        CSystemMgr::Destroy();
        CSystemMgr::SetFactories({});
        CGameServiceView::Uninstall();
        drainPool();
        // The director outlives this test, so it is handed the fixture's own view before the base
        // teardown runs.
        sg2d::SGDirector::sharedDirector()->setOpenGLView(&m_stand);
        sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        CKeloPlatformPaths::SetBundleDir({});
        sg2d_test::SGGLTest::TearDown();
    }

    // The top error popup of the running scene, or null.
    static CErrorPopup* ErrorPopup()
    {
        CGameScene* pScene = CGameScene::GetRunning();
        if (pScene == nullptr || pScene->GetOverlayNode()->getChildren() == nullptr)
            return nullptr;
        // The last child is the topmost one; the cast gives null when that is another kind of
        // node.
        return dynamic_cast<CErrorPopup*>(pScene->GetOverlayNode()->getChildren()->lastObject());
    }

    // A finger down and up on the node's centre, through the GL view and the engine's touch dispatcher.
    static void Tap(sg2d::SGNode* pNode)
    {
        const sg2d::SGRect box = pNode->boundingBox();
        // A bounding box is in the parent's coordinates, so the parent converts it; the node must
        // therefore have one.
        const sg2d::SGPoint centre = pNode->getParent()->convertToWorldSpace(
            sg2d::SGPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
        // Window points from the top-left corner.
        const sg2d::SGPoint ui(centre.x, sg2d::SGDirector::sharedDirector()->getWinSize().height - centre.y);
        sg2d::SGEGLView* pView = sg2d::SGEGLView::sharedOpenGLView();
        int nId = 1;
        // Undoes the view's scaling and offset: with a scale of 2 and a viewport origin of 10, x =
        // 100 is sent as 210.
        float x = ui.x * pView->getScaleX() + pView->getViewPortRect().origin.x;
        float y = ui.y * pView->getScaleY() + pView->getViewPortRect().origin.y;
        pView->handleTouchesBegin(1, &nId, &x, &y);
        pView->handleTouchesEnd(1, &nId, &x, &y);
    }

    sg2d_test::NoSurfaceView m_stand;
};
} // namespace

TEST_F(FatalPopupTapGLTest, TheTappedErrorPopupEndsTheLaunchWithTheExceptionAndItsTeardown)
{
    AppDelegate app;
    app.SetErrorPopup([](const std::string& strText)
                      { return IGameServiceView::Get().ShowErrorPopup("##IDS_BT_ACCEPT##", strText, true); });
    AppController controller;
    int nIteration = 0;
    bool bPopupShown = false;
    // Called after every frame: a framework exception on the third, the popup's button tapped two frames later.
    controller.SetCityTest(
        [&]()
        {
            // Counted before the raise, so the exception cannot leave the count at 3 and be raised
            // again on the next frame.
            ++nIteration;
            if (nIteration == 3)
                CKeloException::Raise("CGameDataMgr::RegisterObjData", 7);
            else if (nIteration == 5)
            {
                CErrorPopup* pPopup = ErrorPopup();
                // Recorded here and checked after the launch; without a popup nothing is tapped
                // and the final count is not 5.
                bPopupShown = pPopup != nullptr;
                if (pPopup != nullptr)
                    Tap(pPopup->GetButton()->GetControlButton());
            }
            return false;
        });
    AppController::SLaunchOptions options;
    options.uFrames = 30;
    options.bKeepSurface = true;
    // Capture covers the launch alone, so the messages of failed checks below still reach the real
    // streams.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int nExit = controller.Launch(options, app);
    const std::string strOut = testing::internal::GetCapturedStdout();
    const std::string strErr = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(bPopupShown);
    EXPECT_EQ(nExit, 1);
    EXPECT_TRUE(app.HasFatalError());
    EXPECT_EQ(nIteration, 5) << "no frame runs after the acceptance";
    // Built with the same arguments as the raised one, so the expected text follows what() instead
    // of repeating its wording.
    const CKeloException raised("CGameDataMgr::RegisterObjData", 7);
    EXPECT_NE(strErr.find(std::string("fatal error: ") + raised.what() + " (CGameDataMgr::RegisterObjData, code 7)"),
              std::string::npos)
        << strErr;
    // The launch's own end ran: the frames counted, the controller let go.
    EXPECT_NE(strOut.find("frames: "), std::string::npos) << strOut;
    // The controller is still in scope here, so its destructor cannot be what cleared the
    // reference.
    EXPECT_EQ(AppController::Ref(), nullptr);
}
