/*
 * Wraps a plain C array as a reference-counted engine object, forwarding storage, search and
 * removal to the sgArray functions. The constructors and initWithCapacity allocate that array and
 * the destructor frees it. The creators here return autoreleased arrays, so a caller that keeps
 * one must retain it.
 */
#include "sg2d/cocoa/SGArray.h"

#include "sg2d/sgMacros.h"

namespace sg2d
{
SGArray::SGArray() : data(sgArrayNew(1))
{
}

SGArray::SGArray(unsigned int capacity) : data(sgArrayNew(capacity))
{
}

SGArray::~SGArray()
{
    sgArrayFree(data);
}

SGArray* SGArray::create()
{
    SGArray* pArray = new SGArray();
    pArray->autorelease();
    return pArray;
}

SGArray* SGArray::createWithCapacity(unsigned int capacity)
{
    SGArray* pArray = new SGArray(capacity);
    pArray->autorelease();
    return pArray;
}

SGArray* SGArray::createWithArray(SGArray* otherArray)
{
    SGArray* pArray = static_cast<SGArray*>(otherArray->copy());
    pArray->autorelease();
    return pArray;
}

bool SGArray::init()
{
    return initWithCapacity(1);
}

bool SGArray::initWithCapacity(unsigned int capacity)
{
    // The old storage goes with its contents, so a pointer read from data earlier is no longer
    // valid.
    sgArrayFree(data);
    data = sgArrayNew(capacity);
    return true;
}

unsigned int SGArray::count() const
{
    return data->num;
}

unsigned int SGArray::capacity() const
{
    return data->max;
}

unsigned int SGArray::indexOfObject(SGObject* object) const
{
    return sgArrayGetIndexOfObject(data, object);
}

SGObject* SGArray::objectAtIndex(unsigned int index)
{
    SGAssert(index < data->num);
    return data->arr[index];
}

SGObject* SGArray::lastObject()
{
    // num is unsigned, so on an empty array num - 1 would wrap to a huge index.
    return data->num > 0 ? data->arr[data->num - 1] : nullptr;
}

bool SGArray::containsObject(SGObject* object) const
{
    return sgArrayContainsObject(data, object);
}

void SGArray::addObject(SGObject* object)
{
    sgArrayAppendObjectWithResize(data, object);
}

void SGArray::insertObject(SGObject* object, unsigned int index)
{
    sgArrayInsertObjectAtIndex(data, object, index);
}

void SGArray::removeLastObject(bool bReleaseObj)
{
    SGAssert(data->num);
    sgArrayRemoveObjectAtIndex(data, data->num - 1, bReleaseObj);
}

void SGArray::removeObject(SGObject* object, bool bReleaseObj)
{
    sgArrayRemoveObject(data, object, bReleaseObj);
}

void SGArray::removeObjectAtIndex(unsigned int index, bool bReleaseObj)
{
    sgArrayRemoveObjectAtIndex(data, index, bReleaseObj);
}

void SGArray::removeAllObjects()
{
    sgArrayRemoveAllObjects(data);
}

void SGArray::replaceObjectAtIndex(unsigned int index, SGObject* pObject)
{
    // Inserting first pushes the old object to index + 1, where it is then removed: replacing 1 in
    // [A, B, C] by X goes through [A, X, B, C] to [A, X, C]. It also keeps an object alive when it
    // replaces itself.
    sgArrayInsertObjectAtIndex(data, pObject, index);
    sgArrayRemoveObjectAtIndex(data, index + 1);
}

SGObject* SGArray::copyWithZone(SGZone* pZone)
{
    SGAssert(pZone == NULL);
    SGArray* pArray = new SGArray(data->num > 0 ? data->num : 1);
    for (unsigned int i = 0; i < data->num; ++i)
    {
        SGObject* pCopy = data->arr[i]->copy();
        pArray->addObject(pCopy);
        // The copy came with its own reference and addObject took another; dropping the first
        // leaves the array as owner.
        pCopy->release();
    }
    return pArray;
}
} // namespace sg2d
