#pragma once

#include <cstddef>
#include <unordered_map>

namespace sg2d
{
// The links an element of a SGOrderedHash carries; the hash keeps its elements in the order they were added.
template <typename Element> struct SGHashHandle
{
    Element* hhPrev = nullptr;
    Element* hhNext = nullptr;
};

// A hash table of caller-owned elements, found by key and walked in insertion order. An element that is removed
// and added again goes to the end of the order. Removing an element never touches the others, so a walk that
// reads the next element before it removes the current one stays valid.
template <typename Key, typename Element> class SGOrderedHash
{
public:
    SGOrderedHash() = default;
    SGOrderedHash(const SGOrderedHash&) = delete;
    SGOrderedHash& operator=(const SGOrderedHash&) = delete;

    Element* find(const Key& key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second;
    }

    // The key must not be present yet.
    void add(const Key& key, Element* pElement)
    {
        m_index.emplace(key, pElement);
        pElement->hhPrev = m_pTail;
        pElement->hhNext = nullptr;
        if (m_pTail)
            m_pTail->hhNext = pElement;
        else
            m_pHead = pElement;
        m_pTail = pElement;
    }

    // Unlinks the element stored under the key and returns it (the caller frees it); null when absent.
    Element* remove(const Key& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        Element* pElement = it->second;
        m_index.erase(it);
        if (pElement->hhPrev)
            pElement->hhPrev->hhNext = pElement->hhNext;
        else
            m_pHead = pElement->hhNext;
        if (pElement->hhNext)
            pElement->hhNext->hhPrev = pElement->hhPrev;
        else
            m_pTail = pElement->hhPrev;
        pElement->hhPrev = pElement->hhNext = nullptr;
        return pElement;
    }

    Element* first() const { return m_pHead; }
    static Element* next(const Element* pElement) { return pElement->hhNext; }
    size_t count() const { return m_index.size(); }
    bool empty() const { return m_index.empty(); }

private:
    std::unordered_map<Key, Element*> m_index;
    Element* m_pHead = nullptr;
    Element* m_pTail = nullptr;
};
} // namespace sg2d
