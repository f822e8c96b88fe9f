/*
 * Runs two test screens against the shipped layouts in a real scene. The sprite conversion layer
 * is entered twice to see its targets fill up, and the label layer is searched through its whole
 * node tree and then tapped. Both layers are fetched through the director, initialised, and only
 * then added to the scene, which is the order the tests depend on.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTestConvertSprite.h"
#include "classes/client/view/gui/components/CTestLayer.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/extensions/GUI/GUITestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;

namespace
{
class CTestLayersGLTest : public framework_test::BundleFrameworkGLTest
{
};

// Visits a node before its children and passes the depth down, so the starting node has depth 0
// and its direct children depth 1.
void Walk(SGNode* pNode, const std::function<void(SGNode*, int)>& visit, int nDepth = 0)
{
    visit(pNode, nDepth);
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    Walk(static_cast<SGNode*>(pChild), visit, nDepth + 1);
}

TEST_F(CTestLayersGLTest, EveryEntryGivesEachTargetOneMoreSpriteOfItsSource)
{
    CGameScene* pScene = RunScene();
    CTestConvertSprite* pLayer = GetOrCreateLayer<CTestConvertSprite>(m_pDirector, "testConvertSprite", nullptr);
    ASSERT_NE(nullptr, pLayer);
    ASSERT_TRUE(pLayer->Init(CBaseSGBLayer::TSGBInitInfo()));
    for (int i = 0; i < CTestConvertSprite::kNodeCount; ++i)
    {
        ASSERT_NE(nullptr, pLayer->GetSource(i)) << i;
        ASSERT_NE(nullptr, pLayer->GetTarget(i)) << i;
        // Init finds the nodes but adds nothing; the sprites appear only when the layer joins the
        // scene.
        EXPECT_EQ(0u, pLayer->GetTarget(i)->getChildrenCount()) << i;
    }
    pScene->AddToLayers(pLayer);
    for (unsigned int uEntries = 1; uEntries <= 2; ++uEntries)
    {
        for (int i = 0; i < CTestConvertSprite::kNodeCount; ++i)
        {
            SGNode* pTarget = pLayer->GetTarget(i);
            ASSERT_EQ(uEntries, pTarget->getChildrenCount()) << i;
            // The newest child is the one this entry added, so the last object is checked, and its
            // position must match that of its source.
            auto* pSprite = dynamic_cast<SGSprite*>(pTarget->getChildren()->lastObject());
            ASSERT_NE(nullptr, pSprite) << i;
            EXPECT_TRUE(pSprite->getPosition().equals(pLayer->GetSource(i)->getPosition())) << i;
            EXPECT_GT(pSprite->getContentSize().width, 0.0f) << i;
        }
        // Removal drops the parent's reference, so the extra retain keeps the layer alive until
        // the scene holds it again. Passing false skips the cleanup, and the sprites already added
        // stay, which is why the count grows from 1 to 2.
        pLayer->retain();
        pLayer->removeFromParentAndCleanup(false);
        pScene->AddToLayers(pLayer);
        pLayer->release();
    }
}

TEST_F(CTestLayersGLTest, TheLabelLayoutInitialisesItsShadowLabelsAtAnyDepth)
{
    CTestLayer* pLayer = CTestLayer::GetOrCreate(m_pDirector, nullptr);
    ASSERT_NE(nullptr, pLayer);
    ASSERT_TRUE(pLayer->Init(CSceneLayer::TInitInfo(true, true)));
    int nLabels = 0;
    int nDeepest = 0;
    Walk(pLayer,
         [&](SGNode* pNode, int nDepth)
         {
             if (auto* pLabel = dynamic_cast<CShadowLabel*>(pNode))
             {
                 ++nLabels;
                 nDeepest = std::max(nDeepest, nDepth);
                 EXPECT_TRUE(pLabel->IsInitialised()) << nDepth;
             }
         });
    // The exact count guards against a walk that finds no labels and so checks nothing; the depth
    // shows that labels nested three levels down were initialised too.
    EXPECT_EQ(3, nLabels);
    EXPECT_EQ(3, nDeepest);
}

TEST_F(CTestLayersGLTest, ATapOutsideLeavesTheLabelScreenOpenAndOneInsideClosesIt)
{
    CGameScene* pScene = RunScene();
    CTestLayer* pLayer = CTestLayer::GetOrCreate(m_pDirector, nullptr);
    ASSERT_NE(nullptr, pLayer);
    ASSERT_TRUE(pLayer->Init(CSceneLayer::TInitInfo(true, true)));
    // A size of 100 by 100 leaves room for a tap outside, at (200, 300), and one inside, at (50,
    // 50).
    pLayer->setContentSize(SGSize(100, 100));
    pScene->PushLayer(pLayer);
    Frames(1.0f);
    ASSERT_EQ(pLayer, pScene->GetTopLayer());
    gui_test::Finger finger;
    finger.touch("began", 200, 300);
    finger.touch("ended", 200, 300);
    // Time has to pass after the tap before the top layer is read, so that a close which takes
    // some frames would show here.
    Frames(1.0f);
    EXPECT_EQ(pLayer, pScene->GetTopLayer());
    finger.touch("began", 50, 50);
    finger.touch("ended", 50, 50);
    Frames(1.0f);
    EXPECT_NE(pLayer, pScene->GetTopLayer());
}
} // namespace
