#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/support/data_support/sgCArray.h"

#include <type_traits>

namespace sg2d
{
// An ordered array of retained engine objects, growing by doubling. Copies are deep: each element is copied.
class SGArray : public SGObject
{
public:
    SGArray();
    explicit SGArray(unsigned int capacity);
    ~SGArray() override;

    static SGArray* create();
    // The objects in order, up to the first null; null (and no array) when the first one is null.
    template <typename... Rest> static SGArray* create(SGObject* pObject, Rest... rest);
    static SGArray* createWithCapacity(unsigned int capacity);
    // An autoreleased deep copy of the other array.
    static SGArray* createWithArray(SGArray* otherArray);

    // Drop the contents (releasing them, last first) and start over empty.
    bool init();
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const;
    unsigned int capacity() const;
    unsigned int indexOfObject(SGObject* object) const;
    SGObject* objectAtIndex(unsigned int index);
    SGObject* lastObject();
    bool containsObject(SGObject* object) const;

    void addObject(SGObject* object);
    void insertObject(SGObject* object, unsigned int index);
    void removeLastObject(bool bReleaseObj = true);
    void removeObject(SGObject* object, bool bReleaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool bReleaseObj = true);
    void removeAllObjects();
    void replaceObjectAtIndex(unsigned int index, SGObject* pObject);

    SGObject* copyWithZone(SGZone* pZone) override;

    // The plain array, for loops that must re-read the count while the array changes.
    sgArray* data;

private:
    template <typename... Rest> void addUpToNull(SGObject* pObject, Rest... rest);
    void addUpToNull() {}
};

template <typename... Rest> SGArray* SGArray::create(SGObject* pObject, Rest... rest)
{
    static_assert((std::is_convertible_v<Rest, SGObject*> && ...),
                  "the list holds engine objects and ends with nullptr");
    if (pObject == nullptr)
        return nullptr;
    SGArray* pArray = create();
    pArray->addUpToNull(pObject, rest...);
    return pArray;
}

template <typename... Rest> void SGArray::addUpToNull(SGObject* pObject, Rest... rest)
{
    if (pObject == nullptr)
        return;
    addObject(pObject);
    addUpToNull(rest...);
}
} // namespace sg2d

// Walks the array's objects by index; the count and the storage are re-read at every step.
#define SGARRAY_FOREACH(array, object)                                                                                 \
    if (sg2d::SGObject* object = nullptr; (array) != nullptr)                                                          \
        for (unsigned int object##Index = 0;                                                                           \
             object##Index < (array)->data->num && ((object = (array)->data->arr[object##Index]), true);               \
             ++object##Index)
