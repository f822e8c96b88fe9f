/*
 * Drives a control button with simulated touches and checks the events, click sounds, zoom, sizes
 * and per-state titles that result. The fixture swaps in a recording audio engine and registers a
 * log for the button's events, so a test can compare both what was sent and what had been played
 * by then. A test calls RunningButton first, since it creates the button that the touches aim at
 * and that TearDown takes apart. Actions advance only when a test steps the action manager itself.
 */
#include "extensions/GUI/SGControlButton.h"

#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGRecordingAudioEngine.h"
#include "sg2d/sgMacros.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/extensions/GUI/GUITestSupport.h"
#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sg2d_test;
using namespace gui_test;

namespace
{
// Records each event with the number of sounds played by then.
class EventLog : public SGObject
{
public:
    explicit EventLog(SGRecordingAudioEngine* pAudio) : m_pAudio(pAudio) {}
    // Storing the count with the event shows their order: {32, 1} means one sound was already
    // recorded when event 32 arrived.
    void onEvent(SGObject*, unsigned int uEvent) { m_events.push_back({uEvent, m_pAudio->getCalls().size()}); }
    // Drops the sound counts, so that a test can compare the events with a plain list.
    std::vector<unsigned int> events() const
    {
        std::vector<unsigned int> list;
        for (const auto& entry : m_events)
            list.push_back(entry.first);
        return list;
    }
    SGRecordingAudioEngine* m_pAudio;
    std::vector<std::pair<unsigned int, size_t>> m_events;
};

// Owns the audio engine, the log and at most one button at a time. The button is made on demand,
// so a test can choose its title size.
class SGControlButtonTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        SGAudioEngine::setSharedEngine(&m_audio);
    }
    void TearDown() override
    {
        // The button was entered by hand, so it is also exited and cleaned up by hand before the
        // fixture's reference is dropped. The pointer is null if a test made no button.
        if (m_pButton != nullptr)
        {
            m_pButton->onExit();
            m_pButton->cleanup();
            m_pButton->release();
        }
        // The shared pointer must not outlive m_audio, which is destroyed with the fixture.
        SGAudioEngine::setSharedEngine(nullptr);
        SGEngineTest::TearDown();
    }

    // A running button centred on (50, 50) with a title of the given size; its box is 36 x 18 for 20 x 14.
    SGControlButton* RunningButton(float fWidth = 20, float fHeight = 14)
    {
        m_pButton = new SGControlButton();
        EXPECT_TRUE(m_pButton->initWithLabelAndBackgroundSprite(FixedLabel::create(fWidth, fHeight, "Go"),
                                                                SGScale9Sprite::create()));
        m_pButton->setPosition(SGPoint(50, 50));
        // 0x1FF sets the nine bits from 1 to 256, so the log receives whichever of these events
        // the button sends.
        m_pButton->addTargetWithActionForControlEvents(&m_log, sgcontrol_selector(EventLog::onEvent), 0x1FF);
        // No scene runs the button here, so it has to be entered explicitly.
        m_pButton->onEnter();
        return m_pButton;
    }

    // The first frame of an action starts it; the second ends a 0.05 s one.
    static void Frames()
    {
        actionManager()->update(0);
        actionManager()->update(0.05f);
    }

    SGRecordingAudioEngine m_audio;
    EventLog m_log{&m_audio};
    // Holds the reference from new, which TearDown gives back.
    SGControlButton* m_pButton = nullptr;
};

struct Step
{
    const char* phase;
    float x, y;
};

// One touch path with its expected outcome: the events in the order sent, and the number of click
// sounds. An empty event list also means that the button is not expected to take the touch.
struct TouchCase
{
    const char* name;
    std::vector<Step> steps;
    std::vector<unsigned int> events;
    size_t clicks;
};

class ButtonTouchTest : public SGControlButtonTest, public ::testing::WithParamInterface<TouchCase>
{
};

// Plays the steps of one case through a single finger, then compares the log. Whatever the path,
// the button must end neither pushed nor highlighted and in the normal state.
TEST_P(ButtonTouchTest, SendsTheEventsOfThePathAndEndsIdle)
{
    const TouchCase& c = GetParam();
    RunningButton();
    Finger finger;
    for (const Step& step : c.steps)
    {
        finger.touch(step.phase, step.x, step.y);
        // BeganOutside expects no events and so never pushes the button; the check applies only to
        // cases where the press is taken.
        if (std::string(step.phase) == "began" && !c.events.empty())
        {
            EXPECT_TRUE(m_pButton->isPushed());
            EXPECT_EQ(SGControlStateHighlighted, m_pButton->getState());
        }
    }
    EXPECT_EQ(c.events, m_log.events());
    EXPECT_EQ(c.clicks, m_audio.getCalls().size());
    EXPECT_FALSE(m_pButton->isPushed());
    EXPECT_FALSE(m_pButton->isHighlighted());
    EXPECT_EQ(SGControlStateNormal, m_pButton->getState());
}

// The 36 x 18 box around (50, 50) spans x 32 to 68 and y 41 to 59, so (52, 50) is inside and (100,
// 100) outside. In OutAndBackIn the press gives 1, the move inside 2, leaving 16, the further move
// outside 4, coming back 8 and the release inside 32. A release outside gives 64 and a cancel 128.
// Only a release inside clicks.
const TouchCase kTouchCases[] = {
    {"TapInside", {{"began", 50, 50}, {"ended", 51, 50}}, {1, 32}, 1},
    {"ReleasedOutside", {{"began", 50, 50}, {"moved", 100, 100}, {"ended", 100, 100}}, {1, 16, 64}, 0},
    {"OutAndBackIn",
     {{"began", 50, 50},
      {"moved", 52, 50},
      {"moved", 100, 100},
      {"moved", 120, 120},
      {"moved", 50, 50},
      {"ended", 50, 50}},
     {1, 2, 16, 4, 8, 32},
     1},
    {"BeganOutside", {{"began", 100, 100}, {"ended", 50, 50}}, {}, 0},
    {"Cancelled", {{"began", 50, 50}, {"cancelled", 50, 50}}, {1, 128}, 0},
};
// Uses the case name as the test suffix, which googletest requires to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Button, ButtonTouchTest, ::testing::ValuesIn(kTouchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGControlButtonTest, TheClickIsRecordedOnceBeforeTouchUpInsideAndOnlyWithBothFlags)
{
    RunningButton();
    Finger finger;
    finger.touch("began", 50, 50);
    finger.touch("ended", 50, 50);
    ASSERT_EQ(1u, m_audio.getCalls().size());
    EXPECT_NE(std::string::npos, m_audio.getCalls()[0].find("sound/FX_BUTTON_001.wav 0"));
    // The count is 1, not 0, so the sound was played before the handler ran.
    EXPECT_EQ((std::pair<unsigned int, size_t>{32, 1}), m_log.m_events.back());

    // Each flag is switched off while the other is on, so either one alone must silence the click.
    m_pButton->setClickSound(false);
    finger.touch("began", 50, 50);
    finger.touch("ended", 50, 50);
    m_pButton->setClickSound(true);
    SGDirector::sharedDirector()->setButtonSoundEnabled(false);
    finger.touch("began", 50, 50);
    finger.touch("ended", 50, 50);
    EXPECT_EQ(1u, m_audio.getCalls().size());
    // Three taps of two events each: muting the sound must not suppress the events.
    EXPECT_EQ(6u, m_log.m_events.size());
}

TEST_F(SGControlButtonTest, AHiddenButtonOrParentTakesNoTouch)
{
    SGNode* pParent = SGNode::create();
    pParent->addChild(RunningButton());
    Finger finger;
    // First the button itself is hidden, then only its parent; the log must stay empty in both
    // cases.
    m_pButton->setVisible(false);
    finger.touch("began", 50, 50);
    m_pButton->setVisible(true);
    pParent->setVisible(false);
    finger.touch("began", 50, 50);
    EXPECT_TRUE(m_log.events().empty());
    pParent->setVisible(true);
    finger.touch("began", 50, 50);
    EXPECT_EQ(std::vector<unsigned int>{1}, m_log.events());
    finger.touch("cancelled", 50, 50);
    // Passes false because TearDown still does the exit and cleanup. The fixture's own reference
    // keeps the button alive after the parent lets go.
    pParent->removeChild(m_pButton, false);
}

TEST_F(SGControlButtonTest, PressingZoomsToOnePointOneAndBackButNotWhileSelected)
{
    RunningButton();
    Finger finger;
    finger.touch("began", 50, 50);
    // The zoom is a tagged action that exists as soon as the press is handled, but the scale
    // changes only once frames run.
    EXPECT_NE(nullptr, m_pButton->getActionByTag(SGControlButton::kZoomActionTag));
    Frames();
    EXPECT_FLOAT_EQ(1.1f, m_pButton->getScaleX());
    finger.touch("ended", 50, 50);
    Frames();
    EXPECT_FLOAT_EQ(1.0f, m_pButton->getScaleX());

    // Selecting comes first, so that the highlight that follows finds the button selected and
    // leaves the scale at 1.
    m_pButton->setSelected(true);
    m_pButton->setHighlighted(true);
    Frames();
    EXPECT_FLOAT_EQ(1.0f, m_pButton->getScaleX());
}

TEST_F(SGControlButtonTest, SizesFollowTheTitleOrThePreferredSize)
{
    RunningButton(20, 14);
    EXPECT_TRUE(m_pButton->getBackgroundSprite()->getContentSize().equals(SGSize(36, 18)));
    EXPECT_TRUE(m_pButton->getContentSize().equals(SGSize(36, 18)));

    m_pButton->setTitleLabelForState(FixedLabel::create(120, 14), SGControlStateNormal);
    // The background takes the preferred size exactly, while the button takes the larger value on
    // each axis: width max(120, 100) = 120, height max(14, 40) = 40.
    m_pButton->setPreferredSize(SGSize(100, 40));
    EXPECT_TRUE(m_pButton->getBackgroundSprite()->getContentSize().equals(SGSize(100, 40)));
    EXPECT_TRUE(m_pButton->getContentSize().equals(SGSize(120, 40)));

    // A zero size returns to the title plus margins of 16 and 4: 120 + 16 = 136 and 14 + 4 = 18,
    // with the centre at (68, 9).
    m_pButton->setPreferredSize(SGSizeZero);
    EXPECT_TRUE(m_pButton->getBackgroundSprite()->getContentSize().equals(SGSize(136, 18)));
    // The label sits at the new centre.
    EXPECT_TRUE(m_pButton->getTitleLabel()->getPosition().equals(SGPoint(68, 9)));
}

TEST_F(SGControlButtonTest, StatesWithoutEntriesFallBackToTheNormalState)
{
    RunningButton();
    SGNode* pLabel = m_pButton->getTitleLabel();
    SGScale9Sprite* pBackground = m_pButton->getBackgroundSprite();
    m_pButton->setTitleColorForState(sgc3(1, 2, 3), SGControlStateNormal);
    // Nothing was set for the disabled state, so the same label and background objects must be
    // returned, not copies.
    m_pButton->setEnabled(false);
    EXPECT_EQ(pLabel, m_pButton->getTitleLabel());
    EXPECT_EQ(pBackground, m_pButton->getBackgroundSprite());
    EXPECT_STREQ("Go", m_pButton->getCurrentTitle()->getCString());
    EXPECT_EQ(2, m_pButton->getCurrentTitleColor().g);

    // The button is disabled at this point, so the new title must show at once. Both states share
    // the one label, and enabling has to write "Go" back into it.
    m_pButton->setTitleForState(SGString::create("Off"), SGControlStateDisabled);
    EXPECT_STREQ("Off", static_cast<FixedLabel*>(m_pButton->getTitleLabel())->getString());
    m_pButton->setEnabled(true);
    EXPECT_STREQ("Go", static_cast<FixedLabel*>(m_pButton->getTitleLabel())->getString());
    // The title is a FixedLabel, neither a TTF nor a bitmap font label, so there is no font size
    // to report.
    EXPECT_EQ(0.0f, m_pButton->getTitleTTFSizeForState(SGControlStateNormal));
    EXPECT_STREQ("", m_pButton->getTitleBMFontForState(SGControlStateNormal));
}
} // namespace
