/*
 * Checks that a sound node plays its effect when it turns from hidden to visible, both on direct
 * calls and when an animation track drives the visibility. The fixture puts the sound manager over
 * an engine that records calls, so a test learns of a play by searching the recorded lines.
 * Reading a count also clears the record, so each count covers only what happened since the last
 * one. The layout test depends on the loader registered in the set-up, which ties the node's name
 * in the layout to its class.
 */
#include "classes/client/view/gui/CCustomSoundEvent.h"

#include "classes/client/system/CSoundMgr.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGRecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sgb_test;

namespace
{
// The game's sound manager over a recording engine, playing the nodes' sounds.
class CCustomSoundEventTest : public SGBReaderTest
{
protected:
    void SetUp() override
    {
        SGBReaderTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::MakeTempDir("nosounds").string());
        // The recording engine is in place before the manager starts, and what the start-up
        // recorded is cleared below, so a test counts only its own plays.
        SGAudioEngine::setSharedEngine(&m_engine);
        EXPECT_TRUE(m_sound.Init());
        CSoundMgr::SetInstance(&m_sound);
        m_engine.clearCalls();
        m_pLibrary->registerSGNodeLoader("customSoundEvent", CCustomSoundEvent::CLoader::loader());
    }
    void TearDown() override
    {
        // The shared pointers refer to members of the fixture, so they are reset here, before
        // those members are destroyed. The manager is released while the recording engine is still
        // the shared one.
        CSoundMgr::SetInstance(nullptr);
        m_sound.Release();
        SGAudioEngine::setSharedEngine(nullptr);
        SGFileUtils::setBundlePath("");
        SGBReaderTest::TearDown();
    }
    // The plays of the named effect recorded since the last look.
    long Plays(const std::string& strName)
    {
        const std::string strPrefix = "playEffect sound/" + strName + ".aif";
        // Only the start of a recorded line is compared, so whatever follows the file name does
        // not matter. The clearing below drops the plays of other effects too.
        const long nPlays = std::count_if(m_engine.getCalls().begin(), m_engine.getCalls().end(),
                                          [&](const std::string& s) { return s.rfind(strPrefix, 0) == 0; });
        m_engine.clearCalls();
        return nPlays;
    }
    CCustomSoundEvent* Node(const char* szSound)
    {
        CCustomSoundEvent* pNode = CCustomSoundEvent::create();
        pNode->SetSoundName(szSound);
        return pNode;
    }

    SGRecordingAudioEngine m_engine;
    CSoundMgr m_sound;
};
} // namespace

TEST_F(CCustomSoundEventTest, ShowingStartsTheSoundOnceAndHidingForgetsIt)
{
    CCustomSoundEvent* pNode = Node("FX_BUTTON_001");
    pNode->setVisible(false);
    EXPECT_EQ(0, Plays("FX_BUTTON_001"));
    EXPECT_FALSE(pNode->isVisible());
    pNode->setVisible(true);
    // The node is already visible, so this second call adds no play and the count stays at 1.
    pNode->setVisible(true);
    EXPECT_EQ(1, Plays("FX_BUTTON_001"));
    EXPECT_NE(0, pNode->GetEffectId());
    EXPECT_TRUE(pNode->isVisible());
    pNode->setVisible(false);
    EXPECT_EQ(0, pNode->GetEffectId());
    pNode->setVisible(true);
    EXPECT_EQ(1, Plays("FX_BUTTON_001"));
}

TEST_F(CCustomSoundEventTest, AReleasedNodeIsSilentUntilRearmed)
{
    CCustomSoundEvent* pNode = Node("FX_BUTTON_001");
    pNode->setVisible(false);
    pNode->Release();
    pNode->setVisible(true);
    // Hidden again so that the show after the rearming is a real change from hidden to visible.
    pNode->setVisible(false);
    EXPECT_EQ(0, Plays("FX_BUTTON_001"));
    EXPECT_FALSE(pNode->IsArmed());
    pNode->Rearm();
    pNode->setVisible(true);
    EXPECT_EQ(1, Plays("FX_BUTTON_001"));
}

TEST_F(CCustomSoundEventTest, AVisibleTrackPlaysTheSoundAtItsKeyframe)
{
    SGBAnimationManager* pManager = nullptr;
    SGNode* pRoot = Read(LayoutBytes("sequence 0 \"A\" 1\nnode SGNode {\n    node customSoundEvent {\n"
                                     "        timeline 0 {\n            Check visible {\n"
                                     "                0 linear false\n                0.5 linear true\n"
                                     "            }\n        }\n        Check visible false\n"
                                     "        String soundName \"FX_BUTTON_001\"\n        String other \"x\"\n"
                                     "    }\n}\n"),
                         nullptr, nullptr, SGSize(480, 320), &pManager);
    ASSERT_NE(nullptr, pRoot);
    CCustomSoundEvent* pNode = dynamic_cast<CCustomSoundEvent*>(ChildAt(pRoot, 0));
    ASSERT_NE(nullptr, pNode);
    EXPECT_EQ("FX_BUTTON_001", pNode->GetSoundName());
    pRoot->onEnter();
    pManager->runAnimations(0, 0.0f);
    scheduler()->update(0.0f);
    // The track turns visible at 0.5: at 0.4 nothing has played yet, and the next step of 0.2
    // reaches 0.6 and passes the keyframe.
    scheduler()->update(0.4f);
    EXPECT_EQ(0, Plays("FX_BUTTON_001"));
    scheduler()->update(0.2f);
    EXPECT_EQ(1, Plays("FX_BUTTON_001"));
    EXPECT_TRUE(LogLinesStartingWith("Unexpected property").empty());
    // A layout layer of the game: leaving the stage with no game scene to defer to releases it at once.
    EXPECT_NE(nullptr, dynamic_cast<CBaseSGBLayer*>(pNode));
    EXPECT_TRUE(pNode->IsArmed());
    pRoot->onExit();
    EXPECT_FALSE(pNode->IsArmed());
    pRoot->cleanup();
    pManager->setRootNode(nullptr);
}
