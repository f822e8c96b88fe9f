#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameDeviceStore.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CGameRandomizer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "bench/support/BenchSupport.h"
#include "tests/classes/common/data/FullGame.h"

namespace
{
// The game's own store ("GameData.dat", written atomically) in a temporary data folder.
std::unique_ptr<CKeloKeyValueStore> MakeStore(const std::filesystem::path& dataHome)
{
    std::filesystem::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    return CKeloKeyValueStore_linux::Create("GameData.dat");
}

// The device store of the game is its own store, as in the game.
class CBenchServices : public IGameServerInfo, public IContentSettings, public IGameDeviceStore
{
public:
    CBenchServices()
        : m_dataHome(std::filesystem::temp_directory_path() / ("game-save-bench-" + std::to_string(getpid()))),
          m_pStore(MakeStore(m_dataHome))
    {
        IGameServerInfo::Register(this);
        IContentSettings::Register(this);
        IGameDeviceStore::Register(this);
    }
    ~CBenchServices() override
    {
        IGameServerInfo::Register(nullptr);
        IContentSettings::Register(nullptr);
        IGameDeviceStore::Register(nullptr);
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
    std::string GetString(const std::string& strKey, const std::string& strDefault) override
    {
        return m_pStore->GetString(strKey, strDefault);
    }
    void SetStringAndSave(const std::string& strKey, const std::string& strValue) override
    {
        m_pStore->SetString(strKey, strValue);
        (void)m_pStore->SaveToFile();
    }
    std::string GetLoginId() override { return "bench-user"; }

private:
    std::filesystem::path m_dataHome;
    std::unique_ptr<CKeloKeyValueStore> m_pStore;
};

// The shipped content and a full game: every record kind, every shipped card owned.
struct SFullGame
{
    SFullGame()
    {
        g_pLogFunc = &BenchSupport::SilentLog;
        random.SetState(4242u);
        CGameRandomizer::SetInstance(&random);
        content.SetBundleDir(BenchSupport::ShippedBundle());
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

// Writes the game's local copy (the store's file included) once per iteration; the counter is the text's size.
void SaveEachIteration(benchmark::State& state, SFullGame& game)
{
    double fBytes = 0.0;
    for (auto _ : state)
    {
        if (!game.data.SaveLocalCopy())
        {
            state.SkipWithError("the local copy was not written");
            break;
        }
        fBytes += static_cast<double>(game.data.GetLastSavedText().size());
    }
    BenchSupport::ReportWork(state, "bytes_saved", fBytes);
    state.counters["bytes"] = static_cast<double>(game.data.GetLastSavedText().size());
}

void BM_LocalSaveOfAFullGame(benchmark::State& state)
{
    SFullGame game;
    SaveEachIteration(state, game);
}
BENCHMARK(BM_LocalSaveOfAFullGame)->Unit(benchmark::kMillisecond);

// A text of the most bytes a received report keeps.
std::string LongestText(char c)
{
    return std::string(CDuelReportData::kMaxTextBytes, c);
}

// The duel book full of the longest reports it keeps, cached in the store as the game caches them, and a mailbox
// whose whole page waits for gift claims. False when the game has no championships to keep the duel book.
bool FillDuelBookAndMailbox(CGameDataMgr& data)
{
    CChampionshipMgrData* pChampionships = data.GetWorldData()->GetCityData()->GetChampionshipMgrData();
    if (pChampionships == nullptr)
        return false;
    CDuelMgrData& duels = pChampionships->GetDuelMgrData();
    for (size_t i = 0; i < CDuelMgrData::kMaxReports; ++i)
    {
        CDuelReportData::TDRDInitInfo info;
        info.transient = true;
        info.visitorID = LongestText('v');
        info.localResult = 3;
        info.visitorResult = 1;
        info.duelTS = 1700000000 - 600 * static_cast<int>(i + 1);
        info.visitorPlayer.formation = LongestText('f');
        info.visitorPlayer.strategy = LongestText('s');
        auto* pReport = CGameObjectData::Create<CDuelReportData>(info);
        pReport->id = LongestText(static_cast<char>('a' + i));
        pReport->localID = LongestText('l');
        pReport->localDataID = LongestText('d');
        pReport->localNick = LongestText('n');
        pReport->localProfile.teamName = LongestText('t');
        pReport->localPlayer.formation = LongestText('f');
        pReport->localPlayer.strategy = LongestText('s');
        pReport->SetReward(100, 150);
        pReport->SetReward(101, 20);
        duels.AddReport(pReport);
    }
    duels.SaveReportsLocally();
    CMailMgrData& mail = *data.GetMainData()->GetMailMgrData();
    for (int i = 0; i < CMailMgrData::kPageSize; ++i)
        mail.AddGiftGranted("0123456789abcdef0123456" + std::to_string(i));
    return true;
}

// The exit save of a game holding the most duel reports kept and a full mailbox, the store's file write included.
void BM_LocalSaveWithAFullDuelBookAndMailbox(benchmark::State& state)
{
    SFullGame game;
    // Without the book the save would be the plain game's, timed under this name.
    if (!FillDuelBookAndMailbox(game.data))
    {
        state.SkipWithError("no championships to hold the duel book");
        return;
    }
    SaveEachIteration(state, game);
}
BENCHMARK(BM_LocalSaveWithAFullDuelBookAndMailbox)->Unit(benchmark::kMillisecond);

void BM_LocalLoadOfAFullGame(benchmark::State& state)
{
    SFullGame game;
    if (!game.data.SaveLocalCopy())
    {
        state.SkipWithError("the local copy was not written");
        return;
    }
    double fReads = 0.0;
    for (auto _ : state)
    {
        if (!game.data.ReadLocalCopy())
        {
            state.SkipWithError("the local copy was not read");
            break;
        }
        ++fReads;
    }
    BenchSupport::ReportWork(state, "copies_read", fReads);
}
BENCHMARK(BM_LocalLoadOfAFullGame)->Unit(benchmark::kMillisecond);
} // namespace
