#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/IStorableObject.h"
#include "classes/common/IGameWorldList.h"

#include <cstdint>
#include <string>
#include <vector>

class CKeloStorageMgr;

// The game's worlds (universes) as the shared "serversConfig" entity lists them, with each world's count of active
// players, which the client refreshes for its own world at most once per configured interval.
class CServersConfig : public IStorableObject, public IGameWorldList
{
public:
    struct SServerInfo
    {
        std::string id;
        int language = 0;
        int activeUsers = 0;
        int priority = 0;
        int updatedAt = 0;
        bool hidden = false;
        int newId = 0;
        std::string newURL;
    };

    CServersConfig() = default;
    ~CServersConfig() override;
    CServersConfig(const CServersConfig&) = delete;
    CServersConfig& operator=(const CServersConfig&) = delete;

    static CServersConfig* GetInstance() { return ms_pInstance; }
    // Also answers the game library's listed-world check (null: neither).
    static void SetInstance(CServersConfig* pInstance);
    // The owner's storage manager (not owned).
    void SetStorageMgr(CKeloStorageMgr* pStorageMgr) { m_pStorageMgr = pStorageMgr; }

    virtual bool Init();
    virtual void Release();
    bool IsOk() const { return m_bOk; }

    // The shared failed result while a load (or a refresh) is pending.
    CKeloLatentResult* LoadServersConfig();
    CKeloLatentResult* RefreshActiveUsers(const std::string& strUniverse);
    // The first record of that id, or null.
    SServerInfo* FindServer(const std::string& strId);
    bool IsWorldListed(const std::string& strUniverse) override { return FindServer(strUniverse) != nullptr; }

    // The count query of the world's players whose main record was saved after the given server time.
    static std::string MakeActiveUsersQuery(const std::string& strUniverse, int64_t nSince);

    const char* GetStorageKey() const override { return "serverConfig"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using IStorableObject::LoadFromSnapshot;

    std::vector<SServerInfo> m_servers;

private:
    // Arms the result for a request; false (with the shared failed result in pShared) while one is pending.
    static bool StartRequest(CKeloLatentResult& result, CKeloLatentResult*& pShared);
    void OnLoaded(CKeloLatentResult* pResult);
    void OnCounted(CKeloLatentResult* pResult);
    void OnSaved(CKeloLatentResult* pResult);

    bool m_bOk = false;
    CKeloLatentResult m_loadResult;
    CKeloLatentResult m_refreshResult;
    CKeloStorageMgr* m_pStorageMgr = nullptr;
    static CServersConfig* ms_pInstance;
};
