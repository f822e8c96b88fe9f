/*
 * Checks the smart pointer that holds one reference to a counted object and gives it back when it
 * is destroyed, reset or overwritten. Construction from a raw pointer adds a reference, so the
 * creator still owes its own release, while adopt takes the creator's reference over. Copies add a
 * reference, moves pass the existing one on and leave the source empty. The tests mostly drop the
 * creator's reference early, so that the holder's is the last one and the destroyed flag reveals a
 * miscount.
 */
#include "sg2d/cocoa/SGRef.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGRefTest : public SGEngineTest
{
protected:
    // A new object whose creator's reference the test still holds.
    TrackedObject* make(bool* pDestroyed) { return new TrackedObject(pDestroyed); }
};

TEST_F(SGRefTest, TakesOneReferenceAndGivesItBackWhenDropped)
{
    bool bDestroyed = false;
    TrackedObject* pObject = make(&bDestroyed);
    {
        SGRef<TrackedObject> ref(pObject);
        EXPECT_EQ(2u, pObject->retainCount());
        EXPECT_EQ(pObject, ref.get());
        // Gives up the creator's reference, 2 down to 1, leaving the object's life to the holder
        // and the end of this scope.
        pObject->release();
        EXPECT_FALSE(bDestroyed);
    }
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGRefTest, AdoptTakesOverTheCreatorsReference)
{
    bool bDestroyed = false;
    TrackedObject* pObject = make(&bDestroyed);
    {
        SGRef<TrackedObject> ref = SGRef<TrackedObject>::adopt(pObject);
        EXPECT_EQ(1u, pObject->retainCount());
        // Both holders are destroyed at the end of the scope, but the one moved from is empty, so
        // the single adopted reference is released once.
        SGRef<TrackedObject> moved(std::move(ref));
        EXPECT_EQ(1u, pObject->retainCount());
        EXPECT_FALSE(bDestroyed);
    }
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGRefTest, EmptyHolderHoldsNothingAndDropsNothing)
{
    SGRef<TrackedObject> ref;
    EXPECT_EQ(nullptr, ref.get());
    ref.reset();
    SGRef<TrackedObject> fromNull(nullptr);
    EXPECT_EQ(nullptr, fromNull.get());
}

TEST_F(SGRefTest, ResetDropsTheOldObjectAndTakesTheNew)
{
    bool bFirstDestroyed = false;
    bool bSecondDestroyed = false;
    TrackedObject* pFirst = make(&bFirstDestroyed);
    TrackedObject* pSecond = make(&bSecondDestroyed);
    SGRef<TrackedObject> ref(pFirst);
    pFirst->release();
    // The holder has the last reference to the first object, so replacing it destroys that object
    // at once, while the second goes from 1 to 2.
    ref.reset(pSecond);
    EXPECT_TRUE(bFirstDestroyed);
    EXPECT_EQ(2u, pSecond->retainCount());
    ref.reset();
    EXPECT_EQ(1u, pSecond->retainCount());
    EXPECT_EQ(nullptr, ref.get());
    pSecond->release();
    EXPECT_TRUE(bSecondDestroyed);
}

TEST_F(SGRefTest, ResetToTheObjectAlreadyHeldKeepsIt)
{
    bool bDestroyed = false;
    TrackedObject* pObject = make(&bDestroyed);
    SGRef<TrackedObject> ref(pObject);
    pObject->release();
    // The holder owns the only reference. If reset released the old pointer before retaining the
    // new one, the object would be destroyed and then stored again.
    ref.reset(ref.get());
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(1u, pObject->retainCount());
}

TEST_F(SGRefTest, MoveHandsTheReferenceOverWithoutCounting)
{
    bool bDestroyed = false;
    TrackedObject* pObject = make(&bDestroyed);
    SGRef<TrackedObject> source(pObject);
    pObject->release();
    SGRef<TrackedObject> moved(std::move(source));
    EXPECT_EQ(nullptr, source.get());
    EXPECT_EQ(1u, pObject->retainCount());

    SGRef<TrackedObject> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(nullptr, moved.get());
    EXPECT_EQ(1u, pObject->retainCount());
    EXPECT_FALSE(bDestroyed);
    // Moving an empty holder in is another way to drop the object: the old reference goes and
    // nothing replaces it.
    assigned = SGRef<TrackedObject>();
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGRefTest, MoveAssignmentDropsWhatTheTargetHeld)
{
    bool bOldDestroyed = false;
    bool bNewDestroyed = false;
    SGRef<TrackedObject> target(make(&bOldDestroyed));
    // Called on the object through the holder, this gives back the creator's reference, 2 down to
    // 1, and leaves the holder's in place.
    target->release();
    SGRef<TrackedObject> source(make(&bNewDestroyed));
    source->release();
    target = std::move(source);
    EXPECT_TRUE(bOldDestroyed);
    EXPECT_FALSE(bNewDestroyed);
}

TEST_F(SGRefTest, CopyCountsOneReferencePerHolder)
{
    bool bDestroyed = false;
    TrackedObject* pObject = make(&bDestroyed);
    SGRef<TrackedObject> first(pObject);
    pObject->release();
    {
        SGRef<TrackedObject> second(first);
        SGRef<TrackedObject> third;
        // Assignment counts like copy construction: with the creator's reference gone, three
        // holders make exactly 3, and leaving the scope brings it back to 1.
        third = second;
        EXPECT_EQ(3u, pObject->retainCount());
    }
    EXPECT_EQ(1u, pObject->retainCount());
    const SGRef<TrackedObject>& alias = first;
    // The alias makes this a self-assignment. The count is 1, so it must not touch 0 on the way.
    first = alias;
    EXPECT_FALSE(bDestroyed);
}

TEST_F(SGRefTest, AutoreleasedObjectSurvivesTheDrainWhileHeld)
{
    bool bDestroyed = false;
    // The pooled reference and the holder's make 2; the drain takes the first and the holder keeps
    // the object alive.
    SGRef<SGObject> ref((new TrackedObject(&bDestroyed))->autorelease());
    drainPool();
    EXPECT_FALSE(bDestroyed);
    ref.reset();
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGRefTest, ReleaseLaterEmptiesTheHolderAndLetsGoAtTheDrain)
{
    bool bDestroyed = false;
    SGRef<TrackedObject> ref = SGRef<TrackedObject>::adopt(make(&bDestroyed));
    TrackedObject* pObject = ref.get();
    // Passes the holder's reference to the pool instead of releasing it, so the count stays at 1
    // and the raw pointer remains usable until the drain.
    ref.releaseLater();
    EXPECT_EQ(nullptr, ref.get());
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(1u, pObject->retainCount());
    // Nothing held: nothing handed over a second time.
    ref.releaseLater();
    drainPool();
    EXPECT_TRUE(bDestroyed);
}
} // namespace
