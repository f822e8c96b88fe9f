#pragma once

#include "KeloFramework/classes/server/CKeloServer.h"

#include <filesystem>
#include <functional>
#include <memory>

class CGameContentMgr;
class CGameDataMgr;
class CGameSession;
class CKeloKeyValueStore;
class CKeloUserDefaults;

// The base of the game service: it owns the player's two stores (the user defaults and the enciphered "GameData.dat")
// and, while started, the server interface, the game session, the content manager and the data manager.
class CGameControllerBase
{
public:
    // Makes the back end a start asks for; unset, the server interface picks the default one of the server type.
    using BackEndMaker = std::function<std::unique_ptr<KeloServer::CKeloServer>(
        const KeloServer::CKeloServer::SStartupInfo&)>;

    CGameControllerBase() = default;
    virtual ~CGameControllerBase();
    CGameControllerBase(const CGameControllerBase&) = delete;
    CGameControllerBase& operator=(const CGameControllerBase&) = delete;

    virtual bool Init();
    virtual int Shutdown();
    virtual bool Start(const KeloServer::CKeloServer::SStartupInfo& info);
    virtual int Stop();

    static void SetBackEndMaker(BackEndMaker maker);
    // The folder holding the bundle's "common/", where the content manager reads the design files.
    static void SetBundleDir(const std::filesystem::path& bundleDir);

    bool IsInitialised() const { return m_bInitialised; }
    bool IsStarted() const { return m_bStarted; }
    CGameContentMgr* GetContentMgr() const { return m_pContentMgr; }
    CGameDataMgr* GetDataMgr() const { return m_pDataMgr; }
    CGameSession* GetSession() const { return m_pSession; }
    CKeloUserDefaults* GetUserDefaults() const { return m_pUserDefaults; }
    CKeloKeyValueStore* GetKeyValueStore() const { return m_pKeyValueStore; }

protected:
    // The stores the controller opens; tests may hand in their own.
    virtual CKeloUserDefaults* CreateUserDefaults();
    virtual CKeloKeyValueStore* CreateKeyValueStore(const char* szFileName);

private:
    // Moves the login and cache keys an older client kept in the user defaults into the store.
    void MoveOldKeys();
    [[nodiscard]] bool StartServer(const KeloServer::CKeloServer::SStartupInfo& info);

    CGameContentMgr* m_pContentMgr = nullptr;
    CGameDataMgr* m_pDataMgr = nullptr;
    CGameSession* m_pSession = nullptr;
    CKeloUserDefaults* m_pUserDefaults = nullptr;
    CKeloKeyValueStore* m_pKeyValueStore = nullptr;
    bool m_bInitialised = false;
    bool m_bStarted = false;
};
