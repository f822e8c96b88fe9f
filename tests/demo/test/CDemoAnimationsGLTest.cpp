/*
 * Checks that the demo's animation helper adds a face and a flying-birds animation to a parent
 * node, and that it reports a missing part through its result and its log line. The fixture puts
 * its own sprite and resource managers in place of the shared instances and points the file
 * utilities at the test bundle, then undoes this after each test.
 */
#include "classes/client/system/core/SWFNode.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/demo/program/CDemoAnimations.h"
#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;

namespace
{
// The bundle at hd with the managers the executable registers, the face generator initialised.
class CDemoAnimationsGLTest : public sg2d_test::SGSpriteGLTest
{
protected:
    // The face generator is not initialised here: a test that needs a face calls m_faces.Init()
    // itself.
    void SetUp() override
    {
        SGSpriteGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
        CSpriteMgr::SetInstance(&m_sprites);
        CResourceMgr::SetInstance(&m_resources);
        ASSERT_TRUE(m_sprites.Init());
        ASSERT_TRUE(m_resources.Init());
        m_resources.SetEffectsFolder("common/effects/hd/");
    }
    void TearDown() override
    {
        m_faces.Clear();
        SWFLoader::PurgeAll();
        m_resources.Shutdown();
        // The managers are members of the fixture, so the shared pointers have to be cleared
        // before it is destroyed.
        CResourceMgr::SetInstance(nullptr);
        CSpriteMgr::SetInstance(nullptr);
        SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        SGSpriteGLTest::TearDown();
    }

    CSpriteMgr m_sprites;
    CResourceMgr m_resources;
    CFaceGenerationMgr m_faces;
};

TEST_F(CDemoAnimationsGLTest, AddsTheFaceAndTheFlyingBirds)
{
    ASSERT_TRUE(m_faces.Init());
    SGNode* pParent = SGNode::create();
    CLogCapture log;
    ASSERT_TRUE(CDemoAnimations::AddFaceAndBirds(pParent, "1-2-3-0-1-2", SGPoint(10, 20), SGPoint(30, 40)));
    EXPECT_TRUE(log.Contains("INFO: Demo: face 1-2-3-0-1-2 shown, birds flying"));
    ASSERT_EQ(pParent->getChildren()->count(), 2u);
    SGNode* pFace = static_cast<SGNode*>(pParent->getChildren()->objectAtIndex(0));
    EXPECT_EQ(pFace->getPosition().x, 10);
    // Six child nodes are expected for a face string of six numbers.
    EXPECT_EQ(pFace->getChildren()->count(), 6u);
    auto* pBirds = dynamic_cast<SWFNode*>(static_cast<SGNode*>(pParent->getChildren()->objectAtIndex(1)));
    ASSERT_NE(pBirds, nullptr);
    EXPECT_FALSE(pBirds->IsStopped());
    EXPECT_EQ(pBirds->getPosition().y, 40);
    // No frame loop runs in this test, so the animation is advanced by hand, by 0.05 seconds,
    // before its container is checked for content.
    pBirds->update(0.05f);
    EXPECT_GT(pBirds->GetContainer()->getChildren()->count(), 0u);
}

TEST_F(CDemoAnimationsGLTest, SaysWhatIsMissing)
{
    SGNode* pParent = SGNode::create();
    CLogCapture log;
    // The string has five numbers where the other test has six. The birds are still added, but the
    // result is false because the face is missing.
    EXPECT_FALSE(CDemoAnimations::AddFaceAndBirds(pParent, "1-2-3-0-1", SGPoint(), SGPoint()));
    EXPECT_TRUE(log.Contains("INFO: Demo: face 1-2-3-0-1 missing, birds flying"));
    EXPECT_FALSE(CDemoAnimations::AddFaceAndBirds(nullptr, "1-2-3-0-1", SGPoint(), SGPoint()));
}
} // namespace
