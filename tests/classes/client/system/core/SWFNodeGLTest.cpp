/*
 * Plays a generated test animation through real nodes and checks which frame is shown, what each
 * entry builds and which pixels come out. A node turns elapsed time into a frame position and asks
 * its loader to render that frame into the node's container; several tests call the loader
 * directly to look at one frame without playback. Loaders are shared by name, and so are their
 * text labels, which is why two nodes playing the same animation get a test of their own. The last
 * tests cover shipped animations, missing parts and an animation nested in itself.
 */
#include "classes/client/system/core/SWFNode.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;

namespace
{
const char* const kTest = "swf_test.json";

// Gives null for a null node, a node without a child list or an index out of range, so calls can
// be nested and checked once at the end.
SGNode* Child(SGNode* pNode, unsigned int uIndex)
{
    SGArray* pChildren = pNode ? pNode->getChildren() : nullptr;
    return pChildren && uIndex < pChildren->count() ? static_cast<SGNode*>(pChildren->objectAtIndex(uIndex)) : nullptr;
}

// The list is null as long as no child was added, which counts as 0. The node itself must not be
// null.
unsigned int ChildCount(SGNode* pNode)
{
    return pNode->getChildren() ? pNode->getChildren()->count() : 0;
}

// The generated test animation of the built bundle at hd, its frames drawn white (a solid texture under the
// generated sheet's rectangles: 16 points a side at content scale 1), with a projection in points.
class SWFNodeGLTest : public sg2d_test::SGSpriteGLTest
{
protected:
    void SetUp() override
    {
        SGSpriteGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
        CResourceMgr::Get().SetEffectsFolder("common/effects/hd/");
        // Registers the frame names of the sheet with a white texture of the test's own. On white,
        // a tint appears in the pixels exactly as given, which the colour checks depend on.
        SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("swf_test.json.plist",
                                                                              sg2d_test::SolidTexture(256, 256, 255));
        m_pRoot = SGNode::create();
        // Keeps the root alive for the whole test; the matching release is in TearDown().
        m_pRoot->retain();
    }
    // The root goes first, and the nodes under it with it, while the loaders they play are still
    // registered. The paths and caches set up for the test follow, the engine comes last.
    void TearDown() override
    {
        m_pRoot->release();
        SWFLoader::PurgeAll();
        CResourceMgr::Get().SetEffectsFolder("");
        SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        SGLabelBMFont::purgeCachedData();
        SGSpriteGLTest::TearDown();
    }

    // Adds a new node under the root and starts the label. Nothing is rendered until the first
    // update().
    SWFNode* Play(const char* szLabel, bool bLoop, bool bHide = false)
    {
        SWFNode* pNode = SWFNode::CreateNode(kTest, m_pRoot, 0);
        EXPECT_NE(pNode, nullptr);
        pNode->PlayLabel(szLabel, bLoop, bHide);
        return pNode;
    }
    // The main frame the node rendered last: the square's depth is 100 plus the frame.
    static int RenderedFrame(SWFNode* pNode)
    {
        // The square is the first entry of a frame, so it is child 0 of the container. An order of
        // 105 means frame 5; -1 means that nothing has been rendered yet.
        SGNode* pSquare = Child(pNode->GetContainer(), 0);
        return pSquare ? pSquare->getZOrder() - 100 : -1;
    }
    // The node the entry of that depth built in the last rendered frame.
    static SGNode* EntryNode(SWFNode* pNode, int nDepth)
    {
        // An entry's depth is its node's order, so the search does not depend on the position
        // among the children.
        for (unsigned int i = 0; i < ChildCount(pNode->GetContainer()); ++i)
            if (Child(pNode->GetContainer(), i)->getZOrder() == nDepth)
                return Child(pNode->GetContainer(), i);
        return nullptr;
    }

    SGNode* m_pRoot = nullptr;
};

TEST_F(SWFNodeGLTest, TheTestAnimationLoadsWithEveryKind)
{
    SWFLoader* pLoader = SWFLoader::GetOrLoad(kTest);
    ASSERT_TRUE(pLoader->IsLoaded());
    EXPECT_EQ(pLoader->GetFps(), 30);
    EXPECT_EQ(pLoader->GetFrameCount(), 30);
    const auto& characters = pLoader->GetCharacters();
    ASSERT_EQ(characters.size(), 5u);
    EXPECT_EQ(characters[1].nSelected, 2);
    EXPECT_EQ(characters[1].nDisabled, 3);
    EXPECT_EQ(characters[2].uColour, 0xFF0000FFu);
    EXPECT_EQ(characters[2].nAlign, 2);
    EXPECT_EQ(characters[2].strFont, "Arial");
    // The label is created with the description, not at the first render; the nodes share it
    // later.
    ASSERT_NE(characters[2].pLabel, nullptr);
    EXPECT_STREQ(characters[2].pLabel->getString(), "SWF");
    EXPECT_EQ(characters[3].timeline.size(), 4u);
    // Half alpha for the nested square, which the pixel test sees as 128.
    EXPECT_EQ(characters[3].timeline[0][0].uTint, 0x80FFFFFFu);
    // Entry 3 of frame 5 is the nested animation, which begins there: its base frame equals the
    // main frame of its first appearance.
    EXPECT_EQ(pLoader->GetTimeline()[5][3].nBaseFrame, 5);
    EXPECT_EQ(pLoader->FindLabel("loop").nStart, 10);
}

TEST_F(SWFNodeGLTest, PlaybackFollowsTheLabel)
{
    // One playback: what to play, how long each update lasts, how many there are, and the state
    // expected after the last one.
    struct SCase
    {
        const char* szName;
        const char* szLabel;
        bool bLoop;
        bool bHide;
        float fDelta;
        int nUpdates;
        std::vector<int> rendered; // the frame after each update
        float fFrameAfter;
        bool bStopped;
        bool bVisible;
    };
    // At 30 frames a second 0.05 s moves 1.5 frames and 1/60 s moves half a frame. An update
    // renders the whole part of the position and then advances, so from 0 the frames are 0, 1, 3
    // and the position ends at 4.5. A delta of 0.5 s is cut to 0.05 s. "last" starts at 20 and
    // reaches 30.5 after seven updates, past its end at 30; the eighth keeps frame 29 and the
    // position. "loop" reaches 20 after twenty updates and starts again at 10.
    const SCase cases[] = {
        {"unknown label plays all", "nothing", false, false, 0.05f, 3, {0, 1, 3}, 4.5f, false, true},
        {"empty label plays all", "", false, false, 0.05f, 1, {0}, 1.5f, false, true},
        {"half frames at 60 Hz", "loop", true, false, 1.0f / 60, 4, {10, 10, 11, 11}, 12.0f, false, true},
        {"a long frame plays only 0.05 s", "first", false, false, 0.5f, 2, {0, 1}, 3.0f, false, true},
        {"a loop wraps from its end",
         "loop",
         true,
         false,
         1.0f / 60,
         21,
         {10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 10},
         10.5f,
         false,
         true},
        {"the end stops and keeps the last frame",
         "last",
         false,
         false,
         0.05f,
         8,
         {20, 21, 23, 24, 26, 27, 29, 29},
         30.5f,
         true,
         true},
        {"hide at end hides", "last", false, true, 0.05f, 8, {20, 21, 23, 24, 26, 27, 29, 29}, 30.5f, true, false},
    };
    for (const SCase& c : cases)
    {
        SWFNode* pNode = Play(c.szLabel, c.bLoop, c.bHide);
        std::vector<int> rendered;
        for (int i = 0; i < c.nUpdates; ++i)
        {
            pNode->update(c.fDelta);
            rendered.push_back(RenderedFrame(pNode));
        }
        EXPECT_EQ(rendered, c.rendered) << c.szName;
        EXPECT_FLOAT_EQ(pNode->GetCurrentFrame(), c.fFrameAfter) << c.szName;
        EXPECT_EQ(pNode->IsStopped(), c.bStopped) << c.szName;
        EXPECT_EQ(pNode->isVisible(), c.bVisible) << c.szName;
        // Each case removes its node, so the root must be empty after the loop.
        SWFNode::RemoveNode(pNode);
    }
    EXPECT_EQ(ChildCount(m_pRoot), 0u);
}

// A frame shown over several updates keeps the nodes it was built with; the next frame, and the same frame played
// again from its label, are built anew.
TEST_F(SWFNodeGLTest, AFrameShownOverSeveralUpdatesIsBuiltOnce)
{
    // At 1/60 s a frame lasts two updates: the first two show frame 10, the third shows frame 11.
    SWFNode* pNode = Play("loop", true);
    pNode->update(1.0f / 60);
    SGNode* pFirst = Child(pNode->GetContainer(), 0);
    ASSERT_NE(pFirst, nullptr);
    pNode->update(1.0f / 60);
    EXPECT_EQ(RenderedFrame(pNode), 10);
    EXPECT_EQ(Child(pNode->GetContainer(), 0), pFirst);
    pNode->update(1.0f / 60);
    EXPECT_EQ(RenderedFrame(pNode), 11);
    EXPECT_NE(Child(pNode->GetContainer(), 0), pFirst);
    // Starting the label again takes the position back to 10 although frame 11 was shown last.
    pNode->PlayLabel("loop", true, false);
    pNode->update(1.0f / 60);
    SGNode* pAgain = Child(pNode->GetContainer(), 0);
    EXPECT_EQ(RenderedFrame(pNode), 10);
    pNode->update(1.0f / 60);
    EXPECT_EQ(Child(pNode->GetContainer(), 0), pAgain);
    SWFNode::RemoveNode(pNode);
}

TEST_F(SWFNodeGLTest, HidingStopsAndShowingDoesNotRestart)
{
    SWFNode* pNode = Play("", true);
    pNode->update(0.05f);
    // Hiding a node stops it, and making it visible again leaves it stopped.
    pNode->setVisible(false);
    EXPECT_TRUE(pNode->IsStopped());
    pNode->setVisible(true);
    EXPECT_TRUE(pNode->IsStopped());
    pNode->update(0.05f);
    // Still the 1.5 frames of the first update: the update after showing again did not advance.
    // Only PlayLabel() sets the node going.
    EXPECT_FLOAT_EQ(pNode->GetCurrentFrame(), 1.5f);
    pNode->PlayLabel("", true, false);
    EXPECT_FALSE(pNode->IsStopped());
}

TEST_F(SWFNodeGLTest, ANestedAnimationStartsAtItsBaseFrameAndWrapsByItsOwnLength)
{
    struct SCase
    {
        int nMainFrame;
        float fSquareX; // nested frame j puts its square 4 j points right
    };
    // The nested frame is the main frame minus the base frame 5, modulo the nested length of 4.
    // Main frame 8 gives 3 and thus 12 points, 9 gives 4 modulo 4, which is 0, and 10 gives 1 and
    // thus 4 points.
    const SCase cases[] = {{5, 0}, {6, 4}, {8, 12}, {9, 0}, {10, 4}};
    SWFLoader* pLoader = SWFLoader::GetOrLoad(kTest);
    for (const SCase& c : cases)
    {
        SGNode* pParent = SGNode::create();
        pLoader->RenderMainFrame(pParent, c.nMainFrame, "");
        SGNode* pSprite = nullptr;
        // Finds the nested animation by its depth of 3, independent of the order of the children.
        for (unsigned int i = 0; i < ChildCount(pParent); ++i)
            if (Child(pParent, i)->getZOrder() == 3)
                pSprite = Child(pParent, i);
        ASSERT_NE(pSprite, nullptr) << c.nMainFrame;
        ASSERT_EQ(ChildCount(pSprite), 1u);
        EXPECT_FLOAT_EQ(Child(pSprite, 0)->getPositionX(), c.fSquareX) << c.nMainFrame;
        EXPECT_FLOAT_EQ(pSprite->getPositionY(), -40) << c.nMainFrame;
    }
}

TEST_F(SWFNodeGLTest, PositionsShrinkOnContentScalesAboveTwo)
{
    struct SCase
    {
        float fScale;
        float fX; // an entry at m2 = 200
    };
    // Up to a content scale of 2 the position is kept; above it the factor is 2 divided by the
    // scale. At scale 4 the point (100, -30) becomes (50, -15).
    const SCase cases[] = {{1, 100}, {2, 100}, {4, 50}};
    for (const SCase& c : cases)
    {
        const SGPoint position = SWFLoader::ContentScaled(SGPoint(100, -30), c.fScale);
        EXPECT_FLOAT_EQ(position.x, c.fX) << c.fScale;
        EXPECT_FLOAT_EQ(position.y, -30 * c.fX / 100) << c.fScale;
    }
    // At content scale 1 the square sits at m2 = 16 as placed.
    SGNode* pParent = SGNode::create();
    SWFLoader::GetOrLoad(kTest)->RenderMainFrame(pParent, 0, "");
    ASSERT_NE(Child(pParent, 0), nullptr);
    // The matrix counts in half points and downwards: 16 becomes 8 points to the right, and the
    // same offset down becomes -8.
    EXPECT_FLOAT_EQ(Child(pParent, 0)->getPositionX(), 8);
    EXPECT_FLOAT_EQ(Child(pParent, 0)->getPositionY(), -8);
}

TEST_F(SWFNodeGLTest, TwoNodesPlayingOneAnimationEachShowTheText)
{
    // Both nodes use the same loader, whose text character owns a single label. A node can have
    // only one parent, so the second player must be given a label of its own.
    SWFNode* pFirst = Play("", true);
    SWFNode* pSecond = Play("", true);
    pFirst->update(0.01f);
    pSecond->update(0.01f);
    SGNode* pFirstText = EntryNode(pFirst, 2);
    SGNode* pSecondText = EntryNode(pSecond, 2);
    ASSERT_NE(pFirstText, nullptr);
    ASSERT_NE(pSecondText, nullptr);
    ASSERT_EQ(ChildCount(pFirstText), 1u);
    ASSERT_EQ(ChildCount(pSecondText), 1u);
    EXPECT_EQ(Child(pFirstText, 0)->getParent(), pFirstText);
    EXPECT_NE(Child(pFirstText, 0), Child(pSecondText, 0));
    EXPECT_EQ(Child(pFirstText, 0)->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(pFirstText->getContentSize().width, 40);
    // The first node to render got the loader's own label; the second therefore holds a different
    // one.
    SGNode* pShared = pFirst->GetLoader()->GetCharacters()[2].pLabel.get();
    EXPECT_EQ(Child(pFirstText, 0), pShared);
    // The next frame rebuilds the first node, which takes the shared label back from its earlier render.
    pFirst->update(0.01f);
    EXPECT_EQ(Child(EntryNode(pFirst, 2), 0), pShared);
    EXPECT_EQ(pShared->getParent(), EntryNode(pFirst, 2));
}

TEST_F(SWFNodeGLTest, ButtonsAreUntintedAndUnknownKindsDrawNothing)
{
    SGNode* pParent = SGNode::create();
    SWFLoader::GetOrLoad(kTest)->RenderMainFrame(pParent, 5, "");
    // Square, button, text, nested sprite; the unknown kind adds nothing.
    EXPECT_EQ(ChildCount(pParent), 4u);
    // Each entry is a node with its sprite as child 0. If the button were missing, the cast would
    // give null and the assertion below would stop the test.
    auto* pButton = dynamic_cast<SGSprite*>(Child(Child(pParent, 1), 0));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->getOpacity(), 255);
    EXPECT_FALSE(pButton->isOpacityModifyRGB());
    auto* pSquare = dynamic_cast<SGSprite*>(Child(Child(pParent, 0), 0));
    ASSERT_NE(pSquare, nullptr);
    // The square's tint is red, so green is 0 here, while the button keeps full opacity.
    EXPECT_EQ(pSquare->getColor().r, 255);
    EXPECT_EQ(pSquare->getColor().g, 0);
    EXPECT_EQ(pSquare->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
    SGNode* pAdditive = SGNode::create();
    // The last argument "1" switches the sprites to additive blending: the destination factor
    // becomes GL_ONE.
    SWFLoader::GetOrLoad(kTest)->RenderMainFrame(pAdditive, 5, "1");
    EXPECT_EQ(static_cast<SGSprite*>(Child(Child(pAdditive, 0), 0))->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE));
}

TEST_F(SWFNodeGLTest, ATintedBitmapIsDrawnAtItsMatrixPosition)
{
    // The container's origin at the drawable's top-left corner: the 16-point square (8, 8) points in, tinted red;
    // the nested square 40 points down at half alpha.
    SWFNode* pNode = Play("", false);
    pNode->setPosition(0, 64);
    for (int i = 0; i < 4; ++i)
        pNode->update(0.05f); // frames 0, 1, 3, 4: then frame 6
    // Five updates of 1.5 frames each: the positions are 0, 1.5, 3, 4.5 and 6, so frame 6 is on
    // screen.
    pNode->update(0.05f);
    ASSERT_EQ(RenderedFrame(pNode), 6);
    DrawFrame(m_pRoot);
    // Pixels count from the bottom. With the origin at 64 and an offset of 8, the square covers x
    // 8 to 24 and y 40 to 56: (12, 52) lies inside, (6, 52) to the left of it and (12, 38) below
    // it.
    EXPECT_TRUE(sg2d_test::ColorNear(PixelAt(12, 52), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(sg2d_test::ColorNear(PixelAt(6, 52), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(sg2d_test::ColorNear(PixelAt(12, 38), {0, 0, 0, 0}, 0));
    // Nested frame 1: the square 4 points right, at (4..20, 8..24) in pixels.
    EXPECT_TRUE(sg2d_test::ColorNear(PixelAt(8, 20), {128, 128, 128, 128}, 2));
    // Just left of the nested square, so this pins its shift of 4 points.
    EXPECT_TRUE(sg2d_test::ColorNear(PixelAt(2, 20), {0, 0, 0, 0}, 0));
}

TEST_F(SWFNodeGLTest, CreateNodeNeedsAParentAndLoadsWhatIsNotLoaded)
{
    CLogCapture log;
    // Without a parent the call fails before anything is loaded, which the Find() below confirms.
    EXPECT_EQ(SWFNode::CreateNode(kTest, nullptr, 0), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: SWFNode::CreateNode(): no parent for the animation swf_test.json"));
    EXPECT_EQ(SWFLoader::Find(kTest), nullptr);
    sg2d_test::SGLogCapture engineLog;
    SWFNode* pNode = SWFNode::CreateNode(kTest, m_pRoot, 3);
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->getParent(), m_pRoot);
    EXPECT_EQ(pNode->getZOrder(), 3);
    // Held by its parent and by its update's schedule, nobody else.
    EXPECT_EQ(pNode->retainCount(), 2u);
    EXPECT_EQ(pNode->GetLoader(), SWFLoader::Find(kTest));
    // A new node stands still until PlayLabel() is called.
    EXPECT_TRUE(pNode->IsStopped());
    ASSERT_FALSE(engineLog.Lines().empty());
    EXPECT_EQ(engineLog.Lines().back(),
              "SG2D: SWFNode::CreateNode - swfLoader swf_test.json, not found in manager. pre load It");
}

TEST_F(SWFNodeGLTest, AnEffectLoadsTheSheetAndTheDescriptionOfEachShippedAnimation)
{
    // The test uses managers of its own as the instances. The fixture set the effects folder on
    // the manager before, so it is set again on this one.
    CSpriteMgr sprites;
    CResourceMgr resources;
    CSpriteMgr::SetInstance(&sprites);
    CResourceMgr::SetInstance(&resources);
    ASSERT_TRUE(sprites.Init());
    ASSERT_TRUE(resources.Init());
    resources.SetEffectsFolder("common/effects/hd/");
    struct SCase
    {
        const char* szName;
        const char* szBitmap;
        const char* szLabel;
        int nEnd;
    };
    // An empty name falls back to the whole animation, so 12 is the length of the first one;
    // "size03" is a real label that ends at 72.
    const SCase cases[] = {{"birds.json", "bird_up.png", "", 12},
                           {"Construction_crane_size.json", "crane_hook.png", "size03", 72}};
    for (const SCase& c : cases)
    {
        // Loading the resource must bring in both parts: the description, then found by name, and
        // the sheet, whose frame is looked up below.
        ASSERT_TRUE(resources.GetResource(c.szName, CResource::kEffect)->LoadNow()) << c.szName;
        SWFLoader* pLoader = SWFLoader::Find(c.szName);
        ASSERT_NE(pLoader, nullptr) << c.szName;
        EXPECT_TRUE(pLoader->IsLoaded()) << c.szName;
        EXPECT_EQ(pLoader->FindLabel(c.szLabel).nEnd, c.nEnd) << c.szName;
        EXPECT_NE(SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(c.szBitmap), nullptr) << c.szName;
        // Every frame draws; nothing is missing from the sheet.
        CLogCapture log;
        // Created after loading, so that only messages from rendering count.
        sg2d_test::SGLogCapture engineLog;
        for (int nFrame = 0; nFrame < pLoader->GetFrameCount(); ++nFrame)
        {
            SGNode* pParent = SGNode::create();
            pLoader->RenderMainFrame(pParent, nFrame, "");
            EXPECT_GT(ChildCount(pParent), 0u) << c.szName << " " << nFrame;
        }
        EXPECT_TRUE(log.Lines().empty()) << c.szName;
        EXPECT_TRUE(engineLog.Lines().empty()) << c.szName;
    }
    // Shut down while both managers are still registered, then the global pointers to these locals
    // are cleared.
    resources.Shutdown();
    CResourceMgr::SetInstance(nullptr);
    CSpriteMgr::SetInstance(nullptr);
}

TEST_F(SWFNodeGLTest, AMissingBitmapOrCharacterIsSkipped)
{
    SWFLoader loader;
    // Three ways to be missing: "absent.png" is listed but has no sprite frame, bitmap 4 is
    // outside a list of one, and character 9 is outside a library of two.
    ASSERT_TRUE(loader.Parse(R"({"background":0,"fps":10,"rect":[0,0,1,1],"frames":1,"bitmaps":["absent.png"],
      "characters":[{"type":"Shape","bitmap":0,"matrix":[1,0,0,0,1,0]},{"type":"Shape","bitmap":4,"matrix":[1,0,0,0,1,0]}],
      "timeline":[[{"depth":1,"id":0,"flags":0,"matrix":[1,0,0,0,1,0],"tint":"1"},
                   {"depth":2,"id":1,"flags":0,"matrix":[1,0,0,0,1,0],"tint":"1"},
                   {"depth":3,"id":9,"flags":0,"matrix":[1,0,0,0,1,0],"tint":"1"}]],"labels":{}})",
                             "t.json"));
    CLogCapture log;
    sg2d_test::SGLogCapture engineLog;
    SGNode* pParent = SGNode::create();
    loader.RenderMainFrame(pParent, 0, "");
    // Rendered a second time on purpose: the expected log holds each warning once, so a fault in a
    // looping animation does not fill the log.
    loader.RenderMainFrame(pParent, 0, "");
    // A skipped entry leaves no empty node behind.
    EXPECT_EQ(ChildCount(pParent), 0u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"WARN: SWFLoader: bitmap 4 is not in the list",
                                                     "WARN: SWFLoader: character 9 is not in the library"}));
    ASSERT_FALSE(engineLog.Lines().empty());
    EXPECT_EQ(engineLog.Lines()[0], "SG2D: Bitmap absent.png is not loader");
}

TEST_F(SWFNodeGLTest, AnAnimationThatContainsItselfIsDrawnOnlySoDeep)
{
    SWFLoader loader;
    // The sprite holds itself twice, so each level doubles the number of nodes: 2, 4, 8 and so on.
    // Without a limit on the depth the rendering would never end.
    ASSERT_TRUE(loader.Parse(R"({"background":0,"fps":10,"rect":[0,0,1,1],"frames":1,"bitmaps":[],
      "characters":[{"type":"Sprite","timeline":[[{"depth":1,"id":0,"flags":0,"matrix":[1,0,0,0,1,0],"tint":"1"},
                                                  {"depth":2,"id":0,"flags":0,"matrix":[1,0,0,0,1,0],"tint":"1"}]]}],
      "timeline":[[{"depth":1,"id":0,"flags":0,"matrix":[1,0,0,0,1,0],"tint":"1"}]],"labels":{}})",
                             "t.json"));
    CLogCapture log;
    SGNode* pParent = SGNode::create();
    loader.RenderMainFrame(pParent, 0, "");
    // The top entry is still drawn; the cut happens further down and is logged.
    EXPECT_EQ(ChildCount(pParent), 1u);
    EXPECT_FALSE(log.Lines().empty());
}
} // namespace
