/*
 * Implements two growable pointer arrays that share their allocation and doubling code: sgArray
 * retains what it holds, sgCArray stores bare pointers. Elements fill slots 0 to num - 1 without
 * gaps and in order, so inserting and removing shift the tail. sgArray makes room before it adds
 * an element, while sgCArray grows right after an append that fills it.
 */
#include "sg2d/support/data_support/sgCArray.h"

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/sgMacros.h"

#include <cstdlib>
#include <cstring>

namespace sg2d
{
namespace
{
template <typename T> T** AllocateItems(unsigned int capacity)
{
    T** items = static_cast<T**>(std::calloc(capacity, sizeof(T*)));
    SGAssert(items != NULL);
    return items;
}

// Takes both by reference, as realloc may move the block and old item pointers then become
// invalid.
template <typename T> void DoubleItems(T**& items, unsigned int& max)
{
    max *= 2;
    T** newArr = static_cast<T**>(std::realloc(items, max * sizeof(T*)));
    SGAssert(newArr != 0);
    items = newArr;
}
} // namespace

sgArray* sgArrayNew(unsigned int capacity)
{
    // Capacity grows by doubling, and doubling 0 would never make room.
    if (capacity == 0)
        capacity = 1;
    sgArray* arr = new sgArray{0, capacity, AllocateItems<SGObject>(capacity)};
    return arr;
}

void sgArrayFree(sgArray*& arr)
{
    if (arr == nullptr)
        return;
    // The objects must be released before the item block that points to them is freed.
    sgArrayRemoveAllObjects(arr);
    std::free(arr->arr);
    delete arr;
    arr = nullptr;
}

void sgArrayDoubleCapacity(sgArray* arr)
{
    DoubleItems(arr->arr, arr->max);
}

// Doubles until num + extra fits: with max 4, num 4 and extra 5 it goes to 8, then 16. Existing
// room is left as it is.
void sgArrayEnsureExtraCapacity(sgArray* arr, unsigned int extra)
{
    while (arr->max < arr->num + extra)
        sgArrayDoubleCapacity(arr);
}

// Compares pointers, not contents, and scans from the front, so a duplicate is found at its first
// place.
unsigned int sgArrayGetIndexOfObject(sgArray* arr, SGObject* object)
{
    for (unsigned int i = 0; i < arr->num; i++)
        if (arr->arr[i] == object)
            return i;
    return SG_INVALID_INDEX;
}

bool sgArrayContainsObject(sgArray* arr, SGObject* object)
{
    return sgArrayGetIndexOfObject(arr, object) != SG_INVALID_INDEX;
}

void sgArrayAppendObject(sgArray* arr, SGObject* object)
{
    SGAssert(object != NULL);
    object->retain();
    arr->arr[arr->num] = object;
    arr->num++;
}

void sgArrayAppendObjectWithResize(sgArray* arr, SGObject* object)
{
    sgArrayEnsureExtraCapacity(arr, 1);
    sgArrayAppendObject(arr, object);
}

void sgArrayInsertObjectAtIndex(sgArray* arr, SGObject* object, unsigned int index)
{
    // The condition reads as the engine reports it.
    // clang-format off
    SGAssert(index<=arr->num);
    // clang-format on
    SGAssert(object != NULL);
    sgArrayEnsureExtraCapacity(arr, 1);
    // An index equal to num leaves nothing to shift and appends. Inserting at 1 into three
    // elements moves two of them, to slots 2 and 3.
    unsigned int remaining = arr->num - index;
    if (remaining > 0)
        std::memmove(&arr->arr[index + 1], &arr->arr[index], sizeof(SGObject*) * remaining);
    object->retain();
    arr->arr[index] = object;
    arr->num++;
}

void sgArrayRemoveAllObjects(sgArray* arr)
{
    // Taken from the end one at a time, so a release that reaches back into the array sees it consistent.
    while (arr->num > 0)
        arr->arr[--arr->num]->release();
}

// With bReleaseObj false the array's reference is not released and passes to the caller.
void sgArrayRemoveObjectAtIndex(sgArray* arr, unsigned int index, bool bReleaseObj)
{
    SGAssert(arr && arr->num > 0 && index < arr->num);
    SGObject* object = arr->arr[index];
    arr->num--;
    // num is already reduced, so this counts the elements behind the gap: removing index 1 of 4
    // leaves 3 - 1 = 2 to move.
    unsigned int remaining = arr->num - index;
    if (remaining > 0)
        std::memmove(&arr->arr[index], &arr->arr[index + 1], remaining * sizeof(SGObject*));
    // Released last, once the gap is closed, because the release may destroy the object and run
    // code that uses this array.
    if (bReleaseObj)
        object->release();
}

void sgArrayRemoveObject(sgArray* arr, SGObject* object, bool bReleaseObj)
{
    unsigned int index = sgArrayGetIndexOfObject(arr, object);
    if (index != SG_INVALID_INDEX)
        sgArrayRemoveObjectAtIndex(arr, index, bReleaseObj);
}

sgCArray* sgCArrayNew(unsigned int capacity)
{
    if (capacity == 0)
        capacity = 1;
    return new sgCArray{0, capacity, AllocateItems<void>(capacity)};
}

void sgCArrayFree(sgCArray*& arr)
{
    if (arr == nullptr)
        return;
    std::free(arr->arr);
    delete arr;
    arr = nullptr;
}

// Keeps the allocated capacity for reuse.
void sgCArrayRemoveAllValues(sgCArray* arr)
{
    arr->num = 0;
}

bool sgCArrayContainsValue(sgCArray* arr, void* value)
{
    for (unsigned int i = 0; i < arr->num; i++)
        if (arr->arr[i] == value)
            return true;
    return false;
}

void sgCArrayAppendValue(sgCArray* arr, void* value)
{
    arr->arr[arr->num] = value;
    arr->num++;
    // With max 2, the second append fills the array and raises max to 4 at once.
    if (arr->num >= arr->max)
        DoubleItems(arr->arr, arr->max);
}

// Removes the first match only and keeps the order of the rest.
void sgCArrayRemoveValue(sgCArray* arr, void* value)
{
    for (unsigned int i = 0; i < arr->num; i++)
    {
        if (arr->arr[i] == value)
        {
            std::memmove(&arr->arr[i], &arr->arr[i + 1], (arr->num - i - 1) * sizeof(void*));
            arr->num--;
            return;
        }
    }
}
} // namespace sg2d
