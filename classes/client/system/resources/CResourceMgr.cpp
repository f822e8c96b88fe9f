/*
 * Finds or creates assets by kind and name and owns them until Shutdown. GetResource hands out the
 * same pointer for the same pair, and holders mark their interest through the use count instead of
 * owning it. A purge goes through the maps and unloads what has no users, yet keeps the entries,
 * so pointers stay valid and an asset can be loaded again.
 */
#include "classes/client/system/resources/CResourceMgr.h"

#include "classes/client/system/resources/CAnimationResource.h"
#include "classes/client/system/resources/CEffectResource.h"
#include "classes/client/system/resources/CFontResource.h"
#include "classes/client/system/resources/CSGBResource.h"
#include "classes/client/system/resources/CSoundResource.h"

CResourceMgr* CResourceMgr::ms_pInstance = nullptr;

namespace
{
CResource* NewResource(int nType)
{
    switch (nType)
    {
    case CResource::kImage:
        return new CImageResource();
    case CResource::kAtlas:
        return new CAtlasResource();
    case CResource::kAnimation:
        return new CAnimationResource();
    case CResource::kEffect:
        return new CEffectResource();
    case CResource::kFont:
        return new CFontResource();
    case CResource::kSound:
        return new CSoundResource();
    case CResource::kSGB:
        return new CSGBResource();
    // Null for an unknown kind also keeps GetResource from indexing past the array of maps.
    default:
        return nullptr;
    }
}
} // namespace

CResourceMgr::~CResourceMgr()
{
    Shutdown();
    // A manager that was already replaced must not clear the registration of its successor.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CResourceMgr::Init()
{
    m_bInitialised = true;
    m_bPurgeRequested = false;
    return true;
}

CResource* CResourceMgr::GetResource(const std::string& strName, int nType)
{
    if (CResource* pFound = FindResource(strName, nType))
        return pFound;
    CResource* pResource = NewResource(nType);
    if (pResource == nullptr)
        return nullptr;
    // Registered before Init so that a container's children find their manager entry for it.
    m_resources[nType][strName] = pResource;
    // For an effect this enters GetResource again, to get its sheet.
    pResource->Init(nType, strName);
    return pResource;
}

CResource* CResourceMgr::FindResource(const std::string& strName, int nType) const
{
    if (nType < 0 || nType >= CResource::kTypeCount)
        return nullptr;
    const auto it = m_resources[nType].find(strName);
    return it == m_resources[nType].end() ? nullptr : it->second;
}

bool CResourceMgr::AddResource(CResource* pResource)
{
    if (pResource == nullptr || pResource->GetType() < 0 || pResource->GetType() >= CResource::kTypeCount)
        return false;
    m_resources[pResource->GetType()].emplace(pResource->GetName(), pResource);
    return true;
}

void CResourceMgr::Update()
{
    // The purge waits for this call, so a resource released and taken again in between stays
    // loaded.
    if (m_bPurgeRequested)
        Purge();
}

void CResourceMgr::Purge()
{
    for (auto& resources : m_resources)
    {
        for (auto& entry : resources)
            entry.second->UnloadIfUnused();
    }
    m_bPurgeRequested = false;
}

void CResourceMgr::Shutdown()
{
    for (auto& resources : m_resources)
    {
        // Deleted whatever the use count, so a list that holds resources must be stopped before
        // this: its release would touch deleted objects.
        for (auto& entry : resources)
            delete entry.second;
        resources.clear();
    }
    m_bInitialised = false;
}

CResourceMgr& CResourceMgr::Get()
{
    // The fallback has its own maps; what was created in it does not move to an instance
    // registered later.
    static CResourceMgr s_fallback;
    return ms_pInstance != nullptr ? *ms_pInstance : s_fallback;
}

void CResourceMgr::SetInstance(CResourceMgr* pInstance)
{
    ms_pInstance = pInstance;
}
