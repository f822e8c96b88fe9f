/*
 * Runs the framework's parts once without a window and turns the outcome into an exit code. Run
 * opens the user defaults and the key-value store, checks the content, drives a time manager and
 * then hands both stores to a guest session; the first step that fails ends it with 1.
 * MakeStartupInfo translates the launch options into the server's start-up record before the
 * session starts. The stores belong to Run and are only lent to the session, which ends before
 * they do.
 */
#include "platform/linux/CFrameworkStartup.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/client/system/CGlobalConfig.h"
#include "platform/linux/CContentStartup.h"
#include "platform/linux/CGuestSession.h"
#include "platform/linux/CLaunchOptions.h"

#include <cstdio>
#include <filesystem>

namespace
{
// The longest frame the game lets through, so that the simulated run stays short.
const float kFrameTime = 0.05f;
} // namespace

bool CFrameworkStartup::MakeStartupInfo(const CLaunchOptions& options, KeloServer::CKeloServer::SStartupInfo& info,
                                        std::string& strCaFile)
{
    // Only the exact text "rest" picks the REST back end; any other value runs offline, with no
    // configuration read here and strCaFile left as it was.
    if (options.m_strBackend != "rest")
    {
        info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
        return true;
    }
    CGlobalConfig config;
    if (!config.Init())
    {
        std::fprintf(stderr, "the configuration files cannot be read\n");
        return false;
    }
    const CGlobalConfig::SAppEnvironment& environment = config.m_environment;
    info.serverType = KeloServer::SERVER_TYPE_REST;
    info.appId = environment.appID;
    // An address among the options wins over the environment file's; the application id and the
    // batch size come from the file either way.
    info.serverURL = options.m_strServerURL.empty() ? environment.serverURL : options.m_strServerURL;
    info.maxBatchSize = environment.serverMaxBatchSize;
    std::printf("environment: %s, application %s\n", environment.appName.c_str(), info.appId.c_str());
    if (options.m_strCaFile.empty())
        return true;
    // A bare name that is not there would silently mean the system's bundle: the file is named by its full path.
    std::error_code error;
    const std::filesystem::path caFile = std::filesystem::absolute(options.m_strCaFile, error);
    // Both filesystem calls take an error_code, so a bad path ends in the message below and not in
    // an exception.
    if (error || !std::filesystem::is_regular_file(caFile, error))
    {
        std::fprintf(stderr, "the CA file cannot be read: %s\n", options.m_strCaFile.c_str());
        return false;
    }
    strCaFile = caFile.string();
    return true;
}

int CFrameworkStartup::Run(int nFrames, const CLaunchOptions& options)
{
    std::printf("data folder: %s\n", CKeloPlatformPaths::GetUserDataDir().c_str());
    std::printf("bundle folder: %s\n", CKeloPlatformPaths::GetBundleDir().c_str());

    auto pDefaults = CKeloUserDefaults_linux::Create();
    if (!pDefaults)
    {
        std::fprintf(stderr, "the user defaults could not be started\n");
        return 1;
    }
    std::printf("user defaults: started\n");

    auto pStore = CKeloKeyValueStore_linux::Create("GameData.dat");
    if (!pStore || !pStore->IsInitialized())
    {
        std::fprintf(stderr, "the key-value store \"GameData.dat\" could not be opened\n");
        return 1;
    }
    std::printf("key-value store \"GameData.dat\": %s, %zu entries\n", pStore->HasData() ? "read from its file" : "new",
                pStore->GetValues().size());

    if (!CContentStartup::Run(CKeloPlatformPaths::GetBundleDir()))
    {
        std::fprintf(stderr, "the design content could not be loaded\n");
        return 1;
    }

    CKeloTimeMgr timeMgr;
    CKeloTimeMgr::SInitInfo info;
    info.m_nTickRate = 1;
    if (!timeMgr.Init(info))
        return 1;
    timeMgr.AddTickableObj(this);
    timeMgr.Start();
    // The loop does not wait for real time: 40 frames hand in 40 x 0.05 = 2 seconds as fast as
    // they can be run.
    for (int i = 0; i < nFrames; ++i)
    {
        timeMgr.Update(kFrameTime);
        m_fTime = timeMgr.GetTime();
    }
    timeMgr.RemoveTickableObj(this);
    std::printf("time manager: %d frames, %.3f simulated seconds, %d ticks\n", nFrames, m_fTime, m_nTicks);

    if (!RunGuestSession(options, pDefaults.get(), pStore.get()))
        return 1;

    // A failed session returns before this point, so this final save is for complete runs; new
    // guest credentials were already written to the store's file by the session itself.
    if (!pStore->SaveToFile() || !pDefaults->Synchronize())
    {
        std::fprintf(stderr, "the stores could not be saved\n");
        return 1;
    }
    std::printf("stores saved\n");
    return 0;
}

bool CFrameworkStartup::RunGuestSession(const CLaunchOptions& options, CKeloUserDefaults* pDefaults,
                                        CKeloKeyValueStore* pStore)
{
    KeloServer::CKeloServer::SStartupInfo info;
    std::string strCaFile;
    if (!MakeStartupInfo(options, info, strCaFile))
        return false;
    CGuestSession session;
    // Set before Start, which copies the timeout into the REST transport's settings.
    session.SetRequestTimeout(options.m_nTimeoutSeconds);
    if (!session.Start(info, strCaFile, pDefaults, pStore))
    {
        std::fprintf(stderr, "the server interface could not be started\n");
        return false;
    }
    if (info.serverType == KeloServer::SERVER_TYPE_REST)
        std::printf("server interface: rest back end started (%s)\n", info.serverURL.c_str());
    else
        std::printf("server interface: offline back end started\n");
    // On failure the session's destructor does the stopping, with a flush timeout of zero.
    if (!session.Run())
        return false;
    // Stopped explicitly so that the line below is printed after the shutdown; the destructor's
    // second Stop then does nothing.
    session.Stop();
    std::printf("server interface: shut down after %d frames\n", session.GetFrames());
    return true;
}

void CFrameworkStartup::Tick()
{
    ++m_nTicks;
    std::printf("tick %d\n", m_nTicks);
}
