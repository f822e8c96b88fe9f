#include "sg2d/SGDirector.h"

#include "sg2d/SGDisplayLinkDirector.h"
#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/base_nodes/SGNode.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGDirectorTest : public SGEngineTest
{
protected:
    static SGDisplayLinkDirector* director()
    {
        return static_cast<SGDisplayLinkDirector*>(SGDirector::sharedDirector());
    }
};

// Counts the per-frame updates it gets.
class FrameCounter : public SGObject
{
public:
    void update(float) override { ++m_nFrames; }
    int frames() const { return m_nFrames; }

private:
    int m_nFrames = 0;
};

// An action that notes when it is stepped, to compare with the other per-frame updates.
class NotingAction : public SGActionInterval
{
public:
    explicit NotingAction(std::vector<std::string>* pLog) : m_pLog(pLog) { initWithDuration(10); }
    void step(float) override { m_pLog->push_back("action"); }

private:
    std::vector<std::string>* m_pLog;
};

class NotingTarget : public SGObject
{
public:
    explicit NotingTarget(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    void update(float) override { m_pLog->push_back("update"); }

private:
    std::vector<std::string>* m_pLog;
};

TEST_F(SGDirectorTest, IsMadeOnceWithItsSchedulerAndActionManager)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    EXPECT_EQ(pDirector, SGDirector::sharedDirector());
    EXPECT_NE(nullptr, pDirector->getScheduler());
    EXPECT_NE(nullptr, pDirector->getActionManager());
    EXPECT_DOUBLE_EQ(1.0 / 60, pDirector->getAnimationInterval());
    EXPECT_EQ(kSGDirectorProjection3D, pDirector->getProjection());
    EXPECT_EQ(1.0f, pDirector->getContentScaleFactor());
    EXPECT_EQ(static_cast<int>(TypeInfo::getHashCodeByString(typeid(SGDirector).name())),
              pDirector->getClassTypeInfo());
}

TEST_F(SGDirectorTest, ActionsRunBeforeEveryOtherUpdate)
{
    std::vector<std::string> log;
    NotingTarget* pTarget = new NotingTarget(&log);
    scheduler()->scheduleUpdateForTarget(pTarget, -1000000, false);
    SGNode* pNode = SGNode::create();
    pNode->onEnter();
    NotingAction* pAction = new NotingAction(&log);
    pNode->runAction(pAction);
    pAction->release();

    scheduler()->update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"action", "update"}), log);
    pNode->onExit();
    pNode->cleanup();
    scheduler()->unscheduleUpdateForTarget(pTarget);
    pTarget->release();
}

TEST_F(SGDirectorTest, EachFrameStepsTheSchedulerAndDrainsThePool)
{
    director()->startAnimation();
    FrameCounter* pCounter = new FrameCounter();
    scheduler()->scheduleUpdateForTarget(pCounter, 0, false);
    bool bDestroyed = false;
    (new TrackedObject(&bDestroyed))->autorelease();

    director()->mainLoop();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(1, pCounter->frames());
    EXPECT_EQ(1u, director()->getTotalFrames());
    EXPECT_GE(director()->getDeltaTime(), 0.0f);

    director()->stopAnimation();
    EXPECT_TRUE(director()->isInvalid());
    (new TrackedObject(&bDestroyed))->autorelease();
    director()->mainLoop();
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(1, pCounter->frames());

    director()->startAnimation();
    director()->mainLoop();
    EXPECT_TRUE(bDestroyed);
    scheduler()->unscheduleUpdateForTarget(pCounter);
    pCounter->release();
}

TEST_F(SGDirectorTest, PausingSlowsTheFramesAndFreezesTheScheduler)
{
    director()->startAnimation();
    FrameCounter* pCounter = new FrameCounter();
    scheduler()->scheduleUpdateForTarget(pCounter, 0, false);

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_DOUBLE_EQ(0.25, director()->getAnimationInterval());
    director()->pause();
    bool bDestroyed = false;
    (new TrackedObject(&bDestroyed))->autorelease();
    director()->mainLoop();
    EXPECT_EQ(0, pCounter->frames());
    EXPECT_TRUE(bDestroyed);

    director()->resume();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_DOUBLE_EQ(1.0 / 60, director()->getAnimationInterval());
    EXPECT_EQ(0.0f, director()->getDeltaTime());
    director()->mainLoop();
    EXPECT_EQ(1, pCounter->frames());
    scheduler()->unscheduleUpdateForTarget(pCounter);
    pCounter->release();
}

TEST_F(SGDirectorTest, ContentScaleConvertsPointsToPixels)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    pDirector->setContentScaleFactor(2.0f);
    EXPECT_EQ(2.0f, pDirector->getContentScaleFactor());
    EXPECT_TRUE(pDirector->getWinSizeInPixels().equals(SGSize(0, 0)));
    EXPECT_TRUE(pDirector->convertToGL(SGPoint(3, 4)).equals(SGPoint(3, -4)));
}

TEST_F(SGDirectorTest, ReplacedSchedulerAndActionManagerAreRetainedAndReleased)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    SGScheduler* pScheduler = new SGScheduler();
    SGActionManager* pActionManager = new SGActionManager();
    SGScheduler* pOldScheduler = pDirector->getScheduler();
    pOldScheduler->retain();

    pDirector->setScheduler(pScheduler);
    pDirector->setActionManager(pActionManager);
    EXPECT_EQ(2u, pScheduler->retainCount());
    EXPECT_EQ(2u, pActionManager->retainCount());
    EXPECT_EQ(1u, pOldScheduler->retainCount());
    pDirector->setScheduler(pScheduler);
    EXPECT_EQ(2u, pScheduler->retainCount());

    pDirector->setScheduler(pOldScheduler);
    pOldScheduler->release();
    pScheduler->release();
    pActionManager->release();
}

TEST_F(SGDirectorTest, PurgeEndsTheDirectorAndReleasesWhatItsSchedulerHeld)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    FrameCounter* pCounter = new FrameCounter();
    pDirector->getScheduler()->scheduleUpdateForTarget(pCounter, 0, false);
    bool bDestroyed = false;
    (new TrackedObject(&bDestroyed))->autorelease();

    pDirector->purgeDirector();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(1u, pCounter->retainCount());
    pCounter->release();
    // The fixture's tear-down purges the new one.
    EXPECT_NE(nullptr, SGDirector::sharedDirector()->getScheduler());
}
} // namespace
