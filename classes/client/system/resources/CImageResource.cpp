/*
 * Passes an image's load, early decoding and unload to the sprite manager. A subclass changes
 * which file is loaded by overriding GetPath, and the format by calling SetPixelFormat after this
 * Init.
 */
#include "classes/client/system/resources/CImageResource.h"

#include "classes/client/system/resources/CSpriteMgr.h"

bool CImageResource::Init(int nType, const std::string& strName)
{
    CResource::Init(nType, strName);
    m_nPixelFormat = CSpriteMgr::Get().GetImageFormat();
    return IsInitialised();
}

bool CImageResource::Load(bool bAsync)
{
    return CSpriteMgr::Get().LoadTexture(this, bAsync);
}

void CImageResource::LoadAhead()
{
    // A loaded image has nothing left to decode.
    if (!IsLoaded())
        CSpriteMgr::Get().DecodeAhead(this);
}

void CImageResource::DropLoadAhead()
{
    CSpriteMgr::Get().DropDecodeAhead(this);
}

void CImageResource::Unload()
{
    CSpriteMgr::Get().UnloadTexture(this);
}

std::string CImageResource::GetPath()
{
    return GetName();
}
