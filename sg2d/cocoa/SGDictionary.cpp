/*
 * Maps text or integer keys to retained objects, held in two ordered hash tables of which the
 * first setObject picks one for good. Both setObject overloads wrap key and object in an
 * SGDictElement, look the key up and leave storeObject to insert, replace or drop it. Insertion
 * retains the object and removal releases it, so a reference lasts as long as its element stays in
 * a table. Lookups hand out borrowed pointers; while the kind is unknown they find nothing, and a
 * key of the wrong kind trips an assertion.
 */
#include "sg2d/cocoa/SGDictionary.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGInteger.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
// The element only stores the pointer. The retain happens in insertElement, so an element that
// never reaches a table can be deleted without a release.
SGDictElement::SGDictElement(const std::string& strKey, SGObject* pObject)
    : m_strKey(strKey), m_iKey(0), m_pObject(pObject)
{
}

SGDictElement::SGDictElement(int iKey, SGObject* pObject) : m_iKey(iKey), m_pObject(pObject)
{
}

const char* SGDictElement::getStrKey() const
{
    // An empty text marks an integer element, which is why setObject refuses empty text keys.
    SGAssert(m_strKey[0] != '\0');
    return m_strKey.c_str();
}

int SGDictElement::getIntKey() const
{
    SGAssert(m_strKey[0] == '\0');
    return m_iKey;
}

SGDictionary::SGDictionary() : m_eDictType(kSGDictUnknown), m_eOldDictType(kSGDictUnknown)
{
}

SGDictionary::~SGDictionary()
{
    removeAllObjects();
}

SGDictionary* SGDictionary::create()
{
    SGDictionary* pDictionary = new SGDictionary();
    pDictionary->autorelease();
    return pDictionary;
}

SGDictionary* SGDictionary::createWithContentsOfFile(const char* pFileName)
{
    SGDictionary* pDictionary = createWithContentsOfFileThreadSafe(pFileName);
    pDictionary->autorelease();
    return pDictionary;
}

SGDictionary* SGDictionary::createWithContentsOfFileThreadSafe(const char* pFileName)
{
    return SGFileUtils::sharedFileUtils()->createSGDictionaryWithContentsOfFile(pFileName ? pFileName : "");
}

unsigned int SGDictionary::count() const
{
    return static_cast<unsigned int>(m_stringElements.count() + m_intElements.count());
}

SGDictElement* SGDictionary::firstElement() const
{
    return m_eDictType == kSGDictInt ? m_intElements.first() : m_stringElements.first();
}

SGArray* SGDictionary::allKeys()
{
    unsigned int nCount = count();
    if (nCount == 0)
        return nullptr;
    SGArray* pKeys = SGArray::createWithCapacity(nCount);
    for (SGDictElement* pElement = firstElement(); pElement; pElement = pElement->nextElement())
    {
        if (m_eDictType == kSGDictStr)
            pKeys->addObject(SGString::create(pElement->m_strKey));
        else
            pKeys->addObject(SGInteger::create(pElement->m_iKey));
    }
    return pKeys;
}

SGObject* SGDictionary::objectForKey(const std::string& key)
{
    if (m_eDictType == kSGDictUnknown)
        return nullptr;
    SGAssert(m_eDictType == kSGDictStr);
    SGDictElement* pElement = m_stringElements.find(key);
    return pElement ? pElement->m_pObject : nullptr;
}

SGObject* SGDictionary::objectForKey(int key)
{
    if (m_eDictType == kSGDictUnknown)
        return nullptr;
    SGAssert(m_eDictType == kSGDictInt);
    SGDictElement* pElement = m_intElements.find(key);
    return pElement ? pElement->m_pObject : nullptr;
}

SGObject* SGDictionary::valueForKey(const std::string& key)
{
    SGObject* pObject = objectForKey(key);
    return pObject ? pObject : SGString::create("");
}

void SGDictionary::fixKeyKind()
{
    // The first call records the kind and later calls compare with it. Removal resets neither
    // field, so an emptied dictionary still takes its former key kind only.
    if (m_eOldDictType == kSGDictUnknown)
        m_eOldDictType = m_eDictType;
    SGAssert(m_eDictType == m_eOldDictType);
}

void SGDictionary::setObject(SGObject* pObject, const std::string& key)
{
    SGAssert(key.length() > 0 && pObject != NULL);
    m_eDictType = kSGDictStr;
    fixKeyKind();
    storeObject(m_stringElements.find(key), new SGDictElement(key, pObject));
}

void SGDictionary::setObject(SGObject* pObject, int key)
{
    SGAssert(pObject != NULL);
    m_eDictType = kSGDictInt;
    fixKeyKind();
    storeObject(m_intElements.find(key), new SGDictElement(key, pObject));
}

void SGDictionary::storeObject(SGDictElement* pExisting, SGDictElement* pElement)
{
    if (pExisting == nullptr)
    {
        insertElement(pElement);
        return;
    }
    SGObject* pOldObject = pExisting->m_pObject;
    if (pOldObject == pElement->m_pObject)
    {
        // Same object under the same key: the stored element keeps its place and its retain, and
        // the unused wrapper goes.
        delete pElement;
        return;
    }
    // The old object goes only after the new one is in: it may be what keeps the new one alive.
    pOldObject->retain();
    // With keys a, b, storing a different object under a leaves the order b, a.
    removeElement(pExisting);
    insertElement(pElement);
    pOldObject->release();
}

void SGDictionary::removeObjectForKey(const std::string& key)
{
    if (m_eDictType == kSGDictUnknown)
        return;
    SGAssert(m_eDictType == kSGDictStr);
    SGAssert(key.length() > 0);
    SGDictElement* pElement = m_stringElements.find(key);
    if (pElement)
        removeElement(pElement);
}

void SGDictionary::removeObjectForKey(int key)
{
    if (m_eDictType == kSGDictUnknown)
        return;
    SGAssert(m_eDictType == kSGDictInt);
    SGDictElement* pElement = m_intElements.find(key);
    if (pElement)
        removeElement(pElement);
}

void SGDictionary::removeObjectsForKeys(SGArray* pKeyArray)
{
    // The cast is unchecked, so the array must hold SGString objects. Each text becomes a
    // temporary std::string, which outlives the element being deleted.
    SGARRAY_FOREACH(pKeyArray, pObject)
    removeObjectForKey(static_cast<SGString*>(pObject)->getCString());
}

void SGDictionary::removeAllObjects()
{
    SGDictionary* pSelf = this;
    SGDICT_FOREACH(pSelf, pElement)
    removeElement(pElement);
}

void SGDictionary::insertElement(SGDictElement* pElement)
{
    pElement->m_pObject->retain();
    if (m_eDictType == kSGDictStr)
        m_stringElements.add(pElement->m_strKey, pElement);
    else
        m_intElements.add(pElement->m_iKey, pElement);
}

void SGDictionary::removeElement(SGDictElement* pElement)
{
    // The table needs the element's own key, so unlinking comes before the delete. It also comes
    // before the release, so an object destroyed here is already out of the table.
    if (m_eDictType == kSGDictStr)
        m_stringElements.remove(pElement->m_strKey);
    else
        m_intElements.remove(pElement->m_iKey);
    pElement->m_pObject->release();
    delete pElement;
}

SGObject* SGDictionary::copyWithZone(SGZone* pZone)
{
    SGAssert(pZone == NULL);
    SGDictionary* pCopy = new SGDictionary();
    SGDictionary* pSelf = this;
    SGDICT_FOREACH(pSelf, pElement)
    {
        // Values are copied, not shared, so their classes must implement copyWithZone; the
        // SGObject default asserts and returns null.
        SGObject* pObjectCopy = pElement->m_pObject->copy();
        if (m_eDictType == kSGDictStr)
            pCopy->setObject(pObjectCopy, pElement->m_strKey);
        else
            pCopy->setObject(pObjectCopy, pElement->m_iKey);
        // The copy starts with count 1 and setObject raises it to 2; this release leaves the new
        // dictionary as its only holder.
        pObjectCopy->release();
    }
    return pCopy;
}
} // namespace sg2d
