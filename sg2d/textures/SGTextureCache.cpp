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
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace sg2d
{
namespace
{
SGTextureCache* s_pSharedTextureCache = nullptr;
} // namespace

// The loader's queue entries: named (not file-local) types, since the loader's own type holds them.
namespace texture_loading
{
struct AsyncStruct
{
    std::string strFilename;
    SGObject* pTarget;
    SEL_CallFuncO pfnSelector;
};

// A finished request: the decoded image, or null when the loader could not decode one.
struct ImageInfo
{
    AsyncStruct request;
    SGImage* pImage;
    bool bReadFailed;
};
} // namespace texture_loading
using texture_loading::AsyncStruct;
using texture_loading::ImageInfo;

namespace
{

// The loader thread's choice of decoder, on the path as it is: ".Png" is not an image there.
bool LoaderFormat(const std::string& strPath, int& nFormat)
{
    if (sgContains(strPath, ".jpg") || sgContains(strPath, ".jpeg"))
        nFormat = SGImage::kFmtJpg;
    else if (sgContains(strPath, ".png") || sgContains(strPath, ".PNG"))
        nFormat = SGImage::kFmtPng;
    else if (sgContains(strPath, ".tiff") || sgContains(strPath, ".TIFF"))
        nFormat = SGImage::kFmtTiff;
    else
        return false;
    return true;
}
} // namespace

// The loader thread with its two queues. The request queue is filled by the main thread and emptied by the
// loader; the result queue the other way round. Neither lock is held while decoding, and never both at once.
struct SGTextureCache::AsyncLoader
{
    std::mutex requestMutex;
    std::condition_variable requestReady;
    std::condition_variable idle;
    std::deque<AsyncStruct> requests;
    int nBusy = 0;
    bool bQuit = false;
    std::mutex resultMutex;
    std::deque<ImageInfo> results;
    std::thread thread;

    AsyncLoader() : thread([this]() { run(); }) {}

    ~AsyncLoader()
    {
        {
            std::lock_guard<std::mutex> lock(requestMutex);
            bQuit = true;
        }
        requestReady.notify_all();
        thread.join();
        for (const AsyncStruct& request : requests)
            SG_SAFE_RELEASE(request.pTarget);
        for (const ImageInfo& result : results)
        {
            SG_SAFE_RELEASE(result.request.pTarget);
            SG_SAFE_RELEASE(result.pImage);
        }
    }

    void push(const AsyncStruct& request)
    {
        {
            std::lock_guard<std::mutex> lock(requestMutex);
            requests.push_back(request);
        }
        requestReady.notify_one();
    }

    bool popResult(ImageInfo& result)
    {
        std::lock_guard<std::mutex> lock(resultMutex);
        if (results.empty())
            return false;
        result = results.front();
        results.pop_front();
        return true;
    }

    void waitUntilIdle()
    {
        std::unique_lock<std::mutex> lock(requestMutex);
        idle.wait(lock, [this]() { return requests.empty() && nBusy == 0; });
    }

    void run()
    {
        for (;;)
        {
            AsyncStruct request;
            {
                std::unique_lock<std::mutex> lock(requestMutex);
                requestReady.wait(lock, [this]() { return bQuit || !requests.empty(); });
                if (bQuit)
                    return;
                request = requests.front();
                requests.pop_front();
                ++nBusy;
            }
            ImageInfo result = decode(request);
            {
                std::lock_guard<std::mutex> lock(resultMutex);
                results.push_back(result);
            }
            {
                std::lock_guard<std::mutex> lock(requestMutex);
                --nBusy;
            }
            idle.notify_all();
        }
    }

    static ImageInfo decode(const AsyncStruct& request)
    {
        ImageInfo result = {request, nullptr, false};
        int nFormat = SGImage::kFmtUnKnown;
        if (!LoaderFormat(request.strFilename, nFormat))
            return result;
        std::vector<unsigned char> data;
        if (!SGFileUtils::readFile(request.strFilename.c_str(), data))
        {
            result.bReadFailed = true;
            return result;
        }
        SGImage* pImage = new SGImage();
        if (pImage->initWithImageData(data.data(), static_cast<int>(data.size()), nFormat, 0, 0, 8))
            result.pImage = pImage;
        else
            pImage->release();
        return result;
    }
};

SGTextureCache::SGTextureCache() : m_pTextures(new SGDictionary()), m_nAsyncRefCount(0)
{
    SGAssert(s_pSharedTextureCache == NULL);
}

SGTextureCache::~SGTextureCache()
{
    m_pLoader.reset();
    m_pDecodeAhead.reset();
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

// Sheets are decoded a few at a time: more workers than that would only contend with the renderer's own threads.
unsigned int DecodeWorkers()
{
    return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}
} // namespace

SGTexture2D* SGTextureCache::addImage(const char* path)
{
    SGAssert(path != NULL);
    const std::string strFullPath = SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    if (auto* pCached = static_cast<SGTexture2D*>(m_pTextures->objectForKey(strFullPath)))
        return pCached;
    const std::string strLower = sgLowerCase(path);
    if (sgContains(strLower, ".pvr"))
        return loadPVRImage(strFullPath.c_str(), strFullPath.c_str());
    SGImage* pImage = decodeImage(strFullPath, ImageFormat(strLower));
    if (pImage == nullptr)
        return nullptr;
    auto* pTexture = new SGTexture2D();
    // A texture that cannot be made has already released itself.
    if (pTexture->initWithImage(pImage))
    {
        m_pTextures->setObject(pTexture, strFullPath);
        pTexture->release();
    }
    else
        pTexture = nullptr;
    pImage->release();
    return pTexture;
}

SGImage* SGTextureCache::decodeImage(const std::string& strFullPath, int nFormat)
{
    // A file the worker could not read or decode is read again here, to be refused with the usual log lines.
    if (SGImage* pDecoded = m_pDecodeAhead ? m_pDecodeAhead->take(strFullPath) : nullptr)
        return pDecoded;
    unsigned long nSize = 0;
    std::unique_ptr<unsigned char[]> pData(
        SGFileUtils::sharedFileUtils()->getFileData(strFullPath.c_str(), "rb", &nSize));
    auto* pImage = new SGImage();
    if (pData && pImage->initWithImageData(pData.get(), static_cast<int>(nSize), nFormat, 0, 0, 8))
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
    if (m_pDecodeAhead == nullptr)
        m_pDecodeAhead = std::make_unique<SGImageDecodeQueue>(DecodeWorkers());
    m_pDecodeAhead->add(strFullPath);
}

void SGTextureCache::dropDecodeAhead(const char* path)
{
    if (path != nullptr && m_pDecodeAhead != nullptr)
        m_pDecodeAhead->drop(SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(path));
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
    if (m_pLoader == nullptr)
        m_pLoader = std::make_unique<AsyncLoader>();
    if (m_nAsyncRefCount == 0)
        SGDirector::sharedDirector()->getScheduler()->scheduleSelector(
            SG_SCHEDULE_SELECTOR(SGTextureCache::addImageAsyncCallBack), this, 0, false);
    ++m_nAsyncRefCount;
    SG_SAFE_RETAIN(target);
    m_pLoader->push({strFullPath, target, selector});
}

void SGTextureCache::addImageAsyncCallBack(float)
{
    ImageInfo result;
    if (m_pLoader == nullptr || !m_pLoader->popResult(result))
        return;
    const std::string& strPath = result.request.strFilename;
    auto* pTexture = static_cast<SGTexture2D*>(m_pTextures->objectForKey(strPath));
    if (pTexture == nullptr && result.pImage)
    {
        pTexture = new SGTexture2D();
        if (pTexture->initWithImage(result.pImage))
        {
            m_pTextures->setObject(pTexture, strPath);
            pTexture->autorelease();
        }
        else
            pTexture = nullptr;
    }
    if (result.bReadFailed)
        SGFileUtils::reportReadFailure(strPath.c_str());
    else if (pTexture == nullptr)
        SGLog("SGTextureCache::addImageAsync(): no texture from %s", strPath.c_str());
    if (result.request.pTarget && result.request.pfnSelector)
        (result.request.pTarget->*result.request.pfnSelector)(pTexture);
    SG_SAFE_RELEASE(result.request.pTarget);
    SG_SAFE_RELEASE(result.pImage);
    if (--m_nAsyncRefCount == 0)
        SGDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            SG_SCHEDULE_SELECTOR(SGTextureCache::addImageAsyncCallBack), this);
}

void SGTextureCache::waitForAsyncLoads()
{
    if (m_pLoader)
        m_pLoader->waitUntilIdle();
    if (m_pDecodeAhead)
        m_pDecodeAhead->waitUntilIdle();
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
