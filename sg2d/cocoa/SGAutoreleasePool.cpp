/*
 * Defers releases: an object handed to the manager goes into the current pool, which takes over
 * one reference and drops it when cleared. Pools are stacked: push opens a new current one, pop
 * clears it and returns to the one beneath. Adding an object opens a pool if there is none.
 */
#include "sg2d/cocoa/SGAutoreleasePool.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
namespace
{
SGPoolManager* s_pPoolManager = nullptr;
}

SGAutoreleasePool::SGAutoreleasePool() : m_pManagedObjectArray(new SGArray(1))
{
}

SGAutoreleasePool::~SGAutoreleasePool()
{
    m_pManagedObjectArray->release();
}

void SGAutoreleasePool::addObject(SGObject* pObject)
{
    m_pManagedObjectArray->addObject(pObject);
    // The array's reference must exist before the caller's is dropped: a new object goes from 1 to
    // 2 and back to 1, now held by the pool.
    SGAssert(pObject->m_uReference > 1);
    ++pObject->m_uAutoReleaseCount;
    pObject->release();
}

void SGAutoreleasePool::removeObject(SGObject* pObject)
{
    // An object autoreleased several times has an entry for each; passing false takes them out
    // without touching its reference count.
    for (unsigned int i = 0; i < pObject->m_uAutoReleaseCount; ++i)
        m_pManagedObjectArray->removeObject(pObject, false);
}

void SGAutoreleasePool::clear()
{
    sgArray* pData = m_pManagedObjectArray->data;
    if (pData->num == 0)
        return;
    // Counts are lowered while the objects still exist, since removeAllObjects may destroy them.
    // An object held twice is lowered twice.
    for (unsigned int i = pData->num; i > 0; --i)
        --pData->arr[i - 1]->m_uAutoReleaseCount;
    m_pManagedObjectArray->removeAllObjects();
}

unsigned int SGAutoreleasePool::count() const
{
    return m_pManagedObjectArray->count();
}

SGPoolManager* SGPoolManager::sharedPoolManager()
{
    if (s_pPoolManager == nullptr)
        s_pPoolManager = new SGPoolManager();
    return s_pPoolManager;
}

void SGPoolManager::purgePoolManager()
{
    SGPoolManager* pManager = s_pPoolManager;
    s_pPoolManager = nullptr;
    delete pManager;
}

SGPoolManager::SGPoolManager() : m_pReleasePoolStack(new SGArray(1)), m_pCurReleasePool(nullptr)
{
}

SGPoolManager::~SGPoolManager()
{
    finalize();
    m_pCurReleasePool = nullptr;
    if (m_pReleasePoolStack->count() > 0)
        m_pReleasePoolStack->removeObjectAtIndex(0);
    m_pReleasePoolStack->release();
}

void SGPoolManager::finalize()
{
    SGARRAY_FOREACH(m_pReleasePoolStack, pObject)
    static_cast<SGAutoreleasePool*>(pObject)->clear();
}

void SGPoolManager::push()
{
    SGAutoreleasePool* pPool = new SGAutoreleasePool();
    m_pCurReleasePool = pPool;
    m_pReleasePoolStack->addObject(pPool);
    // Leaves the stack as the pool's owner; m_pCurReleasePool is a plain pointer that holds no
    // reference.
    pPool->release();
}

void SGPoolManager::pop()
{
    if (m_pCurReleasePool == nullptr)
        return;
    m_pCurReleasePool->clear();
    unsigned int nCount = m_pReleasePoolStack->count();
    // The bottom pool is emptied but stays current. With 3 pools, index 2 is removed and index 1
    // becomes current.
    if (nCount > 1)
    {
        m_pReleasePoolStack->removeObjectAtIndex(nCount - 1);
        m_pCurReleasePool = static_cast<SGAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(nCount - 2));
    }
}

void SGPoolManager::removeObject(SGObject* pObject)
{
    SGAssert(m_pCurReleasePool);
    m_pCurReleasePool->removeObject(pObject);
}

void SGPoolManager::addObject(SGObject* pObject)
{
    getCurReleasePool()->addObject(pObject);
}

SGAutoreleasePool* SGPoolManager::getCurReleasePool()
{
    if (m_pCurReleasePool == nullptr)
        push();
    SGAssert(m_pCurReleasePool);
    return m_pCurReleasePool;
}

unsigned int SGPoolManager::poolCount() const
{
    return m_pReleasePoolStack->count();
}
} // namespace sg2d
