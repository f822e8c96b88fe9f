/*
 * Passes resources on to the engine's shared texture and sprite frame caches, which hold what is
 * loaded; the manager itself keeps only pixel formats and the registered instance. A sheet takes
 * the same texture path as an image and deals with its frames besides. Textures are keyed by the
 * resource's path and frames by its name, so loading and unloading must see the same two strings.
 * A resource with an empty path never reaches the texture cache.
 */
#include "classes/client/system/resources/CSpriteMgr.h"

#include "classes/client/system/resources/CAtlasResource.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

using namespace sg2d;

CSpriteMgr* CSpriteMgr::ms_pInstance = nullptr;

CSpriteMgr::~CSpriteMgr()
{
    // A manager that SetInstance has already replaced must not clear its successor's registration.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CSpriteMgr::Init()
{
    m_bInitialised = true;
    m_nImageFormat = 0;
    m_nAnimationFormat = 6;
    m_nFontFormat = 6;
    SGTexture2D::PVRImagesHavePremultipliedAlpha(true);
    return true;
}

bool CSpriteMgr::LoadTexture(CImageResource* pResource, bool bAsync)
{
    const std::string strPath = pResource->GetPath();
    if (strPath.empty())
        return false;
    // The default format is shared engine state, so it is set just for this call. What is put back
    // is the manager's image format, not whatever stood before.
    SGTexture2D::setDefaultAlphaPixelFormat(static_cast<SGTexture2DPixelFormat>(pResource->GetPixelFormat()));
    bool bLoaded = true;
    // With bAsync, true means no more than queued: the outcome goes to the resource's OnLoaded.
    if (bAsync)
        SGTextureCache::sharedTextureCache()->addImageAsync(strPath.c_str(), pResource,
                                                            SG_CALLFUNCO_SELECTOR(CResource::OnLoaded));
    else
        bLoaded = SGTextureCache::sharedTextureCache()->addImage(strPath.c_str()) != nullptr;
    // A decoding ahead that the load did not take (the texture was cached, or is loaded apart) is not kept.
    SGTextureCache::sharedTextureCache()->dropDecodeAhead(strPath.c_str());
    SGTexture2D::setDefaultAlphaPixelFormat(static_cast<SGTexture2DPixelFormat>(m_nImageFormat));
    return bLoaded;
}

void CSpriteMgr::DecodeAhead(CImageResource* pResource)
{
    const std::string strPath = pResource->GetPath();
    if (!strPath.empty())
        SGTextureCache::sharedTextureCache()->decodeAhead(strPath.c_str());
}

void CSpriteMgr::DropDecodeAhead(CImageResource* pResource)
{
    const std::string strPath = pResource->GetPath();
    if (!strPath.empty())
        SGTextureCache::sharedTextureCache()->dropDecodeAhead(strPath.c_str());
}

bool CSpriteMgr::UnloadTexture(CImageResource* pResource)
{
    const std::string strPath = pResource->GetPath();
    if (!strPath.empty())
        SGTextureCache::sharedTextureCache()->removeTextureForKey(strPath.c_str());
    return true;
}

bool CSpriteMgr::LoadSheet(CAtlasResource* pResource, bool bAsync)
{
    if (!LoadTexture(pResource, bAsync))
        return false;
    // A queued texture may not be there yet, so with bAsync no frames are added here.
    if (!bAsync)
        SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(pResource->GetName().c_str());
    return true;
}

bool CSpriteMgr::UnloadSheet(CAtlasResource* pResource)
{
    SGSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(pResource->GetName().c_str());
    return UnloadTexture(pResource);
}

CSpriteMgr& CSpriteMgr::Get()
{
    // The fallback's formats hold without Init, since the member defaults 0, 6 and 6 are what Init
    // sets.
    static CSpriteMgr s_fallback;
    return ms_pInstance != nullptr ? *ms_pInstance : s_fallback;
}

void CSpriteMgr::SetInstance(CSpriteMgr* pInstance)
{
    ms_pInstance = pInstance;
}
