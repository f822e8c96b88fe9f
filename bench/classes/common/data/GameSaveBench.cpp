#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/game/CGameRandomizer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "tests/classes/common/data/FullGame.h"

namespace
{
void SilentLog(const char*, const char*, ...) {}

std::filesystem::path ShippedBundle()
{
    const char* szDir = std::getenv("GAME_BUNDLE_DIR");
    return szDir ? std::filesystem::path(szDir) : std::filesystem::current_path() / "bundle";
}

// The game's own store ("GameData.dat", written atomically) in a temporary data folder.
std::unique_ptr<CKeloKeyValueStore> MakeStore(const std::filesystem::path& dataHome)
{
    std::filesystem::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    return CKeloKeyValueStore_linux::Create("GameData.dat");
}

class CBenchServices : public IGameServerInfo, public IContentSettings
{
public:
    CBenchServices()
        : m_dataHome(std::filesystem::temp_directory_path() / ("game-save-bench-" + std::to_string(getpid()))),
          m_pStore(MakeStore(m_dataHome))
    {
        IGameServerInfo::Register(this);
        IContentSettings::Register(this);
    }
    ~CBenchServices() override
    {
        IGameServerInfo::Register(nullptr);
        IContentSettings::Register(nullptr);
        m_pStore.reset();
        std::error_code error;
        std::filesystem::remove_all(m_dataHome, error);
    }
    int32_t GetServerTime() override { return 1700000000; }
    std::string GetLoggedUserId() override { return "bench-user"; }
    std::string GetLoggedUserProperty(const std::string& strName) override
    {
        return strName == "mainDataID" ? "bench-main" : "";
    }
    int32_t GetBuildVersion() override { return 0; }
    int32_t GetBuildContentVersion() override { return 0; }
    int32_t GetNewestContentVersion() override { return -2; }
    std::string GetContentBaseUrl() override { return ""; }
    CKeloKeyValueStore* GetKeyValueStore() override { return m_pStore.get(); }

private:
    std::filesystem::path m_dataHome;
    std::unique_ptr<CKeloKeyValueStore> m_pStore;
};

// The shipped content and a full game: every record kind, every shipped card owned.
struct SFullGame
{
    SFullGame()
    {
        g_pLogFunc = &SilentLog;
        random.SetState(4242u);
        CGameRandomizer::SetInstance(&random);
        content.SetBundleDir(ShippedBundle());
        content.LoadAll();
        (void)data.Init();
        data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
        FullGame::Fill(data, content);
    }
    ~SFullGame() { CGameRandomizer::SetInstance(nullptr); }

    CBenchServices services;
    CGameRandomizer random;
    CGameContentMgr content;
    CGameDataMgr data;
};

void BM_LocalSaveOfAFullGame(benchmark::State& state)
{
    SFullGame game;
    for (auto _ : state)
    {
        if (!game.data.SaveLocalCopy())
        {
            state.SkipWithError("the local copy was not written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(game.data.GetLastSavedText().size());
}
BENCHMARK(BM_LocalSaveOfAFullGame)->Unit(benchmark::kMillisecond);

void BM_LocalLoadOfAFullGame(benchmark::State& state)
{
    SFullGame game;
    if (!game.data.SaveLocalCopy())
    {
        state.SkipWithError("the local copy was not written");
        return;
    }
    for (auto _ : state)
    {
        if (!game.data.ReadLocalCopy())
        {
            state.SkipWithError("the local copy was not read");
            break;
        }
    }
}
BENCHMARK(BM_LocalLoadOfAFullGame)->Unit(benchmark::kMillisecond);
} // namespace
