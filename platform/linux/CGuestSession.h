#pragma once

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/CKeloServer.h"

#include <string>

class CKeloKeyValueStore;
class CKeloUserDefaults;

// The headless start's use of the server interface, on the offline or the REST back end: it logs the device's guest
// in (creating it on the first run, its credentials kept in the key-value store), saves a small entity on the first
// run and finds it on the next ones, printing each step. It stands in for the game service until that exists.
class CGuestSession
{
public:
    static constexpr const char* kDeviceIDKey = "guest_device_id";
    static constexpr const char* kTokenKey = "guest_token";
    // How many frames a request may take before the session gives up, and the longest a frame waits for the
    // back end's answers.
    static constexpr int kMaxFramesPerRequest = 100;
    static constexpr int kFrameWaitMs = 200;

    ~CGuestSession();

    // Starts the server interface with the back end of the record (the offline one over the user defaults; the
    // REST one verifying its peer against the CA file, the system's when empty); false when it cannot.
    [[nodiscard]] bool Start(const KeloServer::CKeloServer::SStartupInfo& info, const std::string& strCaFile,
                             CKeloUserDefaults* pDefaults, CKeloKeyValueStore* pStore);
    // Logs in and saves or finds the guest's entity; false (with the reason on standard error) when a step fails.
    [[nodiscard]] bool Run();
    // Flushes the server interface and shuts it down.
    void Stop();

    int GetFrames() const { return m_nFrames; }

private:
    // Updates the server interface until the result completes; false when it failed or took too long.
    template <typename Capture, typename Result> bool Await(Capture& capture, Result* pResult, const char* szWhat);
    [[nodiscard]] bool LogIn();
    [[nodiscard]] bool SaveOrFindEntity();

    CKeloKeyValueStore* m_pStore = nullptr;
    CKeloStorageMgr m_storageMgr;
    std::string m_strUserID;
    int m_nFrames = 0;
    bool m_bStarted = false;
};
