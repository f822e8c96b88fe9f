#include "classes/client/system/resources/CEffectResource.h"

#include "classes/client/system/resources/CResourceMgr.h"

CEffectResource::TDescriptionLoader CEffectResource::ms_descriptionLoader;

void CEffectResource::CollectChildren()
{
    if (CResource* pSheet = CResourceMgr::Get().GetResource(GetName() + ".plist", kAtlas))
        m_children.push_back(pSheet);
}

bool CEffectResource::Load(bool bAsync)
{
    const bool bSheets = CResourcesContainer::Load(bAsync);
    if (bAsync || !ms_descriptionLoader)
        return bSheets;
    return ms_descriptionLoader(GetName()) && bSheets;
}

void CEffectResource::SetDescriptionLoader(TDescriptionLoader loader)
{
    ms_descriptionLoader = std::move(loader);
}
