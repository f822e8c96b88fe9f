/*
 * Checks the reference counting that the other classes build on: creation, retain and release,
 * autorelease, and the stack of pools that holds deferred releases. Autorelease puts an object in
 * the current pool without changing its reference count, and draining that pool then performs one
 * release per entry. Most tests watch a flag that a tracked object sets when it is destroyed,
 * which shows the moment of destruction without touching freed memory.
 */
#include "sg2d/cocoa/SGObject.h"

#include "sg2d/cocoa/SGAutoreleasePool.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGObjectTest : public SGEngineTest
{
};

// Reaches the count directly, to put an object in the state a double release would leave it in.
class CountedObject : public SGObject
{
public:
    void forgetReferences() { m_uReference = 0; }
};

TEST_F(SGObjectTest, NewObjectHasOneReferenceAndTheNextId)
{
    SGObject* pFirst = new SGObject();
    SGObject* pSecond = new SGObject();
    EXPECT_EQ(1u, pFirst->retainCount());
    EXPECT_EQ(0u, pFirst->autoreleaseCount());
    // Ids are handed out in sequence, so no other object may be created between the two above.
    EXPECT_EQ(pFirst->getObjectID() + 1, pSecond->getObjectID());
    pFirst->release();
    pSecond->release();
}

TEST_F(SGObjectTest, AutoreleasedObjectIsDestroyedByTheDrain)
{
    bool bDestroyed = false;
    // The pool takes over the creator's reference and adds none, which is why the count stays at 1
    // while the autorelease count becomes 1.
    SGObject* pObject = (new TrackedObject(&bDestroyed))->autorelease();
    EXPECT_EQ(1u, pObject->retainCount());
    EXPECT_EQ(1u, pObject->autoreleaseCount());
    drainPool();
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGObjectTest, RetainedObjectSurvivesTheDrainWithOneReference)
{
    bool bDestroyed = false;
    SGObject* pObject = (new TrackedObject(&bDestroyed))->autorelease();
    // Two references now stand against one pool entry, so the drain leaves 1 and sets the
    // autorelease count back to 0.
    pObject->retain();
    drainPool();
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(1u, pObject->retainCount());
    EXPECT_EQ(0u, pObject->autoreleaseCount());
    pObject->release();
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGObjectTest, ObjectAutoreleasedTwiceIsReleasedTwiceByTheDrain)
{
    bool bDestroyed = false;
    SGObject* pObject = new TrackedObject(&bDestroyed);
    // Two pool entries need two references to give up. Without this retain, the drain's second
    // release would reach an object that is already gone.
    pObject->retain();
    pObject->autorelease();
    pObject->autorelease();
    EXPECT_EQ(2u, pObject->autoreleaseCount());
    EXPECT_EQ(2u, pObject->retainCount());
    drainPool();
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGObjectTest, ObjectDestroyedWhileInThePoolLeavesItFirst)
{
    bool bGone = false;
    bool bOther = false;
    SGObject* pDestroyedDirectly = (new TrackedObject(&bGone))->autorelease();
    (new TrackedObject(&bOther))->autorelease();
    SGAutoreleasePool* pPool = SGPoolManager::sharedPoolManager()->getCurReleasePool();
    EXPECT_EQ(2u, pPool->count());

    // Bypasses release() while the pool still lists the object. Its destruction has to take the
    // entry out, 2 down to 1, or the drain would release a dead object.
    delete pDestroyedDirectly;
    EXPECT_EQ(1u, pPool->count());
    drainPool();
    EXPECT_TRUE(bOther);
}

TEST_F(SGObjectTest, PopKeepsTheBottomPoolAndRemovesUpperOnes)
{
    SGPoolManager* pManager = SGPoolManager::sharedPoolManager();
    SGAutoreleasePool* pBottom = pManager->getCurReleasePool();
    ASSERT_EQ(1u, pManager->poolCount());

    pManager->push();
    SGAutoreleasePool* pTop = pManager->getCurReleasePool();
    bool bInTop = false;
    (new TrackedObject(&bInTop))->autorelease();
    EXPECT_NE(pBottom, pTop);

    // With two pools on the stack, pop empties the upper one, removes it and makes the bottom one
    // current again.
    pManager->pop();
    EXPECT_TRUE(bInTop);
    EXPECT_EQ(1u, pManager->poolCount());
    EXPECT_EQ(pBottom, pManager->getCurReleasePool());

    bool bInBottom = false;
    (new TrackedObject(&bInBottom))->autorelease();
    // With just the bottom pool left, pop releases its contents but keeps the pool itself, so
    // later autoreleases still have somewhere to go.
    pManager->pop();
    EXPECT_TRUE(bInBottom);
    EXPECT_EQ(pBottom, pManager->getCurReleasePool());
    EXPECT_EQ(0u, pBottom->count());
}

TEST_F(SGObjectTest, PurgedPoolManagerReleasesEveryPooledObject)
{
    bool bDestroyed = false;
    (new TrackedObject(&bDestroyed))->autorelease();
    SGPoolManager::sharedPoolManager()->push();
    bool bUpper = false;
    (new TrackedObject(&bUpper))->autorelease();

    // One object waits in each of two pools; the purge has to release both without a drain
    // beforehand.
    SGPoolManager::purgePoolManager();
    EXPECT_TRUE(bDestroyed);
    EXPECT_TRUE(bUpper);
    // Asking for the manager after a purge gives one that has no pools, so a push is needed before
    // there is a current pool again.
    EXPECT_EQ(0u, SGPoolManager::sharedPoolManager()->poolCount());
}

TEST_F(SGObjectTest, ObjectsAreEqualOnlyToThemselves)
{
    SGObject first;
    SGObject second;
    EXPECT_TRUE(first.isEqual(&first));
    EXPECT_FALSE(first.isEqual(&second));
    EXPECT_FALSE(first.isEqual(nullptr));
}

TEST_F(SGObjectTest, CopyOfAClassThatCannotBeCopiedStopsTheProgram)
{
    EXPECT_SG_ASSERT(SGObject().copy(), "0");
}

TEST_F(SGObjectTest, RetainOrReleaseWithoutReferencesStopsTheProgram)
{
    // Lives on the stack, so its destruction does not depend on a release() that would fail at a
    // count of 0.
    CountedObject object;
    object.forgetReferences();
    EXPECT_SG_ASSERT(object.retain(), "m_uReference > 0");
    EXPECT_SG_ASSERT(object.release(), "m_uReference > 0");
}
} // namespace
