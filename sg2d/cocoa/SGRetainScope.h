#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
// One reference to an object held for a scope and given back when the scope ends, by an exception too: a handler
// that throws leaves no object alive for ever.
class SGRetainScope
{
public:
    // kAdopt takes the reference the caller already holds (a new object); kRetain takes one more.
    enum EOwnership
    {
        kRetain,
        kAdopt
    };

    explicit SGRetainScope(SGObject* pObject, EOwnership eOwnership = kRetain) : m_pObject(pObject)
    {
        if (m_pObject != nullptr && eOwnership == kRetain)
            m_pObject->retain();
    }
    ~SGRetainScope()
    {
        if (m_pObject != nullptr)
            m_pObject->release();
    }
    SGRetainScope(const SGRetainScope&) = delete;
    SGRetainScope& operator=(const SGRetainScope&) = delete;

private:
    SGObject* m_pObject;
};
} // namespace sg2d
