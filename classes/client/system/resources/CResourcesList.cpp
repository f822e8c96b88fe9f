/*
 * Holds a scene's resources and loads them step by step. Adding takes a reference at once,
 * LoadNext then moves an index through the entries, and ReleaseAll gives the references back and
 * asks the manager for a purge. The index counts entries passed, loaded or failed, so progress
 * reaches 100 either way.
 */
#include "classes/client/system/resources/CResourcesList.h"

#include "classes/client/system/resources/CImageResource.h"
#include "classes/client/system/resources/CResourceMgr.h"

CResourcesList::~CResourcesList()
{
    if (m_bRunning)
        ReleaseAll();
}

bool CResourcesList::Start()
{
    if (m_bRunning)
        ReleaseAll();
    m_nIndex = 0;
    m_bRunning = true;
    return true;
}

void CResourcesList::Stop()
{
    if (!m_bRunning)
        return;
    ReleaseAll();
    m_bRunning = false;
}

CResource* CResourcesList::Add(const char* szName, int nType)
{
    CResource* pResource = CResourceMgr::Get().GetResource(szName != nullptr ? szName : "", nType);
    if (pResource == nullptr)
        return nullptr;
    pResource->AddRef();
    m_entries.push_back(pResource);
    return pResource;
}

void CResourcesList::AddLayout(const char* szPath)
{
    Add(szPath, CResource::kSGB);
}

void CResourcesList::AddImage(const char* szName, int nPixelFormat)
{
    // The format is set after GetResource, whose Init stores the default one for a new image.
    if (auto* pImage = static_cast<CImageResource*>(Add(szName, CResource::kImage)))
        pImage->SetPixelFormat(nPixelFormat);
}

void CResourcesList::AddAtlas(const char* szName, int nPixelFormat)
{
    if (auto* pAtlas = static_cast<CImageResource*>(Add(szName, CResource::kAtlas)))
        pAtlas->SetPixelFormat(nPixelFormat);
}

void CResourcesList::AddEffect(const char* szName)
{
    Add(szName, CResource::kEffect);
}

int CResourcesList::LoadNext()
{
    const int nCount = static_cast<int>(m_entries.size());
    // Runs once until ReleaseAll: an entry added after the first call is loaded in its turn,
    // without an early start.
    if (!m_bLoadingAhead)
    {
        m_bLoadingAhead = true;
        for (int i = m_nIndex; i < nCount; ++i)
            m_entries[i]->LoadAhead();
    }
    while (m_nIndex < nCount && m_entries[m_nIndex]->IsLoaded())
        ++m_nIndex;
    if (m_nIndex >= nCount)
        return m_nIndex;
    const bool bLoaded = m_entries[m_nIndex]->LoadNow();
    ++m_nIndex;
    return bLoaded ? m_nIndex : -1;
}

bool CResourcesList::LoadAll()
{
    bool bAll = true;
    // LoadNext stands first so that it still runs after a failure; each call moves the index on,
    // which ends the loop.
    while (m_nIndex < static_cast<int>(m_entries.size()))
        bAll = LoadNext() >= 0 && bAll;
    return bAll;
}

int CResourcesList::GetPercent() const
{
    if (m_entries.empty())
        return 100;
    // One of three entries passed gives 1 * 100 / 3 = 33; the empty list has returned above, so
    // the divisor is not zero.
    return static_cast<int>(static_cast<unsigned>(m_nIndex) * 100u / static_cast<unsigned>(m_entries.size()));
}

bool CResourcesList::IsComplete() const
{
    // An index at the end counts as complete even when entries failed; the loop below covers
    // entries loaded elsewhere before the index got to them.
    if (m_entries.empty() || m_nIndex == static_cast<int>(m_entries.size()))
        return true;
    for (const CResource* pResource : m_entries)
    {
        if (!pResource->IsLoaded())
            return false;
    }
    return true;
}

void CResourcesList::ReleaseAll()
{
    if (m_bLoadingAhead)
    {
        // Entries before the index were found loaded or have been tried, so only the rest are
        // asked to drop their early work.
        for (size_t i = static_cast<size_t>(m_nIndex); i < m_entries.size(); ++i)
            m_entries[i]->DropLoadAhead();
    }
    for (CResource* pResource : m_entries)
        pResource->ReleaseRef();
    m_entries.clear();
    m_nIndex = 0;
    m_bLoadingAhead = false;
    CResourceMgr::Get().RequestPurge();
}
