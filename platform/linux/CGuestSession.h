#pragma once

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/CKeloServer.h"

#include <memory>
#include <string>
#include <vector>

class CKeloKeyValueStore;
class CKeloUserDefaults;
namespace KeloServer
{
class CKeloServerBrev;
}

// The headless start's use of the server interface, on the offline or the REST back end: it logs the device's guest
// in (creating it on the first run, its credentials kept in the key-value store), saves a small entity on the first
// run and finds it on the next ones, printing each step. It stands in for the game service until that exists.
class CGuestSession
{
public:
    static constexpr const char* kDeviceIDKey = "guest_device_id";
    static constexpr const char* kTokenKey = "guest_token";
    // Set while the guest's credentials are kept but the back end has not confirmed the user yet.
    static constexpr const char* kUnconfirmedKey = "guest_unconfirmed";
    // How long a request may take before the session gives up, the longest a frame waits for the back end's
    // answers, and the shortest a frame lasts (so that a retry's pause, counted in frames, takes real time).
    static constexpr int kDefaultRequestTimeoutSeconds = 20;
    static constexpr int kFrameWaitMs = 200;
    static constexpr int kFrameMs = 16;

    ~CGuestSession();

    // Starts the server interface with the back end of the record (the offline one over the user defaults; the
    // REST one verifying its peer against the CA file, the system's when empty); false when it cannot.
    [[nodiscard]] bool Start(const KeloServer::CKeloServer::SStartupInfo& info, const std::string& strCaFile,
                             CKeloUserDefaults* pDefaults, CKeloKeyValueStore* pStore);
    // The longest one request may take, the transfer included; set before Start.
    void SetRequestTimeout(int nSeconds) { m_nRequestTimeoutSeconds = nSeconds; }
    // Logs in and saves or finds the guest's entity; false (with the reason on standard error) when a step fails.
    [[nodiscard]] bool Run();
    // Flushes the server interface (not waiting when a request already failed) and shuts it down.
    void Stop();

    int GetFrames() const { return m_nFrames; }

private:
    // Updates the server interface until the result completes; false (the cause printed) when it failed, the
    // connection was lost or it took too long. The outcome lives until the interface is shut down, since a result
    // given up on still completes then.
    template <typename Capture, typename Result>
    bool Await(const std::shared_ptr<Capture>& pCapture, Result* pResult, const char* szWhat);
    // Keeps the guest's credentials in the store file at once; false (printed) when they could not be written.
    [[nodiscard]] bool KeepCredentials(const std::string& strIdentifier, const std::string& strSecret, bool bConfirmed);
    [[nodiscard]] bool CreateGuest(const KeloServer::CKeloServer::SLoginCredentials& credentials);
    [[nodiscard]] bool LogIn();
    [[nodiscard]] bool SaveOrFindEntity();

    CKeloKeyValueStore* m_pStore = nullptr;
    KeloServer::CKeloServerBrev* m_pRest = nullptr;
    std::vector<std::shared_ptr<void>> m_outcomes;
    int m_nRequestTimeoutSeconds = kDefaultRequestTimeoutSeconds;
    bool m_bFailed = false;
    CKeloStorageMgr m_storageMgr;
    std::string m_strUserID;
    int m_nFrames = 0;
    bool m_bStarted = false;
};
