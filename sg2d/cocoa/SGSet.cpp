/*
 * Keeps a set of object pointers in which each membership owns exactly one reference, taken on
 * insertion and given back on removal or destruction.
 */
#include "sg2d/cocoa/SGSet.h"

namespace sg2d
{
SGSet::SGSet() = default;

SGSet::SGSet(const SGSet& other) : SGObject(other), m_members(other.m_members)
{
    // Copying the std::set duplicates only pointers; these retains balance the releases in the
    // copy's destructor.
    for (SGObject* pObject : m_members)
        pObject->retain();
}

SGSet::~SGSet()
{
    for (SGObject* pObject : m_members)
        pObject->release();
}

SGSet* SGSet::create()
{
    SGSet* pSet = new SGSet();
    pSet->autorelease();
    return pSet;
}

SGSet* SGSet::copy()
{
    // SGObject::copy is not virtual, so this version runs only when called through an SGSet.
    return new SGSet(*this);
}

SGSet* SGSet::mutableCopy()
{
    return copy();
}

unsigned int SGSet::count() const
{
    return static_cast<unsigned int>(m_members.size());
}

bool SGSet::containsObject(SGObject* pObject) const
{
    return m_members.count(pObject) > 0;
}

void SGSet::addObject(SGObject* pObject)
{
    if (m_members.insert(pObject).second)
        pObject->retain();
}

void SGSet::removeObject(SGObject* pObject)
{
    // The pointer leaves the set before the release, which may destroy the object.
    if (m_members.erase(pObject) > 0)
        pObject->release();
}

SGSetIterator SGSet::begin()
{
    return m_members.begin();
}

SGSetIterator SGSet::end()
{
    return m_members.end();
}

SGObject* SGSet::anyObject()
{
    return m_members.empty() ? nullptr : *m_members.begin();
}
} // namespace sg2d
