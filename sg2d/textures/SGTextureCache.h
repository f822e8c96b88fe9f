#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <memory>
#include <string>

namespace sg2d
{
class SGDictionary;
class SGImage;
class SGImageDecodeQueue;
class SGTexture2D;

// The one place where image files become textures, each kept under its file's full path so that it is decoded and
// uploaded once. Loads synchronously, or asynchronously: a loader thread decodes files and the main thread makes
// at most one texture per frame from them, then calls the requester back.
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
    // texture. A file whose texture is cached, or that is no such image, is left alone.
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
    // Blocks until the loader thread has finished every request handed to it (results still wait for frames) and
    // every file decoded ahead is decoded.
    void waitForAsyncLoads();

private:
    struct AsyncLoader;
    // Loads a PVR file the cache does not hold yet and keeps it under the key.
    SGTexture2D* loadPVRImage(const char* szFullPath, const char* szKey);
    // The decoded image of a file decoded ahead, or of the file read and decoded here; null (logged) when it
    // cannot be read or decoded.
    SGImage* decodeImage(const std::string& strFullPath, int nFormat);

    SGDictionary* m_pTextures;
    std::unique_ptr<AsyncLoader> m_pLoader;
    std::unique_ptr<SGImageDecodeQueue> m_pDecodeAhead;
    int m_nAsyncRefCount;
};
} // namespace sg2d
