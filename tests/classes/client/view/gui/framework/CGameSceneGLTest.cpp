/*
 * Checks how a scene stacks layers: pushes and pops are requested at once but carried out by the
 * frames that follow. The tests make probe layers that record their hooks and releases, hand them
 * to the scene, run one or more frames and then compare the stack, touch priorities, input blocks
 * and reference counts. Where a layer may leave the scene, the test usually retains it first, so
 * that it can still be read and its last count of 1 shows that the scene let go.
 */
#include "classes/client/view/gui/framework/CBlockLayer.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

using framework_test::CProbeLayer;
using framework_test::Info;

namespace
{
class CGameSceneGLTest : public framework_test::FrameworkGLTest
{
};

TEST_F(CGameSceneGLTest, EnteringPushesTheFirstLayerAndRunsWithAnEmptyList)
{
    CGameScene* pScene = RunScene();
    ASSERT_NE(pScene->GetFirstLayer(), nullptr);
    EXPECT_EQ(pScene->GetTopLayer(), pScene->GetFirstLayer());
    EXPECT_EQ(pScene->GetStateMachine().GetCurrentStateId(), CGameScene::kStateRun);
    EXPECT_EQ(pScene->GetInputBlockCount(), 0);
    // The first layer has the highest number in these tests; layers stacked above it get lower
    // ones.
    EXPECT_EQ(pScene->GetFirstLayer()->getTouchPriority(), 9999);
}

TEST_F(CGameSceneGLTest, PopupsTakeTheirBandAndGiveItBack)
{
    CGameScene* pScene = RunScene();
    CProbeLayer* pFirst = CProbeLayer::Make(Info(false, 1, 0));
    CProbeLayer* pSecond = CProbeLayer::Make(Info(false, 1, 0));
    pScene->PushLayer(pFirst);
    pScene->PushLayer(pSecond);
    Frame();
    // Popups count down from 99 in steps of two: one number for the popup and its direct children,
    // and one for what lies below them. The second popup therefore gets 97, with 96 for its inner
    // layers.
    EXPECT_EQ(pFirst->getTouchPriority(), 99);
    EXPECT_EQ(pSecond->getTouchPriority(), 97);
    // A button added later joins its popup's band; what lies below it comes one ahead.
    auto* pButton = sg2d::SGLayer::create();
    auto* pInner = sg2d::SGLayer::create();
    pButton->addChild(pInner);
    pSecond->addChild(pButton);
    EXPECT_EQ(pButton->getTouchPriority(), 97);
    EXPECT_EQ(pInner->getTouchPriority(), 96);
    // The extra reference keeps the popup readable after the scene has dropped it.
    pSecond->retain();
    pScene->RemoveLayer(pSecond);
    Frame();
    CProbeLayer* pThird = CProbeLayer::Make(Info(false, 1, 0));
    ASSERT_EQ(pFirst->getParent(), pScene->GetScreensLayer());
    pScene->PushLayer(pThird);
    Frame();
    // The third popup gets the 97 that the removed one gave back; without the return it would be
    // 95.
    EXPECT_EQ(pThird->getTouchPriority(), 97);
    EXPECT_EQ(pSecond->m_hooks, (std::vector<std::string>{"pushBegin", "pushEnd", "popBegin", "popEnd"}));
    EXPECT_EQ(pSecond->m_nReleases, 1);
    pSecond->release();
    // The first popup was covered by the second, uncovered when that was removed, and covered
    // again by the third.
    EXPECT_EQ(pFirst->m_hooks,
              (std::vector<std::string>{"pushBegin", "pushEnd", "coverBegin", "uncoverBegin", "coverBegin"}));
}

TEST_F(CGameSceneGLTest, APushPoppedBeforeItStartsIsCancelled)
{
    CGameScene* pScene = RunScene();
    CProbeLayer* pLayer = CProbeLayer::Make(Info(true, 3, 1));
    pLayer->retain();
    pScene->PushLayer(pLayer);
    // Input is blocked from the request on, before any frame has run, and the cancelled push has
    // to give its block back.
    EXPECT_EQ(pScene->GetInputBlockCount(), 1);
    pScene->PopTopLayer();
    EXPECT_EQ(pScene->GetInputBlockCount(), 0);
    Frame();
    EXPECT_EQ(pLayer->getParent(), nullptr);
    // A cancelled push leaves no trace on the layer: no parent, no hooks, and only the test's own
    // reference.
    EXPECT_TRUE(pLayer->m_hooks.empty());
    EXPECT_EQ(pLayer->retainCount(), 1u);
    pLayer->release();
}

TEST_F(CGameSceneGLTest, RemovingALayerWhosePushWaitsCancelsThatPushOnly)
{
    CGameScene* pScene = RunScene();
    CProbeLayer* pWait = CProbeLayer::Make(Info(false, 2, 0));
    CProbeLayer* pError = CProbeLayer::Make(Info(false, 1, 0));
    pWait->retain();
    pScene->PushLayer(pWait);
    pScene->PushLayer(pError);
    // The wait popup is neither on the stack nor the newest push.
    EXPECT_FALSE(pScene->IsInStack(pWait));
    EXPECT_TRUE(pScene->HasQueuedPush(pWait));
    EXPECT_TRUE(pScene->RemoveLayer(pWait));
    EXPECT_FALSE(pScene->HasQueuedPush(pWait));
    EXPECT_TRUE(pScene->HasQueuedPush(pError));
    // Two pushes had blocked input twice; only the block of the cancelled one is lifted.
    EXPECT_EQ(pScene->GetInputBlockCount(), 1);
    Frame();
    EXPECT_EQ(pWait->getParent(), nullptr);
    EXPECT_TRUE(pWait->m_hooks.empty());
    EXPECT_EQ(pWait->retainCount(), 1u);
    EXPECT_EQ(pScene->GetTopLayer(), pError);
    // The stack holds the scene's first layer and pError, which was not held back by the removed
    // wait popup.
    EXPECT_EQ(pScene->GetStackSize(), 2u);
    EXPECT_EQ(pScene->GetInputBlockCount(), 0);
    pWait->release();
}

TEST_F(CGameSceneGLTest, TheBottomLayerIsNeverPopped)
{
    CGameScene* pScene = RunScene();
    sg2d_test::SGLogCapture log;
    // Only the first layer is on the stack, so the pop is refused with a log line and must not
    // leave an input block behind.
    pScene->PopTopLayer();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "SG2D: CGameScene::PopLayer - too much pops");
    EXPECT_EQ(pScene->GetInputBlockCount(), 0);
}

TEST_F(CGameSceneGLTest, SlidesRunOneAfterTheOtherWithInputBlockedThroughout)
{
    CGameScene* pScene = RunScene();
    CProbeLayer* pFirst = CProbeLayer::Make(Info(true, 3, 1, true));
    CProbeLayer* pSecond = CProbeLayer::Make(Info(true, 3, 1, false));
    pScene->PushLayer(pFirst);
    pScene->PushLayer(pSecond);
    // Each waiting or running push holds one block, so the count goes from 2 to 1 to 0 as the
    // slides finish.
    EXPECT_EQ(pScene->GetInputBlockCount(), 2);
    Frame();
    const float fWidth = sg2d::SGDirector::sharedDirector()->getWinSize().width;
    // One frame starts the first slide, so this layer is still on its way in from the right. The
    // second is not attached until the first has arrived.
    EXPECT_GT(pFirst->getPositionX(), 0.0f);
    EXPECT_EQ(pSecond->getParent(), nullptr);
    auto* pBlock = pScene->GetBlockLayer();
    ASSERT_NE(pBlock, nullptr);
    // The block layer leaves the root scene while slides run and is back there at the end of the
    // test.
    EXPECT_NE(pBlock->getParent(), m_pDirector->GetRootScene());
    // This is long enough for one slide to finish and the next to begin, but not for both to
    // finish.
    Frames(0.45f);
    EXPECT_EQ(pFirst->getPositionX(), 0.0f);
    EXPECT_EQ(pSecond->getParent(), pScene->GetScreensLayer());
    EXPECT_FLOAT_EQ(pSecond->getPositionX() <= fWidth ? 1.0f : 0.0f, 1.0f);
    EXPECT_EQ(pScene->GetInputBlockCount(), 1);
    // The covered first layer slid out with it (slide both).
    EXPECT_FLOAT_EQ(pScene->GetFirstLayer()->getPositionX(), -fWidth);
    Frames(0.45f);
    EXPECT_EQ(pScene->GetInputBlockCount(), 0);
    EXPECT_EQ(pScene->GetTopLayer(), pSecond);
    // Without slide both the covered layer stays where it was, and is hidden at the end.
    EXPECT_FLOAT_EQ(pFirst->getPositionX(), 0.0f);
    EXPECT_FALSE(pFirst->isVisible());
    EXPECT_EQ(pBlock->getParent(), m_pDirector->GetRootScene());
}

TEST_F(CGameSceneGLTest, PopTopLayerInOneFramePopsSuccessiveLayers)
{
    CGameScene* pScene = RunScene();
    std::vector<CProbeLayer*> layers;
    for (int i = 0; i < 3; ++i)
    {
        layers.push_back(CProbeLayer::Make(Info(true, 3, 0)));
        layers.back()->retain();
        pScene->PushLayer(layers.back());
    }
    Frame();
    // Four layers are the first layer and the three pushed ones.
    ASSERT_EQ(pScene->GetStackSize(), 4u);
    sg2d_test::SGLogCapture log;
    // No frame runs between these pops, so each must choose the next layer down rather than the
    // same top layer again. The fourth pop reaches the first layer and writes the refusal line.
    pScene->PopTopLayer();
    pScene->PopTopLayer();
    pScene->PopTopLayer();
    EXPECT_TRUE(log.Lines().empty());
    pScene->PopTopLayer();
    EXPECT_EQ(log.Lines().size(), 1u);
    Frame();
    EXPECT_EQ(pScene->GetStackSize(), 1u);
    for (CProbeLayer* pLayer : layers)
    {
        EXPECT_EQ(pLayer->m_nReleases, 1);
        EXPECT_EQ(pLayer->retainCount(), 1u);
        pLayer->release();
    }
    // The counter is back where it was with only the first layer stacked: that one has 9999, and
    // the next would start two lower.
    EXPECT_EQ(pScene->GetScreenPriorityCounter(), 9997);
}

TEST_F(CGameSceneGLTest, AWaitPopupHoldsLaterPushesUntilItIsPopped)
{
    CGameScene* pScene = RunScene();
    CProbeLayer* pWait = CProbeLayer::Make(Info(false, 2, 0));
    pWait->retain();
    pScene->PushLayer(pWait);
    Frame();
    CProbeLayer* pLater = CProbeLayer::Make(Info(false, 1, 0));
    pScene->PushLayer(pLater);
    Frame();
    // A whole frame has passed and the push still waits, because a wait popup is on the stack.
    EXPECT_EQ(pLater->getParent(), nullptr);
    EXPECT_TRUE(pScene->RemoveLayer(pWait));
    // One frame is enough to pop the wait popup and then start the push held behind it.
    Frame();
    EXPECT_EQ(pWait->m_nReleases, 1);
    pWait->release();
    EXPECT_EQ(pScene->GetTopLayer(), pLater);
    EXPECT_EQ(pScene->GetInputBlockCount(), 0);
}

TEST_F(CGameSceneGLTest, ALayerLeavingTheStageIsReleasedAtTheFrameEndUnlessReattached)
{
    CGameScene* pScene = RunScene();
    CProbeLayer* pGone = CProbeLayer::Make();
    CProbeLayer* pMoved = CProbeLayer::Make();
    pScene->AddToLayers(pGone);
    pScene->AddToLayers(pMoved);
    Frame();
    pGone->retain();
    pGone->removeFromParentAndCleanup(true);
    pMoved->removeFromParentAndCleanup(false);
    // Adding the layer again before the frame ends calls off its release. The other removed layer
    // stays without a parent and is released by the next frame.
    pScene->AddToLayers(pMoved);
    EXPECT_EQ(pGone->m_nReleases, 0);
    Frame();
    EXPECT_EQ(pGone->m_nReleases, 1);
    EXPECT_EQ(pMoved->m_nReleases, 0);
    EXPECT_EQ(pGone->retainCount(), 1u);
    pGone->release();
}

// Replacing a scene lets every stacked, queued and deferred layer go with its Release: none stays retained.
TEST_F(CGameSceneGLTest, CleanupReleasesStackedQueuedAndDeferredLayers)
{
    CGameScene* pScene = RunScene();
    CProbeLayer* pStacked = CProbeLayer::Make(Info(true, 3, 0));
    CProbeLayer* pQueued = CProbeLayer::Make(Info(false, 2, 0));
    CProbeLayer* pHeld = CProbeLayer::Make(Info(false, 1, 0));
    CProbeLayer* pDeferred = CProbeLayer::Make();
    // One reference per layer belongs to the test, so a final count of 1 means that the scene
    // holds none.
    for (CProbeLayer* pLayer : {pStacked, pQueued, pHeld, pDeferred})
        pLayer->retain();
    pScene->PushLayer(pStacked);
    pScene->AddToLayers(pDeferred);
    Frame();
    pScene->PushLayer(pQueued);
    Frame();
    pScene->PushLayer(pHeld); // held behind the wait popup
    pDeferred->removeFromParentAndCleanup(true);
    // At this point one layer is stacked, the wait popup is shown, one push is held behind it and
    // one removed layer awaits its release. No frame follows, so the replacement itself must
    // release all four, exactly once each.
    m_pDirector->ReplaceScene(CGameScene::create());
    for (CProbeLayer* pLayer : {pStacked, pQueued, pHeld, pDeferred})
    {
        EXPECT_EQ(pLayer->m_nReleases, 1);
        EXPECT_FALSE(pLayer->IsInitialised());
        EXPECT_EQ(pLayer->retainCount(), 1u);
        pLayer->release();
    }
}

TEST_F(CGameSceneGLTest, TheBlockLayerSwallowsEveryTouch)
{
    CBlockLayer* pBlock = CBlockLayer::create();
    ASSERT_NE(pBlock, nullptr);
    // The touch is accepted without being looked at, so null is enough here.
    EXPECT_TRUE(pBlock->sgTouchBegan(nullptr, nullptr));
    // Zero lies below the priorities that screens and popups get in the tests above, the lowest of
    // which is 96.
    EXPECT_EQ(pBlock->getTouchPriority(), 0);
    EXPECT_TRUE(pBlock->isTouchEnabled());
}
} // namespace
