/*
 * Treats a group of resources as one: a reference on the container is also a reference on each
 * child, so a purge leaves the children loaded while the container is held.
 */
#include "classes/client/system/resources/CResourcesContainer.h"

bool CResourcesContainer::Init(int nType, const std::string& strName)
{
    m_children.clear();
    if (CResource::Init(nType, strName))
        CollectChildren();
    return IsInitialised();
}

void CResourcesContainer::AddRef()
{
    CResource::AddRef();
    for (CResource* pChild : m_children)
        pChild->AddRef();
}

void CResourcesContainer::ReleaseRef()
{
    CResource::ReleaseRef();
    for (CResource* pChild : m_children)
        pChild->ReleaseRef();
}

bool CResourcesContainer::Load(bool)
{
    bool bAll = true;
    for (CResource* pChild : m_children)
    {
        // LoadNow answers false for a child that is loaded and held, so such a child is skipped
        // instead of counted as a failure.
        if (!pChild->IsLoaded() || pChild->GetUseCount() == 0)
            bAll = pChild->LoadNow() && bAll;
    }
    return bAll;
}

void CResourcesContainer::Unload()
{
    // A child with other holders stays loaded.
    for (CResource* pChild : m_children)
        pChild->UnloadIfUnused();
}
