/*
 * Checks the C-style arrays: sgArray, which retains the objects put in it, and sgCArray, which
 * holds bare pointers. The tests read num, max and arr directly to pin down capacity growth,
 * element order and reference counts.
 */
#include "sg2d/support/data_support/sgCArray.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGCArrayTest : public SGEngineTest
{
};

TEST_F(SGCArrayTest, RemovingAnObjectHeldTwiceReleasesOnlyTheFirstPlace)
{
    sgArray* pArray = sgArrayNew(0);
    EXPECT_EQ(1u, pArray->max);
    SGObject* pObject = new SGObject();
    sgArrayAppendObjectWithResize(pArray, pObject);
    sgArrayAppendObjectWithResize(pArray, pObject);
    // One reference from new and one for each of the two places in the array.
    EXPECT_EQ(3u, pObject->retainCount());

    sgArrayRemoveObject(pArray, pObject, true);
    EXPECT_EQ(2u, pObject->retainCount());
    EXPECT_EQ(1u, pArray->num);
    EXPECT_EQ(0u, sgArrayGetIndexOfObject(pArray, pObject));

    sgArrayFree(pArray);
    EXPECT_EQ(nullptr, pArray);
    EXPECT_EQ(1u, pObject->retainCount());
    pObject->release();
}

TEST_F(SGCArrayTest, ExtraCapacityDoublesUntilItFits)
{
    sgArray* pArray = sgArrayNew(3);
    // Capacity doubles from 3 to 6 to 12, the first size with room for 10 more.
    sgArrayEnsureExtraCapacity(pArray, 10);
    EXPECT_EQ(12u, pArray->max);
    sgArrayFree(pArray);
}

TEST_F(SGCArrayTest, ValueArrayGrowsBeforeItIsFull)
{
    sgCArray* pArray = sgCArrayNew(2);
    int a = 0;
    int b = 0;
    sgCArrayAppendValue(pArray, &a);
    EXPECT_EQ(2u, pArray->max);
    sgCArrayAppendValue(pArray, &b);
    EXPECT_EQ(4u, pArray->max);
    sgCArrayAppendValue(pArray, &a);

    // Takes out the first match and closes the gap in order: a, b, a becomes b, a.
    sgCArrayRemoveValue(pArray, &a);
    ASSERT_EQ(2u, pArray->num);
    EXPECT_EQ(&b, pArray->arr[0]);
    EXPECT_EQ(&a, pArray->arr[1]);
    EXPECT_TRUE(sgCArrayContainsValue(pArray, &a));
    sgCArrayRemoveAllValues(pArray);
    EXPECT_FALSE(sgCArrayContainsValue(pArray, &a));
    sgCArrayFree(pArray);
}
} // namespace
