#pragma once

#include "BrevCore/brevcore/BrevCore.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "KeloFramework/classes/server/CKeloServer.h"

#include <functional>
#include <memory>

class CGameContentMgr;
class CGameDataMgr;
class CGameSession;
class CKeloKeyValueStore;
class CKeloUserDefaults;

// The base of the game service: the client's two stores (the platform user defaults and the key-value store
// "GameData.dat"), opened once at start-up, and the server interface with the session, content and data managers,
// brought up by Start on a chosen back end. The system manager drives the game service through the operations
// after Stop, which do nothing here.
class CGameControllerBase
{
public:
    // Makes the back end a start asks for; unset, the REST back end with the transport settings or the offline one.
    using BackEndMaker =
        std::function<std::unique_ptr<KeloServer::CKeloServer>(const KeloServer::CKeloServer::SStartupInfo&)>;

    static constexpr const char* kStoreFile = "GameData.dat";
    // The user-defaults keys an older client kept there, moved into the store on the first run of this one.
    static constexpr const char* kMovedKeys[] = {"alwaysLoginPopup",
                                                 "authID",
                                                 "authIDSuccess",
                                                 "authType",
                                                 "authTypeSuccess",
                                                 "hashedPassword",
                                                 "hashedPasswordSuccess",
                                                 "inbox",
                                                 "lastMailUser",
                                                 "lastUserID",
                                                 "mainData",
                                                 "rankingJson",
                                                 "readEmails",
                                                 "serverAppID",
                                                 "sessionToken"};

    CGameControllerBase();
    virtual ~CGameControllerBase();
    CGameControllerBase(const CGameControllerBase&) = delete;
    CGameControllerBase& operator=(const CGameControllerBase&) = delete;

    // Opens the stores and moves an older client's keys; false when a store cannot be had.
    virtual bool Init();
    virtual int Shutdown();
    // Starts the server interface with the back end the record names, then the session and the managers; false
    // (everything stopped again) when the server or the content cannot start.
    virtual bool Start(const KeloServer::CKeloServer::SStartupInfo& info);
    virtual int Stop();

    // What the system manager asks of the game service every frame and at pauses.
    virtual void Update(float fDt) { (void)fDt; }
    virtual void Pause() {}
    virtual void Resume() {}
    virtual bool IsGameLoaded() const { return false; }
    // Null when there is no game to save.
    virtual TKeloLatentResult<bool>* SaveGame(bool bImmediate)
    {
        (void)bImmediate;
        return nullptr;
    }
    // The server clock was set again after a resume: a new session of the game statistics.
    virtual void StartSessionStats() {}

    // How the REST back end reaches its peer (the CA bundle, the longest transfer); the launch sets it from its
    // options before the first start.
    static void SetTransportSettings(const BrevCoreLib::BrevCore::SSettings& settings) { ms_transport = settings; }
    static void SetBackEndMaker(BackEndMaker maker) { ms_backEndMaker = std::move(maker); }
    static const BrevCoreLib::BrevCore::SSettings& GetTransportSettings() { return ms_transport; }

    bool IsInitialised() const { return m_bInitialised; }
    bool IsStarted() const { return m_bStarted; }
    CKeloUserDefaults* GetUserDefaults() const { return m_pUserDefaults.get(); }
    CKeloKeyValueStore* GetKeyValueStore() const { return m_pStore.get(); }
    CGameContentMgr* GetContentMgr() const { return m_pContentMgr.get(); }
    CGameDataMgr* GetDataMgr() const { return m_pDataMgr.get(); }
    CGameSession* GetSession() const { return m_pSession; }
    // True once after Init kept an unreadable store aside, or after StartStoreAnew (the player is told so once);
    // false afterwards.
    bool TakeStoreKeptAside();

protected:
    // The session the start makes and the stop deletes; the game service brings its own.
    virtual CGameSession* CreateSession() { return nullptr; }
    virtual void DeleteSession(CGameSession* pSession) { (void)pSession; }
    // The stores; the defaults are the platform's (tests give their own).
    virtual CKeloUserDefaults* CreateUserDefaults();
    virtual CKeloKeyValueStore* CreateKeyValueStore(const char* szFileName);
    // Keeps the store's file aside as one of the kind and goes on with an empty store, as for an unreadable one.
    void StartStoreAnew(const char* szKind);

private:
    // Keys of an older client's user defaults go into a store that had no file yet.
    void MoveOldKeys();
    [[nodiscard]] bool StartServer(const KeloServer::CKeloServer::SStartupInfo& info);
    [[nodiscard]] bool StartContent();

    std::unique_ptr<CGameContentMgr> m_pContentMgr;
    std::unique_ptr<CGameDataMgr> m_pDataMgr;
    CGameSession* m_pSession = nullptr;
    std::unique_ptr<CKeloUserDefaults> m_pUserDefaults;
    std::unique_ptr<CKeloKeyValueStore> m_pStore;
    bool m_bInitialised = false;
    bool m_bStarted = false;
    bool m_bStoreKeptAside = false;
    static inline BrevCoreLib::BrevCore::SSettings ms_transport;
    static inline BackEndMaker ms_backEndMaker;
};
