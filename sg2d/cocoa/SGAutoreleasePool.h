#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGArray;

// Holds the references of autoreleased objects until the pool is cleared (once a frame, by the director).
class SGAutoreleasePool : public SGObject
{
public:
    SGAutoreleasePool();
    ~SGAutoreleasePool() override;

    // Takes over the creator's reference: the array retains, the object is released once.
    void addObject(SGObject* pObject);
    // Takes the object out as many times as it stands in the pool, without releasing it.
    void removeObject(SGObject* pObject);
    // Releases every managed object once per time it was added, last first.
    void clear();

    unsigned int count() const;

private:
    SGArray* m_pManagedObjectArray;
};

// The stack of autorelease pools; autorelease always goes to the current (top) pool.
class SGPoolManager
{
public:
    static SGPoolManager* sharedPoolManager();
    static void purgePoolManager();

    SGPoolManager();
    ~SGPoolManager();
    SGPoolManager(const SGPoolManager&) = delete;
    SGPoolManager& operator=(const SGPoolManager&) = delete;

    // Clears every pool on the stack, bottom first.
    void finalize();
    void push();
    // Clears the current pool; removes it unless it is the bottom one, which stays current.
    void pop();

    void removeObject(SGObject* pObject);
    void addObject(SGObject* pObject);

    SGAutoreleasePool* getCurReleasePool();
    unsigned int poolCount() const;

private:
    SGArray* m_pReleasePoolStack;
    SGAutoreleasePool* m_pCurReleasePool;
};
} // namespace sg2d
