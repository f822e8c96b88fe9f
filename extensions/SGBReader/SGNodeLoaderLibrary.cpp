/*
 * Keeps a map from class names to reference-counted loaders and answers lookups by name.
 * Registering a loader retains it, while replacing it, purging with release or destroying the
 * library gives that reference back, so the map owns one reference per entry. Lookups hand out the
 * stored pointer without retaining it, so a caller that keeps a loader beyond the entry's life
 * needs its own reference.
 */
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"

#include "extensions/GUI/SGControlButtonLoader.h"
#include "extensions/GUI/SGScale9SpriteLoader.h"
#include "extensions/GUI/SGScrollViewLoader.h"
#include "extensions/SGBReader/SGBFileLoader.h"
#include "extensions/SGBReader/SGLabelBMFontLoader.h"
#include "extensions/SGBReader/SGLabelTTFLoader.h"
#include "extensions/SGBReader/SGLayerColorLoader.h"
#include "extensions/SGBReader/SGLayerGradientLoader.h"
#include "extensions/SGBReader/SGLayerLoader.h"
#include "extensions/SGBReader/SGMenuItemImageLoader.h"
#include "extensions/SGBReader/SGMenuLoader.h"
#include "extensions/SGBReader/SGNodeLoader.h"
#include "extensions/SGBReader/SGParticleSystemQuadLoader.h"
#include "extensions/SGBReader/SGSpriteLoader.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGCommon.h"

#include <string>

namespace sg2d::extension
{
SGNodeLoaderLibrary::~SGNodeLoaderLibrary()
{
    purge(true);
}

SGNodeLoaderLibrary* SGNodeLoaderLibrary::library()
{
    SGNodeLoaderLibrary* pLibrary = new SGNodeLoaderLibrary();
    // The caller must retain the library to keep it past the drain of the autorelease pool.
    pLibrary->autorelease();
    return pLibrary;
}

SGNodeLoaderLibrary* SGNodeLoaderLibrary::newDefaultSGNodeLoaderLibrary()
{
    // No autorelease here: the reference that comes with new passes to the caller, who has to
    // release it.
    SGNodeLoaderLibrary* pLibrary = new SGNodeLoaderLibrary();
    pLibrary->registerDefaultSGNodeLoaders();
    return pLibrary;
}

// Registering goes through the replacing path, so a second call swaps the entries instead of
// duplicating them. A custom loader for one of these names must be registered after this call, or
// it is replaced.
void SGNodeLoaderLibrary::registerDefaultSGNodeLoaders()
{
    registerSGNodeLoader("SGNode", SGNodeLoader::loader());
    registerSGNodeLoader("SGLayer", SGLayerLoader::loader());
    registerSGNodeLoader("SGBFile", SGBFileLoader::loader());
    registerSGNodeLoader("SGLabelBMFont", SGLabelBMFontLoader::loader());
    registerSGNodeLoader("SGLabelTTF", SGLabelTTFLoader::loader());
    registerSGNodeLoader("SGLayerColor", SGLayerColorLoader::loader());
    registerSGNodeLoader("SGLayerGradient", SGLayerGradientLoader::loader());
    registerSGNodeLoader("SGSprite", SGSpriteLoader::loader());
    registerSGNodeLoader("SGScale9Sprite", SGScale9SpriteLoader::loader());
    registerSGNodeLoader("SGScrollView", SGScrollViewLoader::loader());
    registerSGNodeLoader("SGMenu", SGMenuLoader::loader());
    registerSGNodeLoader("SGMenuItemImage", SGMenuItemImageLoader::loader());
    registerSGNodeLoader("SGControlButton", SGControlButtonLoader::loader());
    registerSGNodeLoader("SGParticleSystemQuad", SGParticleSystemQuadLoader::loader());
}

void SGNodeLoaderLibrary::registerSGNodeLoader(const char* szClassName, SGNodeLoader* pLoader)
{
    // Retaining comes before the release below, because the same loader may be registered again
    // under its name. If the map holds its last reference, the count goes 1, 2, 1; the other order
    // would destroy it at 0 and store a dangling pointer.
    pLoader->retain();
    // For a new name operator[] inserts a null entry, so one reference serves both insertion and
    // replacement, and the null test tells them apart.
    SGNodeLoader*& pEntry = m_loaders[szClassName];
    if (pEntry)
        pEntry->release();
    pEntry = pLoader;
}

// The name object must not be null, since it is dereferenced at once. The message box does not
// stop the call, so callers still have to handle a null result.
SGNodeLoader* SGNodeLoaderLibrary::getSGNodeLoader(sg2d::SGString* pClassName)
{
    SGNodeLoader* pLoader = findSGNodeLoader(pClassName->getCString());
    if (!pLoader)
    {
        const std::string strMessage =
            std::string("Clase de sgb ") + pClassName->getCString() + " no registrada en el GameviewDirector";
        sg2d::SGMessageBox(strMessage.c_str(), "PROG Error");
    }
    return pLoader;
}

SGNodeLoader* SGNodeLoaderLibrary::findSGNodeLoader(const char* szClassName) const
{
    // Uses find because operator[] would insert a null entry for an unknown name, which a
    // releasing purge would then dereference.
    auto it = m_loaders.find(szClassName);
    return it == m_loaders.end() ? nullptr : it->second;
}

// With false the map is emptied but the references taken at registration stay outstanding, so they
// become the caller's to give back.
void SGNodeLoaderLibrary::purge(bool bReleaseLoaders)
{
    if (bReleaseLoaders)
        for (auto& entry : m_loaders)
            entry.second->release();
    m_loaders.clear();
}
} // namespace sg2d::extension
