#pragma once

#include <cstdint>

namespace sg2d
{
class SGObject;

// The plain growable array of retained objects under SGArray, the scheduler and the action manager.
struct sgArray
{
    unsigned int num;
    unsigned int max;
    SGObject** arr;
};

// The index functions answer this for an absent object.
constexpr unsigned int SG_INVALID_INDEX = 0xffffffffu;

sgArray* sgArrayNew(unsigned int capacity);
// Releases every element (last one first) and frees the array.
void sgArrayFree(sgArray*& arr);
void sgArrayDoubleCapacity(sgArray* arr);
void sgArrayEnsureExtraCapacity(sgArray* arr, unsigned int extra);
unsigned int sgArrayGetIndexOfObject(sgArray* arr, SGObject* object);
bool sgArrayContainsObject(sgArray* arr, SGObject* object);
// Appends without growing; the array must have room.
void sgArrayAppendObject(sgArray* arr, SGObject* object);
void sgArrayAppendObjectWithResize(sgArray* arr, SGObject* object);
void sgArrayInsertObjectAtIndex(sgArray* arr, SGObject* object, unsigned int index);
void sgArrayRemoveAllObjects(sgArray* arr);
void sgArrayRemoveObjectAtIndex(sgArray* arr, unsigned int index, bool bReleaseObj = true);
// Removes the first occurrence only; nothing when absent.
void sgArrayRemoveObject(sgArray* arr, SGObject* object, bool bReleaseObj = true);

// The same growable array holding plain pointer-sized values that are not retained.
struct sgCArray
{
    unsigned int num;
    unsigned int max;
    void** arr;
};

sgCArray* sgCArrayNew(unsigned int capacity);
void sgCArrayFree(sgCArray*& arr);
void sgCArrayRemoveAllValues(sgCArray* arr);
bool sgCArrayContainsValue(sgCArray* arr, void* value);
// Appends, then doubles the capacity as soon as the array is full, so the next append always fits.
void sgCArrayAppendValue(sgCArray* arr, void* value);
void sgCArrayRemoveValue(sgCArray* arr, void* value);
} // namespace sg2d
