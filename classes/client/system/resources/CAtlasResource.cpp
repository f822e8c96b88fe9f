/*
 * Loads a sprite sheet through the sprite manager and registers its frames once the texture
 * arrives. The texture's path comes from the sheet's description, which GetPath reads on the first
 * question and then keeps. Load, Unload and DropLoadAhead each forget the kept path, so the next
 * question reads the file again.
 */
#include "classes/client/system/resources/CAtlasResource.h"

#include "classes/client/system/resources/CSpriteMgr.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"

using namespace sg2d;

void CAtlasResource::OnLoaded(SGObject* pLoaded)
{
    CImageResource::OnLoaded(pLoaded);
    // A null or non-texture object fails the cast, so a failed load adds no frames.
    if (auto* pTexture = dynamic_cast<SGTexture2D*>(pLoaded))
        SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(GetName().c_str(), pTexture);
}

bool CAtlasResource::Load(bool bAsync)
{
    const bool bLoaded = CSpriteMgr::Get().LoadSheet(this, bAsync);
    m_bPathRead = false;
    return bLoaded;
}

void CAtlasResource::DropLoadAhead()
{
    CImageResource::DropLoadAhead();
    m_bPathRead = false;
}

void CAtlasResource::Unload()
{
    CSpriteMgr::Get().UnloadSheet(this);
    m_bPathRead = false;
}

std::string CAtlasResource::GetPath()
{
    if (!m_bPathRead)
    {
        m_strPath = ReadPath();
        // Set even when the path came back empty, so a description without a texture name is not
        // read again either.
        m_bPathRead = true;
    }
    return m_strPath;
}

std::string CAtlasResource::ReadPath() const
{
    SGFileUtils* pFiles = SGFileUtils::sharedFileUtils();
    const std::string strFull = pFiles->fullPathFromRelativePath(GetName().c_str());
    SGDictionary* pSheet = pFiles->createSGDictionaryWithContentsOfFile(strFull);
    std::string strTexture;
    if (auto* pMetadata = dynamic_cast<SGDictionary*>(pSheet->objectForKey("metadata")))
    {
        if (auto* pName = dynamic_cast<SGString*>(pMetadata->objectForKey("textureFileName")))
            strTexture = pName->getCString();
    }
    // The name was copied into strTexture above, so the dictionary that holds it can go.
    pSheet->release();
    if (strTexture.empty())
        return strTexture;
    return pFiles->fullPathFromRelativeFile(strTexture.c_str(), strFull.c_str());
}
