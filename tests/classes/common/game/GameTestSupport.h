#pragma once

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/KeloFramework/MemoryKeyValueStore.h"
#include "tests/classes/common/data/RecordTestSupport.h"

// Helpers of the live object and command tests: a game service that a test scripts (its saves, its login, its
// input block), a key-value store in memory and a world whose tutorial flag and running match the test sets.
namespace GameTest
{
class CFakeService : public IGameServiceLink
{
public:
    // How the next saves end.
    enum class ESave
    {
        kDone,
        kFailed,
        kRefused,
        kPending
    };

    CFakeService()
    {
        (void)m_time.Init({});
        m_time.Start();
        Register(this);
    }
    ~CFakeService() override { Register(nullptr); }

    CKeloTimeMgr* GetTimeMgr() override { return &m_time; }
    CGameWorld* GetWorld() override { return pWorld; }
    CGameCmdMgr* GetCmdMgr() override { return pCmdMgr; }
    bool IsLoggedIn() override { return bLoggedIn; }
    bool IsControllerStarted() override { return bControllerStarted; }
    TKeloLatentResult<bool>* SaveGame(bool bImmediate) override
    {
        saves.push_back(bImmediate);
        if (eSave == ESave::kRefused)
            return nullptr;
        auto& pResult = results.emplace_back(std::make_unique<TKeloLatentResult<bool>>());
        (void)pResult->Start();
        if (eSave == ESave::kDone)
            CompleteSave(*pResult, true);
        else if (eSave == ESave::kFailed)
            pResult->Complete(false, false, -1);
        return pResult.get();
    }
    CKeloLatentResult* KeepGameOnDevice() override
    {
        ++nKeeps;
        return keep ? keep() : pKeep;
    }
    float GetLastSaveTime() override { return fLastSave; }
    void BlockInput() override { ++nBlocks; }
    void UnblockInput() override { ++nUnblocks; }

    // Ends a save as the game service does: a success stores the time of the save.
    void CompleteSave(TKeloLatentResult<bool>& result, bool bOk)
    {
        if (bOk)
            fLastSave = m_time.GetTime();
        result.Complete(bOk, bOk, bOk ? 0 : -1);
    }
    // Moves the clock by whole seconds (ticking the tickables).
    void Advance(float fSeconds) { m_time.Update(fSeconds); }
    CKeloTimeMgr& Time() { return m_time; }

    CGameWorld* pWorld = nullptr;
    CGameCmdMgr* pCmdMgr = nullptr;
    bool bLoggedIn = true;
    bool bControllerStarted = false;
    ESave eSave = ESave::kDone;
    float fLastSave = 0.0f;
    int nBlocks = 0;
    int nUnblocks = 0;
    int nKeeps = 0;
    // What a keep of the game answers: null (saving off), or a result the test completes; or, when set, what the
    // function answers (the game's own keep, for one).
    CKeloLatentResult* pKeep = nullptr;
    std::function<CKeloLatentResult*()> keep;
    std::vector<bool> saves;
    std::vector<std::unique_ptr<TKeloLatentResult<bool>>> results;

private:
    CKeloTimeMgr m_time;
};

class CFakeContentSettings : public IContentSettings
{
public:
    CFakeContentSettings()
    {
        (void)store.Load("GameData.dat");
        Register(this);
    }
    ~CFakeContentSettings() override { Register(nullptr); }
    int32_t GetBuildVersion() override { return 0; }
    int32_t GetBuildContentVersion() override { return 0; }
    int32_t GetNewestContentVersion() override { return -2; }
    std::string GetContentBaseUrl() override { return ""; }
    CKeloKeyValueStore* GetKeyValueStore() override { return &store; }

    SDisk disk;
    CMemoryStore store{disk};
};

// The records' link that also keeps the quest updates with a value.
class CQuestLink : public RecordTest::CFakeWorldLink
{
public:
    void UpdateQuestsWithValue(int nQuestType, int nValue) override { valueUpdates.emplace_back(nQuestType, nValue); }
    std::vector<std::pair<int, int>> valueUpdates;
};

// A world whose tutorial flag and running match the test sets.
// A competition of one kind without further data: 0 challenge, 1 league, 2 duel, 3 event challenge.
class CKindDef : public CChampionshipDef
{
public:
    explicit CKindDef(int nKind) : m_nKind(nKind) {}
    int GetChampionshipType() const override { return m_nKind; }

private:
    int m_nKind;
};

// A match of the player's team against itself with the score given, played in a championship of the definition
// (and record); its end is announced as every championship announces it.
inline void AnnounceMatchEnd(const CChampionshipDef& def, int nHomeGoals, int nAwayGoals,
                             CChampionshipData* pRecord = nullptr)
{
    CMatchMgrData& matches = CityLookup::City()->GetChampionshipMgrData()->GetMatchMgrData();
    CMatchData::TMatchInitInfo record;
    record.localTeam = CityLookup::Player()->GetSelectedTeam();
    record.visitorTeam = record.localTeam;
    CMatchData* pMatchRecord = matches.GetPendingMatch(*matches.AddPendingMatch(record));
    CMatch::TInitInfo info;
    info.def = pMatchRecord->GetDef();
    info.data = pMatchRecord;
    CMatch match;
    ASSERT_TRUE(match.Init(info));
    match.GetStats().homeGoals = nHomeGoals;
    match.GetStats().awayGoals = nAwayGoals;
    CChampionship championship;
    ASSERT_TRUE(championship.Init(CGameObject::TInitInfoBase(&def, pRecord)));
    championship.SetMatch(&match);
    CChampionship::ms_OnMatchFinished.Fire(&championship);
}

class CTestWorld : public CGameWorld
{
public:
    bool GetSavingAllowed() const override { return bSavingAllowed; }
    bool HasRunningMatch() const override { return bMatchRunning; }

    bool bSavingAllowed = true;
    bool bMatchRunning = false;
};

// The small game's content with a booking penalty, fusion tables and costs, the service stand-ins, a running
// command manager, and a new game whose world the test makes when it needs one.
class CGameEnvironment : public RecordTest::CRecordEnvironment
{
public:
    // More design files (over the small game's and those below) for tests that need them.
    explicit CGameEnvironment(const std::map<std::string, std::string>& extraFiles = {})
        : CRecordEnvironment(WithExtra(extraFiles))
    {
        (void)m_cmdMgr.Init();
        m_cmdMgr.Start();
        m_service.pCmdMgr = &m_cmdMgr;
    }
    ~CGameEnvironment()
    {
        DeleteWorld();
        m_cmdMgr.Shutdown();
        m_service.pCmdMgr = nullptr;
    }

    static std::map<std::string, std::string> ReplacedFiles()
    {
        return {{"MatchDefs.json", R"([{"ID":5001,"cardTiredThreshold":20.0,"cardTiredPenalty":0.6,
                    "injuredPenalty":0.3,"yellowCardPenalty":0.8,"mapCatProbByTime":[],"mapCardTypeByZone":[]}])"},
                {"PlayerDefs.json",
                 R"([{"ID":5000,"initTeamName":"Club","initPremium":20,"initCoins":1000,"initTickets":5,
                    "initPrestige":10,"initTeamID":8000,"ticketGenTime":3600,"supportFeeRate":0.5,
                    "baseRecoveryRate":36,"minDuelsLvl":3,"dailyBonusBuckets":1,"cardPrizeBasic":50,
                    "cardPrizeBronze":150,"cardPrizeSilver":300,"cardPrizeGold":600,"cardPrizeDiamond":1200,
                    "injuryRanges":[[0,2,2,1.0]],"nickChangeCost":15,"recoveryCostBasic":4,
                    "recoveryCostBronze":6,"aforoReward":{"qualityDiffFactors":[]},"duelParams":{},
                    "cardsXpParams":{},"fussionRanges":[[0,10,100.0]],"fussionPrices":[[0,10],[90,100]]}])"}};
    }

    static std::map<std::string, std::string> WithExtra(const std::map<std::string, std::string>& extraFiles)
    {
        std::map<std::string, std::string> files = ReplacedFiles();
        for (const auto& [strName, strText] : extraFiles)
            files[strName] = strText;
        return files;
    }

    // The world over the new game's world record, made and initialised as the game service does.
    CTestWorld& MakeWorld()
    {
        DeleteWorld();
        m_pWorld = std::make_unique<CTestWorld>();
        m_service.pWorld = m_pWorld.get();
        CGameWorldData* pWorldData = m_data.GetWorldData();
        (void)m_pWorld->Init(CGameObject::TInitInfoBase(nullptr, pWorldData));
        return *m_pWorld;
    }
    void DeleteWorld()
    {
        m_pWorld.reset();
        m_service.pWorld = nullptr;
    }
    // One frame: the time manager, then the command manager.
    void Frame(float fDt = 0.0f)
    {
        m_service.Advance(fDt);
        m_cmdMgr.Update();
    }

    CQuestLink m_quests;
    CFakeService m_service;
    CFakeContentSettings m_settings;
    CGameCmdMgr m_cmdMgr;
    std::unique_ptr<CTestWorld> m_pWorld;
};

class CGameTest : public testing::Test, protected CGameEnvironment
{
};
} // namespace GameTest
