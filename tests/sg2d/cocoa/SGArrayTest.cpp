/*
 * Checks the array's storage, order and ownership. Contents are compared by joining the elements'
 * texts into one string, and ownership by reading retain counts, where an object from create()
 * starts with the one reference its autorelease pool will drop. The last test covers the calls
 * that must stop the program.
 */
#include "sg2d/cocoa/SGArray.h"

#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGArrayTest : public SGEngineTest
{
protected:
    // The cast is unchecked, so the array may hold nothing but SGString objects.
    std::string texts(SGArray* pArray)
    {
        std::string strTexts;
        SGARRAY_FOREACH(pArray, pObject)
        strTexts += static_cast<SGString*>(pObject)->getCString();
        return strTexts;
    }
};

TEST_F(SGArrayTest, GrowsByDoublingItsCapacity)
{
    SGArray* pArray = SGArray::createWithCapacity(4);
    for (int i = 0; i < 4; ++i)
        pArray->addObject(SGString::create("x"));
    EXPECT_EQ(4u, pArray->capacity());
    pArray->addObject(SGString::create("y"));
    EXPECT_EQ(8u, pArray->capacity());
    EXPECT_EQ(5u, pArray->count());
    // A capacity of 0 is raised to 1, since doubling 0 would never make room.
    EXPECT_EQ(1u, SGArray::createWithCapacity(0)->capacity());
}

TEST_F(SGArrayTest, AbsentObjectsAreAnsweredWithoutEffect)
{
    SGArray* pArray = SGArray::create();
    SGString* pAbsent = SGString::create("absent");
    EXPECT_EQ(nullptr, pArray->lastObject());
    // The largest unsigned value stands for "not found", so a caller must compare with it before
    // using the result as an index.
    EXPECT_EQ(0xffffffffu, pArray->indexOfObject(pAbsent));
    EXPECT_FALSE(pArray->containsObject(pAbsent));
    pArray->removeObject(pAbsent);
    // Removing an object that was never added must not release it: the pool's reference is still
    // there.
    EXPECT_EQ(1u, pAbsent->retainCount());
}

TEST_F(SGArrayTest, CreateTakesTheObjectsUpToTheFirstNull)
{
    SGString* a = SGString::create("a");
    SGString* b = SGString::create("b");
    SGString* c = SGString::create("c");
    // The list has no count, so the null ends it: "c" behind it is left out. A null in first place
    // yields no array at all, not an empty one.
    EXPECT_EQ("ab", texts(SGArray::create(a, b, nullptr, c)));
    EXPECT_EQ("abc", texts(SGArray::create(a, b, c, nullptr)));
    EXPECT_EQ(nullptr, SGArray::create(nullptr, a));
}

TEST_F(SGArrayTest, HoldsAReferenceForEveryPlaceAnObjectTakes)
{
    SGString* pString = SGString::create("s");
    SGArray* pArray = SGArray::create();
    pArray->addObject(pString);
    pArray->insertObject(pString, 0);
    // One reference from the pool and one for each of the two places.
    EXPECT_EQ(3u, pString->retainCount());

    // One place is given up, not both, so the count drops from 3 to 2.
    pArray->removeObject(pString);
    EXPECT_EQ(2u, pString->retainCount());
    EXPECT_EQ(1u, pArray->count());

    // With false the place goes but its reference is not released. It passes to the caller, which
    // is why the test releases the string itself.
    pArray->removeObject(pString, false);
    EXPECT_EQ(2u, pString->retainCount());
    pString->release();
}

TEST_F(SGArrayTest, InsertReplaceAndRemoveKeepTheOrder)
{
    SGArray* pArray = SGArray::create(SGString::create("a"), SGString::create("c"), nullptr);
    pArray->insertObject(SGString::create("b"), 1);
    EXPECT_EQ("abc", texts(pArray));

    SGString* pOld = static_cast<SGString*>(pArray->objectAtIndex(1));
    // Keeps the old element alive whatever the array does, so that its count can be read after the
    // replacement.
    pOld->retain();
    pArray->replaceObjectAtIndex(1, SGString::create("B"));
    EXPECT_EQ("aBc", texts(pArray));
    // The pool's reference and ours are left.
    EXPECT_EQ(2u, pOld->retainCount());
    pOld->release();

    pArray->removeObjectAtIndex(0);
    pArray->removeLastObject();
    EXPECT_EQ("B", texts(pArray));
}

TEST_F(SGArrayTest, RemoveAllObjectsKeepsTheCapacity)
{
    SGArray* pArray = SGArray::createWithCapacity(2);
    bool bDestroyed = false;
    TrackedObject* pObject = new TrackedObject(&bDestroyed);
    pArray->addObject(pObject);
    pArray->addObject(SGString::create("x"));
    // The third element exceeds the capacity of 2 and doubles it to 4, the value that must survive
    // the emptying.
    pArray->addObject(SGString::create("y"));
    // Gives up the reference from new, leaving the array as sole owner, so that emptying it
    // destroys the object.
    pObject->release();
    pArray->removeAllObjects();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(0u, pArray->count());
    EXPECT_EQ(4u, pArray->capacity());
}

TEST_F(SGArrayTest, InitDropsTheContents)
{
    SGArray* pArray = SGArray::create(SGString::create("a"), nullptr);
    EXPECT_TRUE(pArray->initWithCapacity(6));
    EXPECT_EQ(0u, pArray->count());
    EXPECT_EQ(6u, pArray->capacity());
}

TEST_F(SGArrayTest, CopiesHoldCopiesOfTheElements)
{
    SGString* pText = SGString::create("a");
    SGArray* pSource = SGArray::create(pText, SGString::create("b"), nullptr);

    SGArray* pCopy = SGArray::createWithArray(pSource);
    EXPECT_EQ("ab", texts(pCopy));
    EXPECT_NE(pText, pCopy->objectAtIndex(0));
    // A copied element belongs to the copy alone, with no reference left in the pool.
    EXPECT_EQ(1u, pCopy->objectAtIndex(0)->retainCount());
    EXPECT_EQ(2u, pCopy->capacity());

    SGArray* pEmptyCopy = static_cast<SGArray*>(SGArray::createWithCapacity(8)->copy());
    // A copy is sized by the count, not by the source's capacity: two elements give 2, and none
    // give the least capacity of 1 in place of 8.
    EXPECT_EQ(1u, pEmptyCopy->capacity());
    // copy() hands its result to the caller to release, unlike createWithArray().
    pEmptyCopy->release();
}

TEST_F(SGArrayTest, MisuseStopsTheProgram)
{
    SGArray* pArray = SGArray::create(SGString::create("a"), nullptr);
    EXPECT_SG_ASSERT(pArray->objectAtIndex(1), "index < data->num");
    // The expected texts are the failed conditions after macro expansion; NULL reads __null there,
    // as GCC and Clang define it.
    EXPECT_SG_ASSERT(pArray->addObject(nullptr), "object != __null");
    // Inserting at an index equal to the count is allowed, as it appends. With one element, 2 is
    // the first index refused.
    EXPECT_SG_ASSERT(pArray->insertObject(SGString::create("b"), 2), "index<=arr->num");
    EXPECT_SG_ASSERT(pArray->removeObjectAtIndex(3), "arr && arr->num > 0 && index < arr->num");
    EXPECT_SG_ASSERT(SGArray::create()->removeLastObject(), "data->num");
    SGArray* pUncopyable = SGArray::create(new SGObject(), nullptr);
    // Drops the reference from new, so that the array alone owns the object.
    pUncopyable->objectAtIndex(0)->release();
    // The array copies its elements, and a plain SGObject has no copy to give, so the failure
    // comes from the element.
    EXPECT_SG_ASSERT(pUncopyable->copy(), "0");
}
} // namespace
