/*
 * Plays timeline animations read from small text layouts and checks the nodes at chosen moments.
 * Load() turns the text into layout bytes, reads them, keeps the manager that comes with the root
 * and normally puts the root on stage; the test then starts a sequence and moves time on with
 * Frame(). Results are read from the nodes' properties, from the manager's running and pending
 * sequence ids, where -1 means none, and from the log. A step of no time usually comes first, so
 * that new actions have started before the measured time begins.
 */
#include "extensions/SGBReader/SGBAnimationManager.h"

#include "extensions/SGBReader/SGBAnimationManagerDelegate.h"
#include "extensions/SGBReader/SGBRotateTo.h"
#include "extensions/SGBReader/SGBSequence.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseBackIn.h"
#include "sg2d/actions/SGEaseBackInOut.h"
#include "sg2d/actions/SGEaseBackOut.h"
#include "sg2d/actions/SGEaseBounceIn.h"
#include "sg2d/actions/SGEaseBounceInOut.h"
#include "sg2d/actions/SGEaseBounceOut.h"
#include "sg2d/actions/SGEaseElasticIn.h"
#include "sg2d/actions/SGEaseElasticInOut.h"
#include "sg2d/actions/SGEaseElasticOut.h"
#include "sg2d/actions/SGEaseIn.h"
#include "sg2d/actions/SGEaseInOut.h"
#include "sg2d/actions/SGEaseOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sgb_test;

namespace
{
class SGBAnimationManagerTest : public SGBReaderTest
{
protected:
    // Reads the layout, keeps its manager and puts the root on screen (running) unless told otherwise.
    SGNode* Load(const std::string& strText, bool bRunning = true)
    {
        m_pRoot = Read(LayoutBytes(strText), nullptr, nullptr, SGSize(480, 320), &m_pManager);
        EXPECT_NE(nullptr, m_pRoot);
        // A failed read is reported above but does not stop the test, so the root may be null here
        // and in TearDown. Tests that need a start to wait for the root pass false for bRunning.
        if (m_pRoot && bRunning)
            m_pRoot->onEnter();
        return m_pRoot;
    }
    void TearDown() override
    {
        // As a layer leaving the screen does: its actions stop for good.
        if (m_pRoot && m_pRoot->isRunning())
            m_pRoot->onExit();
        if (m_pRoot)
            m_pRoot->cleanup();
        // Parts the manager from the root before the base class tears down what it set up.
        if (m_pManager)
            m_pManager->setRootNode(nullptr);
        SGBReaderTest::TearDown();
    }
    static void Frame(float dt) { scheduler()->update(dt); }
    SGNode* Child(unsigned int uIndex) { return ChildAt(m_pRoot, uIndex); }

    SGNode* m_pRoot = nullptr;
    SGBAnimationManager* m_pManager = nullptr;
};

// Sequence 1 turns the child from 0 to 90 degrees in one second. Sequence 2 has no timeline for
// it, so playing that one brings the child back to the saved 45 degrees.
const char* const kTwoSequences = "sequence 1 \"One\" 1\n"
                                  "sequence 2 \"Two\" 1\n"
                                  "node SGNode {\n"
                                  "    node SGNode {\n"
                                  "        timeline 1 {\n"
                                  "            Degrees rotation {\n"
                                  "                0 linear 0\n"
                                  "                1 linear 90\n"
                                  "            }\n"
                                  "        }\n"
                                  "        Degrees rotation 45\n"
                                  "    }\n"
                                  "}\n";

TEST_F(SGBAnimationManagerTest, AStartBeforeTheRootRunsWaitsForItWithTheTweenGiven)
{
    Load(kTwoSequences, false);
    m_pManager->runAnimations(1, 0.5f);
    // As the root is not on stage, the start is only noted: nothing is running, and the frame
    // below leaves the child at its 45 degrees.
    EXPECT_EQ(1, m_pManager->getPendingSequenceId());
    EXPECT_EQ(-1, m_pManager->getRunningSequenceId());
    Frame(0.1f);
    EXPECT_EQ(45.0f, Child(0)->getRotation());

    m_pRoot->onEnter();
    // Entering the stage is not enough by itself; the waiting sequence changes from pending to
    // running in the next frame.
    Frame(0.0f);
    EXPECT_EQ(1, m_pManager->getRunningSequenceId());
    EXPECT_EQ(-1, m_pManager->getPendingSequenceId());
    // The first frame (0 degrees) is reached over the tween while the track waits for it.
    Frame(0.0f);
    Frame(0.25f);
    // Half of the 0.5 second tween has passed on the way from the saved 45 to the first keyframe
    // at 0, which gives 22.5.
    EXPECT_NEAR(22.5f, Child(0)->getRotation(), 0.01f);
    Frame(0.25f);
    EXPECT_NEAR(0.0f, Child(0)->getRotation(), 0.01f);
    // Two seconds in all, longer than the one-second track, so this also shows that the child
    // stays at the last keyframe.
    for (int i = 0; i < 4; ++i)
        Frame(0.5f);
    EXPECT_NEAR(90.0f, Child(0)->getRotation(), 0.01f);
}

TEST_F(SGBAnimationManagerTest, ASequenceResetsWhatItDoesNotAnimateToTheSavedValue)
{
    Load(kTwoSequences);
    m_pManager->runAnimationsByName("One");
    Frame(0.0f);
    Frame(0.5f);
    EXPECT_NEAR(45.0f, Child(0)->getRotation(), 0.01f);
    // With a tween of 0 the saved value is set during the call, before any frame runs.
    m_pManager->runAnimations(2, 0.0f);
    EXPECT_EQ(45.0f, Child(0)->getRotation());
    // Moves the child away from the saved value, so that the tween has a distance to cover:
    // halfway from 10 to 45 is 27.5.
    Child(0)->setRotation(10.0f);
    m_pManager->runAnimations(2, 1.0f);
    Frame(0.0f);
    Frame(0.5f);
    EXPECT_NEAR(27.5f, Child(0)->getRotation(), 0.01f);
}

TEST_F(SGBAnimationManagerTest, TracksOfOneKeyframeSetTheValueAndALateFirstKeyframeWaits)
{
    Load("sequence 0 \"A\" 2\nnode SGNode {\n"
         "    node SGNode {\n        timeline 0 {\n            Degrees rotation {\n                0 linear 30\n"
         "            }\n        }\n        Degrees rotation 0\n    }\n"
         "    node SGNode {\n        timeline 0 {\n            Degrees rotation {\n                0.5 linear 0\n"
         "                1.5 linear 100\n            }\n        }\n        Degrees rotation 0\n    }\n}\n");
    m_pManager->runAnimations(0, 0.0f);
    // One keyframe leaves nothing to move between, so the value is set at the start and no action
    // is created for it.
    EXPECT_EQ(30.0f, Child(0)->getRotation());
    EXPECT_EQ(0u, Child(0)->numberOfRunningActions());
    Frame(0.0f);
    // Still short of the second child's first keyframe at 0.5 seconds, so it has to wait at 0.
    Frame(0.4f);
    EXPECT_EQ(0.0f, Child(1)->getRotation());
    // Brings the time to 1.0, the middle of the track from 0.5 to 1.5, and so to 50 of 100
    // degrees.
    Frame(0.6f);
    EXPECT_NEAR(50.0f, Child(1)->getRotation(), 0.01f);
}

class RecordingDelegate : public SGBAnimationManagerDelegate
{
public:
    void completedAnimationSequenceNamed(const char* szName) override { names.push_back(szName); }
    std::vector<std::string> names;
};

TEST_F(SGBAnimationManagerTest, TheChainedSequenceFollowsUnlessADelegateIsTold)
{
    const char* szText = "sequence 0 \"First\" 1 chain 1\nsequence 1 \"Second\" 2\nnode SGNode {\n}\n";
    Load(szText);
    m_pManager->runAnimations(0, 0.0f);
    Frame(0.0f);
    // Goes past the end of the one-second sequence, which starts the one chained to it.
    Frame(1.1f);
    EXPECT_EQ(1, m_pManager->getRunningSequenceId());

    RecordingDelegate delegate;
    // With a delegate set, the manager reports the finished sequence and leaves the next step to
    // the delegate. The chained sequence does not follow, so no sequence is running afterwards.
    m_pManager->setDelegate(&delegate);
    m_pManager->runAnimations(0, 0.0f);
    Frame(0.0f);
    Frame(1.1f);
    EXPECT_EQ(std::vector<std::string>{"First"}, delegate.names);
    EXPECT_EQ(-1, m_pManager->getRunningSequenceId());
}

TEST_F(SGBAnimationManagerTest, TheAutoPlaySequenceStartsWhenTheRootRuns)
{
    Load("sequence 3 \"Auto\" 1\nautoplay 3\nnode SGNode {\n}\n", false);
    // Reading the layout already marks the sequence as pending; it then waits for the root just
    // like a start asked for by hand.
    EXPECT_EQ(3, m_pManager->getPendingSequenceId());
    m_pRoot->onEnter();
    Frame(0.0f);
    EXPECT_EQ(3, m_pManager->getRunningSequenceId());
}

TEST_F(SGBAnimationManagerTest, IdsThatNameNoSequenceRunNothing)
{
    // Both ids lead nowhere. The reader logs each one and puts -1 in its place, so neither the end
    // of sequence A nor the root's entry has a missing sequence to look for.
    Load("sequence 0 \"A\" 1 chain 9\nautoplay 5\nnode SGNode {\n}\n");
    const std::vector<std::string> expected = {
        "SG2D: SGBReader::readSequences(): sequence A chains to sequence 9, which does not exist",
        "SG2D: SGBReader::readSequences(): auto-play sequence 5 does not exist"};
    EXPECT_EQ(expected, LogLines());
    EXPECT_EQ(-1, m_pManager->getSequence(0)->getChainedSequenceId());
    EXPECT_EQ(-1, m_pManager->getAutoPlaySequenceId());

    // An unknown name, an unused id and -1 each leave the manager idle and each add one "no
    // sequence" line, three in all.
    m_pManager->runAnimationsByName("Missing");
    m_pManager->runAnimations(7, 0.0f);
    m_pManager->runAnimations(-1, 0.0f);
    EXPECT_EQ(-1, m_pManager->getRunningSequenceId());
    EXPECT_EQ(3u, LogLinesStartingWith("SGBAnimationManager::runAnimations(): no sequence").size());
}

TEST_F(SGBAnimationManagerTest, ANewSequenceStopsTheGameActionsOfNodesStillInATimeline)
{
    // The two tracks differ in length on purpose: after one second the first child's two-second
    // track is still playing, while the second child's half-second track is over.
    Load("sequence 0 \"A\" 2\nsequence 1 \"B\" 1\nnode SGNode {\n"
         "    node SGNode {\n        timeline 0 {\n            Degrees rotation {\n                0 linear 0\n"
         "                2 linear 10\n            }\n        }\n        Degrees rotation 0\n    }\n"
         "    node SGNode {\n        timeline 0 {\n            Degrees rotation {\n                0 linear 0\n"
         "                0.5 linear 10\n            }\n        }\n        Degrees rotation 0\n    }\n}\n");
    m_pManager->runAnimations(0, 0.0f);
    Frame(0.0f);
    Frame(1.0f);
    // These stand for actions the game itself runs on the nodes, outside the manager.
    Child(0)->runAction(SGDelayTime::create(5));
    Child(1)->runAction(SGDelayTime::create(5));
    m_pManager->runAnimations(1, 0.0f);
    // Stopping a track that is still playing clears every action of its node, the game's included.
    // The second child's track had ended, so its delay lives on. Sequence 1 has no tracks and adds
    // no actions to either count.
    EXPECT_EQ(0u, Child(0)->numberOfRunningActions());
    EXPECT_EQ(1u, Child(1)->numberOfRunningActions());
}

TEST_F(SGBAnimationManagerTest, StoppingEndsTheTimelinesAndForgetsTheSequence)
{
    Load(kTwoSequences);
    m_pManager->runAnimations(1, 0.0f);
    // Called before any frame has run, so stopping must work on actions that have not yet made a
    // step.
    m_pManager->stopAnimations();
    EXPECT_EQ(-1, m_pManager->getRunningSequenceId());
    EXPECT_EQ(0u, Child(0)->numberOfRunningActions());
    // The root is checked as well as the child, so that no action stays behind under this tag.
    EXPECT_EQ(nullptr, m_pRoot->getActionByTag(-100));
}

TEST_F(SGBAnimationManagerTest, PropertiesTheManagerCannotPlayAreSkippedAndLogged)
{
    // A colour track on a node without colour, a track of no keyframes without a saved value, a keyframe of the
    // wrong type, and a property the manager does not know.
    Load("sequence 0 \"A\" 1\nnode SGNode {\n"
         "    node SGNode {\n        timeline 0 {\n            Color3 color {\n                0 linear 1 2 3\n"
         "                1 linear 4 5 6\n            }\n            Check visible {\n            }\n"
         "            Byte rotation {\n                0 linear 5\n            }\n"
         "            Degrees skew {\n                0 linear 5\n                1 linear 6\n            }\n"
         "        }\n    }\n}\n");
    m_pManager->runAnimations(0, 0.0f);
    // Played once without and once with a tween, because reaching the first frame at once and
    // reaching it over time must both cope with the bad properties.
    m_pManager->runAnimations(0, 0.5f);
    for (const char* szLine :
         {"SG2D: SGBAnimationManager: property color skipped: a keyframe or saved value that does not fit the "
          "property or the node",
          "SG2D: SGBAnimationManager: property visible skipped: no keyframe and no saved value",
          "SG2D: SGBAnimationManager: property rotation skipped: a keyframe or saved value that does not fit the "
          "property or the node",
          "SG2D: unsupported property name is skew", "SG2D: SGBReader: Failed to create animation for property: skew"})
    {
        // Kept in a local variable so that the two ends of the search belong to the same vector.
        const std::vector<std::string> lines = LogLines();
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), szLine)) << szLine;
    }
    // Skipped properties do not hold the sequence back; it runs with whatever is left.
    EXPECT_EQ(0, m_pManager->getRunningSequenceId());
}

TEST_F(SGBAnimationManagerTest, ColourAndOpacityPlayOnColouredNodes)
{
    // Here the timeline belongs to the root itself, which is a coloured layer and so can take both
    // properties.
    Load("sequence 0 \"A\" 1\nnode SGLayerColor {\n    timeline 0 {\n        Color3 color {\n"
         "            0 linear 0 0 0\n            1 linear 200 100 50\n        }\n        Byte opacity {\n"
         "            0 linear 0\n            1 linear 200\n        }\n    }\n    Color3 color 0 0 0\n"
         "    Byte opacity 0\n}\n");
    m_pManager->runAnimations(0, 0.0f);
    Frame(0.0f);
    Frame(0.5f);
    SGLayerColor* pLayer = static_cast<SGLayerColor*>(m_pRoot);
    // Halfway from 0 to 200, for the red part as for the opacity.
    EXPECT_EQ(100, pLayer->getColor().r);
    EXPECT_EQ(100, pLayer->getOpacity());
    EXPECT_TRUE(LogLinesStartingWith("SGBAnimationManager").empty());
}

TEST_F(SGBAnimationManagerTest, PositionAndScaleTracksUseTheSavedTypes)
{
    // The position track has no corner of its own and takes "topRight" from the saved position. In
    // a parent of 200 x 100, (0, 0) is then at x = 200 and (10, 20) at (200 - 10, 100 - 20) =
    // (190, 80).
    Load("sequence 0 \"A\" 1\nnode SGNode {\n    Size contentSize 200 100 absolute\n    node SGNode {\n"
         "        timeline 0 {\n            Position position {\n                0 linear 0 0\n"
         "                1 linear 10 20\n            }\n            ScaleLock scale {\n"
         "                0 linear 1 1\n                1 linear 2 3\n            }\n        }\n"
         "        Position position 0 0 topRight\n        ScaleLock scale 1 1 absolute\n    }\n}\n");
    m_pManager->runAnimations(0, 0.0f);
    // Read before any frame: without a tween the first keyframe is applied during the call.
    EXPECT_EQ(200.0f, Child(0)->getPosition().x);
    Frame(0.0f);
    Frame(1.0f);
    EXPECT_EQ(190.0f, Child(0)->getPosition().x);
    EXPECT_EQ(80.0f, Child(0)->getPosition().y);
    EXPECT_EQ(2.0f, Child(0)->getScaleX());
    EXPECT_EQ(3.0f, Child(0)->getScaleY());
}

TEST_F(SGBAnimationManagerTest, VisibilitySwitchesAtItsKeyframe)
{
    Load("sequence 0 \"A\" 1\nnode SGNode {\n    node SGNode {\n        timeline 0 {\n"
         "            Check visible {\n                0 linear true\n                0.5 linear false\n"
         "            }\n        }\n        Check visible true\n    }\n}\n");
    m_pManager->runAnimations(0, 0.0f);
    Frame(0.0f);
    // Visibility has no values in between: at 0.4 the child must still be fully shown, and at 0.6,
    // past the keyframe at 0.5, hidden.
    Frame(0.4f);
    EXPECT_TRUE(Child(0)->isVisible());
    Frame(0.2f);
    EXPECT_FALSE(Child(0)->isVisible());
}

TEST_F(SGBAnimationManagerTest, RotatingFrom350To10TurnsBackThrough340Degrees)
{
    SGNode* pNode = SGNode::create();
    pNode->onEnter();
    pNode->setRotation(350.0f);
    // The action takes the plain difference, 10 - 350 = -340, and does not shorten it to the 20
    // degrees forward. Halfway that gives 350 - 170 = 180.
    pNode->runAction(SGBRotateTo::create(1.0f, 10.0f));
    Frame(0.0f);
    Frame(0.5f);
    EXPECT_NEAR(180.0f, pNode->getRotation(), 0.01f);
    // This node is not the fixture's root, so the test has to take it off stage and clear its
    // actions itself.
    pNode->onExit();
    pNode->cleanup();
}

struct EasingCase
{
    const char* name;
    int nType;
    // Points to the object that typeid yields, which lasts as long as the program, so the table
    // can hold plain pointers.
    const std::type_info* pType;
};

class SGBEasingTest : public SGBAnimationManagerTest, public ::testing::WithParamInterface<EasingCase>
{
};

TEST_P(SGBEasingTest, EachCodeGivesItsEngineEase)
{
    const EasingCase& c = GetParam();
    SGActionInterval* pAction = SGMoveTo::create(1.0f, SGPoint(1, 1));
    SGActionInterval* pEased = SGBAnimationManager::getEaseAction(pAction, c.nType, 2.0f);
    // As the action classes are polymorphic, typeid on the object gives the class that was really
    // created, not SGActionInterval.
    EXPECT_EQ(*c.pType, typeid(*pEased));
    // Codes 0, 1 and those above 13 must give back the very action passed in, with no ease around
    // it; this compares the pointers, since the type alone would not rule out a copy.
    EXPECT_EQ(c.nType <= 1 || c.nType > 13, pEased == pAction);
    EXPECT_EQ(c.nType > 13 ? 1u : 0u, LogLinesStartingWith("SGBReader: Unkown easing type").size());
}

// Runs each code from 0 to 13 and then 14, the first one past the known range, which also has to
// be logged.
INSTANTIATE_TEST_SUITE_P(
    Codes, SGBEasingTest,
    ::testing::Values(
        EasingCase{"Instant", 0, &typeid(SGMoveTo)}, EasingCase{"Linear", 1, &typeid(SGMoveTo)},
        EasingCase{"In", 2, &typeid(SGEaseIn)}, EasingCase{"Out", 3, &typeid(SGEaseOut)},
        EasingCase{"InOut", 4, &typeid(SGEaseInOut)}, EasingCase{"ElasticIn", 5, &typeid(SGEaseElasticIn)},
        EasingCase{"ElasticOut", 6, &typeid(SGEaseElasticOut)},
        EasingCase{"ElasticInOut", 7, &typeid(SGEaseElasticInOut)}, EasingCase{"BounceIn", 8, &typeid(SGEaseBounceIn)},
        EasingCase{"BounceOut", 9, &typeid(SGEaseBounceOut)}, EasingCase{"BounceInOut", 10, &typeid(SGEaseBounceInOut)},
        EasingCase{"BackIn", 11, &typeid(SGEaseBackIn)}, EasingCase{"BackOut", 12, &typeid(SGEaseBackOut)},
        EasingCase{"BackInOut", 13, &typeid(SGEaseBackInOut)}, EasingCase{"Unknown", 14, &typeid(SGMoveTo)}),
    [](const ::testing::TestParamInfo<EasingCase>& info) { return std::string(info.param.name); });
} // namespace
