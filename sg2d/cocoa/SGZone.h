#pragma once

namespace sg2d
{
class SGObject;

// Carries the object a copy is written into: a subclass makes the copy and hands it to its base's copyWithZone.
class SGZone
{
public:
    explicit SGZone(SGObject* pObject = nullptr) : m_pCopyObject(pObject) {}

    SGObject* m_pCopyObject;
};
} // namespace sg2d

namespace sg2d
{
// The copy convention of copyable classes: the copy is the zone's object when a subclass made it, else a new T
// (default-constructed) handed down in a temporary zone; Base copies its own part first. The caller then copies
// the parameters of T. The result has a count of 1 and is not autoreleased.
template <class T, class Base> T* sgBeginCopy(T* pThis, SGZone* pZone)
{
    if (pZone && pZone->m_pCopyObject)
    {
        pThis->Base::copyWithZone(pZone);
        return static_cast<T*>(pZone->m_pCopyObject);
    }
    T* pCopy = new T();
    SGZone newZone(pCopy);
    pThis->Base::copyWithZone(&newZone);
    return pCopy;
}
} // namespace sg2d
