/*
 * Pairs an animation description with its sheet: the effect "fx/hit" takes the atlas
 * "fx/hit.plist" as its child.
 */
#include "classes/client/system/resources/CEffectResource.h"

#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/system/resources/CResourceMgr.h"

void CEffectResource::CollectChildren()
{
    if (CResource* pSheet = CResourceMgr::Get().GetResource(GetName() + ".plist", kAtlas))
        m_children.push_back(pSheet);
}

bool CEffectResource::Load(bool bAsync)
{
    const bool bSheets = CResourcesContainer::Load(bAsync);
    if (bAsync)
        return bSheets;
    // The description comes first in the expression, so it is tried even when the sheet failed.
    return SWFLoader::GetOrLoad(GetName().c_str())->IsLoaded() && bSheets;
}
