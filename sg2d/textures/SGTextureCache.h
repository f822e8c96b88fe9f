#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace sg2d
{
class SGDictionary;
class SGImage;
class SGImageDecodeQueue;
class SGTexture2D;

// The one place where image files become textures, each kept under its file's full path so that it is decoded and
// uploaded once. Loads synchronously, or asynchronously: image workers decode files and the main thread makes at
// most one texture per frame from them, in the order they were asked for, then calls the requester back. The same
// workers decode the files of a coming synchronous load ahead of it.
class SGTextureCache : public SGObject
{
public:
    SGTextureCache();
    ~SGTextureCache() override;

    static SGTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    // The texture of an image file (PNG, JPEG, TIFF or PVR), borrowed; null when it cannot be made.
    SGTexture2D* addImage(const char* path);
    // Starts decoding a PNG, JPEG or TIFF file on a worker thread, so that a later addImage of it only makes the
    // texture. A file whose texture is cached, or that is no such image, is left alone. Only a few files are held
    // decoded ahead at once: the rest wait their turn, in the order they were asked for.
    void decodeAhead(const char* path);
    // Lets go of a file's decoding ahead that no addImage took.
    void dropDecodeAhead(const char* path);
    // A PVR file's texture, cached under the path as passed.
    SGTexture2D* addPVRImage(const char* path);
    // Calls the selector on the target with the texture (null when the file cannot become one) in a later frame,
    // or at once when the texture is cached. The target is retained until then.
    void addImageAsync(const char* path, SGObject* target, SEL_CallFuncO selector);
    // The per-frame step of asynchronous loading, scheduled while requests are pending.
    void addImageAsyncCallBack(float dt);

    // The texture cached under the path's full path, or null.
    SGTexture2D* textureForKey(const char* key);
    void removeTextureForKey(const char* key);
    void removeAllTextures();
    // Walks the cache adding up each texture's memory (nothing is printed); returns the total in bytes.
    unsigned long dumpCachedTextureInfo();

    // Requests not yet called back.
    int getPendingAsyncCount() const { return m_nAsyncRefCount; }
    // Blocks until the workers have decoded every asynchronous request (results still wait for frames) and the files
    // decoded ahead as far as the number held ahead allows.
    void waitForAsyncLoads();

private:
    // An asynchronous request waiting for its frame; nTicket is 0 when no worker decodes the file.
    struct AsyncRequest
    {
        std::string strFilename;
        SGObject* pTarget;
        SEL_CallFuncO pfnSelector;
        uint64_t nTicket;
    };

    // The image workers, started with the first file they are given.
    SGImageDecodeQueue& decoder();
    // The texture of a decoded image, cached under the full path; null (the image still the caller's) when none can
    // be made.
    SGTexture2D* makeTexture(SGImage* pImage, const std::string& strFullPath);
    // Loads a PVR file the cache does not hold yet and keeps it under the key.
    SGTexture2D* loadPVRImage(const char* szFullPath, const char* szKey);
    // The file read and decoded on the main thread; null when it cannot be read (a message box, and bReadFailed
    // set) or decoded (a log line).
    static SGImage* readImage(const std::string& strFullPath, int nFormat, bool& bReadFailed);

    SGDictionary* m_pTextures;
    std::unique_ptr<SGImageDecodeQueue> m_pDecoder;
    std::deque<AsyncRequest> m_asyncRequests;
    int m_nAsyncRefCount;
};
} // namespace sg2d
