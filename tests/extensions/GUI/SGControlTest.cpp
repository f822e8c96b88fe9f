/*
 * Checks the base control on its own: its state flags, its table of targets per event, and how it
 * passes colour and opacity to children. Most tests register handlers of a recorder, send a mask
 * of events, and compare the recorded pairs, which show both who was called and in what order. Two
 * of them have a handler release the control or throw in the middle of a send, where the control's
 * reference count matters.
 */
#include "extensions/GUI/SGControl.h"

#include "sg2d/sgMacros.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sg2d_test;

namespace
{
// Records the events it receives; one handler releases the control it was given.
class Recorder : public SGObject
{
public:
    void onEvent(SGObject*, unsigned int uEvent) { m_events.push_back({1, uEvent}); }
    void onOther(SGObject*, unsigned int uEvent) { m_events.push_back({2, uEvent}); }
    // Null for both target and action matches any entry, and 0x1FF covers the nine event bits, so
    // this empties the whole table while a send is still walking it. The release then gives up the
    // reference the test handed over.
    void onRemoveAll(SGObject* pSender, unsigned int uEvent)
    {
        m_events.push_back({3, uEvent});
        SGControl* pControl = static_cast<SGControl*>(pSender);
        pControl->removeTargetWithActionForControlEvents(nullptr, nullptr, 0x1FF);
        pControl->release();
    }
    void onThrow(SGObject*, unsigned int) { throw std::runtime_error("handler"); }
    // Each pair is the handler's number and the event: {2, 1} is onOther called for event 1.
    std::vector<std::pair<int, unsigned int>> m_events;
};

class SGControlTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        m_pControl = new SGControl();
        ASSERT_TRUE(m_pControl->init());
    }
    void TearDown() override
    {
        // Skips a null pointer, which is what remains when a test has given its reference to a
        // handler.
        SG_SAFE_RELEASE(m_pControl);
        SGEngineTest::TearDown();
    }
    SGControl* m_pControl = nullptr;
    Recorder m_recorder; // on the stack: never retained by the table
};
} // namespace

TEST_F(SGControlTest, InitialisesEnabledNormalWithPriorityOne)
{
    EXPECT_TRUE(m_pControl->isEnabled());
    EXPECT_FALSE(m_pControl->isSelected());
    EXPECT_FALSE(m_pControl->isHighlighted());
    EXPECT_EQ(SGControlStateNormal, m_pControl->getState());
    EXPECT_EQ(1, m_pControl->getDefaultTouchPriority());
}

TEST_F(SGControlTest, OneAddForTwoEventsSendsEachInBitOrder)
{
    m_pControl->addTargetWithActionForControlEvents(&m_recorder, sgcontrol_selector(Recorder::onEvent),
                                                    SGControlEventTouchDown | SGControlEventTouchUpInside);
    m_pControl->addTargetWithActionForControlEvents(&m_recorder, sgcontrol_selector(Recorder::onOther),
                                                    SGControlEventTouchDown);
    // 33 is 1 + 32. Bit 1 goes first and calls its two handlers in the order they were added; bit
    // 32 follows with onEvent alone.
    m_pControl->sendActionsForControlEvents(33);
    const std::vector<std::pair<int, unsigned int>> expected{{1, 1}, {2, 1}, {1, 32}};
    EXPECT_EQ(expected, m_recorder.m_events);
}

TEST_F(SGControlTest, RemovingClearsOnlyTheNamedEventsAndEntries)
{
    m_pControl->addTargetWithActionForControlEvents(&m_recorder, sgcontrol_selector(Recorder::onEvent), 1 | 32);
    m_pControl->addTargetWithActionForControlEvents(&m_recorder, sgcontrol_selector(Recorder::onOther), 1 | 32);
    // Null target and action clear the whole list of event 32. The next call names only an action,
    // so it takes onOther out of event 1's list and leaves onEvent.
    m_pControl->removeTargetWithActionForControlEvents(nullptr, nullptr, 32);
    m_pControl->removeTargetWithActionForControlEvents(nullptr, sgcontrol_selector(Recorder::onOther), 1);
    // Event 256 never had an entry; sending it must simply do nothing.
    m_pControl->sendActionsForControlEvents(1 | 32 | 256);
    const std::vector<std::pair<int, unsigned int>> expected{{1, 1}};
    EXPECT_EQ(expected, m_recorder.m_events);
}

TEST_F(SGControlTest, AHandlerThatReleasesTheControlAndEmptiesItsListsEndsTheSendSafely)
{
    m_pControl->addTargetWithActionForControlEvents(&m_recorder, sgcontrol_selector(Recorder::onRemoveAll), 32);
    m_pControl->addTargetWithActionForControlEvents(&m_recorder, sgcontrol_selector(Recorder::onEvent), 32 | 64);
    SGControl* pControl = m_pControl;
    // The reference now belongs to the handler. Clearing the member keeps TearDown from releasing
    // the control a second time.
    m_pControl = nullptr;
    // The first handler drops that reference, so the send itself has to keep the control alive
    // until its loop is done.
    pControl->sendActionsForControlEvents(32 | 64);
    // The copy of bit 32's list still runs; bit 64's list was emptied before its turn.
    const std::vector<std::pair<int, unsigned int>> expected{{3, 32}, {1, 32}};
    EXPECT_EQ(expected, m_recorder.m_events);
}

TEST_F(SGControlTest, DisablingSetsStateFourAndEnablingReturnsToNormal)
{
    m_pControl->setHighlighted(true);
    m_pControl->setEnabled(false);
    EXPECT_EQ(SGControlStateDisabled, m_pControl->getState());
    m_pControl->setEnabled(true);
    EXPECT_EQ(SGControlStateNormal, m_pControl->getState());
    // Disabling changes the state but leaves the highlight flag alone, so the flag is still set
    // although the state is back to normal.
    EXPECT_TRUE(m_pControl->isHighlighted());
}

TEST_F(SGControlTest, AHiddenAncestorHidesTheControlThoughItsOwnFlagIsSet)
{
    SGNode* pGrand = SGNode::create();
    SGNode* pParent = SGNode::create();
    pGrand->addChild(pParent);
    pParent->addChild(m_pControl);
    EXPECT_TRUE(m_pControl->hasVisibleParents());
    pGrand->setVisible(false);
    // Hiding the grandparent does not touch the control's own flag; only a walk up through the
    // parents finds it.
    EXPECT_TRUE(m_pControl->isVisible());
    EXPECT_FALSE(m_pControl->hasVisibleParents());
    // The parent's reference goes here, leaving the fixture's own for TearDown.
    pParent->removeChild(m_pControl, true);
}

TEST_F(SGControlTest, ColourAndOpacityReachEveryColourChild)
{
    SGControl* pChild = new SGControl();
    ASSERT_TRUE(pChild->init());
    m_pControl->addChild(pChild);
    // A plain node has no colour interface, so passing the values on must skip it without failing.
    m_pControl->addChild(SGNode::create());
    m_pControl->setOpacity(120);
    m_pControl->setColor(sgc3(10, 20, 30));
    m_pControl->setOpacityModifyRGB(true);
    EXPECT_EQ(120, pChild->getOpacity());
    EXPECT_EQ(20, pChild->getColor().g);
    EXPECT_TRUE(pChild->isOpacityModifyRGB());
    // Drops the reference from new; the parent still holds the child.
    pChild->release();
}

TEST_F(SGControlTest, AHandlerThatThrowsLeavesTheControlWithTheReferencesItHad)
{
    m_pControl->addTargetWithActionForControlEvents(&m_recorder, sgcontrol_selector(Recorder::onThrow), 32);
    // Counted after the registration, so that only the send can change it. An equal count
    // afterwards shows that a reference taken for the send is given back when the exception passes
    // through.
    const unsigned int uBefore = m_pControl->retainCount();
    EXPECT_THROW(m_pControl->sendActionsForControlEvents(32), std::runtime_error);
    EXPECT_EQ(m_pControl->retainCount(), uBefore);
}
