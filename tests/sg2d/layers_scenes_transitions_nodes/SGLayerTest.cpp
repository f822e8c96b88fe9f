/*
 * Follows a layer's registration with the director's touch and keypad dispatchers through
 * enabling, entering, leaving and changes made while running. Touches are built by hand and sent
 * through the dispatcher, and a recording layer turns the callbacks into log lines that the tests
 * compare. Probe nodes added as children sample the registration from inside onEnter and onExit,
 * which shows its order relative to the children. Touch registration comes before the children
 * enter, whereas keypad registration comes after.
 */
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGSet.h"
#include "sg2d/keypad_dispatcher/SGKeypadDispatcher.h"
#include "sg2d/keypad_dispatcher/SGKeypadHandler.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"
#include "sg2d/touch_dispatcher/SGTouchHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
using Log = std::vector<std::string>;

// A layer that writes its touch callbacks into a log and claims every targeted touch.
class RecordingLayer : public SGLayer
{
public:
    // The log is kept as a bare pointer, so it must outlive every touch the layer receives. The
    // layer is returned autoreleased, and callers do not release it.
    static RecordingLayer* create(Log* pLog)
    {
        RecordingLayer* pLayer = new RecordingLayer();
        pLayer->m_pLog = pLog;
        EXPECT_TRUE(pLayer->init());
        pLayer->autorelease();
        return pLayer;
    }

    bool sgTouchBegan(SGTouch* pTouch, SGEvent*) override
    {
        note("began", pTouch);
        // Claiming the touch here is what brings its later moved and ended calls to this layer.
        return true;
    }
    void sgTouchMoved(SGTouch* pTouch, SGEvent*) override { note("moved", pTouch); }
    void sgTouchEnded(SGTouch* pTouch, SGEvent*) override { note("ended", pTouch); }
    // The set callbacks log only the number of touches, not their ids, so their lines cannot be
    // mistaken for those of the one-by-one callbacks.
    void sgTouchesBegan(SGSet* pSet, SGEvent*) override { noteSet("set began", pSet); }
    void sgTouchesEnded(SGSet* pSet, SGEvent*) override { noteSet("set ended", pSet); }

private:
    void note(const char* szWhat, SGTouch* pTouch)
    {
        m_pLog->push_back(std::string(szWhat) + " " + std::to_string(pTouch->getID()));
    }
    void noteSet(const char* szWhat, SGSet* pSet)
    {
        m_pLog->push_back(std::string(szWhat) + " x" + std::to_string(pSet->count()));
    }

    Log* m_pLog = nullptr;
};

// A child that notes, when it enters, whether its parent layer is already registered.
class EnterProbe : public SGNode
{
public:
    // The result goes to a flag owned by the test, which must stay in scope until the probe has
    // entered for the last time.
    explicit EnterProbe(bool* pParentRegistered) : m_pParentRegistered(pParentRegistered) {}
    void onEnter() override
    {
        SGTouchDispatcher* pDispatcher = SGDirector::sharedDirector()->getTouchDispatcher();
        // Going through SGLayer lets the pointer convert to its touch delegate base. Both handler
        // lists are searched, so the probe works for either touch mode.
        SGTouchDelegate* pParent = dynamic_cast<SGLayer*>(getParent());
        *m_pParentRegistered = pDispatcher->findHandler(pDispatcher->getTargetedHandlers(), pParent) != nullptr ||
                               pDispatcher->findHandler(pDispatcher->getStandardHandlers(), pParent) != nullptr;
        SGNode::onEnter();
    }

private:
    bool* m_pParentRegistered;
};

// How many times the layer is registered with the director's keypad dispatcher.
unsigned int keypadRegistrations(SGLayer* pLayer)
{
    // The whole list is counted rather than stopping at the first match, so a double registration
    // shows up as 2.
    SGArray* pHandlers = SGDirector::sharedDirector()->getKeypadDispatcher()->getHandlers();
    unsigned int nCount = 0;
    for (unsigned int i = 0; i < pHandlers->count(); ++i)
    {
        SGKeypadHandler* pHandler = static_cast<SGKeypadHandler*>(pHandlers->objectAtIndex(i));
        // The layer is converted to its keypad delegate base before comparing, because with
        // several bases that part of the object can have a different address from the layer
        // itself.
        if (pHandler->getDelegate() == static_cast<SGKeypadDelegate*>(pLayer))
            ++nCount;
    }
    return nCount;
}

// A child that notes its parent layer's keypad registrations when it enters and when it exits.
class KeypadProbe : public SGNode
{
public:
    void onEnter() override
    {
        // The count is sampled before the base call, so it shows the state at the moment the child
        // is told to enter; onExit does the same.
        m_nAtEnter = keypadRegistrations(dynamic_cast<SGLayer*>(getParent()));
        SGNode::onEnter();
    }
    void onExit() override
    {
        m_nAtExit = keypadRegistrations(dynamic_cast<SGLayer*>(getParent()));
        SGNode::onExit();
    }

    // 99 is a count no test expects, so a probe that was never called cannot pass for one that saw
    // 0.
    unsigned int m_nAtEnter = 99;
    unsigned int m_nAtExit = 99;
};

class SGLayerTest : public SGEngineTest
{
protected:
    static SGTouchDispatcher* dispatcher() { return SGDirector::sharedDirector()->getTouchDispatcher(); }
    // This lookup and the next yield null when the layer is not in that list, which the tests use
    // as the sign of not being registered.
    static SGTouchHandler* targeted(SGLayer* pLayer)
    {
        return dispatcher()->findHandler(dispatcher()->getTargetedHandlers(), pLayer);
    }
    static SGTouchHandler* standard(SGLayer* pLayer)
    {
        return dispatcher()->findHandler(dispatcher()->getStandardHandlers(), pLayer);
    }
    // The position is fixed because these layers are tested for delivery and not for hits; only
    // the id varies.
    static SGSet* touchAt(int nId)
    {
        SGTouch* pTouch = new SGTouch();
        pTouch->setTouchInfo(nId, 10, 20);
        pTouch->autorelease();
        SGSet* pSet = SGSet::create();
        pSet->addObject(pTouch);
        return pSet;
    }

    Log m_log;
};

TEST_F(SGLayerTest, AOneByOneLayerReceivesItsTouchThroughTheDirectorsDispatcher)
{
    RecordingLayer* pLayer = RecordingLayer::create(&m_log);
    pLayer->setTouchMode(kSGTouchesOneByOne);
    pLayer->setTouchPriority(-5);
    pLayer->setTouchEnabled(true);
    pLayer->onEnter();

    ASSERT_NE(nullptr, targeted(pLayer));
    EXPECT_EQ(-5, targeted(pLayer)->getPriority());
    EXPECT_EQ(nullptr, standard(pLayer));

    // One set serves all three phases, so the moves and the end belong to the touch that was
    // claimed at its start.
    SGSet* pTouches = touchAt(3);
    dispatcher()->touchesBegan(pTouches, nullptr);
    dispatcher()->touchesMoved(pTouches, nullptr);
    dispatcher()->touchesEnded(pTouches, nullptr);
    EXPECT_EQ((Log{"began 3", "moved 3", "ended 3"}), m_log);

    pLayer->onExit();
    EXPECT_EQ(nullptr, targeted(pLayer));
    // Clearing first makes the empty log below speak only for the touch sent after onExit.
    m_log.clear();
    dispatcher()->touchesBegan(touchAt(4), nullptr);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SGLayerTest, AnAllAtOnceLayerIsAStandardDelegateAtPriorityZero)
{
    RecordingLayer* pLayer = RecordingLayer::create(&m_log);
    // The priority of 7 is set on purpose: the handler must still report 0, since priority applies
    // to one-by-one registration.
    pLayer->setTouchPriority(7);
    pLayer->setTouchEnabled(true);
    pLayer->onEnter();

    ASSERT_NE(nullptr, standard(pLayer));
    EXPECT_EQ(0, standard(pLayer)->getPriority());
    EXPECT_EQ(nullptr, targeted(pLayer));
    dispatcher()->touchesBegan(touchAt(1), nullptr);
    dispatcher()->touchesEnded(touchAt(1), nullptr);
    EXPECT_EQ((Log{"set began x1", "set ended x1"}), m_log);
    pLayer->onExit();
    EXPECT_EQ(nullptr, standard(pLayer));
}

TEST_F(SGLayerTest, RegistrationWaitsForTheStageAndComesBeforeTheChildrenEnter)
{
    SGScene* pScene = SGScene::create();
    RecordingLayer* pLayer = RecordingLayer::create(&m_log);
    bool bRegisteredWhenChildEntered = false;
    EnterProbe* pProbe = new EnterProbe(&bRegisteredWhenChildEntered);
    pLayer->addChild(pProbe);
    // Gives up the reference from new, leaving the layer as the child's owner.
    pProbe->release();
    pScene->addChild(pLayer);

    pLayer->setTouchEnabled(true);
    // The layer is enabled but not yet running, so nothing may be registered until the scene
    // enters and takes the layer with it.
    EXPECT_EQ(nullptr, standard(pLayer));

    pScene->onEnter();
    EXPECT_TRUE(bRegisteredWhenChildEntered);
    // On a running layer the switch acts at once in both directions, without another onEnter.
    pLayer->setTouchEnabled(false);
    EXPECT_EQ(nullptr, standard(pLayer));
    pLayer->setTouchEnabled(true);
    EXPECT_NE(nullptr, standard(pLayer));

    // Leaving and entering again registers again with the same mode.
    pScene->onExit();
    EXPECT_EQ(nullptr, standard(pLayer));
    pScene->onEnter();
    EXPECT_NE(nullptr, standard(pLayer));
    pScene->onExit();
    EXPECT_TRUE(pLayer->isTouchEnabled());
}

TEST_F(SGLayerTest, ChangingModeOrPriorityWhileRunningReregistersAtOnce)
{
    RecordingLayer* pLayer = RecordingLayer::create(&m_log);
    pLayer->setTouchEnabled(true);
    pLayer->onEnter();
    // The change of mode must move the layer from the standard list to the targeted one, not add a
    // second entry.
    pLayer->setTouchMode(kSGTouchesOneByOne);
    EXPECT_EQ(nullptr, standard(pLayer));
    ASSERT_NE(nullptr, targeted(pLayer));

    pLayer->setTouchPriority(12);
    // The handler is looked up after the priority change, so that the pointer compared further
    // down is the one from the latest registration.
    SGTouchHandler* pHandler = targeted(pLayer);
    ASSERT_NE(nullptr, pHandler);
    EXPECT_EQ(12, pHandler->getPriority());
    // The same priority again keeps the handler.
    pLayer->setTouchPriority(12);
    EXPECT_EQ(pHandler, targeted(pLayer));
    EXPECT_EQ(1u, dispatcher()->getTargetedHandlers()->count());
    pLayer->onExit();
}

TEST_F(SGLayerTest, AOneByOneLayerWithoutItsOwnBeganStopsAtTheFirstTouch)
{
    SGLayer* pLayer = SGLayer::create();
    pLayer->setTouchMode(kSGTouchesOneByOne);
    pLayer->setTouchEnabled(true);
    pLayer->onEnter();
    // The base sgTouchBegan asserts, so a layer in one-by-one mode has to override it before a
    // touch arrives.
    EXPECT_SG_ASSERT(dispatcher()->touchesBegan(touchAt(0), nullptr), "false");
    pLayer->onExit();
}
TEST_F(SGLayerTest, AKeypadEnabledLayerJoinsAfterItsChildrenEnterAndLeavesBeforeTheyExit)
{
    SGScene* pScene = SGScene::create();
    SGLayer* pLayer = SGLayer::create();
    KeypadProbe* pProbe = new KeypadProbe();
    pLayer->addChild(pProbe);
    pProbe->release();
    pScene->addChild(pLayer);

    // A first round with the keypad off shows that entering alone registers nothing.
    pScene->onEnter();
    EXPECT_FALSE(pLayer->isKeypadEnabled());
    EXPECT_EQ(0u, keypadRegistrations(pLayer));
    pScene->onExit();

    pLayer->setKeypadEnabled(true);
    EXPECT_EQ(0u, keypadRegistrations(pLayer));
    pScene->onEnter();
    // The probe saw 0 on entering although the count is 1 once onEnter is over, so the layer joins
    // after its children. On leaving, the probe again sees 0, so the layer is gone before they
    // exit.
    EXPECT_EQ(0u, pProbe->m_nAtEnter);
    EXPECT_EQ(1u, keypadRegistrations(pLayer));
    pScene->onExit();
    EXPECT_EQ(0u, pProbe->m_nAtExit);
    EXPECT_EQ(0u, keypadRegistrations(pLayer));

    // The flag survives leaving the stage: entering again registers again, once.
    EXPECT_TRUE(pLayer->isKeypadEnabled());
    pScene->onEnter();
    EXPECT_EQ(1u, keypadRegistrations(pLayer));
    pScene->onExit();
    EXPECT_EQ(0u, keypadRegistrations(pLayer));
}

TEST_F(SGLayerTest, SwitchingTheKeypadWhileRunningRegistersAtOnce)
{
    SGLayer* pLayer = SGLayer::create();
    pLayer->onEnter();
    pLayer->setKeypadEnabled(true);
    EXPECT_EQ(1u, keypadRegistrations(pLayer));
    // Enabling twice must leave one registration, or a key press would reach the layer twice.
    pLayer->setKeypadEnabled(true);
    EXPECT_EQ(1u, keypadRegistrations(pLayer));
    pLayer->setKeypadEnabled(false);
    EXPECT_EQ(0u, keypadRegistrations(pLayer));
    pLayer->onExit();
    EXPECT_EQ(0u, keypadRegistrations(pLayer));
}
} // namespace
