#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <utility>

namespace sg2d
{
// Keeps one reference to an engine object for as long as the holder lives: retains what it takes, releases what it
// drops. Members that outlive a call hold their nodes through it instead of pairing retain and release by hand.
template <typename T> class SGRef
{
public:
    SGRef() = default;
    // Takes one more reference to the object (null holds nothing).
    explicit SGRef(T* pObject) : m_pObject(pObject) { retainHeld(); }
    // Takes over the one reference its creator holds (an object just made with new), without counting again.
    static SGRef adopt(T* pObject)
    {
        SGRef ref;
        ref.m_pObject = pObject;
        return ref;
    }
    ~SGRef() { releaseHeld(); }

    SGRef(const SGRef& other) : m_pObject(other.m_pObject) { retainHeld(); }
    SGRef(SGRef&& other) noexcept : m_pObject(std::exchange(other.m_pObject, nullptr)) {}
    SGRef& operator=(const SGRef& other)
    {
        reset(other.m_pObject);
        return *this;
    }
    SGRef& operator=(SGRef&& other) noexcept
    {
        if (this != &other)
        {
            releaseHeld();
            m_pObject = std::exchange(other.m_pObject, nullptr);
        }
        return *this;
    }

    // Holds another object: the new one is retained before the old one is released, so resetting to the object
    // already held never frees it.
    void reset(T* pObject = nullptr)
    {
        if (pObject != nullptr)
            pObject->retain();
        releaseHeld();
        m_pObject = pObject;
    }

    // Empties the holder now and hands its reference to the autorelease pool, so the object lives to the end of the
    // frame: for an object that holds itself and lets go from inside a call that may still use it.
    void releaseLater()
    {
        T* pObject = std::exchange(m_pObject, nullptr);
        if (pObject != nullptr)
            pObject->autorelease();
    }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    operator T*() const { return m_pObject; }

private:
    void retainHeld()
    {
        if (m_pObject != nullptr)
            m_pObject->retain();
    }
    void releaseHeld()
    {
        T* pObject = std::exchange(m_pObject, nullptr);
        if (pObject != nullptr)
            pObject->release();
    }

    T* m_pObject = nullptr;
};
} // namespace sg2d
