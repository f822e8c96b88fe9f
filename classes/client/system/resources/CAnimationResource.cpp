/*
 * Gives an animation sheet the sprite manager's animation format, set after the base Init because
 * that stores the image format.
 */
#include "classes/client/system/resources/CAnimationResource.h"

#include "classes/client/system/resources/CSpriteMgr.h"

bool CAnimationResource::Init(int nType, const std::string& strName)
{
    CAtlasResource::Init(nType, strName);
    SetPixelFormat(CSpriteMgr::Get().GetAnimationFormat());
    return IsInitialised();
}
