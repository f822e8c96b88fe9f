/*
 * Loading hands the resource's name to the sound manager and fails only without one.
 */
#include "classes/client/system/resources/CSoundResource.h"

#include "classes/client/system/CSoundMgr.h"

bool CSoundResource::Load(bool)
{
    CSoundMgr* pSound = CSoundMgr::GetInstance();
    if (pSound == nullptr)
        return false;
    pSound->PreloadEffect(GetName());
    return true;
}
