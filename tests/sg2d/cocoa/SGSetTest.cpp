/*
 * Checks a set of counted objects that retains a member once, however often it is added, and
 * releases it on removal or when the set goes. Sets from create() belong to the pool, while a
 * mutable copy belongs to the caller.
 */
#include "sg2d/cocoa/SGSet.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGSetTest : public SGEngineTest
{
};

TEST_F(SGSetTest, AMemberIsHeldOnce)
{
    SGSet* pSet = SGSet::create();
    SGObject* pObject = new SGObject();
    pSet->addObject(pObject);
    pSet->addObject(pObject);
    EXPECT_EQ(1u, pSet->count());
    // One reference is the test's and one the set's; the second add must not retain again.
    EXPECT_EQ(2u, pObject->retainCount());

    pSet->removeObject(pObject);
    EXPECT_FALSE(pSet->containsObject(pObject));
    EXPECT_EQ(1u, pObject->retainCount());
    // Removing a non-member must not release it, as the remaining reference is the test's.
    pSet->removeObject(pObject);
    EXPECT_EQ(1u, pObject->retainCount());
    pObject->release();
}

TEST_F(SGSetTest, CopiesRetainTheMembersAndDestructionReleasesThem)
{
    SGSet* pSet = SGSet::create();
    bool bDestroyed = false;
    SGObject* pMember = new TrackedObject(&bDestroyed);
    pSet->addObject(pMember);
    pMember->release();

    SGSet* pCopy = pSet->mutableCopy();
    EXPECT_EQ(1u, pCopy->retainCount());
    EXPECT_TRUE(pCopy->containsObject(pMember));
    EXPECT_EQ(2u, pMember->retainCount());
    pCopy->release();
    EXPECT_EQ(1u, pMember->retainCount());
    drainPool();
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGSetTest, WalksItsMembersInAddressOrder)
{
    SGSet* pSet = SGSet::create();
    SGObject objects[3];
    // Added as 2, 0, 1, yet visited as 0, 1, 2, because array elements lie at rising addresses.
    for (SGObject* pObject : {&objects[2], &objects[0], &objects[1]})
        pSet->addObject(pObject);
    std::vector<SGObject*> visited(pSet->begin(), pSet->end());
    EXPECT_EQ((std::vector<SGObject*>{&objects[0], &objects[1], &objects[2]}), visited);
    // The set outlives these stack objects, so it must let go of them first.
    for (SGObject& object : objects)
        pSet->removeObject(&object);
}
} // namespace
