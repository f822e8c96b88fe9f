/*
 * Keeps the state that assets share: kind, name, use count and loaded flag. LoadNow and
 * UnloadIfUnused drive the subclass's Load and Unload and keep the flag in step, so a subclass
 * need not set it on a direct load.
 */
#include "classes/client/system/resources/CResource.h"

#include "KeloFramework/classes/core/KeloLog.h"

bool CResource::Init(int nType, const std::string& strName)
{
    // Virtual, so a subclass can drop its own data before the new name is stored.
    Reset();
    m_nUseCount = 0;
    m_nType = nType;
    m_strName = strName;
    m_bInitialised = true;
    return true;
}

void CResource::Reset()
{
    m_bInitialised = false;
}

void CResource::OnLoaded(sg2d::SGObject* pLoaded)
{
    if (pLoaded == nullptr)
    {
        g_pLogFunc("ERROR", "CResource: cannot load %s %s", TypeName(m_nType), m_strName.c_str());
        return;
    }
    m_bLoaded = true;
}

void CResource::AddRef()
{
    ++m_nUseCount;
}

void CResource::ReleaseRef()
{
    // Surplus releases stop at zero: a negative count would be nonzero and keep the resource from
    // being unloaded.
    if (m_nUseCount > 0)
        --m_nUseCount;
}

bool CResource::LoadNow()
{
    if (m_bLoaded && m_nUseCount != 0)
        return false;
    // Cleared first so that a failed reload leaves the resource unloaded; one that is loaded but
    // not held is loaded again.
    m_bLoaded = false;
    if (Load(false))
    {
        m_bLoaded = true;
        return true;
    }
    g_pLogFunc("ERROR", "CResource: cannot load %s %s", TypeName(m_nType), m_strName.c_str());
    return false;
}

void CResource::UnloadIfUnused()
{
    if (!m_bLoaded || m_nUseCount != 0)
        return;
    Unload();
    m_bLoaded = false;
}

const char* CResource::TypeName(int nType)
{
    static const char* const s_names[kTypeCount] = {"image", "atlas", "animation", "effect", "font", "sound", "layout"};
    return nType >= 0 && nType < kTypeCount ? s_names[nType] : "unknown";
}
