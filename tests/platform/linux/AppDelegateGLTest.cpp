#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/shell/CSystemViewDirector.h"
#include "platform/linux/AppDelegate.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// The delegate's launch over the shared headless context with the game's own view director.
class AppDelegateGLTest : public sg2d_test::SGGLTest
{
protected:
    void SetUp() override
    {
        sg2d_test::SGGLTest::SetUp();
        m_view.setFrameSize(320, 480);
        sg2d::SGDirector::sharedDirector()->setOpenGLView(&m_view);
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        CSystemMgr::SetFactories({{}, []() { return new CSystemViewDirector(); }, {}});
    }

    void TearDown() override
    {
        CSystemMgr::Destroy();
        CSystemMgr::SetFactories({});
        drainPool();
        sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        CKeloPlatformPaths::SetBundleDir({});
        sg2d_test::SGGLTest::TearDown();
    }

    sg2d_test::NoSurfaceView m_view;
};
} // namespace

TEST_F(AppDelegateGLTest, AFrameworkExceptionShowsThePopupOverAnEmptySceneAndItsAcceptanceThrowsItAgain)
{
    AppDelegate app;
    std::string strShown;
    CKeloLatentResult popup;
    app.SetErrorPopup(
        [&](const std::string& strText)
        {
            strShown = strText;
            (void)popup.Start();
            return &popup;
        });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    const size_t nScenes = CGameViewDirector::Get()->GetScenes().size();

    CKeloException::Raise("CGameDataMgr::RegisterObjData", 7);
    EXPECT_TRUE(app.HasFatalError());
    EXPECT_EQ(CGameViewDirector::Get()->GetScenes().size(), nScenes + 1);
    EXPECT_TRUE(sg2d::SGDirector::sharedDirector()->getScheduler()->isTargetPaused(CSystemMgr::GetInstance()));
    EXPECT_FALSE(strShown.empty());
    EXPECT_NE(strShown, "##IDS_ERROR_GARRAFAL##");
    try
    {
        popup.Complete(true, 0);
        ADD_FAILURE() << "accepting the popup must end the game";
    }
    catch (const CKeloException& exception)
    {
        const CKeloException raised("CGameDataMgr::RegisterObjData", 7);
        EXPECT_STREQ(exception.what(), raised.what());
        EXPECT_EQ(exception.GetWhere(), "CGameDataMgr::RegisterObjData");
        EXPECT_EQ(exception.GetCode(), 7);
    }
}

TEST_F(AppDelegateGLTest, APopupAcceptedAtOnceThrowsInsideTheRaise)
{
    AppDelegate app;
    app.SetErrorPopup([](const std::string&) -> CKeloLatentResult* { return nullptr; });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_THROW(CKeloException::Raise("CDataSnapshot::LoadKeyObject", 1), CKeloException);
}

TEST_F(AppDelegateGLTest, AFailedSystemManagerEndsTheLaunch)
{
    CSystemMgr::SetFactories({});
    AppDelegate app;
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(app.HasLaunchFailed());
    ASSERT_NE(CSystemMgr::GetInstance(), nullptr);
    EXPECT_FALSE(CSystemMgr::GetInstance()->IsInitialised());
}

TEST(AppDelegateTest, BackgroundWithoutASystemManagerDoesNothing)
{
    AppDelegate app;
    ASSERT_EQ(CSystemMgr::GetInstance(), nullptr);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(CSystemMgr::GetInstance(), nullptr);
}
