#include "sg2d/textures/SGTextureCache.h"

#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGImage.h"
#include "sg2d/sgMacros.h"
#include "sg2d/support/sgUtils.h"
#include "sg2d/textures/SGImageDecodeQueue.h"
#include "sg2d/textures/SGTexture2D.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace sg2d
{
namespace
{
SGTextureCache* s_pSharedTextureCache = nullptr;

// The asynchronous road's choice of what a worker decodes, on the path as it is: ".Png" is not an image there.
bool IsLoaderFormat(const std::string& strPath)
{
    return sgContains(strPath, ".jpg") || sgContains(strPath, ".jpeg") || sgContains(strPath, ".png") ||
           sgContains(strPath, ".PNG") || sgContains(strPath, ".tiff") || sgContains(strPath, ".TIFF");
}
} // namespace

SGTextureCache::SGTextureCache() : m_pTextures(new SGDictionary()), m_nAsyncRefCount(0)
{
    SGAssert(s_pSharedTextureCache == NULL);
}

SGTextureCache::~SGTextureCache()
{
    m_pDecoder.reset();
    for (const AsyncRequest& request : m_asyncRequests)
        SG_SAFE_RELEASE(request.pTarget);
    m_pTextures->release();
}

SGTextureCache* SGTextureCache::sharedTextureCache()
{
    if (s_pSharedTextureCache == nullptr)
        s_pSharedTextureCache = new SGTextureCache();
    return s_pSharedTextureCache;
}

void SGTextureCache::purgeSharedTextureCache()
{
    sgReleaseShared(s_pSharedTextureCache);
}

namespace
{
// The decoder format of a PNG, JPEG or TIFF path (by its extension in any case); kFmtUnKnown for any other.
int ImageFormat(const std::string& strLowerPath)
{
    if (sgContains(strLowerPath, ".png"))
        return SGImage::kFmtPng;
    if (sgContains(strLowerPath, ".jpg") || sgContains(strLowerPath, ".jpeg"))
        return SGImage::kFmtJpg;
    if (sgContains(strLowerPath, ".tif") || sgContains(strLowerPath, ".tiff"))
        return SGImage::kFmtTiff;
    return SGImage::kFmtUnKnown;
}

// Images are decoded a few at a time: more workers than that would only contend with the renderer's own threads.
unsigned int DecodeWorkers()
{
    return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}

// Files decoded ahead held decoded (or in decoding) at once: one for the main thread to find ready and one under
// way. A whole list of large sheets decoded at once held them all in memory beside their textures.
constexpr unsigned int kHeldAhead = 2;
} // namespace

SGImageDecodeQueue& SGTextureCache::decoder()
{
    if (m_pDecoder == nullptr)
        m_pDecoder = std::make_unique<SGImageDecodeQueue>(DecodeWorkers(), kHeldAhead);
    return *m_pDecoder;
}

SGTexture2D* SGTextureCache::makeTexture(SGImage* pImage, const std::string& strFullPath)
{
    auto* pTexture = new SGTexture2D();
    // A texture that cannot be made has already released itself.
    if (!pTexture->initWithImage(pImage))
        return nullptr;
    m_pTextures->setObject(pTexture, strFullPath);
    pTexture->release();
    return pTexture;
}

SGTexture2D* SGTextureCache::addImage(const char* path)
{
    SGAssert(path != NULL);
    const std::string strFullPath = SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    if (auto* pCached = static_cast<SGTexture2D*>(m_pTextures->objectForKey(strFullPath)))
        return pCached;
    const std::string strLower = sgLowerCase(path);
    if (sgContains(strLower, ".pvr"))
        return loadPVRImage(strFullPath.c_str(), strFullPath.c_str());
    // A file the workers could not read or decode is read again here, to be refused with the usual lines.
    SGImage* pImage = m_pDecoder ? m_pDecoder->take(strFullPath) : nullptr;
    bool bReadFailed = false;
    if (pImage == nullptr)
        pImage = readImage(strFullPath, ImageFormat(strLower), bReadFailed);
    if (pImage == nullptr)
        return nullptr;
    SGTexture2D* pTexture = makeTexture(pImage, strFullPath);
    pImage->release();
    return pTexture;
}

SGImage* SGTextureCache::readImage(const std::string& strFullPath, int nFormat, bool& bReadFailed)
{
    std::vector<unsigned char> data;
    bReadFailed = !SGFileUtils::readFile(strFullPath.c_str(), data);
    if (bReadFailed)
    {
        SGFileUtils::reportReadFailure(strFullPath.c_str());
        return nullptr;
    }
    auto* pImage = new SGImage();
    if (pImage->initWithImageData(data.data(), static_cast<int>(data.size()), nFormat, 0, 0, 8))
        return pImage;
    pImage->release();
    return nullptr;
}

void SGTextureCache::decodeAhead(const char* path)
{
    if (path == nullptr || ImageFormat(sgLowerCase(path)) == SGImage::kFmtUnKnown)
        return;
    const std::string strFullPath = SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    if (m_pTextures->objectForKey(strFullPath) != nullptr)
        return;
    decoder().add(strFullPath);
}

void SGTextureCache::dropDecodeAhead(const char* path)
{
    if (path != nullptr && m_pDecoder != nullptr)
        m_pDecoder->drop(SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(path));
}

SGTexture2D* SGTextureCache::addPVRImage(const char* path)
{
    SGAssert(path != NULL);
    if (auto* pCached = static_cast<SGTexture2D*>(m_pTextures->objectForKey(path)))
        return pCached;
    return loadPVRImage(SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(path), path);
}

SGTexture2D* SGTextureCache::loadPVRImage(const char* szFullPath, const char* szKey)
{
    SGTexture2D* pTexture = new SGTexture2D();
    if (!pTexture->initWithPVRFile(szFullPath))
    {
        pTexture->release();
        return nullptr;
    }
    m_pTextures->setObject(pTexture, szKey);
    pTexture->autorelease();
    return pTexture;
}

void SGTextureCache::addImageAsync(const char* path, SGObject* target, SEL_CallFuncO selector)
{
    SGAssert(path != NULL);
    const std::string strFullPath = SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    if (SGObject* pCached = m_pTextures->objectForKey(strFullPath))
    {
        if (target && selector)
            (target->*selector)(pCached);
        return;
    }
    if (m_nAsyncRefCount == 0)
        SGDirector::sharedDirector()->getScheduler()->scheduleSelector(
            SG_SCHEDULE_SELECTOR(SGTextureCache::addImageAsyncCallBack), this, 0, false);
    ++m_nAsyncRefCount;
    SG_SAFE_RETAIN(target);
    // A file of no format the workers decode is not given to them: its turn calls back with nothing.
    const uint64_t nTicket = IsLoaderFormat(strFullPath) ? decoder().request(strFullPath) : 0;
    m_asyncRequests.push_back({strFullPath, target, selector, nTicket});
}

void SGTextureCache::addImageAsyncCallBack(float)
{
    if (m_asyncRequests.empty())
        return;
    SGImage* pImage = nullptr;
    // The oldest request goes first: the later ones wait for it, however far their workers are.
    if (m_asyncRequests.front().nTicket != 0 && !m_pDecoder->collect(m_asyncRequests.front().nTicket, pImage))
        return;
    const AsyncRequest request = m_asyncRequests.front();
    m_asyncRequests.pop_front();
    const std::string& strPath = request.strFilename;
    auto* pTexture = static_cast<SGTexture2D*>(m_pTextures->objectForKey(strPath));
    bool bReadFailed = false;
    if (pTexture == nullptr && request.nTicket != 0)
    {
        // A file the worker could not read or decode is read again at its turn, to be refused with the usual lines.
        if (pImage == nullptr)
            pImage = readImage(strPath, SGImage::kFmtUnKnown, bReadFailed);
        if (pImage)
            pTexture = makeTexture(pImage, strPath);
    }
    if (pTexture == nullptr && !bReadFailed)
        SGLog("SGTextureCache::addImageAsync(): no texture from %s", strPath.c_str());
    if (request.pTarget && request.pfnSelector)
        (request.pTarget->*request.pfnSelector)(pTexture);
    SG_SAFE_RELEASE(request.pTarget);
    SG_SAFE_RELEASE(pImage);
    if (--m_nAsyncRefCount == 0)
        SGDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            SG_SCHEDULE_SELECTOR(SGTextureCache::addImageAsyncCallBack), this);
}

void SGTextureCache::waitForAsyncLoads()
{
    if (m_pDecoder)
        m_pDecoder->waitUntilIdle();
}

SGTexture2D* SGTextureCache::textureForKey(const char* key)
{
    if (key == nullptr)
        return nullptr;
    return static_cast<SGTexture2D*>(
        m_pTextures->objectForKey(SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(key)));
}

void SGTextureCache::removeTextureForKey(const char* key)
{
    if (key == nullptr)
        return;
    m_pTextures->removeObjectForKey(SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(key));
}

void SGTextureCache::removeAllTextures()
{
    m_pTextures->removeAllObjects();
}

unsigned long SGTextureCache::dumpCachedTextureInfo()
{
    unsigned long nTotalBytes = 0;
    SGDICT_FOREACH(m_pTextures, pElement)
    {
        auto* pTexture = static_cast<SGTexture2D*>(pElement->getObject());
        nTotalBytes += static_cast<unsigned long>(pTexture->bitsPerPixelForFormat()) * pTexture->getPixelsWide() *
                       pTexture->getPixelsHigh() / 8;
    }
    return nTotalBytes;
}
} // namespace sg2d
