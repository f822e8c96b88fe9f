#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <set>

namespace sg2d
{
typedef std::set<SGObject*>::iterator SGSetIterator;

// An ordered set of retained object pointers (ordered by address); touch sets and paused action targets.
class SGSet : public SGObject
{
public:
    SGSet();
    // The same members, each retained once more.
    SGSet(const SGSet& other);
    SGSet& operator=(const SGSet&) = delete;
    ~SGSet() override;

    static SGSet* create();

    // New sets (count 1, not autoreleased) with the same members.
    SGSet* copy();
    SGSet* mutableCopy();

    unsigned int count() const;
    bool containsObject(SGObject* pObject) const;
    // Adding a member again changes nothing.
    void addObject(SGObject* pObject);
    // Nothing when the object is not a member.
    void removeObject(SGObject* pObject);

    SGSetIterator begin();
    SGSetIterator end();
    SGObject* anyObject();

private:
    std::set<SGObject*> m_members;
};
} // namespace sg2d
