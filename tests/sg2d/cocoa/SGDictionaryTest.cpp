/*
 * Checks a dictionary whose keys are either strings or integers, the kind being settled by the
 * first object stored. The tests follow an object from storing through replacing to removal,
 * reading retain counts to see who still owns it, and compare key order through a helper that
 * joins all keys into one string. Copying, removal during a walk and the calls that must stop the
 * program come last.
 */
#include "sg2d/cocoa/SGDictionary.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGInteger.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGDictionaryTest : public SGEngineTest
{
protected:
    static std::string keyList(SGDictionary* pDictionary)
    {
        std::string strKeys;
        SGARRAY_FOREACH(pDictionary->allKeys(), pKey)
        {
            // The keys come back as objects, SGString or SGInteger according to the dictionary's
            // kind, so the type of the key itself tells how to print it. A space follows each key,
            // the last one too, as the expected strings show.
            if (SGString* pText = dynamic_cast<SGString*>(pKey))
                strKeys += std::string(pText->getCString()) + " ";
            else
                strKeys += std::to_string(static_cast<SGInteger*>(pKey)->getValue()) + " ";
        }
        return strKeys;
    }
};

TEST_F(SGDictionaryTest, NewDictionaryAnswersEitherKeyKindWithNull)
{
    SGDictionary* pDictionary = SGDictionary::create();
    EXPECT_EQ(nullptr, pDictionary->objectForKey("a"));
    EXPECT_EQ(nullptr, pDictionary->objectForKey(1));
    EXPECT_EQ(0u, pDictionary->count());
    // Without entries there is no key array at all, so a caller must check for null before using
    // the result.
    EXPECT_EQ(nullptr, pDictionary->allKeys());
    // Removing is allowed while no kind is settled, with either kind of key.
    pDictionary->removeObjectForKey("a");
    pDictionary->removeObjectForKey(1);
}

TEST_F(SGDictionaryTest, TheFirstKeyFixesTheKindForGood)
{
    SGDictionary* pDictionary = SGDictionary::create();
    SGString* pValue = SGString::create("v");
    pDictionary->setObject(pValue, "a");
    // Emptying the dictionary does not free it for the other kind of key: the type stays, and
    // integer keys are still refused below.
    pDictionary->removeAllObjects();
    EXPECT_EQ(SGDictionary::kSGDictStr, pDictionary->getType());
    EXPECT_SG_ASSERT(pDictionary->objectForKey(1), "m_eDictType == kSGDictInt");
    EXPECT_SG_ASSERT(pDictionary->setObject(pValue, 1), "m_eDictType == m_eOldDictType");

    SGDictionary* pIntegers = SGDictionary::create();
    pIntegers->setObject(pValue, 7);
    EXPECT_SG_ASSERT(pIntegers->objectForKey("a"), "m_eDictType == kSGDictStr");
    EXPECT_SG_ASSERT(pIntegers->removeObjectForKey("a"), "m_eDictType == kSGDictStr");
}

TEST_F(SGDictionaryTest, SettingAKeyRetainsAndReplacingReleasesTheOldObjectOnce)
{
    SGDictionary* pDictionary = SGDictionary::create();
    SGString* pFirst = SGString::create("first");
    pDictionary->setObject(pFirst, "k");
    // Storing the same object under the same key again must not add a reference: the count stays
    // at 2, one for the pool and one for the entry.
    pDictionary->setObject(pFirst, "k");
    EXPECT_EQ(2u, pFirst->retainCount());

    bool bDestroyed = false;
    SGObject* pOld = (new TrackedObject(&bDestroyed))->autorelease();
    pDictionary->setObject(pOld, "old");
    // Keeps the object alive past the replacement, so that its count can still be read.
    pOld->retain();
    pDictionary->setObject(pFirst, "old");
    // The pool's reference and ours are left.
    EXPECT_EQ(2u, pOld->retainCount());
    EXPECT_EQ(pFirst, pDictionary->objectForKey("old"));
    // The pool's reference and one for each of its two keys, "k" and "old".
    EXPECT_EQ(3u, pFirst->retainCount());
    // The pool's reference is the last one now, so the object lives until the pool is drained.
    pOld->release();
    EXPECT_FALSE(bDestroyed);
    // Draining also drops the pool's hold on the dictionary and the strings made above, so none of
    // them may be used after this.
    drainPool();
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGDictionaryTest, KeysFollowInsertionOrderAndAReplacedKeyMovesLast)
{
    SGDictionary* pDictionary = SGDictionary::create();
    for (const char* szKey : {"c", "a", "d", "b"})
        pDictionary->setObject(SGString::create(szKey), szKey);
    EXPECT_EQ("c a d b ", keyList(pDictionary));

    pDictionary->removeObjectForKey("a");
    EXPECT_EQ("c d b ", keyList(pDictionary));
    // Replacing the object removes the entry and adds a new one at the end, so "c d b" becomes "d
    // b c".
    pDictionary->setObject(SGString::create("other"), "c");
    EXPECT_EQ("d b c ", keyList(pDictionary));
    // Storing the object that is already there changes nothing, so "d" keeps its place at the
    // front.
    pDictionary->setObject(pDictionary->objectForKey("d"), "d");
    EXPECT_EQ("d b c ", keyList(pDictionary));

    SGDictionary* pIntegers = SGDictionary::create();
    // The order is that of insertion, not of value: 30 stays ahead of -4.
    for (int nKey : {30, -4, 7})
        pIntegers->setObject(SGString::create("x"), nKey);
    EXPECT_EQ("30 -4 7 ", keyList(pIntegers));
}

TEST_F(SGDictionaryTest, LongKeysAreKeptWhole)
{
    // Two keys that share their last 256 characters must stay two entries.
    std::string strTail(299, 'k');
    // Each key is 300 characters long and differs from the other in the first one alone. A key cut
    // to its last 256 characters would make the second entry replace the first.
    std::string strFirst = "1" + strTail;
    std::string strSecond = "2" + strTail;
    SGDictionary* pDictionary = SGDictionary::create();
    SGString* pOne = SGString::create("one");
    SGString* pTwo = SGString::create("two");
    pDictionary->setObject(pOne, strFirst);
    pDictionary->setObject(pTwo, strSecond);

    EXPECT_EQ(2u, pDictionary->count());
    EXPECT_EQ(pOne, pDictionary->objectForKey(strFirst));
    EXPECT_EQ(pTwo, pDictionary->objectForKey(strSecond));
    // The shared tail by itself must find nothing, which shows that the whole key is compared.
    EXPECT_EQ(nullptr, pDictionary->objectForKey(strTail.substr(0, 256)));
    EXPECT_EQ(strFirst, static_cast<SGString*>(pDictionary->allKeys()->objectAtIndex(0))->getCString());
}

TEST_F(SGDictionaryTest, ValueForAnAbsentKeyIsAnEmptyString)
{
    SGDictionary* pDictionary = SGDictionary::create();
    // Unlike objectForKey(), this call does not answer null for a missing key, so a caller can
    // read the text without a check.
    SGString* pValue = dynamic_cast<SGString*>(pDictionary->valueForKey("missing"));
    ASSERT_NE(nullptr, pValue);
    EXPECT_EQ(0u, pValue->length());
    SGString* pStored = SGString::create("v");
    pDictionary->setObject(pStored, "present");
    EXPECT_EQ(pStored, pDictionary->valueForKey("present"));
}

TEST_F(SGDictionaryTest, RemovesTheKeysOfAnArrayAndEverything)
{
    SGDictionary* pDictionary = SGDictionary::create();
    for (const char* szKey : {"a", "b", "c"})
        pDictionary->setObject(SGString::create(szKey), szKey);
    // The array's elements serve as keys here: "a" and "c" go, "b" stays.
    pDictionary->removeObjectsForKeys(SGArray::create(SGString::create("a"), SGString::create("c"), nullptr));
    EXPECT_EQ("b ", keyList(pDictionary));

    SGString* pKept = static_cast<SGString*>(pDictionary->objectForKey("b"));
    pKept->retain();
    pDictionary->removeAllObjects();
    // The pool's reference and the test's own; the dictionary has given up its one.
    EXPECT_EQ(2u, pKept->retainCount());
    EXPECT_EQ(0u, pDictionary->count());
    pKept->release();
}

TEST_F(SGDictionaryTest, CopiesHoldCopiesUnderTheSameKeys)
{
    SGDictionary* pDictionary = SGDictionary::create();
    SGString* pValue = SGString::create("value");
    pDictionary->setObject(pValue, "k");
    pDictionary->setObject(SGString::create("other"), "j");

    SGDictionary* pCopy = static_cast<SGDictionary*>(pDictionary->copy());
    // The copy walks the source in order, so its keys keep their sequence.
    EXPECT_EQ("k j ", keyList(pCopy));
    SGString* pCopied = static_cast<SGString*>(pCopy->objectForKey("k"));
    // The value is a new object with the same text, so changing one dictionary's value leaves the
    // other's alone.
    EXPECT_NE(pValue, pCopied);
    EXPECT_STREQ("value", pCopied->getCString());
    // copy() gives the caller a reference to release, whereas create() leaves that to the pool.
    pCopy->release();

    SGDictionary* pIntegers = SGDictionary::create();
    pIntegers->setObject(SGString::create("x"), 3);
    SGDictionary* pIntegerCopy = static_cast<SGDictionary*>(pIntegers->copy());
    // The kind is carried over with the entries, so the copy can be asked for integer keys at
    // once.
    EXPECT_EQ(SGDictionary::kSGDictInt, pIntegerCopy->getType());
    EXPECT_STREQ("x", static_cast<SGString*>(pIntegerCopy->objectForKey(3))->getCString());
    pIntegerCopy->release();
}

TEST_F(SGDictionaryTest, ElementsCanBeRemovedWhileWalkingThem)
{
    SGDictionary* pDictionary = SGDictionary::create();
    for (int nKey = 0; nKey < 6; ++nKey)
        pDictionary->setObject(SGInteger::create(nKey), nKey);
    int nVisited = 0;
    // The walk must survive the removal of the element it stands on. Keys 0, 2 and 4 go as they
    // are met, yet all six are visited and 1, 3 and 5 remain.
    SGDICT_FOREACH(pDictionary, pElement)
    {
        ++nVisited;
        if (pElement->getIntKey() % 2 == 0)
            pDictionary->removeObjectForKey(pElement->getIntKey());
    }
    EXPECT_EQ(6, nVisited);
    EXPECT_EQ("1 3 5 ", keyList(pDictionary));
    // The element was stored under an integer, so its string key is empty, and asking for it is an
    // error, not an empty answer.
    EXPECT_SG_ASSERT(pDictionary->firstElement()->getStrKey(), "m_strKey[0] != '\\0'");
}

TEST_F(SGDictionaryTest, MissingKeyOrObjectStopsTheProgram)
{
    SGDictionary* pDictionary = SGDictionary::create();
    // An empty key is refused since an element tells the kind of its key by whether the string is
    // empty. One condition covers both key and object, hence the combined text.
    EXPECT_SG_ASSERT(pDictionary->setObject(SGString::create("v"), ""), "key.length() > 0 && pObject != __null");
    EXPECT_SG_ASSERT(pDictionary->setObject(nullptr, 1), "pObject != __null");
}
} // namespace
