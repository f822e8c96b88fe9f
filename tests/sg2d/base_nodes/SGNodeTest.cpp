/*
 * Exercises the scene graph node: drawing order, transforms, visibility hooks, enter and exit,
 * ownership, actions and timers. Many tests build a small tree of nodes that write their hook
 * calls as lines of a log owned by the fixture, clear the log after the set-up, act, and compare
 * what was written. Drawing order and coordinate conversion run from tables of named cases. Nodes
 * from create() are autoreleased, so a retain count of 1 means that the pool alone holds them.
 */
#include "sg2d/base_nodes/SGNode.h"

#include "sg2d/SGCamera.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/effects/SGGrid.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
typedef std::vector<std::string> Log;

// A node that writes what happens to it into a shared log.
class RecordingNode : public SGNode
{
public:
    static RecordingNode* create(const std::string& name, Log* pLog)
    {
        RecordingNode* pNode = new RecordingNode();
        pNode->m_name = name;
        pNode->m_pLog = pLog;
        pNode->autorelease();
        return pNode;
    }

    void draw() override
    {
        vmMat4 modelView;
        vmGLGetMatrix(VM_GL_MODELVIEW, &modelView);
        // Elements 12 and 13 of the column-major matrix are its translation, which is where this
        // node's origin lands on the stage.
        m_drawnAt = SGPoint(modelView.mat[12], modelView.mat[13]);
        write("draw");
    }
    void onVisibilityChanged(bool hidden) override
    {
        write(hidden ? "hidden" : "shown");
        SGNode::onVisibilityChanged(hidden);
    }
    void onEnter() override
    {
        // Written before the base call, which passes the event on to the children, so a parent's
        // line stands ahead of its descendants'.
        write("enter");
        SGNode::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        write("entered");
        SGNode::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        write("leaving");
        SGNode::onExitTransitionDidStart();
    }
    void onExit() override
    {
        write("exit");
        SGNode::onExit();
    }
    void cleanup() override
    {
        write("cleanup");
        SGNode::cleanup();
    }
    void tick(float dt) { m_ticks.push_back(dt); }

    bool isTransformDirty() const { return m_bTransformDirty; }
    const SGPoint& drawnAt() const { return m_drawnAt; }
    const std::vector<float>& ticks() const { return m_ticks; }

private:
    void write(const char* szWhat)
    {
        if (m_pLog)
            m_pLog->push_back(std::string(szWhat) + " " + m_name);
    }

    std::string m_name;
    Log* m_pLog = nullptr;
    SGPoint m_drawnAt;
    std::vector<float> m_ticks;
};

class SGNodeTest : public SGEngineTest
{
protected:
    RecordingNode* node(const std::string& name) { return RecordingNode::create(name, &m_log); }

    // The log lines that start with the word, joined by spaces (their node names).
    std::string names(const std::string& word) const
    {
        std::string strNames;
        // The space is part of the comparison, so "enter" picks "enter child" but not "entered
        // child".
        for (const std::string& line : m_log)
            if (line.compare(0, word.size() + 1, word + " ") == 0)
                strNames += (strNames.empty() ? "" : " ") + line.substr(word.size() + 1);
        return strNames;
    }
    std::string drawOrder(SGNode* pRoot)
    {
        m_log.clear();
        pRoot->visit();
        return names("draw");
    }

    Log m_log;
};

TEST_F(SGNodeTest, NewNodeHasTheDefaults)
{
    SGNode* pNode = SGNode::create();
    EXPECT_EQ(kSGNodeTagInvalid, pNode->getTag());
    EXPECT_EQ(1.0f, pNode->getScale());
    EXPECT_TRUE(pNode->isVisible());
    EXPECT_FALSE(pNode->isRunning());
    // The child list of a new node is null, not empty, so callers have to check it before walking
    // it.
    EXPECT_EQ(nullptr, pNode->getChildren());
    EXPECT_EQ(8u, pNode->getGLServerState());
    EXPECT_EQ(scheduler(), pNode->getScheduler());
    EXPECT_EQ(actionManager(), pNode->getActionManager());
}

TEST_F(SGNodeTest, ChildrenOfEqualZAreDrawnInArrivalOrderAndReorderingMovesOneLast)
{
    SGNode* pParent = node("parent");
    SGNode* pFirst = node("a");
    pParent->addChild(pFirst);
    pParent->addChild(node("b"));
    EXPECT_EQ("parent a b", drawOrder(pParent));
    // The z is the same as before, yet the child goes behind its equals in arrival order and so is
    // drawn last. After the visit its arrival number reads 0.
    pParent->reorderChild(pFirst, 0);
    EXPECT_EQ("parent b a", drawOrder(pParent));
    EXPECT_EQ(0u, pFirst->getOrderOfArrival());
}

// zOrders[i] is the z of the child named i, added in that order; drawOrder lists the names as
// drawn, with P for the parent.
struct ZOrderCase
{
    const char* name;
    std::vector<int> zOrders;
    std::string drawOrder;
};

class SGNodeZOrderTest : public SGNodeTest, public ::testing::WithParamInterface<ZOrderCase>
{
};

TEST_P(SGNodeZOrderTest, NegativeZDrawsBeforeTheParentTheRestAfter)
{
    SGNode* pParent = node("P");
    const ZOrderCase& c = GetParam();
    for (size_t i = 0; i < c.zOrders.size(); ++i)
        pParent->addChild(node(std::to_string(i)), c.zOrders[i]);
    EXPECT_EQ(c.drawOrder, drawOrder(pParent));
}

// In TiesKeepArrival children 1 and 3 have z -2 and come before P in the order they were added,
// then 0 and 2 with z 1 follow. In Descending child 2 at -5 precedes P, and 1 at z 2 is drawn
// before 0 at z 3.
const ZOrderCase kZOrderCases[] = {
    {"AllZero", {0, 0, 0}, "P 0 1 2"},        {"Ascending", {-1, 0, 1}, "0 P 1 2"},
    {"Descending", {3, 2, -5}, "2 P 1 0"},    {"TiesKeepArrival", {1, -2, 1, -2}, "1 3 P 0 2"},
    {"AllNegative", {-1, -3, -2}, "1 2 0 P"},
};

INSTANTIATE_TEST_SUITE_P(Children, SGNodeZOrderTest, ::testing::ValuesIn(kZOrderCases),
                         [](const ::testing::TestParamInfo<ZOrderCase>& info) { return info.param.name; });

TEST_F(SGNodeTest, HiddenNodeIsNotVisitedWithItsSubtree)
{
    SGNode* pRoot = node("root");
    SGNode* pHidden = node("hidden");
    pRoot->addChild(pHidden);
    pHidden->addChild(node("child"));
    pRoot->addChild(node("sibling"));
    pHidden->setVisible(false);
    EXPECT_EQ("root sibling", drawOrder(pRoot));
}

TEST_F(SGNodeTest, VisitMultipliesEachTransformOntoTheModelView)
{
    SGNode* pRoot = node("root");
    RecordingNode* pChild = node("child");
    RecordingNode* pGrandChild = node("grandchild");
    pRoot->setPosition(10, 20);
    pChild->setPosition(5, 5);
    pGrandChild->setPosition(SGPoint(1, 2));
    pRoot->addChild(pChild);
    pChild->addChild(pGrandChild);
    pRoot->visit();
    // Translations add up down the tree: 10 + 5 and 20 + 5 for the child, then 1 and 2 more for
    // the grandchild.
    EXPECT_TRUE(pChild->drawnAt().equals(SGPoint(15, 25)));
    EXPECT_TRUE(pGrandChild->drawnAt().equals(SGPoint(16, 27)));
    vmMat4 modelView;
    vmGLGetMatrix(VM_GL_MODELVIEW, &modelView);
    EXPECT_EQ(0.0f, modelView.mat[12]);
}

TEST_F(SGNodeTest, HidingCallsTheHookOnTheNodeAndEveryDescendantOnce)
{
    SGNode* pRoot = node("root");
    SGNode* pChild = node("child");
    SGNode* pHiddenGrandChild = node("grandchild");
    pRoot->addChild(pChild);
    pChild->addChild(pHiddenGrandChild);
    pHiddenGrandChild->setVisible(false);
    m_log.clear();

    pRoot->setVisible(false);
    // The grandchild hears the call although it was hidden already, and hears "shown" later
    // although its own flag is still off: the hook does not depend on the flags of descendants.
    EXPECT_EQ("root child grandchild", names("hidden"));
    m_log.clear();
    pRoot->setVisible(false);
    EXPECT_TRUE(m_log.empty());
    pRoot->setVisible(true);
    EXPECT_EQ("root child grandchild", names("shown"));
}

TEST_F(SGNodeTest, ReparentingCallsTheHookWhenTheEffectiveVisibilityChanges)
{
    SGNode* pHiddenParent = node("hiddenParent");
    pHiddenParent->setVisible(false);
    SGNode* pVisibleParent = node("visibleParent");
    SGNode* pChild = node("child");
    pChild->addChild(node("grandchild"));
    m_log.clear();

    // The child's own flag stays on throughout; the hook runs because a hidden parent begins and
    // then ceases to hide it.
    pHiddenParent->addChild(pChild);
    EXPECT_EQ("child grandchild", names("hidden"));
    m_log.clear();
    pHiddenParent->removeChild(pChild, false);
    EXPECT_EQ("child grandchild", names("shown"));

    SGNode* pLone = node("lone");
    m_log.clear();
    pVisibleParent->addChild(pLone);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SGNodeTest, VisibilityCanTakeTheAncestorsIntoAccount)
{
    SGNode* pGrandParent = node("grandparent");
    SGNode* pParent = node("parent");
    SGNode* pChild = node("child");
    pGrandParent->addChild(pParent);
    pParent->addChild(pChild);
    pGrandParent->setVisible(false);
    EXPECT_FALSE(pChild->isVisible(true));
    EXPECT_TRUE(pChild->isVisible(false));
    EXPECT_TRUE(pChild->isVisible());
}

// setUp receives an untransformed parent and child to place; nodePoint is in the child's space and
// worldPoint is where it must land.
struct TransformCase
{
    const char* name;
    std::function<void(SGNode* pParent, SGNode* pChild)> setUp;
    SGPoint nodePoint;
    SGPoint worldPoint;
};

class SGNodeTransformTest : public SGNodeTest, public ::testing::WithParamInterface<TransformCase>
{
};

TEST_P(SGNodeTransformTest, ConvertsBetweenNodeAndWorldSpace)
{
    const TransformCase& c = GetParam();
    SGNode* pParent = SGNode::create();
    SGNode* pChild = SGNode::create();
    pParent->addChild(pChild);
    c.setUp(pParent, pChild);

    SGPoint world = pChild->convertToWorldSpace(c.nodePoint);
    EXPECT_NEAR(c.worldPoint.x, world.x, 1e-4f);
    EXPECT_NEAR(c.worldPoint.y, world.y, 1e-4f);
    // The way back starts from the computed world point and so carries the rounding of both
    // conversions, hence the wider tolerance.
    SGPoint back = pChild->convertToNodeSpace(world);
    EXPECT_NEAR(c.nodePoint.x, back.x, 1e-3f);
    EXPECT_NEAR(c.nodePoint.y, back.y, 1e-3f);

    // A touch reports its point in view coordinates, top left first.
    SGTouch* pTouch = new SGTouch();
    // The y is turned over against the window height, and the conversion has to turn it back to
    // reach the same node point.
    pTouch->setTouchInfo(0, world.x, SGDirector::sharedDirector()->getWinSize().height - world.y);
    SGPoint touched = pChild->convertTouchToNodeSpace(pTouch);
    pTouch->release();
    EXPECT_NEAR(c.nodePoint.x, touched.x, 1e-3f);
    EXPECT_NEAR(c.nodePoint.y, touched.y, 1e-3f);
}

// Position: 10 + 5 + 1 = 16 and 20 + 5 + 1 = 26. Scale: 10 + 2 * 3 = 16 and 10 + 2 * 4 = 18. SkewX
// moves x by y times the tangent of 45 degrees, so (0, 2) goes to (2, 2). ScaledParent scales the
// child's position too: 10 + 2 * (5 + 1) = 22.
const TransformCase kTransformCases[] = {
    {"Position", [](SGNode* p, SGNode* c) { p->setPosition(10, 20), c->setPosition(5, 5); }, SGPoint(1, 1),
     SGPoint(16, 26)},
    {"CentredAnchor",
     [](SGNode*, SGNode* c)
     {
         // The position places the anchor, which is (50, 25) in points, so the corner lies at 50 -
         // 50 and 50 - 25.
         c->setContentSize(SGSize(100, 50));
         c->setAnchorPoint(SGPoint(0.5f, 0.5f));
         c->setPosition(50, 50);
     },
     SGPoint(0, 0), SGPoint(0, 25)},
    {"Scale", [](SGNode*, SGNode* c) { c->setPosition(10, 10), c->setScale(2); }, SGPoint(3, 4), SGPoint(16, 18)},
    {"RotationIsClockwise", [](SGNode*, SGNode* c) { c->setRotation(90); }, SGPoint(1, 0), SGPoint(0, -1)},
    {"IgnoredAnchor",
     [](SGNode*, SGNode* c)
     {
         // With the anchor ignored the position places the lower left corner, so (0, 0) lands on
         // (10, 10) rather than (-40, -15).
         c->setContentSize(SGSize(100, 50));
         c->setAnchorPoint(SGPoint(0.5f, 0.5f));
         c->ignoreAnchorPointForPosition(true);
         c->setPosition(10, 10);
     },
     SGPoint(0, 0), SGPoint(10, 10)},
    {"SkewX", [](SGNode*, SGNode* c) { c->setSkewX(45); }, SGPoint(0, 2), SGPoint(2, 2)},
    {"SkewAboutAnchor",
     [](SGNode*, SGNode* c)
     {
         // The anchor, (5, 5) in points, is the fixed point of the skew and sits at the position,
         // here the origin.
         c->setContentSize(SGSize(10, 10));
         c->setAnchorPoint(SGPoint(0.5f, 0.5f));
         c->setSkewY(45);
     },
     SGPoint(5, 5), SGPoint(0, 0)},
    {"HalfTurnAboutAnchor",
     [](SGNode*, SGNode* c)
     {
         // The corner is (-5, -5) from the anchor; half a turn makes that (5, 5), added to the
         // position of 100.
         c->setContentSize(SGSize(10, 10));
         c->setAnchorPoint(SGPoint(0.5f, 0.5f));
         c->setPosition(100, 100);
         c->setRotation(180);
     },
     SGPoint(0, 0), SGPoint(105, 105)},
    {"ScaledParent", [](SGNode* p, SGNode* c) { p->setPosition(10, 0), p->setScaleX(2), c->setPosition(5, 0); },
     SGPoint(1, 0), SGPoint(22, 0)},
};

INSTANTIATE_TEST_SUITE_P(Nodes, SGNodeTransformTest, ::testing::ValuesIn(kTransformCases),
                         [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST_F(SGNodeTest, QuarterTurnGivesTheRotatedTransform)
{
    SGNode* pNode = SGNode::create();
    pNode->setPosition(7, 9);
    pNode->setRotation(90);
    // Clockwise by 90 degrees the transform takes (x, y) to (y + 7, 9 - x). Solved for x and y,
    // the inverse takes (x, y) to (9 - y, x - 7), which gives its translation of 9 and -7.
    SGAffineTransform t = pNode->nodeToParentTransform();
    EXPECT_NEAR(0.0f, t.a, 1e-6f);
    EXPECT_NEAR(-1.0f, t.b, 1e-6f);
    EXPECT_NEAR(1.0f, t.c, 1e-6f);
    EXPECT_NEAR(0.0f, t.d, 1e-6f);
    EXPECT_EQ(7.0f, t.tx);
    EXPECT_EQ(9.0f, t.ty);
    SGAffineTransform inverse = pNode->parentToNodeTransform();
    EXPECT_NEAR(9.0f, inverse.tx, 1e-5f);
    EXPECT_NEAR(-7.0f, inverse.ty, 1e-5f);
}

TEST_F(SGNodeTest, BoundingBoxIsTheContentInTheParentsSpace)
{
    SGNode* pNode = SGNode::create();
    pNode->setContentSize(SGSize(40, 20));
    pNode->setAnchorPoint(SGPoint(0.5f, 0.5f));
    pNode->setPosition(100, 100);
    pNode->setScale(2);
    // 40 x 20 doubled is 80 x 40; half of that lies on either side of (100, 100), giving the
    // corner (60, 80).
    EXPECT_TRUE(pNode->boundingBox().equals(SGRect(60, 80, 80, 40)));
}

TEST_F(SGNodeTest, SettersMarkTheTransformDirtyOnlyOnChange)
{
    RecordingNode* pNode = node("n");
    pNode->setContentSize(SGSize(10, 10));
    pNode->setAnchorPoint(SGPoint(0.5f, 0.5f));
    EXPECT_TRUE(pNode->getAnchorPointInPoints().equals(SGPoint(5, 5)));
    // Asking for the transform computes it and clears the dirty flag, so the setters that follow
    // start with the flag off.
    pNode->nodeToParentTransform();
    EXPECT_FALSE(pNode->isTransformDirty());

    // Values equal to the present ones leave the flag alone, as do vertex z and the tag, which
    // play no part in the 2D transform.
    pNode->setAnchorPoint(SGPoint(0.5f, 0.5f));
    pNode->setContentSize(SGSize(10, 10));
    pNode->ignoreAnchorPointForPosition(false);
    pNode->setVertexZ(3);
    pNode->setTag(4);
    EXPECT_FALSE(pNode->isTransformDirty());

    pNode->setPositionY(1);
    EXPECT_TRUE(pNode->isTransformDirty());
    pNode->nodeToParentTransform();
    // A new size moves the anchor in points to 0.5 * 20 = 10, which shifts the content and so
    // needs a new transform.
    pNode->setContentSize(SGSize(20, 10));
    EXPECT_TRUE(pNode->isTransformDirty());
    EXPECT_TRUE(pNode->getAnchorPointInPoints().equals(SGPoint(10, 5)));
}

TEST_F(SGNodeTest, EnteringAndLeavingARunningParent)
{
    SGNode* pParent = node("parent");
    pParent->onEnter();
    SGNode* pChild = node("child");
    pChild->addChild(node("grandchild"));
    m_log.clear();

    // The parent is already running, so the child enters at once. The whole subtree gets one hook
    // before the next begins: enter then entered, and on removal leaving, exit, cleanup.
    pParent->addChild(pChild);
    EXPECT_EQ((Log{"enter child", "enter grandchild", "entered child", "entered grandchild"}), m_log);
    EXPECT_TRUE(pChild->isRunning());

    pChild->retain();
    m_log.clear();
    pParent->removeChild(pChild, true);
    EXPECT_EQ((Log{"leaving child", "leaving grandchild", "exit child", "exit grandchild", "cleanup child",
                   "cleanup grandchild"}),
              m_log);
    EXPECT_FALSE(pChild->isRunning());
    EXPECT_EQ(nullptr, pChild->getParent());
    // The pool's reference and ours are left.
    EXPECT_EQ(2u, pChild->retainCount());
    pChild->release();
    pParent->onExit();
}

TEST_F(SGNodeTest, RemovingAllChildrenDetachesEachOfThem)
{
    SGNode* pParent = node("parent");
    SGNode* pFirst = node("first");
    pParent->addChild(pFirst);
    pParent->addChild(node("second"));
    pFirst->retain();
    m_log.clear();
    pParent->removeAllChildrenWithCleanup(true);
    EXPECT_EQ("first second", names("cleanup"));
    EXPECT_EQ(0u, pParent->getChildrenCount());
    EXPECT_EQ(nullptr, pFirst->getParent());
    pFirst->release();
}

TEST_F(SGNodeTest, TagsFindAndRemoveChildren)
{
    SGNode* pParent = SGNode::create();
    SGNode* pTagged = SGNode::create();
    pParent->addChild(SGNode::create(), 0, 3);
    pParent->addChild(pTagged, 0, 7);
    EXPECT_EQ(pTagged, pParent->getChildByTag(7));
    EXPECT_EQ(nullptr, pParent->getChildByTag(8));
    pParent->removeChildByTag(8, true);
    EXPECT_EQ(2u, pParent->getChildrenCount());
    pParent->removeChildByTag(7, true);
    EXPECT_EQ(1u, pParent->getChildrenCount());
    pParent->getChildByTag(3)->removeFromParentAndCleanup(true);
    EXPECT_EQ(0u, pParent->getChildrenCount());
}

TEST_F(SGNodeTest, DestroyedParentClearsItsChildrensParentWithoutHooks)
{
    SGNode* pParent = new SGNode();
    // Under a hidden parent the child's effective visibility changes when the parent goes. The
    // destructor cuts the link without reporting it, so code that relies on the hook gets no
    // "shown" here.
    pParent->setVisible(false);
    RecordingNode* pChild = node("child");
    pParent->addChild(pChild);
    pChild->retain();
    m_log.clear();
    pParent->release();
    EXPECT_EQ(nullptr, pChild->getParent());
    EXPECT_TRUE(m_log.empty());
    pChild->release();
}

TEST_F(SGNodeTest, ActionsAndTimersOfANodeWaitUntilItRuns)
{
    RecordingNode* pNode = node("n");
    pNode->runAction(SGMoveTo::create(1, SGPoint(100, 0)));
    pNode->schedule(SG_SCHEDULE_SELECTOR(RecordingNode::tick));
    // Time that passes while the node is not running is lost to it: its action and timer stay
    // paused and do not catch up later.
    for (int i = 0; i < 3; ++i)
        scheduler()->update(0.5f);
    EXPECT_EQ(0.0f, pNode->getPositionX());
    EXPECT_TRUE(pNode->ticks().empty());

    pNode->onEnter();
    for (int i = 0; i < 3; ++i)
        scheduler()->update(0.5f);
    EXPECT_EQ(100.0f, pNode->getPositionX());
    // Three updates give two ticks, as the first one only starts the timer.
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f}), pNode->ticks());

    pNode->onExit();
    scheduler()->update(0.5f);
    EXPECT_EQ(2u, pNode->ticks().size());
    pNode->cleanup();
}

TEST_F(SGNodeTest, CleanupDropsActionsAndSchedules)
{
    RecordingNode* pNode = node("n");
    pNode->onEnter();
    pNode->runAction(SGMoveTo::create(1, SGPoint(100, 0)))->setTag(5);
    pNode->scheduleOnce(SG_SCHEDULE_SELECTOR(RecordingNode::tick), 0.25f);
    pNode->scheduleUpdate();
    EXPECT_EQ(1u, pNode->numberOfRunningActions());
    EXPECT_NE(nullptr, pNode->getActionByTag(5));

    // The node is still running here, so the missing ticks come from removal and not from a pause.
    // The final count of 1 shows that neither manager nor scheduler still holds the node.
    pNode->cleanup();
    EXPECT_EQ(0u, pNode->numberOfRunningActions());
    EXPECT_EQ(nullptr, pNode->getActionByTag(5));
    scheduler()->update(1);
    scheduler()->update(1);
    EXPECT_TRUE(pNode->ticks().empty());
    EXPECT_EQ(1u, pNode->retainCount());
    pNode->onExit();
}

TEST_F(SGNodeTest, ReplacingTheActionManagerDropsTheNodesActions)
{
    SGNode* pNode = SGNode::create();
    pNode->runAction(SGMoveTo::create(1, SGPoint(1, 1)));
    SGActionManager* pOther = new SGActionManager();
    // The actions in the old manager are dropped, not carried over. The new one gets a reference
    // from the node, given back when another replaces it.
    pNode->setActionManager(pOther);
    EXPECT_EQ(0u, actionManager()->numberOfRunningActionsInTarget(pNode));
    EXPECT_EQ(2u, pOther->retainCount());
    pNode->setActionManager(actionManager());
    EXPECT_EQ(1u, pOther->retainCount());
    pOther->release();
}

TEST_F(SGNodeTest, OwnedObjectsAreRetainedAndReleased)
{
    SGNode* pNode = SGNode::create();
    SGObject* pUserObject = new SGObject();
    pNode->setUserObject(pUserObject);
    // Setting the same object again must not add a reference: the test holds one and the node one.
    pNode->setUserObject(pUserObject);
    EXPECT_EQ(2u, pUserObject->retainCount());
    pNode->setUserObject(nullptr);
    EXPECT_EQ(1u, pUserObject->retainCount());
    pUserObject->release();

    SGGLProgram* pProgram = new SGGLProgram();
    SGGridBase* pGrid = new SGGridBase();
    pNode->setShaderProgram(pProgram);
    pNode->setGrid(pGrid);
    pNode->setGrid(pGrid);
    EXPECT_EQ(2u, pProgram->retainCount());
    EXPECT_EQ(2u, pGrid->retainCount());
    pProgram->release();
    pGrid->release();

    SGCamera* pCamera = pNode->getCamera();
    // The camera belongs to the node; the caller gets no reference to give back.
    EXPECT_EQ(pCamera, pNode->getCamera());
    EXPECT_EQ(1u, pCamera->retainCount());
}

TEST_F(SGNodeTest, ScriptHandlerIsStoredAndCleared)
{
    SGNode* pNode = SGNode::create();
    pNode->registerScriptHandler(4);
    EXPECT_EQ(4, pNode->getScriptHandler());
    pNode->unregisterScriptHandler();
    EXPECT_EQ(0, pNode->getScriptHandler());
}

TEST_F(SGNodeTest, MisuseStopsTheProgram)
{
    SGNode* pParent = SGNode::create();
    SGNode* pChild = SGNode::create();
    pParent->addChild(pChild);
    // The child already has a parent and would have to be removed from it before it could be added
    // elsewhere.
    EXPECT_SG_ASSERT(SGNode::create()->addChild(pChild), "child->m_pParent == __null");
    EXPECT_SG_ASSERT(pParent->addChild(nullptr), "child != __null");
    EXPECT_SG_ASSERT(pParent->reorderChild(nullptr, 1), "child != __null");
    EXPECT_SG_ASSERT(pParent->removeChildByTag(kSGNodeTagInvalid, true), "tag != kSGNodeTagInvalid");
    EXPECT_SG_ASSERT(pParent->getChildByTag(kSGNodeTagInvalid), "aTag != kSGNodeTagInvalid");
    // With x and y scales different, getScale has no single value to return.
    pChild->setScaleX(2);
    EXPECT_SG_ASSERT(pChild->getScale(), "m_fScaleX == m_fScaleY");
    EXPECT_SG_ASSERT(pChild->runAction(nullptr), "action != __null");
    EXPECT_SG_ASSERT(pChild->stopActionByTag(kSGActionTagInvalid), "tag != kSGActionTagInvalid");
    EXPECT_SG_ASSERT(pChild->schedule(nullptr), "selector");
    EXPECT_SG_ASSERT(pChild->schedule(SG_SCHEDULE_SELECTOR(RecordingNode::tick), -1), "interval >=0");
}
} // namespace
