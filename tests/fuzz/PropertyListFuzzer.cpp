// Property lists (sprite sheets, animations) into engine containers, and a sheet's frames into the frame cache.
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/platform/SGPropertyListReader.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    sg2d::SGDictionary* pDictionary =
        sg2d::SGPropertyListReader::readDictionaryFromData(reinterpret_cast<const char*>(pData), uSize, "fuzz");
    // Nothing has been created for the cache yet, so a refused list needs no clean-up here.
    if (pDictionary == nullptr)
        return 0;
    sg2d::SGSpriteFrameCache* pCache = sg2d::SGSpriteFrameCache::sharedSpriteFrameCache();
    // No texture is passed, so frames are built from the list alone.
    pCache->addSpriteFramesWithDictionary(pDictionary, nullptr);
    // Dropping the shared cache keeps one input's frames from affecting the next.
    sg2d::SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    // The reader's result is owned here, unlike the autoreleased objects that the pop below frees.
    pDictionary->release();
    sg2d::SGPoolManager::sharedPoolManager()->pop();
    return 0;
}
