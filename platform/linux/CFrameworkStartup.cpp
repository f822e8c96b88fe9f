#include "platform/linux/CFrameworkStartup.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "platform/linux/CGuestSession.h"

#include <cstdio>

namespace
{
// The longest frame the game lets through, so that the simulated run stays short.
const float kFrameTime = 0.05f;
} // namespace

int CFrameworkStartup::Run(int nFrames)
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

    CKeloTimeMgr timeMgr;
    CKeloTimeMgr::SInitInfo info;
    info.m_nTickRate = 1;
    if (!timeMgr.Init(info))
        return 1;
    timeMgr.AddTickableObj(this);
    timeMgr.Start();
    for (int i = 0; i < nFrames; ++i)
    {
        timeMgr.Update(kFrameTime);
        m_fTime = timeMgr.GetTime();
    }
    timeMgr.RemoveTickableObj(this);
    std::printf("time manager: %d frames, %.3f simulated seconds, %d ticks\n", nFrames, m_fTime, m_nTicks);

    CGuestSession session;
    if (!session.Start(pDefaults.get(), pStore.get()))
    {
        std::fprintf(stderr, "the server interface could not be started\n");
        return 1;
    }
    std::printf("server interface: offline back end started\n");
    if (!session.Run())
        return 1;
    session.Stop();
    std::printf("server interface: shut down after %d frames\n", session.GetFrames());

    if (!pStore->SaveToFile() || !pDefaults->Synchronize())
    {
        std::fprintf(stderr, "the stores could not be saved\n");
        return 1;
    }
    std::printf("stores saved\n");
    return 0;
}

void CFrameworkStartup::Tick()
{
    ++m_nTicks;
    std::printf("tick %d\n", m_nTicks);
}
