#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/support/SGOrderedHash.h"

#include <string>

namespace sg2d
{
class SGArray;
class SGDictionary;
class SGString;

// One entry of a dictionary: its whole string key (empty for an integer key) or integer key, and its object.
class SGDictElement : public SGHashHandle<SGDictElement>
{
public:
    SGDictElement(const std::string& strKey, SGObject* pObject);
    SGDictElement(int iKey, SGObject* pObject);

    const char* getStrKey() const;
    int getIntKey() const;
    SGObject* getObject() const { return m_pObject; }
    SGDictElement* nextElement() const { return hhNext; }

private:
    std::string m_strKey;
    int m_iKey;
    SGObject* m_pObject;

    friend class SGDictionary;
};

// A hash map of retained objects keyed by text or by integer; the first setObject fixes the kind for good.
// Iteration (key lists, copies, SGDICT_FOREACH) follows insertion order; replacing an object moves its key last.
class SGDictionary : public SGObject
{
public:
    enum SGDictType
    {
        kSGDictUnknown = 0,
        kSGDictStr,
        kSGDictInt
    };

    SGDictionary();
    ~SGDictionary() override;

    static SGDictionary* create();
    // The property list's root dictionary (resource name resolved by the file utilities): autoreleased, or owned by
    // the caller (count 1, never in a pool; for threads without one).
    static SGDictionary* createWithContentsOfFile(const char* pFileName);
    static SGDictionary* createWithContentsOfFileThreadSafe(const char* pFileName);

    unsigned int count() const;
    // Autoreleased SGString or SGInteger keys in iteration order; null when empty.
    SGArray* allKeys();

    SGObject* objectForKey(const std::string& key);
    SGObject* objectForKey(int key);
    // The object, or an autoreleased empty SGString when the key is absent (never null).
    SGObject* valueForKey(const std::string& key);

    void setObject(SGObject* pObject, const std::string& key);
    void setObject(SGObject* pObject, int key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    // removeObjectForKey with the text of each SGString of the array, in order.
    void removeObjectsForKeys(SGArray* pKeyArray);
    void removeAllObjects();

    SGObject* copyWithZone(SGZone* pZone) override;

    SGDictElement* firstElement() const;
    SGDictType getType() const { return m_eDictType; }

private:
    void fixKeyKind();
    void storeObject(SGDictElement* pExisting, SGDictElement* pElement);
    void insertElement(SGDictElement* pElement);
    void removeElement(SGDictElement* pElement);

    SGOrderedHash<std::string, SGDictElement> m_stringElements;
    SGOrderedHash<int, SGDictElement> m_intElements;
    SGDictType m_eDictType;
    SGDictType m_eOldDictType;
};
} // namespace sg2d

// Walks every element of a dictionary; removing the current element inside the loop is safe.
#define SGDICT_FOREACH(dict, element)                                                                                  \
    for (sg2d::SGDictElement* element = (dict) ? (dict)->firstElement() : nullptr,                                     \
                              *element##Next = element ? element->nextElement() : nullptr;                             \
         element; element = element##Next, element##Next = element ? element->nextElement() : nullptr)
