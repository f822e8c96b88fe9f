#include "sg2d/cocoa/SGObject.h"

#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/sgMacros.h"

#include <atomic>

namespace sg2d
{
namespace
{
// Every construction takes the next id; the first object ever made gets 1.
// Objects are also made on the texture loader thread.
std::atomic<unsigned int> s_uObjectCount{0};
} // namespace

SGObject::SGObject() : m_uID(++s_uObjectCount), m_uReference(1), m_uAutoReleaseCount(0)
{
}

SGObject::SGObject(const SGObject&) : SGObject()
{
}

SGObject::~SGObject()
{
    // A pooled object destroyed directly must never be touched by the drain.
    if (m_uAutoReleaseCount > 0)
        SGPoolManager::sharedPoolManager()->removeObject(this);
}

SGObject* SGObject::copyWithZone(SGZone*)
{
    SGAssert(0);
    return nullptr;
}

void SGObject::release()
{
    SGAssert(m_uReference > 0);
    --m_uReference;
    if (m_uReference == 0)
        delete this;
}

void SGObject::retain()
{
    SGAssert(m_uReference > 0);
    ++m_uReference;
}

bool SGObject::isEqual(const SGObject* pObject)
{
    return this == pObject;
}

void SGObject::update(float)
{
}

SGObject* SGObject::autorelease()
{
    SGPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

SGObject* SGObject::copy()
{
    return copyWithZone(nullptr);
}
} // namespace sg2d
