/*
 * Checks how a pack is torn open by a finger, from the layout content through to the two halves
 * drawn on screen. Each test builds a two-coloured node, calls StartTear near a side edge, feeds
 * finger steps to MoveTear, and then reads the state, the outlines, the recorded sound calls or
 * the pixels. Init has to come before StartTear, because it moves the content into the container
 * that the tear hides and replaces with halves. The fixture shares one recording engine, one sound
 * manager and one seeded randomizer through global instances, so sounds can be counted and jagged
 * lines repeat.
 */
#include "classes/3rd/polygon/FilledPolygon.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/components/CTearableNode.h"
#include "classes/common/game/CGameRandomizer.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGRecordingAudioEngine.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using gui_test::CPicture;
using gui_test::Rgba;

namespace
{
// A seeded randomizer and a sound manager over a recording engine, around tearable nodes in the 64-point window.
class CTearableNodeGLTest : public sg2d_test::SGWindowGLTest
{
protected:
    void SetUp() override
    {
        SGWindowGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::MakeTempDir("tearsounds").string());
        // The recording engine must be shared before the sound manager initialises, so that
        // whatever the manager sends goes to the recorder. The instance is published only after
        // Init has succeeded.
        SGAudioEngine::setSharedEngine(&m_engine);
        ASSERT_TRUE(m_sound.Init());
        CSoundMgr::SetInstance(&m_sound);
        // The fixed seed makes the random part of each tear line the same on every run, so the
        // limits checked below cannot pass one day and fail the next.
        m_randomizer.SetState(20261213u);
        CGameRandomizer::SetInstance(&m_randomizer);
        // Drops anything recorded during set-up, so that a test counts only the calls its own node
        // caused.
        m_engine.clearCalls();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. The global pointers are cleared first because they point at
        // members of this fixture, and the sound manager is released while its engine is still the
        // shared one.
        CGameRandomizer::SetInstance(nullptr);
        CSoundMgr::SetInstance(nullptr);
        m_sound.Release();
        SGAudioEngine::setSharedEngine(nullptr);
        SGFileUtils::setBundlePath("");
        SGWindowGLTest::TearDown();
    }

    // A node of the size whose layout content is blue below half its height and red above.
    static CTearableNode* Pack(float fWidth, float fHeight)
    {
        // The size and both children must be in place before Init, which gives the container the
        // node's size and moves the existing children into it. The node is autoreleased, so a test
        // that needs it beyond the current pool must retain it or give it a parent.
        CTearableNode* pNode = new CTearableNode();
        pNode->autorelease();
        pNode->setContentSize(SGSize(fWidth, fHeight));
        SGLayerColor* pBottom = SGLayerColor::createWithColorAndSize(sgColor4B{0, 0, 255, 255}, fWidth, fHeight / 2);
        SGLayerColor* pTop = SGLayerColor::createWithColorAndSize(sgColor4B{255, 0, 0, 255}, fWidth, fHeight / 2);
        pTop->setPosition(SGPoint(0, fHeight / 2));
        pNode->addChild(pBottom, 0, 1);
        pNode->addChild(pTop, 2, 2);
        EXPECT_TRUE(pNode->Init(CTearableNode::TTNInitInfo()));
        return pNode;
    }

    // Counts the recorded calls that begin with the text; rfind with position 0 can match only at
    // the very start. A bare "stopEffect" therefore counts stops of any effect, while adding an id
    // narrows the count.
    int Count(const std::string& strPrefix)
    {
        const std::vector<std::string>& calls = m_engine.getCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& s) { return s.rfind(strPrefix, 0) == 0; }));
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the sound
    // manager that plays through it.
    SGRecordingAudioEngine m_engine;
    CSoundMgr m_sound;
    CGameRandomizer m_randomizer;
};

// Receives the torn event and remembers how often it came and for which node, so a test can tell
// one completed tear from two.
struct SCounter
{
    int nCount = 0;
    CTearableNode* pLast = nullptr;
    void On(CTearableNode* pNode)
    {
        ++nCount;
        pLast = pNode;
    }
};

TEST_F(CTearableNodeGLTest, InitWrapsTheLayoutContentInOneContainerOfTheNodeSize)
{
    CTearableNode* pNode = Pack(48, 40);
    ASSERT_EQ(1u, pNode->getChildrenCount());
    SGNode* pContainer = pNode->GetContainer();
    ASSERT_EQ(pContainer, pNode->getChildren()->objectAtIndex(0));
    EXPECT_TRUE(SGSize(48, 40).equals(pContainer->getContentSize()));
    // Wrapping must keep each child's tag and z order, here 2 for the red half, or layout lookups
    // and the drawing order would change after Init.
    ASSERT_EQ(2u, pContainer->getChildrenCount());
    EXPECT_NE(nullptr, pContainer->getChildByTag(1));
    EXPECT_EQ(2, pContainer->getChildByTag(2)->getZOrder());
    EXPECT_EQ(CTearableNode::kIdle, pNode->GetState());
    EXPECT_EQ(-1, pNode->GetEffectId());
}

// One starting x on a node 300 wide, with the direction expected from it. On the left, 30 still
// catches the edge and 50 does not; on the right, 260 is 40 from the edge and does.
struct StartCase
{
    const char* name;
    float fX;
    bool bStarts;
    int nDirection;
};

class StartTearTest : public CTearableNodeGLTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(StartTearTest, OnlyPointsNearASideEdgeStartATear)
{
    CTearableNode* pNode = Pack(300, 100);
    EXPECT_EQ(GetParam().bStarts, pNode->StartTear(SGPoint(GetParam().fX, 50)));
    EXPECT_EQ(GetParam().nDirection, pNode->GetDirection());
    // Sound, halves and container visibility have to change together: a refused start plays
    // nothing, makes no halves and leaves the content visible.
    EXPECT_EQ(GetParam().bStarts ? 1 : 0, Count("playEffect sound/FX_OPENCARDS.aif 1"));
    EXPECT_EQ(GetParam().bStarts, pNode->GetUpperHalf() != nullptr);
    EXPECT_EQ(GetParam().bStarts, !pNode->GetContainer()->isVisible());
}

const StartCase kStartCases[] = {
    {"NearTheLeftEdge", 30, true, CTearableNode::kFromLeft},
    {"NearTheRightEdge", 260, true, CTearableNode::kFromRight},
    {"InTheMiddle", 150, false, CTearableNode::kNone},
    {"JustOutsideTheLeftCapture", 50, false, CTearableNode::kNone},
};
INSTANTIATE_TEST_SUITE_P(CTearableNode, StartTearTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tear line: the upper outline from its fourth point on (the start, then the jagged points).
std::vector<SGPoint> TearLine(CTearableNode* pNode)
{
    // Needs an outline of at least three points, since the iterator is moved on by three without a
    // check; call it only after StartTear has succeeded. The result is a copy, so a later move
    // does not alter it.
    const std::vector<SGPoint>& points = pNode->GetUpperPoints();
    return std::vector<SGPoint>(points.begin() + 3, points.end());
}

TEST_F(CTearableNodeGLTest, AFingerPathLeavesAJaggedLineWithinItsConstraints)
{
    CTearableNode* pNode = Pack(300, 200);
    ASSERT_TRUE(pNode->StartTear(SGPoint(10, 100)));
    std::vector<float> extensionYs = {100};
    // The steps are relative. Eight steps of 25 take the finger from x 10 to 210, short of the far
    // edge at 300, so the tear stays unfinished. The steps of 200 and -300 in y would leave the
    // node and force the finger against its limits of 30 and 170.
    const float kPath[][2] = {{25, 30}, {25, -60}, {25, 90}, {25, 200}, {25, -300}, {25, 10}, {25, 0}, {25, 40}};
    for (const auto& step : kPath)
    {
        const size_t nBefore = pNode->GetUpperPoints().size();
        pNode->MoveTear(SGPoint(step[0], step[1]));
        // A move may add no points, so a height is noted only when the outline has grown. These
        // are the end heights of successive extensions, which may differ by at most 80.
        if (pNode->GetUpperPoints().size() != nBefore)
            extensionYs.push_back(pNode->GetUpperPoints().back().y);
        EXPECT_GE(pNode->GetFinger().y, 30.0f);
        EXPECT_LE(pNode->GetFinger().y, 170.0f);
    }
    ASSERT_EQ(CTearableNode::kTearing, pNode->GetState());
    const std::vector<SGPoint> line = TearLine(pNode);
    // With gaps of at most 10, a line from x 10 to 210 needs 20 gaps and so at least 21 points.
    ASSERT_GT(line.size(), 20u);
    for (size_t i = 1; i < line.size(); ++i)
    {
        EXPECT_GT(line[i].x, line[i - 1].x) << i;
        EXPECT_LE(line[i].x - line[i - 1].x, 10.0f) << i;
        EXPECT_GE(line[i].y, 30.0f) << i;
        EXPECT_LE(line[i].y, 230.0f) << i;
    }
    for (size_t i = 1; i < extensionYs.size(); ++i)
        EXPECT_LE(std::fabs(extensionYs[i] - extensionYs[i - 1]), 80.0f) << i;
    EXPECT_LE(pNode->GetLowestTear(), pNode->GetHighestTear());
    const std::vector<SGPoint>& lower = pNode->GetLowerPoints();
    ASSERT_EQ(pNode->GetUpperPoints().size(), lower.size());
    // Past the first three points both outlines follow the same tear line, with the lower half
    // reaching 0.1 higher, so the halves overlap slightly instead of leaving a gap.
    for (size_t i = 3; i < lower.size(); ++i)
        EXPECT_FLOAT_EQ(pNode->GetUpperPoints()[i].y + 0.1f, lower[i].y) << i;
}

TEST_F(CTearableNodeGLTest, TheSameSeedTearsTheSameLine)
{
    std::vector<std::vector<SGPoint>> lines;
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        // The seed is restored before the node is built, so both runs draw the same numbers from
        // the very beginning. Four steps of -30 take the finger from 190 to 70, still inside the
        // node.
        m_randomizer.SetState(7u);
        CTearableNode* pNode = Pack(200, 100);
        ASSERT_TRUE(pNode->StartTear(SGPoint(190, 50)));
        for (int i = 0; i < 4; ++i)
            pNode->MoveTear(SGPoint(-30, 5));
        lines.push_back(TearLine(pNode));
    }
    ASSERT_EQ(lines[0].size(), lines[1].size());
    for (size_t i = 0; i < lines[0].size(); ++i)
        EXPECT_TRUE(lines[0][i].equals(lines[1][i])) << i;
    EXPECT_LT(lines[0].back().x, lines[0].front().x) << "a tear from the right runs to the left";
}

TEST_F(CTearableNodeGLTest, PassingTheFarEdgeTearsOnceAndLaterMovesDoNothing)
{
    CTearableNode* pNode = Pack(200, 100);
    SCounter counter;
    TEventListener<CTearableNode*> listener;
    listener.Connect(pNode->m_tornEvent, &counter, &SCounter::On);
    ASSERT_TRUE(pNode->StartTear(SGPoint(20, 50)));
    // The id is kept now because completing the tear resets it to -1, and the stop call can be
    // matched only with the old value.
    const int nLoop = pNode->GetEffectId();
    ASSERT_NE(-1, nLoop);
    pNode->MoveTear(SGPoint(60, 0));
    EXPECT_EQ(0, counter.nCount);
    // The finger goes from 20 to 80 without finishing, and this step takes it to 280, past the
    // width of 200. Only now may the event fire, the loop stop and the bend begin.
    pNode->MoveTear(SGPoint(200, 0));
    EXPECT_EQ(1, counter.nCount);
    EXPECT_EQ(pNode, counter.pLast);
    EXPECT_EQ(CTearableNode::kTorn, pNode->GetState());
    EXPECT_FLOAT_EQ(200.0f, pNode->GetUpperPoints().front().x) << "the halves part at the far edge";
    EXPECT_EQ(-1, pNode->GetEffectId());
    EXPECT_EQ(1, Count("stopEffect " + std::to_string(nLoop)));
    EXPECT_EQ(1, Count("playEffect sound/FX_OPENCARDS_END.aif 0"));
    EXPECT_EQ(CActionController::kPlayingForward, pNode->GetBendController()->GetState());
    const std::vector<SGPoint> line = TearLine(pNode);
    // Once torn, neither a move back nor FinishTear may fire the event again or lengthen the line;
    // the saved copy gives the length to compare with.
    pNode->MoveTear(SGPoint(-100, 0));
    pNode->FinishTear();
    EXPECT_EQ(1, counter.nCount);
    EXPECT_EQ(line.size(), TearLine(pNode).size());
    EXPECT_FALSE(pNode->StartTear(SGPoint(20, 50))) << "a torn node does not tear again before its release";
    EXPECT_EQ(1, Count("playEffect sound/FX_OPENCARDS.aif 1"));
}

TEST_F(CTearableNodeGLTest, FinishTearCompletesATearOnlyWhileTearing)
{
    CTearableNode* pNode = Pack(200, 100);
    SCounter counter;
    TEventListener<CTearableNode*> listener;
    listener.ConnectOnce(pNode->m_tornEvent, &counter, &SCounter::On);
    // On an idle node FinishTear has no tear to complete, so the state must stay idle and the node
    // must still accept the start that follows.
    pNode->FinishTear();
    EXPECT_EQ(CTearableNode::kIdle, pNode->GetState());
    ASSERT_TRUE(pNode->StartTear(SGPoint(190, 40)));
    EXPECT_FALSE(pNode->StartTear(SGPoint(190, 40))) << "a second start while tearing is refused";
    EXPECT_EQ(1, Count("playEffect sound/FX_OPENCARDS.aif 1"));
    pNode->FinishTear();
    EXPECT_EQ(1, counter.nCount);
    EXPECT_FALSE(listener.IsConnected());
    EXPECT_FLOAT_EQ(0.0f, pNode->GetUpperPoints().front().x) << "the line reached the left edge";
}

TEST_F(CTearableNodeGLTest, TheLoopSoundsOnlyWhileTheFingerMovesToLargerX)
{
    CTearableNode* pNode = Pack(300, 100);
    ASSERT_TRUE(pNode->StartTear(SGPoint(20, 50)));
    const std::string strId = std::to_string(pNode->GetEffectId());
    m_engine.clearCalls();
    // Each update compares the finger with where it stood at the previous one, and makes one
    // engine call. The five updates give resume, pause for no movement, pause for a step of 1,
    // resume for a step of 5, and pause for a step back.
    pNode->update(1.0f / 60); // the finger already stands 20 ahead of the start
    pNode->update(1.0f / 60);
    pNode->MoveTear(SGPoint(1, 0));
    pNode->update(1.0f / 60);
    pNode->MoveTear(SGPoint(5, 0));
    pNode->update(1.0f / 60);
    pNode->MoveTear(SGPoint(-10, 0));
    pNode->update(1.0f / 60);
    const std::vector<std::string> expected = {"resumeEffect " + strId, "pauseEffect " + strId, "pauseEffect " + strId,
                                               "resumeEffect " + strId, "pauseEffect " + strId};
    EXPECT_EQ(expected, m_engine.getCalls());
}

TEST_F(CTearableNodeGLTest, ReleaseStopsTheLoopAndGivesTheContentBackSoThePooledNodeTearsAgain)
{
    CTearableNode* pNode = Pack(200, 100);
    SGNode* pBottom = pNode->GetContainer()->getChildByTag(1);
    ASSERT_TRUE(pNode->StartTear(SGPoint(20, 50)));
    const int nLoop = pNode->GetEffectId();
    pNode->Release();
    EXPECT_EQ(1, Count("stopEffect " + std::to_string(nLoop)));
    EXPECT_EQ(-1, pNode->GetEffectId());
    EXPECT_EQ(nullptr, pNode->GetUpperHalf());
    EXPECT_EQ(nullptr, pNode->GetSnapshot());
    EXPECT_EQ(nullptr, pNode->GetContainer());
    ASSERT_EQ(2u, pNode->getChildrenCount());
    EXPECT_EQ(pNode, pBottom->getParent());
    // An update after Release must find no loop to handle, so the total number of stops remains
    // one. Init then wraps the returned content again, which is what lets a pooled node be reused.
    pNode->update(1.0f / 60);
    EXPECT_EQ(1, Count("stopEffect"));

    ASSERT_TRUE(pNode->Init(CTearableNode::TTNInitInfo()));
    EXPECT_EQ(1u, pNode->getChildrenCount());
    ASSERT_TRUE(pNode->StartTear(SGPoint(20, 50)));
    EXPECT_EQ(3u, pNode->getChildrenCount()) << "the container and the two halves";
}

TEST_F(CTearableNodeGLTest, ANodeWithoutAreaRefusesToStart)
{
    for (const SGSize& size : {SGSize(0, 100), SGSize(100, 0)})
    {
        CTearableNode* pNode = new CTearableNode();
        pNode->autorelease();
        pNode->setContentSize(size);
        ASSERT_TRUE(pNode->Init(CTearableNode::TTNInitInfo()));
        // The point lies on the left edge, so position is no reason to refuse; the missing width
        // or height is. Init itself still succeeds on such a node.
        EXPECT_FALSE(pNode->StartTear(SGPoint(0, 0)));
        EXPECT_EQ(CTearableNode::kIdle, pNode->GetState());
        EXPECT_EQ(0, Count("playEffect"));
    }
}

TEST_F(CTearableNodeGLTest, TheTwoTornHalvesShowTheSnapshotTheRightWayUp)
{
    CTearableNode* pNode = Pack(48, 48);
    const CPicture before(pNode, 64, 64);
    // The picture of the untorn node proves the colours first: blue below 24 and red above. If the
    // snapshot were upside down, they would trade places in the torn picture. The extra
    // parentheses keep the macro from splitting the braced list at its commas.
    ASSERT_EQ((Rgba{255, 0, 0, 255}), before.At(20, 40));
    ASSERT_EQ((Rgba{0, 0, 255, 255}), before.At(20, 8));
    ASSERT_TRUE(pNode->StartTear(SGPoint(5, 24)));
    const CPicture torn(pNode, 64, 64);
    for (int x : {4, 24, 44})
    {
        EXPECT_EQ((Rgba{255, 0, 0, 255}), torn.At(x, 44)) << x;
        EXPECT_EQ((Rgba{255, 0, 0, 255}), torn.At(x, 30)) << x;
        EXPECT_EQ((Rgba{0, 0, 255, 255}), torn.At(x, 4)) << x;
        EXPECT_EQ((Rgba{0, 0, 255, 255}), torn.At(x, 16)) << x;
        EXPECT_EQ((Rgba{0, 0, 0, 0}), torn.At(x, 52)) << x;
    }
}
} // namespace

namespace
{
TEST_F(CTearableNodeGLTest, TheHalvesOfAnOffsetPackDrawTheRightWayUpOnScreenWhileTheFingerMoves)
{
    SGNode* pParent = SGNode::create();
    // Parent and node offsets add up to (10, 10). Ignoring or doubling them when the halves are
    // drawn would shift the pack off some of the sampled pixels, and a flipped snapshot would swap
    // the colours.
    pParent->setPosition(SGPoint(6, 4));
    CTearableNode* pNode = Pack(44, 40);
    pNode->setPosition(SGPoint(4, 6));
    pParent->addChild(pNode);
    ASSERT_TRUE(pNode->StartTear(SGPoint(40, 20)));
    pNode->MoveTear(SGPoint(-12, 0));
    pNode->MoveTear(SGPoint(-12, 0));
    glClear(GL_COLOR_BUFFER_BIT);
    pParent->visit();
    // The pack covers (10, 10) to (54, 50) on screen; its colours part at 30.
    for (int x : {14, 32, 50})
    {
        EXPECT_EQ((Rgba{255, 0, 0, 255}), PixelAt(x, 46)) << x;
        EXPECT_EQ((Rgba{0, 0, 255, 255}), PixelAt(x, 13)) << x;
        EXPECT_EQ(0, PixelAt(x, 56)[3]) << x;
        EXPECT_EQ(0, PixelAt(x, 6)[3]) << x;
    }
}
} // namespace
