#pragma once

#include "classes/client/system/resources/CResource.h"

#include <map>
#include <string>

// The registry of loadable assets, one map per kind. Resources live until Shutdown; a requested purge unloads,
// on the next Update, every loaded resource that nobody holds.
class CResourceMgr
{
public:
    CResourceMgr() = default;
    virtual ~CResourceMgr();
    CResourceMgr(const CResourceMgr&) = delete;
    CResourceMgr& operator=(const CResourceMgr&) = delete;

    bool Init();
    // Creates the resource (unloaded) the first time; null for a kind outside 0..6.
    CResource* GetResource(const std::string& strName, int nType);
    CResource* FindResource(const std::string& strName, int nType) const;
    // An existing entry of the same name stays in place.
    bool AddResource(CResource* pResource);
    void RequestPurge() { m_bPurgeRequested = true; }
    bool IsPurgeRequested() const { return m_bPurgeRequested; }
    void Update();
    void Purge();
    void Shutdown();

    const std::string& GetEffectsFolder() const { return m_strEffectsFolder; }
    void SetEffectsFolder(const std::string& strFolder) { m_strEffectsFolder = strFolder; }

    // The manager the owner registered; a process-wide fallback until then.
    static CResourceMgr& Get();
    static void SetInstance(CResourceMgr* pInstance);

private:
    std::string m_strEffectsFolder;
    bool m_bInitialised = false;
    bool m_bPurgeRequested = false;
    std::map<std::string, CResource*> m_resources[CResource::kTypeCount];
    static CResourceMgr* ms_pInstance;
};
