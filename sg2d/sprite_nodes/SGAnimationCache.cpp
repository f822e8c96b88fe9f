/*
 * Stores animations by name and fills itself from property lists in two formats. A file is read
 * into a dictionary, addAnimationsWithDictionary finds its version and loads the sprite sheets it
 * lists, and one of two parsers turns each entry into an SGAnimation. The parsers find images by
 * name in the shared sprite frame cache, so the sheets must be loaded before parsing starts.
 * Entries of the wrong type are skipped, and the rest of the file still loads.
 */
#include "sg2d/sprite_nodes/SGAnimationCache.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGAnimation.h"
#include "sg2d/sprite_nodes/SGAnimationFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

namespace sg2d
{
namespace
{
SGAnimationCache* s_pSharedAnimationCache = nullptr;

// The value under the key as text ("" when absent or not text), with the text conversions.
SGString textOf(SGDictionary* pDict, const char* szKey)
{
    SGString* pString = dynamic_cast<SGString*>(pDict->objectForKey(szKey));
    return SGString(pString ? pString->getCString() : "");
}

SGAnimationFrame* newAnimationFrame(SGSpriteFrame* pSpriteFrame, float fDelayUnits, SGDictionary* pUserInfo)
{
    SGAnimationFrame* pFrame = new SGAnimationFrame();
    pFrame->initWithSpriteFrame(pSpriteFrame, fDelayUnits, pUserInfo);
    // The frame lasts beyond the current autorelease pool only if something retains it, as the
    // parsers' arrays do.
    pFrame->autorelease();
    return pFrame;
}
} // namespace

SGAnimationCache::SGAnimationCache() : m_pAnimations(new SGDictionary())
{
}

SGAnimationCache::~SGAnimationCache()
{
    SG_SAFE_RELEASE(m_pAnimations);
}

SGAnimationCache* SGAnimationCache::sharedAnimationCache()
{
    if (s_pSharedAnimationCache == nullptr)
        s_pSharedAnimationCache = new SGAnimationCache();
    return s_pSharedAnimationCache;
}

void SGAnimationCache::purgeSharedAnimationCache()
{
    sgReleaseShared(s_pSharedAnimationCache);
}

void SGAnimationCache::addAnimation(SGAnimation* animation, const char* name)
{
    // A name already in use gets the new animation in place of the old one, so a later file can
    // override an earlier one.
    m_pAnimations->setObject(animation, name);
}

void SGAnimationCache::removeAnimationByName(const char* name)
{
    if (name != nullptr)
        m_pAnimations->removeObjectForKey(name);
}

SGAnimation* SGAnimationCache::animationByName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // Gives null for an unknown name. The animation still belongs to the cache, so a caller that
    // keeps it past a removal must retain it.
    return dynamic_cast<SGAnimation*>(m_pAnimations->objectForKey(name));
}

// In this format an animation is a list of sprite frame names and one delay. Each frame lasts one
// unit, so the delay is the time per frame: 4 frames at 0.2 make 0.8 seconds, played with a loop
// count of 1.
void SGAnimationCache::parseVersion1(SGDictionary* animations)
{
    SGSpriteFrameCache* pFrameCache = SGSpriteFrameCache::sharedSpriteFrameCache();
    SGDICT_FOREACH(animations, pElement)
    {
        SGDictionary* pAnimationDict = dynamic_cast<SGDictionary*>(pElement->getObject());
        if (pAnimationDict == nullptr)
            continue;
        SGArray* pFrameNames = dynamic_cast<SGArray*>(pAnimationDict->objectForKey("frames"));
        if (pFrameNames == nullptr)
            continue;
        SGArray* pFrames = SGArray::createWithCapacity(pFrameNames->count());
        SGARRAY_FOREACH(pFrameNames, pObject)
        {
            SGString* pName = dynamic_cast<SGString*>(pObject);
            // A name that is not text or not in the frame cache is dropped, which shortens the
            // animation by one frame.
            SGSpriteFrame* pSpriteFrame = pName ? pFrameCache->spriteFrameByName(pName->getCString()) : nullptr;
            if (pSpriteFrame)
                pFrames->addObject(newAnimationFrame(pSpriteFrame, 1.0f, nullptr));
        }
        // When no name could be resolved, nothing is added, and an animation already stored under
        // this key stays.
        if (pFrames->count() == 0)
            continue;
        addAnimation(SGAnimation::create(pFrames, textOf(pAnimationDict, "delay").floatValue(), 1),
                     pElement->getStrKey());
    }
}

// In this format each frame is a dictionary with its own delay units and optional user info, and
// the animation adds a loop count and the restore flag. Entries of 1 and 3 units at 0.1 per unit
// last 0.4 seconds; if the second one's sprite frame is unknown, 0.1 remain.
void SGAnimationCache::parseVersion2(SGDictionary* animations)
{
    SGSpriteFrameCache* pFrameCache = SGSpriteFrameCache::sharedSpriteFrameCache();
    SGDICT_FOREACH(animations, pElement)
    {
        SGDictionary* pAnimationDict = dynamic_cast<SGDictionary*>(pElement->getObject());
        if (pAnimationDict == nullptr)
            continue;
        SGArray* pFrameList = dynamic_cast<SGArray*>(pAnimationDict->objectForKey("frames"));
        if (pFrameList == nullptr)
            continue;
        SGArray* pFrames = SGArray::createWithCapacity(pFrameList->count());
        SGARRAY_FOREACH(pFrameList, pObject)
        {
            SGDictionary* pEntry = dynamic_cast<SGDictionary*>(pObject);
            if (pEntry == nullptr)
                continue;
            // The temporary text lives until the end of the full statement, so its characters are
            // valid during the lookup but must not be kept after it.
            SGSpriteFrame* pSpriteFrame = pFrameCache->spriteFrameByName(textOf(pEntry, "spriteframe").getCString());
            if (pSpriteFrame == nullptr)
                continue;
            // Null when the entry has no such dictionary, and passed on as null.
            SGDictionary* pUserInfo = dynamic_cast<SGDictionary*>(pEntry->objectForKey("notification"));
            pFrames->addObject(newAnimationFrame(pSpriteFrame, textOf(pEntry, "delayUnits").floatValue(), pUserInfo));
        }
        int nLoops = textOf(pAnimationDict, "loops").intValue();
        SGAnimation* pAnimation = new SGAnimation();
        // A negative count becomes 0, since the cast alone would turn -1 into 4294967295 loops.
        pAnimation->initWithAnimationFrames(pFrames, textOf(pAnimationDict, "delayPerUnit").floatValue(),
                                            static_cast<unsigned int>(nLoops < 0 ? 0 : nLoops));
        pAnimation->setRestoreOriginalFrame(textOf(pAnimationDict, "restoreOriginalFrame").boolValue());
        addAnimation(pAnimation, pElement->getStrKey());
        // Gives up the reference from new, leaving the animation to the dictionary.
        pAnimation->release();
    }
}

void SGAnimationCache::addAnimationsWithDictionary(SGDictionary* dictionary)
{
    if (dictionary == nullptr)
        return;
    SGDictionary* pAnimations = dynamic_cast<SGDictionary*>(dictionary->objectForKey("animations"));
    if (pAnimations == nullptr)
        return;

    // A dictionary without properties is read as version 1 and names no sheets, so its sprite
    // frames must already be in the frame cache.
    int nVersion = 1;
    if (SGDictionary* pProperties = dynamic_cast<SGDictionary*>(dictionary->objectForKey("properties")))
    {
        nVersion = textOf(pProperties, "format").intValue();
        // Checked before any sheet is loaded, so an unsupported file leaves both caches as they
        // were.
        if (nVersion != 1 && nVersion != 2)
        {
            SGLog("SGAnimationCache::addAnimationsWithDictionary(): unsupported animation file version: %d", nVersion);
            return;
        }
        // The sheets are loaded here because the parsers below drop each frame whose name the
        // cache does not know.
        SGArray* pSheets = dynamic_cast<SGArray*>(pProperties->objectForKey("spritesheets"));
        SGARRAY_FOREACH(pSheets, pObject)
        {
            if (SGString* pSheet = dynamic_cast<SGString*>(pObject); pSheet && pSheet->length() != 0)
                SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(pSheet->getCString());
        }
    }
    if (nVersion == 1)
        parseVersion1(pAnimations);
    else
        parseVersion2(pAnimations);
}

void SGAnimationCache::addAnimationsWithFile(const char* plist)
{
    SGAssert(plist);
    const char* szPath = SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(plist);
    // A malformed file reads as null: the autoreleasing constructor cannot take it.
    SGDictionary* pDict = SGDictionary::createWithContentsOfFileThreadSafe(szPath);
    // Null passes through here without harm, as addAnimationsWithDictionary returns at once for
    // it.
    addAnimationsWithDictionary(pDict);
    // The dictionary was not autoreleased, so the reference is given up here, once the parsers
    // have finished with its contents.
    SG_SAFE_RELEASE(pDict);
}
} // namespace sg2d
